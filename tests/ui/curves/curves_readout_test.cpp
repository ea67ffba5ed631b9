// The curves page's cursor read-out, inversion and monochrome export, and the bitmap writer.
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "platform/errors.h"
#include "support/curves_test_fixture.h"
#include "support/find_control.h"
#include "support/pointer.h"
#include "ui/kit/bitmap_export.h"
#include "ui/kit/hints.h"
#include "ui/kit/plot_box.h"
#include "ui/kit/save_dialog.h"

using namespace curves_test;

namespace {

// The piece of the read-out after a label such as "Vp = ", up to the next run of blanks.
QString Piece(const QString& readout, const QString& label) {
    const int at = readout.indexOf(label);
    if (at < 0)
        return QStringLiteral("<missing>");
    QString rest = readout.mid(at + label.size());
    const int end = rest.indexOf(QStringLiteral("    "));
    return (end < 0 ? rest : rest.left(end)).trimmed();
}

class CurvesReadoutTest : public CurvesTest {
protected:
    void SetUp() override {
        CurvesTest::SetUp();
        Page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Page));
    }
    // The read-out under the pointer at a point of the plot.
    QString ReadAt(int x, int y) {
        MoveTo(find_control<TPlotBox>(Page, "PaintBox1"), QPoint(x, y));
        return HintOf(find_control<TPlotBox>(Page, "PaintBox1"));
    }
};

TEST_F(CurvesReadoutTest, PlateCurvePositionsReadVoltageAndCurrent) {
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click(); // 1000 V by 150 mA on 461 by 250 pixels
    const QString left = ReadAt(0, 125);
    EXPECT_TRUE(left.startsWith(QStringLiteral("|  Vp = "))) << left.toStdString();
    EXPECT_EQ(Piece(left, QStringLiteral("Vp = ")), QStringLiteral("0.00 v"));
    EXPECT_EQ(Piece(ReadAt(230, 0), QStringLiteral("Ip = ")), QStringLiteral("150. ma"));
    const QString right = ReadAt(460, 100);
    EXPECT_EQ(Piece(right, QStringLiteral("Vp = ")), QStringLiteral("998. v"));
    EXPECT_EQ(Piece(right, QStringLiteral("Ip = ")), QStringLiteral("90.0 ma"));
    // Plate mode: watts with their unit, and rp in the fixed form.
    EXPECT_EQ(right,
              QStringLiteral("|  Vp =  998. v    Vg = -237. v    Ip = 90.0 ma     P = 89.8 w    gm = 4.28 "
                             "ma/v    mu = 3.83    rp = 895. ohm"));
}

TEST_F(CurvesReadoutTest, GridCurvePositionsReadGridVoltageAcrossTheSpan) {
    find_control<QToolButton>(Page, "SpdBtnPlateLines")->click(); // 300 V span
    EXPECT_EQ(Piece(ReadAt(0, 100), QStringLiteral("Vg = ")), QStringLiteral("-300. v"));
    const QString right = ReadAt(460, 100);
    EXPECT_EQ(Piece(right, QStringLiteral("Vg = ")), QStringLiteral("-0.65 v"));
    // Grid and transfer modes show P without a unit and put " w" before gm.
    EXPECT_TRUE(right.contains(QStringLiteral(" w    gm = "))) << right.toStdString();
    EXPECT_EQ(Piece(right, QStringLiteral("rp = ")), QStringLiteral("566 ohm"));
}

TEST_F(CurvesReadoutTest, TransferReadoutShowsTheInputVoltage) {
    find_control<QToolButton>(Page, "SpdBtnTrnsfr")->click();
    EXPECT_EQ(Piece(ReadAt(0, 100), QStringLiteral("Vg = ")), QStringLiteral("-10.0 v"));
    EXPECT_EQ(Piece(ReadAt(460, 100), QStringLiteral("Vg = ")), QStringLiteral("9.96 v"));
    // The middle of the plot is the idle grid voltage, halfway between the current extremes.
    const QString middle = ReadAt(230, 125);
    EXPECT_EQ(Piece(middle, QStringLiteral("Ip = ")), QStringLiteral("67.7 ma"));
    EXPECT_EQ(Piece(middle, QStringLiteral("Vp = ")), QStringLiteral("423. v"));
}

