// The schematic page's values sit in free places of every picture: for the widest text each label
// can show, its text stays inside the picture, off every drawn stroke, off the other labels and
// off the paralleled-tube frame, at the normal and at the expanded size.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <vector>

#include "model/circuit_state.h"
#include "model/schematic_index.h"
#include "model/transformer_catalogue.h"
#include "model/tube_library.h"
#include "support/find_control.h"
#include "ui/kit/scale.h"
#include "ui/schematic/schematic_page.h"
#include "ui/schematic/schematic_pictures.h"
#include "ui/schematic/schematic_radio_group.h"
#include "ui/schematic/schematic_shape.h"

namespace {

// The current and the load have to read as numbers, or the page's update would stop with a
// conversion error before choosing a picture.
class THost final : public ISchematicHost {
public:
    QString IqCmbBxText() const override { return QStringLiteral("70"); }
    QString RloadCmbBxText() const override { return QStringLiteral("5000"); }
    QString CmbBxTranText() const override { return QStringLiteral("Tran"); }
    QString CmbBxTubeText() const override { return QStringLiteral("300B"); }
    QString LabelVgIdleCaption() const override { return QStringLiteral("-61.6 v"); }
    QString CkLblCaption() const override { return QStringLiteral("120 \u00b5f"); }
};

// A string_view need not end in a zero byte, so its length is passed along with its data.
QStringList Texts(std::span<const std::string_view> names) {
    QStringList list;
    for (std::string_view n : names)
        list << QString::fromUtf8(n.data(), static_cast<int>(n.size()));
    return list;
}

struct Widest {
    // The test looks the label up by this name, so it must match the object name on the page
    // exactly.
    const char* Label; // the label's object name
    QStringList Texts;
};

// What each label can show at its widest: values up to the largest the masks give for a sound
// circuit, every transformer and tube name.
std::vector<Widest> WidestTexts() {
    const QStringList volts{"8.88 kv", "-888 v", "-88.8 v", "-8.88 v", "0 v"};
    // Transformer and tube names come from the model, so a new long name is tested without a
    // change here. Labels that a picture leaves empty are skipped by the test, which lets one
    // table serve every picture.
    return {
        {"LblBPlus", volts},
        {"LblVp", {"-8.88 kv", "-888 v", "-88.8 v"}},
        {"LblBiasV", {"-888 v", "-88.8 v", "-8.88 v"}},
        {"LblVRk", {"888 v", "88.8 v", "0 v"}},
        {"LblVh", {"888 v", "-88.8 v", "-8.88 v"}},
        {"LblVh2", {"888 v", "-88.8 v", "-8.88 v"}},
        {"LblFilV", {"88 vac CT", "8 vac"}},
        {"LblFilV2", {"88.8 vac CT", "8.88 vac CT", "8.49 vac"}},
        {"LblVacIn", {"117 vac"}},
        {"LblVacIn2", {"117 vac"}},
        {"LblInputCap", {".33\u00b5f"}},
        {"LblGridStop", {"1k"}},
        {"LblRg", {"200k"}},
        {"LblRk", {"88.8 K", "8.88 K", "888"}},
        {"LblRkW", {"888. w", "88.0 w", "25w"}},
        {"LblRkCap", {"8.88 K \u00b5f", "888 \u00b5f"}},
        {"LblR1", {"R1=125 ohm"}},
        {"LblR2", {"R2=888 ohm", "R2=8.88 k"}},
        {"LblTran", Texts(TransformerNames())},
        {"LblRl", {"888 ohm", "88.8 k", "8.88 k", "888 k"}},
        {"LblTube", Texts(TubeListTexts())},
        {"LblReg", {"LT1084", "LT1085", "LM323", "LM345"}},
        {"LblReg2", {"LT1084", "LT1085", "LM323", "LM345"}},
    };
}

// Sets the switches and the tube for the picture, as a user would have them, and runs the update.
void ShowPicture(TSchematicPage& page, SchematicPicture picture) {
    // This works backwards from the picture to the tube, bias and switches that should select it.
    // The caller then checks that the update really arrived at that picture.
    const SchematicPictureTraits traits = TraitsOf(picture);
    CircuitState& c = TheCircuit();
    // The circuit is shared by the whole program, so flags left by the previous picture have to be
    // cleared first.
    c = CircuitState{};
    c.NTubes = 1;
    c.BPlus = 400;
    c.PrimaryDCR = 100;
    c.Rk = 880;
    c.VgIdle = -61.6L;
    c.DirectHeated = traits.Tube == SchematicTube::DirectHeated;
    c.Pentode = traits.Tube == SchematicTube::Pentode;
    c.FixedBias = traits.FixedBias;
    // With 6.3 V the update picks the adjustable regulators; the cases for fixed regulators below
    // replace this value.
    c.HeaterV = 6.3L;
    // The starting values mean a DC heater without centre tap or regulator. Each case below
    // changes only what its picture needs.
    int acdc = 1;
    int tran = 1;
    int ps = 0;
    switch (traits.Heater) {
    case SchematicHeater::Indirect:
    case SchematicHeater::RawDc:
        break;
    case SchematicHeater::AcCenterTap:
        acdc = 0;
        tran = 0;
        break;
    case SchematicHeater::RawDcCT:
        tran = 0;
        break;
    case SchematicHeater::OneRegAdj:
        ps = 1;
        break;
    case SchematicHeater::OneRegFixed:
        ps = 1;
        // The voltage decides between a fixed and an adjustable regulator, so 6.3 V here would
        // lead to the other picture.
        c.HeaterV = 5;
        break;
    case SchematicHeater::TwoRegAdj:
        ps = 1;
        tran = 0;
        break;
    case SchematicHeater::TwoRegFixed:
        ps = 1;
        tran = 0;
        c.HeaterV = 2.5L;
        break;
    }
    // The blockers last until the function returns, so neither setting the switches nor the update
    // sends out their signals.
    const QSignalBlocker a(find_control<TRadioGroup>(page, "RdGrpACDC")),
        b(find_control<TRadioGroup>(page, "RdGrpTran")), d(find_control<TRadioGroup>(page, "RdGrpPS"));
    find_control<TRadioGroup>(page, "RdGrpACDC")->SetItemIndex(acdc);
    find_control<TRadioGroup>(page, "RdGrpTran")->SetItemIndex(tran);
    find_control<TRadioGroup>(page, "RdGrpPS")->SetItemIndex(ps);
    (traits.FixedBias ? find_control<QRadioButton>(page, "RadioButtonFixed")
                      : find_control<QRadioButton>(page, "RadioButtonCathode"))
        ->setChecked(true);
    // The circuit's flag agrees with the switch when the update starts; index 0 is the centre tap.
    c.HeaterCT = tran == 0;
    page.UpdateSchematic();
}

// Where the label draws the text, in the coordinates of the picture.
QRect TextRect(const QLabel* label, const QString& text, QPoint picture) {
    // The text's size is placed inside the label by the label's own alignment, so a right-aligned
    // text is measured at the right edge and not at the label's corner.
    const QFontMetrics metrics(label->font());
    const QSize size(metrics.horizontalAdvance(text), metrics.height());
    const QRect inLabel =
        QStyle::alignedRect(Qt::LeftToRight, label->alignment(), size, label->contentsRect());
    // With a label at (120, 50) and the picture at (20, 10), the text moves by (100, 40). Both
    // positions must be relative to the same parent.
    return inLabel.translated(label->pos() - picture);
}

// The strokes drawn inside the rectangle (faint edge pixels of antialiasing aside).
int InkInside(const QImage& strokes, const QRect& rect) {
    // A pixel counts once its alpha exceeds 64 of 255, about a quarter of full cover.
    int ink = 0;
    // Clipping keeps pixel() within the image. Text beyond the edge goes uncounted here and is
    // caught by the caller's own check.
    const QRect r = rect.intersected(strokes.rect());
    // The right and bottom of a QRect are its last pixels, hence the inclusive bounds. An empty
    // intersection gives zero.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ink += qAlpha(strokes.pixel(x, y)) > 64;
    return ink;
}

TEST(SchematicLabels, WidestTextsStayInFreePlacesOfEveryPictureAtBothSizes) {
    const std::vector<Widest> widest = WidestTexts();
    for (bool expanded : {false, true}) {
        for (int n = 1; n <= SchematicPictureCount; ++n) {
            const SchematicPicture picture = SchematicPictureAt(n);
            SCOPED_TRACE(std::string(NameOf(picture)) + (expanded ? " expanded" : " normal"));
            // The host is declared before the page that uses it, so it is destroyed after it. Both
            // are new for each picture, and no scaling carries over.
            THost host;
            TSchematicPage page;
            page.SetHost(&host);
            ShowPicture(page, picture);
            // With another picture on the page the strokes painted below would not belong to the
            // labels, so the test ends here.
            ASSERT_EQ(page.ShownPicture(), picture);
            // Scaling enlarges the page about 1.21 times. It has to come before the picture's box
            // is read, as the strokes are painted at that size.
            if (expanded)
                ScaleWidgetTree(&page, 12068, 10000);
            const QRect box = page.PictureBox();
            // The picture is painted alone on a transparent image, so any opaque pixel is a stroke
            // and never a label's text.
            QImage strokes(box.size(), QImage::Format_ARGB32_Premultiplied);
            strokes.fill(Qt::transparent);
            {
                // The inner block destroys the painter, which finishes the drawing before the
                // pixels are read.
                QPainter painter(&strokes);
                PaintSchematicPicture(painter, QRectF(strokes.rect()), picture);
            }
            std::vector<std::pair<std::string, QRect>> placed;
            for (const Widest& w : widest) {
                const QLabel* label = find_control<QLabel>(page, w.Label);
                // isHidden is used because the page is never shown: isVisible would be false for
                // every label.
                if (label->text().isEmpty() || label->isHidden())
                    continue; // this picture has nothing for the label
                const std::string name = label->objectName().toStdString();
                // The rectangle grows to cover all texts of the label, so the checks between
                // labels hold for any combination of their texts.
                QRect union_;
                for (const QString& text : w.Texts) {
                    const QRect rect = TextRect(label, text, box.topLeft());
                    const std::string what = name + " \"" + text.toStdString() + "\"";
                    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(text),
                              label->contentsRect().width())
                        << what << " is cut";
                    EXPECT_TRUE(strokes.rect().contains(rect)) << what << " leaves the picture";
                    EXPECT_EQ(InkInside(strokes, rect), 0) << what << " meets the drawing";
                    union_ |= rect;
                }
                // Each label is compared with those placed before it, which tests every pair once.
                for (const auto& [other, rect] : placed)
                    EXPECT_FALSE(rect.intersects(union_)) << name << " meets " << other;
                // Nor does it cross the dotted frame that marks paralleled tubes.
                const QRect frame =
                    find_control<TShape>(page, "ShapeUnits")->geometry().translated(-box.topLeft());
                // A text may lie wholly outside the frame or wholly inside it. Inside, one pixel
                // on each side is left to the frame's line: a frame of 50 by 40 leaves 48 by 38.
                EXPECT_TRUE(!frame.intersects(union_) || frame.adjusted(1, 1, -1, -1).contains(union_))
                    << name << " crosses the paralleled-tube frame";
                placed.emplace_back(name, union_);
            }
            // If most labels were skipped as empty, the checks above would pass without testing
            // anything; at least nine must have been placed.
            EXPECT_GT(placed.size(), 8u);
            // The stale prompt's white words stand over an empty part of the drawing.
            const QRect prompt = find_control<QLabel>(page, "Label42")->geometry().translated(-box.topLeft());
            EXPECT_EQ(InkInside(strokes, prompt), 0) << "the prompt meets the drawing";
        }
    }
}

} // namespace
