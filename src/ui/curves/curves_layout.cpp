// The tube curves page's controls at their designed places (pixels at 96 dots per inch): the plot
// area and its axis labels, the row of buttons and the setup box.
#include "ui/curves/curves_page.h"
#include "ui/curves/curves_ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "ui/curves/curves_grid.h"
#include "ui/curves/curves_labels.h"
#include "ui/kit/combo_input.h"
#include "ui/kit/fonts.h"
#include "ui/kit/hints.h"
#include "ui/kit/layout.h"
#include "ui/kit/strings.h"
#include "ui/kit/tag.h"

namespace {

// Designed places of the page (pixels at 96 dpi).
constexpr QRect kPlotRect(35, 8, 461, 250);
constexpr QRect kFrameRect(35, 8, 462, 250);
constexpr QRect kGridRect(31, 4, 469, 258);
constexpr QRect kPromptRect(108, 12, 305, 255);
constexpr int kCurrentLabelRight = 34;
constexpr int kCurrentLabelTops[] = {3, 52, 102, 152, 202, 241};
constexpr int kInBetweenLabelTops[] = {27, 77, 127, 176, 226};
constexpr int kVoltLabelTop = 260;
constexpr int kLbl0VLeft = 40;
constexpr int kLbl10VRight = 499;
constexpr int kLblZeroRight = 31;
constexpr QRect kSetupBoxRect(331, 40, 152, 129);
constexpr int kButtonTop = 279;
constexpr int kButtonHeight = 17;

struct ButtonRow {
    const char* caption;
    int left;
    int width;
    int tag;
    const char* hint;
};
constexpr ButtonRow kButtons[] = {
    {"Transfer Func.", 5, 78, 92,
     "| Press to see the transfer fuction of the tube in this circuit configuration."},
    {"Plate Lines", 85, 60, 92, "| Press to see the plate IV curves with the grid voltage as the varible."},
    {"Grid Lines", 147, 56, 92, "| Press to see the grid IV curves with the plate voltage as the varible."},
    {"Imax", 205, 31, 93, "| Press to see the maximuim current specified for this tube."},
    {" Wp ", 237, 28, 94, "| Press to see the maximuim wattage dissipation specified for this tube."},
    {"Vmax", 266, 35, 95, "| Press to see the maximuim voltage specified for this tube."},
    {"IV Points", 302, 50, 96, "| Press to see the IV dynamic points of operation of this circuit."},
    {"Rk", 353, 21, 94,
     "| Press to see the bias line imposed by the cathode resistor's value relative to the grid "
     "voltage."},
    {"Load Line", 375, 55, 97,
     "| Press to see the load line imposed by the output transformer's primary impedance."},
    {"Setup", 431, 36, 98, "| Press to see the \"setup\" control box for the graph."},
    {"BMP", 468, 30, 99, "| Press to create and store a bitmap file of the tube curves currently displayed."},
};

QStringList EndCurrentItems() {
    QStringList items{QStringLiteral("25"), QStringLiteral("50")};
    for (int i = 100; i <= 500; i += 50)
        items << QString::number(i);
    for (int i = 600; i <= 10000; i += 100)
        items << QString::number(i);
    return items;
}

QStringList EndVoltageItems() {
    QStringList items;
    for (int i = 50; i <= 1000; i += 50)
        items << QString::number(i);
    for (int i = 1100; i <= 2000; i += 100)
        items << QString::number(i);
    return items;
}

QStringList GridLineItems() {
    QStringList items;
    for (int i = 1; i <= 20; ++i)
        items << QString::number(i);
    return items;
}

QStringList StepItems() {
    QStringList items;
    for (int i = 1; i <= 10; ++i)
        items << QString::number(i);
    items << QStringLiteral("12") << QStringLiteral("15");
    for (int i = 20; i <= 50; i += 5)
        items << QString::number(i);
    for (int i = 60; i <= 100; i += 10)
        items << QString::number(i);
    for (int i = 150; i <= 500; i += 50)
        items << QString::number(i);
    items << QStringLiteral("600") << QStringLiteral("700");
    return items;
}

} // namespace