TEST_F(CurvesReadoutTest, ReadoutLeavesTheCircuitAndNeedsAPlotFirst) {
    const QString designed = HintOf(find_control<TPlotBox>(Page, "PaintBox1"));
    ReadAt(100, 100); // no plot has set the scales yet
    EXPECT_EQ(HintOf(find_control<TPlotBox>(Page, "PaintBox1")), designed);

    const CircuitState& c = TheCircuit();
    const Extended mu = c.MuDyn, gm = c.Gm, rp = c.Rp;
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    for (int x = 0; x < 461; x += 23)
        ReadAt(x, x / 2);
    EXPECT_EQ(c.MuDyn, mu);
    EXPECT_EQ(c.Gm, gm);
    EXPECT_EQ(c.Rp, rp);
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
}

TEST_F(CurvesReadoutTest, CutOffPointLeavesRpEmptyWithoutAnErrorBox) {
    TheCircuit().VinPeak = 100; // the left edge lies far below cut-off
    find_control<QToolButton>(Page, "SpdBtnTrnsfr")->click();
    find_control<QRadioButton>(Page, "RdBtnV")->setChecked(true);
    Dialogs.Errors.clear();
    const QString text = ReadAt(0, 0);
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
    EXPECT_TRUE(text.endsWith(QStringLiteral("    rp = "))) << text.toStdString();
    EXPECT_EQ(Piece(text, QStringLiteral("gm = ")), QStringLiteral("0 ma/v"));
    EXPECT_EQ(Piece(text, QStringLiteral("Vg = ")), QStringLiteral("-100. v"));
}

TEST_F(CurvesReadoutTest, MouseMovesReachTheReadout) {
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    QTest::mouseMove(find_control<TPlotBox>(Page, "PaintBox1"), QPoint(460, 100));
    EXPECT_EQ(Piece(HintOf(find_control<TPlotBox>(Page, "PaintBox1")), QStringLiteral("Vp = ")),
              QStringLiteral("998. v"));
    EXPECT_EQ(find_control<TPlotBox>(Page, "PaintBox1")->statusTip(),
              HintOf(find_control<TPlotBox>(Page, "PaintBox1")).mid(1));
}

