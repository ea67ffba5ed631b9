// The tube curves page: its buttons and setup box at work, the plots they choose, the drag of
// the setup box and the axis labels. Its controls are made in curves_layout.cpp.
#include "ui/curves/curves_page.h"
#include "ui/curves/curves_ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>

#include "model/circuit_state.h"
#include "model/formatters.h"
#include "model/tube_law.h"
#include "platform/convert.h"
#include "ui/curves/curves_grid.h"
#include "ui/curves/curves_labels.h"
#include "ui/kit/combo_input.h"
#include "ui/kit/fonts.h"
#include "ui/kit/guard.h"
#include "ui/kit/hints.h"
#include "ui/kit/strings.h"
#include "ui/kit/tag.h"

namespace {

// The settings hold 16-bit values; an end voltage must also leave the axis a length.
constexpr long kSettingMin = -32768;
constexpr long kSettingMax = 32767;

} // namespace

TCurvesPageUi& UiOf(TCurvesPage& page) {
    return *page.Ui;
}
const TCurvesPageUi& UiOf(const TCurvesPage& page) {
    return *page.Ui;
}

TCurvesPage::TCurvesPage(QWidget* parent)
    : QWidget(parent), Circuit(TheCircuit()), Ui(std::make_unique<TCurvesPageUi>()) {
    CreateControls();
    CreateSetupBox();
    NameControls();
    ConnectHandlers();
    ClearPlotArea();
}

TCurvesPage::~TCurvesPage() {
    DisconnectControls(this);
}

void TCurvesPage::ConnectHandlers() {
    auto guarded = [this](auto handler) {
        return [this, handler] { RunGuarded(this, [&] { (this->*handler)(sender()); }); };
    };
    connect(Ui->SpdBtnGridLines, &QToolButton::clicked, this, guarded(&TCurvesPage::SpdBtnGridLinesClick));
    connect(Ui->SpdBtnPlateLines, &QToolButton::clicked, this, guarded(&TCurvesPage::SpdBtnPlateLinesClick));
    connect(Ui->SpdBtnTrnsfr, &QToolButton::clicked, this, guarded(&TCurvesPage::SpdBtnTrnsfrClick));
    for (QToolButton* b : {Ui->SpdBtnImax, Ui->SpdBtnWp, Ui->SpdBtnVmax, Ui->SpdBtnRk})
        connect(b, &QToolButton::clicked, this, guarded(&TCurvesPage::Curves1Click));
    for (QToolButton* b : {Ui->SpdBtnIVPoints, Ui->SpdBtnLoadLine})
        connect(b, &QToolButton::clicked, this, guarded(&TCurvesPage::SpdBtnIVPointsClick));
    connect(Ui->SpdBtnSetup, &QToolButton::clicked, this, guarded(&TCurvesPage::SpdBtnSetupClick));
    connect(Ui->SpeedButton37, &QToolButton::clicked, this, guarded(&TCurvesPage::SpeedButton37Click));
    for (QRadioButton* r : {Ui->RdBtnI, Ui->RdBtnV}) {
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RunGuarded(this, [&] { RdBtnIClick(sender()); });
        });
    }
    // The setup fields run their rules on the user's changes only: typing and list picks.
    auto editable = [&](QComboBox* box, void (TCurvesPage::*handler)(QObject*)) {
        ConnectUserChange(box, this,
                          [this, box, handler] { RunGuarded(this, [&] { (this->*handler)(box); }); });
    };
    editable(Ui->CmbBxEndI, &TCurvesPage::CmbBxEndIChange);
    editable(Ui->CmbBxEndV, &TCurvesPage::CmbBxEndVChange);
    editable(Ui->CmbBxGridV, &TCurvesPage::CmbBxGridVChange);
    editable(Ui->CmbBxGridLines, &TCurvesPage::CmbBxGridLinesChange);

    connect(Ui->PaintBox1, &TPlotBox::MouseMoved, this, [this](Qt::KeyboardModifiers shift, int x, int y) {
        RunGuarded(this, [&] { PaintBox1MouseMove(Ui->PaintBox1, shift, x, y); });
    });
    connect(Ui->PaintBox1, &TPlotBox::Clicked, this,
            [this] { RunGuarded(this, [&] { PaintBox1Click(Ui->PaintBox1); }); });

    for (QObject* o : {static_cast<QObject*>(Ui->Panel1), static_cast<QObject*>(Ui->ChkBxPosVg),
                       static_cast<QObject*>(Ui->Label83), static_cast<QObject*>(Ui->Label82),
                       static_cast<QObject*>(Ui->lblLines), static_cast<QObject*>(Ui->Label85)})
        o->installEventFilter(this);
    for (QToolButton* b : findChildren<QToolButton*>())
        b->installEventFilter(this);
    for (QComboBox* box : {Ui->CmbBxEndI, Ui->CmbBxEndV, Ui->CmbBxGridLines, Ui->CmbBxGridV}) {
        box->installEventFilter(this);
        if (box->lineEdit())
            box->lineEdit()->installEventFilter(this);
    }
}