void TCurvesPage::CreateControls() {
    resize(499, 300);
    Ui->Shape1 = new QFrame(this);
    Ui->Shape1->setGeometry(kFrameRect);
    Ui->Shape1->setAutoFillBackground(true);
    SetFrameColour(Qt::white);

    Ui->LblPressCalc = new QLabel(QStringLiteral("Press \"Calculate\" button to update curves"), this);
    Ui->LblPressCalc->setGeometry(kPromptRect);
    Ui->LblPressCalc->setFont(ArialPx(43, true));
    Ui->LblPressCalc->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Ui->LblPressCalc->setWordWrap(true);
    Ui->LblPressCalc->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Ui->LblPressCalc->setAttribute(Qt::WA_TransparentForMouseEvents);

    Ui->ImageGrid4 = new TGridPicture(this, 4);
    Ui->ImageGrid5 = new TGridPicture(this, 5);
    Ui->ImageGrid6 = new TGridPicture(this, 6);
    Ui->ImageGrid7 = new TGridPicture(this, 7);
    Ui->Image2 = new TGridPicture(this, 5, 10);
    for (TGridPicture* grid : {Ui->ImageGrid4, Ui->ImageGrid5, Ui->ImageGrid6, Ui->ImageGrid7, Ui->Image2}) {
        grid->setGeometry(kGridRect);
        grid->hide();
    }

    Plot = QImage(kPlotRect.size(), QImage::Format_RGB32);
    Ui->PaintBox1 = new TPlotBox(this, Plot);
    Ui->PaintBox1->setGeometry(kPlotRect);
    SetHint(Ui->PaintBox1, QStringLiteral("|Click mouse button down and hold for grid data."));

    const QPalette blue = [] {
        QPalette p;
        p.setColor(QPalette::WindowText, QColor(0, 0, 255));
        return p;
    }();
    auto axisLabel = [&](Anchor anchor, int x, int top, const char* caption) {
        auto* label = new QLabel(this);
        label->setFont(ArialPx(9));
        label->setPalette(blue);
        PlaceLabel(label, anchor, x, top);
        SetCaption(label, QString::fromLatin1(caption));
        return label;
    };
    QLabel** currentLabels[] = {&Ui->Lbl5I, &Ui->Lbl4I, &Ui->Lbl3I, &Ui->Lbl2I, &Ui->Lbl1I, &Ui->Lbl0I};
    constexpr const char* currentCaptions[] = {"100mA", "80mA", "60mA", "40mA", "20mA", "4mA"};
    for (int i = 0; i < 6; ++i)
        *currentLabels[i] =
            axisLabel(Anchor::Right, kCurrentLabelRight, kCurrentLabelTops[i], currentCaptions[i]);
    QLabel** inBetween[] = {&Ui->LabelA, &Ui->LabelB, &Ui->LabelC, &Ui->LabelD, &Ui->LabelE};
    for (int i = 0; i < 5; ++i)
        *inBetween[i] = axisLabel(Anchor::Right, kCurrentLabelRight, kInBetweenLabelTops[i], "");

    Ui->Lbl0V = axisLabel(Anchor::Left, kLbl0VLeft, kVoltLabelTop, "20");
    SetTag(Ui->Lbl0V, kLbl0VLeft);
    QLabel** middle[] = {&Ui->Lbl1V, &Ui->Lbl2V, &Ui->Lbl3V, &Ui->Lbl4V, &Ui->Lbl5V,
                         &Ui->Lbl6V, &Ui->Lbl7V, &Ui->Lbl8V, &Ui->Lbl9V};
    for (int i = 0; i < 9; ++i) {
        const int centre = kPlotRect.left() + (kPlotRect.width() * (i + 1) + 5) / 10;
        *middle[i] = axisLabel(Anchor::Centre, centre, kVoltLabelTop,
                               QStringLiteral("%1v").arg(100 * (i + 1)).toLatin1().constData());
    }
    Ui->Lbl10V = axisLabel(Anchor::Right, kLbl10VRight, kVoltLabelTop, "1kv");
    Ui->LblZero = axisLabel(Anchor::Right, kLblZeroRight, kVoltLabelTop, "0");

    // Invisible hint carriers over the two axes.
    Ui->ShapeV = new QWidget(this);
    Ui->ShapeV->setGeometry(kPlotRect.left(), kPlotRect.bottom() + 1, kPlotRect.width(), 20);
    SetHint(Ui->ShapeV, QStringLiteral("|Plate Voltage"));
    Ui->ShapeI = new QWidget(this);
    Ui->ShapeI->setGeometry(0, 0, kPlotRect.left(), kPlotRect.bottom() + 1);
    SetHint(Ui->ShapeI, QStringLiteral("|Plate Current"));
    Ui->ShapeV->lower();
    Ui->ShapeI->lower();

    QToolButton** buttons[] = {&Ui->SpdBtnTrnsfr,   &Ui->SpdBtnPlateLines, &Ui->SpdBtnGridLines,
                               &Ui->SpdBtnImax,     &Ui->SpdBtnWp,         &Ui->SpdBtnVmax,
                               &Ui->SpdBtnIVPoints, &Ui->SpdBtnRk,         &Ui->SpdBtnLoadLine,
                               &Ui->SpdBtnSetup,    &Ui->SpeedButton37};
    for (int i = 0; i < 11; ++i) {
        const ButtonRow& row = kButtons[i];
        auto* button = new QToolButton(this);
        button->setText(QString::fromLatin1(row.caption));
        button->setFont(ArialPx(11));
        button->setGeometry(row.left, kButtonTop, row.width, kButtonHeight);
        button->setCheckable(i < 10);
        button->setMouseTracking(true);
        SetTag(button, row.tag);
        SetHint(button, QString::fromLatin1(row.hint));
        *buttons[i] = button;
    }
    ModeGroup = new QButtonGroup(this);
    ModeGroup->setExclusive(true);
    ModeGroup->addButton(Ui->SpdBtnTrnsfr);
    ModeGroup->addButton(Ui->SpdBtnPlateLines);
    ModeGroup->addButton(Ui->SpdBtnGridLines);
    Ui->SpdBtnGridLines->setChecked(true);
}