TEST_F(CurvesReadoutTest, ClickInvertsAndASecondClickRestores) {
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    const QImage first = Page->PlotImage();
    QTest::mouseClick(find_control<TPlotBox>(Page, "PaintBox1"), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(PixelAt(1, 1), ~first.pixel(1, 1) & 0xFFFFFFu);
    EXPECT_NE(Page->PlotImage(), first);
    QTest::mouseClick(find_control<TPlotBox>(Page, "PaintBox1"), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(Page->PlotImage(), first);
}

// The header fields and pixel bits of a 1-bit bitmap file.
struct BmpFile {
    QByteArray bytes;
    quint32 U32(int at) const { return qFromLittleEndian<quint32>(bytes.constData() + at); }
    quint16 U16(int at) const { return qFromLittleEndian<quint16>(bytes.constData() + at); }
    // 1 = white: rows run bottom-up, each padded to four bytes.
    int Bit(int x, int y) const {
        const int width = static_cast<int>(U32(18));
        const int height = static_cast<int>(U32(22));
        const int rowBytes = ((width + 31) / 32) * 4;
        const auto byte = static_cast<unsigned char>(
            bytes[static_cast<int>(U32(10)) + (height - 1 - y) * rowBytes + x / 8]);
        return (byte >> (7 - x % 8)) & 1;
    }
};

BmpFile ReadBmp(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return BmpFile{file.readAll()};
}

TEST(CurvesBitmapTest, MonochromeFileKeepsWhiteAndBlackensTheRest) {
    QTemporaryDir dir;
    QImage image(10, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(9, 0, qRgb(255, 0, 0));
    image.setPixel(3, 2, qRgb(254, 255, 255)); // near white is not white
    const QString path = dir.filePath(QStringLiteral("m.BMP"));
    SaveMonochromeBmp(image, path);

    const BmpFile bmp = ReadBmp(path);
    ASSERT_EQ(bmp.bytes.size(), 14 + 40 + 8 + 3 * 4);
    EXPECT_EQ(bmp.bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(bmp.U32(2), static_cast<quint32>(bmp.bytes.size()));
    EXPECT_EQ(bmp.U32(10), 62u); // pixels after both headers and the two-colour palette
    EXPECT_EQ(bmp.U32(14), 40u);
    EXPECT_EQ(bmp.U32(18), 10u);
    EXPECT_EQ(bmp.U32(22), 3u);
    EXPECT_EQ(bmp.U16(26), 1);
    EXPECT_EQ(bmp.U16(28), 1); // one bit per pixel
    EXPECT_EQ(bmp.U32(30), 0u);
    EXPECT_EQ(bmp.U32(54), 0x000000u); // palette: black, then white
    EXPECT_EQ(bmp.U32(58), 0xFFFFFFu);
    EXPECT_EQ(bmp.Bit(0, 0), 0);
    EXPECT_EQ(bmp.Bit(1, 0), 1);
    EXPECT_EQ(bmp.Bit(9, 0), 0);
    EXPECT_EQ(bmp.Bit(3, 2), 0);
    EXPECT_EQ(bmp.Bit(4, 2), 1);
    EXPECT_EQ(bmp.Bit(9, 1), 1);
}

TEST(CurvesBitmapTest, ColourFileKeepsTheColours) {
    QTemporaryDir dir;
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    image.setPixel(2, 0, qRgb(200, 100, 50));
    const QString path = dir.filePath(QStringLiteral("c.BMP"));
    SaveColourBmp(image, path);
    const BmpFile bmp = ReadBmp(path);
    ASSERT_EQ(bmp.bytes.size(), 54 + 2 * 12);
    EXPECT_EQ(bmp.U16(28), 24);
    // Top row last; blue, green, red per pixel.
    const int top = 54 + 12;
    EXPECT_EQ(static_cast<unsigned char>(bmp.bytes[top + 6]), 50);
    EXPECT_EQ(static_cast<unsigned char>(bmp.bytes[top + 7]), 100);
    EXPECT_EQ(static_cast<unsigned char>(bmp.bytes[top + 8]), 200);
    EXPECT_EQ(QImage(path).pixel(2, 0), qRgb(200, 100, 50));
}

TEST(CurvesBitmapTest, UnwritableFileRaisesCannotCreate) {
    const QString path = QStringLiteral("/nonexistent-folder/x.BMP");
    try {
        SaveMonochromeBmp(QImage(4, 4, QImage::Format_RGB32), path);
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "Cannot create file /nonexistent-folder/x.BMP");
    }
}

TEST(CurvesSaveDialogTest, ProposesTheLastNameAndKeepsItOnCancel) {
    TDialogRecorder recorder;
    TSaveDialog dialog;
    EXPECT_EQ(dialog.FileName, QStringLiteral("Curve1.BMP"));
    recorder.SavePath = QStringLiteral("/tmp/first.BMP");
    EXPECT_TRUE(dialog.Execute(nullptr));
    EXPECT_EQ(recorder.LastProposed, QStringLiteral("Curve1.BMP"));
    recorder.SavePath.clear();
    EXPECT_FALSE(dialog.Execute(nullptr));
    EXPECT_EQ(recorder.LastProposed, QStringLiteral("/tmp/first.BMP"));
    EXPECT_EQ(dialog.FileName, QStringLiteral("/tmp/first.BMP"));
}

TEST_F(CurvesReadoutTest, ExportWritesThePlotAsOneBitAndCancelWritesNothing) {
    QTemporaryDir dir;
    const QString saved = SaveDialog1().FileName;
    find_control<QToolButton>(Page, "SpdBtnGridLines")->click();
    find_control<QToolButton>(Page, "SpdBtnImax")->click();

    Dialogs.SavePath.clear();
    find_control<QToolButton>(Page, "SpeedButton37")->click();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(Dialogs.LastProposed, saved);

    const QString path = dir.filePath(QStringLiteral("plot.BMP"));
    Dialogs.SavePath = path;
    find_control<QToolButton>(Page, "SpeedButton37")->click();
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
    const BmpFile bmp = ReadBmp(path);
    EXPECT_EQ(bmp.U32(18), 461u);
    EXPECT_EQ(bmp.U32(22), 250u);
    EXPECT_EQ(bmp.U16(28), 1);
    for (const QPoint p : {QPoint(1, 1), QPoint(300, 83), QPoint(100, 200), QPoint(46, 10)})
        EXPECT_EQ(bmp.Bit(p.x(), p.y()), PixelAt(p.x(), p.y()) == kWhite ? 1 : 0) << p.x() << "," << p.y();
    EXPECT_EQ(bmp.Bit(300, 83), 0); // the red current limit is black in the file
    EXPECT_EQ(SaveDialog1().FileName, path);

    Dialogs.SavePath = QStringLiteral("/nonexistent-folder/plot.BMP");
    find_control<QToolButton>(Page, "SpeedButton37")->click();
    ASSERT_EQ(Dialogs.Errors.size(), 1);
    EXPECT_EQ(Dialogs.Errors[0], QStringLiteral("Cannot create file /nonexistent-folder/plot.BMP."));
    SaveDialog1().FileName = saved;
}

} // namespace
