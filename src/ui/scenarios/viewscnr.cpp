// The scenario viewer: its grid, the filling on showing, the modal opening. The viewer's controls
// are made in viewscnr_layout.cpp.
#include "ui/scenarios/viewscnr.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QShowEvent>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <memory>

#include "model/formatters.h"
#include "platform/convert.h"
#include "ui/kit/guard.h"
#include "ui/kit/strings.h"

namespace {

constexpr int kColWidth = 113;
constexpr int kRowHeight = 18;

using F = ScenarioField;

constexpr std::array<const char*, TViewScnForm::kRowCount - 1> kRowLabels{
    " Tube",
    " Number of Tubes",
    " Transformer",
    " Bias Method",
    " Input Voltage",
    " Idle Current",
    " B+ Voltage",
    " Cathode Resistor",
    " Primary Resistance",
    " Primary Impedance",
    " Include Rectification",
    " RMS Values",
    " Bias Voltage",
    " Power output",
    " Voltage output",
    " Current output",
    " Output Impedance",
    " Damping Factor",
    " 2nd Distortion",
    " 2nd dB",
    " 3rd Distortion",
    " 3rd dB",
};

// Rows 13 to 22 show stored results as they stand.
constexpr std::array<F, 10> kResultRows{
    F::BiasVoltage,   F::PowerOutput, F::SpeakerVoltage, F::SpeakerCurrent, F::OutputImpedance,
    F::DampingFactor, F::Second,      F::SecondDb,       F::Third,          F::ThirdDb,
};

Extended NumberOf(const ScenarioSlot& slot, F field) {
    return StrToFloat(slot[field].toStdString());
}

} // namespace

// ---- the grid

TStringGrid::TStringGrid(int colCount, int rowCount, QWidget* parent)
    : QTableWidget(rowCount - 1, colCount - 1, parent) {
    for (int col = 1; col < colCount; ++col)
        setHorizontalHeaderItem(col - 1, new QTableWidgetItem());
    for (int row = 1; row < rowCount; ++row)
        setVerticalHeaderItem(row - 1, new QTableWidgetItem());
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        header->setSectionsMovable(true);
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setHighlightSections(false);
        header->setMinimumSectionSize(1);
    }
    horizontalHeader()->setDefaultSectionSize(kColWidth);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    SetFixedRowHeight(kRowHeight);
    SetFixedColWidth(kColWidth);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->viewport()->setMouseTracking(true);
        header->viewport()->installEventFilter(this);
    }
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setShowGrid(true);
    setWordWrap(false);
    // The corner cell is the fixed row's first cell: it shows a text and takes no click.
    setCornerButtonEnabled(false);
    if ((Corner = findChild<QAbstractButton*>())) {
        Corner->setMouseTracking(true);
        Corner->installEventFilter(this);
    }
}

int TStringGrid::FixedColWidth() const {
    return verticalHeader()->width();
}

int TStringGrid::FixedRowHeight() const {
    return horizontalHeader()->height();
}

void TStringGrid::SetFixedColWidth(int width) {
    verticalHeader()->setFixedWidth(std::max(1, width));
    updateGeometries();
}

void TStringGrid::SetFixedRowHeight(int height) {
    horizontalHeader()->setFixedHeight(std::max(1, height));
    updateGeometries();
}

TStringGrid::FixedEdge TStringGrid::EdgeAt(QObject* watched, const QPoint& at) const {
    constexpr int kGrip = 3;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return FixedEdge::None;
    const bool inFixedCol = widget == Corner || widget == verticalHeader()->viewport();
    const bool inFixedRow = widget == Corner || widget == horizontalHeader()->viewport();
    if (inFixedCol && at.x() >= widget->width() - kGrip)
        return FixedEdge::ColRight;
    if (inFixedRow && at.y() >= widget->height() - kGrip)
        return FixedEdge::RowBottom;
    return FixedEdge::None;
}

bool TStringGrid::DragFixedEdge(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const FixedEdge edge = EdgeAt(watched, mouse->position().toPoint());
        if (edge == FixedEdge::None || mouse->button() != Qt::LeftButton)
            return false;
        Dragging = edge;
        DragStart = mouse->globalPosition().toPoint();
        DragStartSize = edge == FixedEdge::ColRight ? FixedColWidth() : FixedRowHeight();
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (Dragging == FixedEdge::None) {
            const FixedEdge edge = EdgeAt(watched, mouse->position().toPoint());
            if (edge == FixedEdge::ColRight)
                widget->setCursor(Qt::SplitHCursor);
            else if (edge == FixedEdge::RowBottom)
                widget->setCursor(Qt::SplitVCursor);
            else
                widget->unsetCursor();
            return false;
        }
        const QPoint moved = mouse->globalPosition().toPoint() - DragStart;
        if (Dragging == FixedEdge::ColRight)
            SetFixedColWidth(DragStartSize + moved.x());
        else
            SetFixedRowHeight(DragStartSize + moved.y());
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (Dragging == FixedEdge::None)
            return false;
        Dragging = FixedEdge::None;
        return true;
    default:
        return false;
    }
}