bool TCurvesPage::eventFilter(QObject* watched, QEvent* event) {
    if (Forwarding)
        return false;
    if (ForwardToSetupBox(watched, event))
        return true;
    if (auto* button = qobject_cast<QToolButton*>(watched)) {
        if (event->type() == QEvent::MouseMove && Host)
            RunGuarded(this, [&] { Host->CurvesControlHovered(TagOf(button)); });
        return false;
    }
    QComboBox* box = qobject_cast<QComboBox*>(watched);
    if (!box && qobject_cast<QLineEdit*>(watched))
        box = qobject_cast<QComboBox*>(watched->parent());
    // Enter calculates: a failing calculation shows its error box like any other act.
    if (box && Host) {
        if (event->type() == QEvent::FocusIn)
            RunGuarded(this, [&] { Host->CurvesFieldEntered(TagOf(box)); });
        else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            RunGuarded(this, [&] { Host->CurvesFieldKeyDown(TagOf(box), key->key(), key->modifiers()); });
        }
    }
    if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true; // the list box's own answer to Enter is no change of the field
    }
    return false;
}

// The setup box, its labels and its check box share the box's mouse handlers.
bool TCurvesPage::ForwardToSetupBox(QObject* watched, QEvent* event) {
    const bool member = watched == Ui->Panel1 || watched == Ui->ChkBxPosVg || watched == Ui->Label83 ||
                        watched == Ui->Label82 || watched == Ui->lblLines || watched == Ui->Label85;
    if (!member)
        return false;
    // The labels and the box itself take their mouse events here, so that none reaches the
    // box a second time in its own coordinates; the check box still needs them to toggle.
    const bool consume = watched != Ui->ChkBxPosVg;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        RunGuarded(this, [&] { Panel1MouseDown(watched, at.x(), at.y()); });
        return consume;
    }
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        RunGuarded(this, [&] { Panel1MouseMove(watched, at.x(), at.y()); });
        return consume;
    }
    case QEvent::MouseButtonRelease:
        if (!consume) {
            // The check box toggles on the release; the redraw must see the new tick.
            Forwarding = true;
            QCoreApplication::sendEvent(watched, event);
            Forwarding = false;
        }
        RunGuarded(this, [&] { Panel1MouseUp(watched); });
        return true;
    default:
        return false;
    }
}

// ---- page operations ------------------------------------------------------------------------

void TCurvesPage::Curves1Click(QObject* Sender) {
    if (Host) {
        Host->Curves1Click(Sender);
        return;
    }
    RedrawSelectedPlot();
}

void TCurvesPage::RedrawSelectedPlot() {
    if (Ui->SpdBtnGridLines->isChecked())
        SpdBtnGridLinesClick(this);
    else if (Ui->SpdBtnPlateLines->isChecked())
        SpdBtnPlateLinesClick(this);
    else if (Ui->SpdBtnTrnsfr->isChecked())
        SpdBtnTrnsfrClick(this);
}

void TCurvesPage::Rescaled(bool shown) {
    ClearPlotArea();
    if (shown)
        RedrawSelectedPlot();
}

void TCurvesPage::SetFrameColour(const QColor& colour) {
    Shape1Colour = colour;
    QPalette palette = Ui->Shape1->palette();
    palette.setColor(QPalette::Window, colour);
    Ui->Shape1->setPalette(palette);
    Ui->Shape1->update();
    // The page area repaints: what was drawn on the plot area is gone.
    if (Ui->PaintBox1)
        ClearPlotArea();
}

TGridPicture* TCurvesPage::VisibleGrid() const {
    for (TGridPicture* grid : {Ui->ImageGrid4, Ui->ImageGrid5, Ui->ImageGrid6, Ui->ImageGrid7, Ui->Image2})
        if (!grid->isHidden())
            return grid;
    return nullptr;
}