void TCurvesPage::CreateSetupBox() {
    Ui->Panel1 = new QFrame(this);
    Ui->Panel1->setGeometry(kSetupBoxRect);
    Ui->Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Ui->Panel1->setAutoFillBackground(true);
    Ui->Panel1->setCursor(Qt::SizeAllCursor);
    Ui->Panel1->hide();

    Ui->ChkBxPosVg = new QCheckBox(QStringLiteral(" Show Positive Grid Lines"), Ui->Panel1);
    Ui->ChkBxPosVg->move(3, 3);
    Ui->ChkBxPosVg->adjustSize();
    // The window's font can be wider than the one the box was laid out for: the box then grows
    // to the left, keeping its right edge, so the caption shows whole.
    const int captionRight = Ui->ChkBxPosVg->x() + Ui->ChkBxPosVg->width() + 2 * Ui->Panel1->frameWidth();
    if (captionRight > Ui->Panel1->width())
        Ui->Panel1->setGeometry(Ui->Panel1->geometry().adjusted(Ui->Panel1->width() - captionRight, 0, 0, 0));

    auto fieldLabel = [&](const char* caption, int top) {
        auto* label = new QLabel(Ui->Panel1);
        PlaceLabel(label, Anchor::Right, 84, top);
        SetCaption(label, QString::fromLatin1(caption));
        return label;
    };
    auto field = [&](bool editable, const QStringList& items, int top, int tag) {
        auto* box = new QComboBox(Ui->Panel1);
        box->setEditable(editable);
        TurnCompletionOff(box);
        ListFollowsText(box);
        box->addItems(items);
        box->setGeometry(89, top, 57, 21);
        box->setInsertPolicy(QComboBox::NoInsert);
        SetTag(box, tag);
        return box;
    };
    Ui->Label83 = fieldLabel("End Current", 29);
    Ui->CmbBxEndI = field(false, EndCurrentItems(), 25, 88);
    Ui->Label82 = fieldLabel("End Voltage", 53);
    Ui->CmbBxEndV = field(true, EndVoltageItems(), 50, 89);
    Ui->CmbBxEndV->setEditText(QStringLiteral("1000"));
    Ui->lblLines = fieldLabel("# Grid Lines", 79);
    Ui->CmbBxGridLines = field(true, GridLineItems(), 75, 90);
    Ui->CmbBxGridLines->setEditText(QStringLiteral("10"));
    Ui->Label85 = fieldLabel("Voltage steps", 103);
    Ui->CmbBxGridV = field(true, StepItems(), 100, 91);
    Ui->CmbBxGridV->setEditText(QStringLiteral("15"));
    SetHint(Ui->CmbBxEndI,
            QStringLiteral("Graph's current limit| Enter the limit to the graph's current axis."));
    SetHint(Ui->CmbBxEndV,
            QStringLiteral("Graph's voltage limit| Enter the limit to the graph's voltage axis."));
    SetHint(Ui->CmbBxGridLines,
            QStringLiteral("Number of grid lines displayed| Enter the number of grid lines to be "
                           "displayed."));
    SetHint(Ui->CmbBxGridV,
            QStringLiteral("Grid voltage increments| Enter the size of the grid voltage increment "
                           "per step."));
    // The start selection of the end-current list (the creation of the main window).
    Ui->CmbBxEndI->setCurrentIndex(3);

    Ui->Bevel27 = new QFrame(Ui->Panel1);
    Ui->Bevel27->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Ui->Bevel27->setGeometry(0, 130, Ui->Panel1->width(), 2);
    Ui->RdBtnI = new QRadioButton(QStringLiteral("Current"), Ui->Panel1);
    Ui->RdBtnI->move(12, 132);
    Ui->RdBtnI->adjustSize();
    Ui->RdBtnI->setChecked(true);
    Ui->RdBtnV = new QRadioButton(QStringLiteral("Voltage"), Ui->Panel1);
    Ui->RdBtnV->move(83, 132);
    Ui->RdBtnV->adjustSize();
    // Only the box itself shows the four-arrow cursor; its controls keep the arrow.
    for (QWidget* child : Ui->Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setCursor(Qt::ArrowCursor);
}

// Each control carries its member's name as its object name.
void TCurvesPage::NameControls() {
    SetObjectNames({
        {Ui->Shape1, "Shape1"},
        {Ui->LblPressCalc, "LblPressCalc"},
        {Ui->ImageGrid4, "ImageGrid4"},
        {Ui->ImageGrid5, "ImageGrid5"},
        {Ui->ImageGrid6, "ImageGrid6"},
        {Ui->ImageGrid7, "ImageGrid7"},
        {Ui->Image2, "Image2"},
        {Ui->PaintBox1, "PaintBox1"},
        {Ui->Lbl5I, "Lbl5I"},
        {Ui->Lbl4I, "Lbl4I"},
        {Ui->Lbl3I, "Lbl3I"},
        {Ui->Lbl2I, "Lbl2I"},
        {Ui->Lbl1I, "Lbl1I"},
        {Ui->Lbl0I, "Lbl0I"},
        {Ui->LabelA, "LabelA"},
        {Ui->LabelB, "LabelB"},
        {Ui->LabelC, "LabelC"},
        {Ui->LabelD, "LabelD"},
        {Ui->LabelE, "LabelE"},
        {Ui->Lbl0V, "Lbl0V"},
        {Ui->Lbl1V, "Lbl1V"},
        {Ui->Lbl2V, "Lbl2V"},
        {Ui->Lbl3V, "Lbl3V"},
        {Ui->Lbl4V, "Lbl4V"},
        {Ui->Lbl5V, "Lbl5V"},
        {Ui->Lbl6V, "Lbl6V"},
        {Ui->Lbl7V, "Lbl7V"},
        {Ui->Lbl8V, "Lbl8V"},
        {Ui->Lbl9V, "Lbl9V"},
        {Ui->Lbl10V, "Lbl10V"},
        {Ui->LblZero, "LblZero"},
        {Ui->ShapeV, "ShapeV"},
        {Ui->ShapeI, "ShapeI"},
        {Ui->SpdBtnTrnsfr, "SpdBtnTrnsfr"},
        {Ui->SpdBtnPlateLines, "SpdBtnPlateLines"},
        {Ui->SpdBtnGridLines, "SpdBtnGridLines"},
        {Ui->SpdBtnImax, "SpdBtnImax"},
        {Ui->SpdBtnWp, "SpdBtnWp"},
        {Ui->SpdBtnVmax, "SpdBtnVmax"},
        {Ui->SpdBtnIVPoints, "SpdBtnIVPoints"},
        {Ui->SpdBtnRk, "SpdBtnRk"},
        {Ui->SpdBtnLoadLine, "SpdBtnLoadLine"},
        {Ui->SpdBtnSetup, "SpdBtnSetup"},
        {Ui->SpeedButton37, "SpeedButton37"},
        {Ui->Panel1, "Panel1"},
        {Ui->ChkBxPosVg, "ChkBxPosVg"},
        {Ui->Label83, "Label83"},
        {Ui->CmbBxEndI, "CmbBxEndI"},
        {Ui->Label82, "Label82"},
        {Ui->CmbBxEndV, "CmbBxEndV"},
        {Ui->lblLines, "lblLines"},
        {Ui->CmbBxGridLines, "CmbBxGridLines"},
        {Ui->Label85, "Label85"},
        {Ui->CmbBxGridV, "CmbBxGridV"},
        {Ui->Bevel27, "Bevel27"},
        {Ui->RdBtnI, "RdBtnI"},
        {Ui->RdBtnV, "RdBtnV"},
    });
}