QString TStringGrid::Cells(int col, int row) const {
    if (col == 0 && row == 0)
        return CornerText;
    const QTableWidgetItem* item = row == 0   ? horizontalHeaderItem(col - 1)
                                   : col == 0 ? verticalHeaderItem(row - 1)
                                              : this->item(row - 1, col - 1);
    return item ? item->text() : QString();
}

void TStringGrid::SetCells(int col, int row, const QString& text) {
    if (col == 0 && row == 0) {
        CornerText = text;
        if (Corner)
            Corner->update();
        return;
    }
    if (row == 0) {
        horizontalHeaderItem(col - 1)->setText(text);
    } else if (col == 0) {
        verticalHeaderItem(row - 1)->setText(text);
    } else if (QTableWidgetItem* cell = item(row - 1, col - 1)) {
        cell->setText(text);
    } else {
        setItem(row - 1, col - 1, new QTableWidgetItem(text));
    }
}

void TStringGrid::changeEvent(QEvent* event) {
    // The headers take their font from the style's header font otherwise; the fixed cells share
    // the grid's font.
    if (event->type() == QEvent::FontChange) {
        horizontalHeader()->setFont(font());
        verticalHeader()->setFont(font());
    }
    QTableWidget::changeEvent(event);
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (DragFixedEdge(watched, event))
        return true;
    if (watched == Corner && event->type() == QEvent::Paint) {
        QStylePainter painter(Corner);
        QStyleOptionHeader option;
        option.initFrom(Corner);
        // Drawn as an enabled header section, though the button takes no clicks.
        option.state |= QStyle::State_Enabled | QStyle::State_Raised;
        option.palette.setCurrentColorGroup(QPalette::Active);
        option.rect = Corner->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = CornerText;
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        painter.setFont(font());
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

// ---- the viewer

TViewScnForm::TViewScnForm(const std::array<ScenarioSlot, kScenarioSlotCount>& stored, QWidget* parent)
    : QDialog(parent), Slots(stored) {
    setObjectName(QStringLiteral("ViewScnForm"));
    CreateControls();
}

TViewScnForm::~TViewScnForm() = default;

void TViewScnForm::FormShow(QObject*) {
    // The headers: the slot numbers across, the field names down.
    StrGrd->SetCells(0, 0, QStringLiteral("          Scenario"));
    for (int col = 1; col < kColCount; ++col)
        StrGrd->SetCells(col, 0, QStringLiteral("                 %1").arg(col));
    for (int row = 1; row < kRowCount; ++row)
        StrGrd->SetCells(0, row, QLatin1String(kRowLabels[static_cast<std::size_t>(row - 1)]));
    // A column for each slot that holds a circuit.
    for (int col = 1; col < kColCount; ++col) {
        const ScenarioSlot& slot = Slots[static_cast<std::size_t>(col - 1)];
        if (slot.HasTube())
            FillColumn(col, slot);
    }
}

void TViewScnForm::FillColumn(int col, const ScenarioSlot& slot) {
    // Each cell as soon as it is known, so a conversion error leaves the ones before it shown.
    int row = 1;
    const auto put = [&](const QString& text) { StrGrd->SetCells(col, row++, QLatin1Char(' ') + text); };
    put(slot[F::Tube]);
    put(slot[F::Triodes]);
    put(slot[F::Transformer]);
    put(slot[F::BiasMethod]);
    put(Q(FormatVolts(NumberOf(slot, F::InputVoltage))));
    put(Q(FormatAmps(NumberOf(slot, F::IdleCurrent) * 0.001L)));
    put(Q(FormatVolts(NumberOf(slot, F::BPlus))));
    put(Q(FormatOhms(NumberOf(slot, F::CathodeResistor))));
    put(Q(FormatOhms(NumberOf(slot, F::PrimaryDCR))));
    put(Q(FormatOhms(NumberOf(slot, F::PlateLoad))));
    put(slot[F::Rectification]);
    put(slot[F::OutputRms]);
    for (const F field : kResultRows)
        put(slot[field]);
}

void TViewScnForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        RunGuarded(this, [this] { FormShow(this); });
}