void TCurvesPage::ShowGrid(TGridPicture* shown) {
    for (TGridPicture* grid : {Ui->ImageGrid4, Ui->ImageGrid5, Ui->ImageGrid6, Ui->ImageGrid7, Ui->Image2})
        grid->setVisible(grid == shown);
}

void TCurvesPage::ClearPlotArea() {
    if (Plot.size() != Ui->PaintBox1->size())
        Plot = QImage(Ui->PaintBox1->size(), QImage::Format_RGB32);
    Plot.fill(Shape1Colour);
    QPainter painter(&Plot);
    // The prompt lies on the frame under the grid; its white text reads only on a stale frame.
    painter.setFont(Ui->LblPressCalc->font());
    painter.setPen(Qt::white);
    painter.drawText(Ui->LblPressCalc->geometry().translated(-Ui->PaintBox1->pos()),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, Ui->LblPressCalc->text());
    if (const TGridPicture* grid = VisibleGrid())
        grid->DrawLines(painter, Plot.size());
    painter.end();
    Ui->PaintBox1->update();
}

// ---- handlers ---------------------------------------------------------------------------------

void TCurvesPage::SpdBtnGridLinesClick(QObject* Sender) {
    CurveBtns(Sender);
    DrawPlateCurves(Sender);
}

void TCurvesPage::SpdBtnPlateLinesClick(QObject* Sender) {
    CurveBtns(Sender);
    DrawGridCurves(Sender);
}

void TCurvesPage::SpdBtnTrnsfrClick(QObject* Sender) {
    if (Ui->SpdBtnTrnsfr->isChecked())
        DrawTransferCurve(Sender);
    CurveBtns(Sender);
}

void TCurvesPage::CurveBtns(QObject*) {
    const bool enabled = !Ui->SpdBtnTrnsfr->isChecked();
    for (QToolButton* b :
         {Ui->SpdBtnImax, Ui->SpdBtnWp, Ui->SpdBtnVmax, Ui->SpdBtnIVPoints, Ui->SpdBtnRk, Ui->SpdBtnLoadLine})
        b->setEnabled(enabled);
}

void TCurvesPage::SpdBtnIVPointsClick(QObject* Sender) {
    if (Ui->SpdBtnGridLines->isChecked())
        SpdBtnGridLinesClick(Sender);
    if (Ui->SpdBtnPlateLines->isChecked())
        SpdBtnPlateLinesClick(Sender);
}

void TCurvesPage::RdBtnIClick(QObject* Sender) {
    ClearPlotArea();
    if (Ui->SpdBtnTrnsfr->isChecked())
        SpdBtnTrnsfrClick(Sender);
}

void TCurvesPage::SpdBtnSetupClick(QObject* Sender) {
    const bool down = Ui->SpdBtnSetup->isChecked();
    Ui->Panel1->setVisible(down);
    if (down)
        Ui->Panel1->raise();
    else
        Curves1Click(Sender);
}

void TCurvesPage::CmbBxEndIChange(QObject* Sender) {
    SetCurrentAxisLabels();
    Curves1Click(Sender);
}

void TCurvesPage::CmbBxEndVChange(QObject* Sender) {
    // An end voltage of 0 or less would leave the axis no length; such a text is not taken.
    ModeSettingChange(Sender, Ui->CmbBxEndV, 1, PlateModeEndV, GridModeEndV);
}

void TCurvesPage::CmbBxGridVChange(QObject* Sender) {
    ModeSettingChange(Sender, Ui->CmbBxGridV, kSettingMin, PlateModeStep, GridModeStep);
}

void TCurvesPage::ModeSettingChange(QObject* Sender, const QComboBox* field, long min, int& plateMode,
                                    int& gridMode) {
    const long value = StrToInt(TextOf(field));
    if (value >= min && value <= kSettingMax) {
        if (Ui->SpdBtnGridLines->isChecked())
            plateMode = static_cast<int>(value);
        if (Ui->SpdBtnPlateLines->isChecked())
            gridMode = static_cast<int>(value);
    }
    Curves1Click(Sender);
}

void TCurvesPage::CmbBxGridLinesChange(QObject* Sender) {
    Curves1Click(Sender);
}

void TCurvesPage::Panel1MouseDown(QObject*, int X, int Y) {
    DragStartX = X;
    DragStartY = Y;
    SetupPanelDragging = true;
}

