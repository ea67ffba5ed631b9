// The tube pictures: every outline and base drawing loads, has its designed size and draws
// something at the sizes it is shown; the results panel's copies stay sharp when stretched.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <set>

#include "model/tube_library.h"
#include "ui/ptubes/ptubes.h"

namespace {

// The share of pixels that the picture covers, drawn at `size` on a transparent image.
double CoveredShare(QSvgRenderer& renderer, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    long covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            covered += qAlpha(image.pixel(x, y)) > 0;
    return double(covered) / (size.width() * size.height());
}

void CheckPicture(std::string_view name, QSize designed) {
    SCOPED_TRACE(std::string(name));
    TubePicturePixmap(name); // registers the pictures
    QSvgRenderer renderer(TubePictureResource(name));
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), designed);
    // A drawing, not an empty frame: a good part of the area is covered at the dialog's size,
    // at the results panel's narrow size and at the expanded size.
    for (QSize size : {designed, QSize(60, 180), designed * 5 / 4}) {
        const double share = CoveredShare(renderer, size);
        EXPECT_GT(share, 0.1) << size.width() << "x" << size.height();
        EXPECT_LT(share, 0.95) << size.width() << "x" << size.height();
    }
    const QPixmap pixmap = TubePicturePixmap(name);
    EXPECT_FALSE(pixmap.isNull());
    EXPECT_GE(pixmap.width(), designed.width() * 2); // room for the expanded window and print
}

TEST(TubePictures, EveryOutlineLoadsAndDraws) {
    for (std::string_view name : TubeOutlineNames())
        CheckPicture(name, QSize(155, 220));
}

TEST(TubePictures, EveryBaseLoadsAndDraws) {
    for (std::string_view name : TubeBaseNames())
        CheckPicture(name, QSize(153, 153));
}

TEST(TubePictures, EveryBaseDrawingNamesTheElectrodeOfEachPin) {
    // Pin ends are drawn with the pin-end shading; electrode names in dark blue beside them.
    // The 8417's and the 6C33's drawings still show their pin numbers only.
    const std::set<std::string_view> numbersOnly{"ImageB_8417", "Imageb_6C33"};
    for (std::string_view name : TubeBaseNames()) {
        SCOPED_TRACE(std::string(name));
        TubePicturePixmap(name); // registers the pictures
        QFile file(TubePictureResource(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(file.readAll());
        const int pins = svg.count(QStringLiteral("fill=\"url(#pinend)\""));
        const int names = svg.count(QStringLiteral("fill=\"#00007a\""));
        EXPECT_GE(pins, 4);
        if (!numbersOnly.contains(name)) {
            EXPECT_GE(names, pins);
        }
    }
}

TEST(TubePictures, EveryTubeMapsToOneOutlineAndOneBase) {
    const auto outlines = TubeOutlineNames();
    const auto bases = TubeBaseNames();
    for (int i = 0; i < TubeCount; ++i) {
        EXPECT_NE(std::find(outlines.begin(), outlines.end(), TubeOutlineOf(i)), outlines.end()) << i;
        EXPECT_NE(std::find(bases.begin(), bases.end(), TubeBaseOf(i)), bases.end()) << i;
    }
    EXPECT_TRUE(TubeOutlineOf(-1).empty());
    EXPECT_TRUE(TubeBaseOf(TubeCount).empty());
}

TEST(TubePictures, DefaultPicturesAreThoseOfThe300BWe) {
    QLabel outline;
    QLabel base;
    ShowDefaultTubePictures(&outline, &base);
    EXPECT_EQ(outline.property("PictureResource").toString(), QStringLiteral(":/tubes/ImageP_300B.svg"));
    EXPECT_EQ(base.property("PictureResource").toString(), QStringLiteral(":/tubes/ImageB_2A3.svg"));
    EXPECT_FALSE(outline.pixmap().isNull());
    EXPECT_FALSE(base.pixmap().isNull());
}

} // namespace