void TCurvesPage::Panel1MouseMove(QObject*, int X, int Y) {
    if (!SetupPanelDragging)
        return;
    const int area_w = width();
    const int area_h = height();
    const int l = std::clamp(Ui->Panel1->x() + X - DragStartX, 0, std::max(0, area_w - Ui->Panel1->width()));
    Ui->Panel1->move(l, Ui->Panel1->y());
    const int t = std::clamp(Ui->Panel1->y() + Y - DragStartY, 0, std::max(0, area_h - Ui->Panel1->height()));
    Ui->Panel1->move(Ui->Panel1->x(), t);
}

void TCurvesPage::Panel1MouseUp(QObject* Sender) {
    SetupPanelDragging = false;
    Curves1Click(Sender);
}

// ---- axis labels ------------------------------------------------------------------------------

void TCurvesPage::SetCurrentAxisLabels() {
    const std::string text = TextOf(Ui->CmbBxEndI);
    if (IsZeroText(text))
        return;
    EndI = static_cast<int>(StrToInt(text));
    const Extended e = StrToFloat(text);
    SetCaption(Ui->Lbl5I, Q(FormatAmps(e / 1000)));
    SetCaption(Ui->Lbl4I, Q(FormatAmps(e / 1250)));
    SetCaption(Ui->Lbl3I, Q(FormatAmps(e / 1666.666L)));
    SetCaption(Ui->Lbl2I, Q(FormatAmps(e / 2500)));
    SetCaption(Ui->Lbl1I, Q(FormatAmps(e / 5000)));

    // Minor divisions per major one: chosen so that a minor division is a round current.
    const long long r = RoundHalfEven(static_cast<Extended>(EndI) / 5);
    int divisions = 5;
    switch (r) {
    case 40:
    case 80:
    case 160:
    case 200:
    case 320:
    case 340:
        divisions = 4;
        break;
    case 30:
    case 60:
    case 90:
    case 120:
    case 180:
    case 240:
    case 300:
    case 360:
        divisions = 6;
        break;
    case 70:
    case 140:
    case 210:
    case 280:
    case 350:
    case 420:
    case 490:
    case 560:
    case 630:
        divisions = 7;
        break;
    default:
        break;
    }
    AxisDivFrac = divisions == 4 ? 0.25L : divisions == 6 ? 1.0L / 6 : divisions == 7 ? 1.0L / 7 : 0.2L;
    ShowGrid(divisions == 4   ? Ui->ImageGrid4
             : divisions == 6 ? Ui->ImageGrid6
             : divisions == 7 ? Ui->ImageGrid7
                              : Ui->ImageGrid5);

    SetCaption(Ui->Lbl0I, Q(FormatAmps(e * AxisDivFrac / 5000)));
    const int bottom = Ui->PaintBox1->y() + Ui->PaintBox1->height();
    Ui->Lbl0I->move(Ui->Lbl0I->x(), static_cast<int>(RoundHalfEven(bottom - Ui->Lbl0I->height() / 2.0L -
                                                                   AxisDivFrac * (bottom - Ui->Lbl1I->y()))));
}

void TCurvesPage::SetPlateVoltageAxisLabels() {
    const std::string text = TextOf(Ui->CmbBxEndV);
    if (IsZeroText(text))
        return;
    const Extended v = StrToFloat(text);
    QLabel* labels[] = {Ui->Lbl1V, Ui->Lbl2V, Ui->Lbl3V, Ui->Lbl4V, Ui->Lbl5V,
                        Ui->Lbl6V, Ui->Lbl7V, Ui->Lbl8V, Ui->Lbl9V};
    SetCaption(Ui->Lbl10V, Q(FormatVolts(v)));
    for (int k = 9; k >= 1; --k)
        SetCaption(labels[k - 1], Q(FormatVolts(v * k / 10)));
    SetCaption(Ui->Lbl0V, Q(FormatNumber(0.02L * v)));
}

void TCurvesPage::SetGridVoltageAxisLabels() {
    const std::string text = TextOf(Ui->CmbBxEndV);
    if (IsZeroText(text))
        return;
    const Extended v = StrToFloat(text);
    QLabel* labels[] = {Ui->Lbl1V, Ui->Lbl2V, Ui->Lbl3V, Ui->Lbl4V, Ui->Lbl5V,
                        Ui->Lbl6V, Ui->Lbl7V, Ui->Lbl8V, Ui->Lbl9V};
    SetCaption(Ui->Lbl0V, Q(FormatVolts(-v)));
    for (int k = 1; k <= 9; ++k)
        SetCaption(labels[k - 1], Q(FormatVolts(-v * (10 - k) / 10)));
    SetCaption(Ui->Lbl10V, Q(FormatVolts(0)));
}
