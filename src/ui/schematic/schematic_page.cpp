// The schematic page: the picture and label values that follow the circuit, and the show-voltages
// and show-values boxes. Its controls are made in schematic_layout.cpp.
#include "ui/schematic/schematic_page.h"
#include "ui/schematic/schematic_ui.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "model/formatters.h"
#include "model/schematic_values.h"
#include "platform/convert.h"
#include "ui/kit/guard.h"
#include "ui/kit/hints.h"
#include "ui/kit/strings.h"
#include "ui/schematic/schematic_pictures.h"
#include "ui/schematic/schematic_radio_group.h"
#include "ui/schematic/schematic_shape.h"

namespace {

using P = TSchematicPageUi;

// The show-voltages and show-values boxes set these, in this order.
constexpr QLabel* TSchematicPageUi::*kVoltageLabels[] = {
    &P::LblBiasV, &P::LblVp,   &P::LblBPlus, &P::LblVh,    &P::LblVh2,
    &P::LblVRk,   &P::LblFilV, &P::LblFilV2, &P::LblVacIn, &P::LblVacIn2,
};
constexpr QLabel* TSchematicPageUi::*kValueLabels[] = {
    &P::LblInputCap, &P::LblGridStop, &P::LblRg,   &P::LblRk, &P::LblRkW,  &P::LblRkCap,
    &P::LblR1,       &P::LblR2,       &P::LblTran, &P::LblRl, &P::LblTube,
};

} // namespace

// Writes the schematic values into the page's labels, found by name. Labels keep their boxes,
// so an emptied label stays in place with nothing shown.
class TSchematicPage::TLabelSink final : public ISchematicSink {
public:
    explicit TLabelSink(TSchematicPage& page) : Page(page) {}
    void SetText(std::string_view labelName, const std::string& text) override {
        // A name the page does not have is a fault of the program, not of the user's input.
        if (!Page.SetValueText(labelName, QString::fromStdString(text)))
            throw std::logic_error("no schematic label " + std::string(labelName));
    }

private:
    TSchematicPage& Page;
};

TSchematicPageUi& UiOf(TSchematicPage& page) {
    return *page.Ui;
}
const TSchematicPageUi& UiOf(const TSchematicPage& page) {
    return *page.Ui;
}

TSchematicPage::TSchematicPage(QWidget* parent) : QWidget(parent), Ui(std::make_unique<TSchematicPageUi>()) {
    CreateControls();
    ConnectHandlers();
}

TSchematicPage::~TSchematicPage() {
    DisconnectControls(this);
}

void TSchematicPage::SetHost(ISchematicHost* host) {
    Host = host;
}

void TSchematicPage::ConnectHandlers() {
    connect(Ui->ChckBxShowV, &QCheckBox::toggled, this,
            [this] { RunGuarded(this, [this] { ChckBxShowVClick(Ui->ChckBxShowV); }); });
    connect(Ui->ChckBxShowVal, &QCheckBox::toggled, this,
            [this] { RunGuarded(this, [this] { ChckBxShowValClick(Ui->ChckBxShowVal); }); });
    // The keys of the two boxes.
    Ui->ChckBxShowV->installEventFilter(this);
    Ui->ChckBxShowVal->installEventFilter(this);
}

void TSchematicPage::UpdateSchematic() {
    if (Host == nullptr)
        return;
    CircuitState& c = TheCircuit();
    const SchematicReadings readings{
        Host->IqCmbBxText().toStdString(),        Host->RloadCmbBxText().toStdString(),
        Host->CmbBxTranText().toStdString(),      Host->CmbBxTubeText().toStdString(),
        Host->LabelVgIdleCaption().toStdString(), Host->CkLblCaption().toStdString(),
    };
    TLabelSink sink(*this);
    // The bias label reads the centre tap as it stood before this update.
    ShowSchematicCircuit(c, c.HeaterCT, readings, sink);

    // The heater flags come from the switches.
    c.HeaterCT = Ui->RdGrpTran->ItemIndex() == 0;
    c.HeaterAC = Ui->RdGrpACDC->ItemIndex() == 0;
    c.HeaterDC = Ui->RdGrpACDC->ItemIndex() == 1;
    c.Regulated = Ui->RdGrpPS->ItemIndex() == 1 && c.HeaterDC;

    // With no picture to show, the index keeps its number.
    const std::optional<SchematicPicture> chosen = ChooseSchematicPicture(c);
    for (TSchematicPicture* picture : Pictures)
        picture->setVisible(chosen && picture->Picture() == *chosen);
    if (chosen)
        ShownIndex = SchematicIndexOf(*chosen);

    Ui->RdGrpPS->setEnabled(c.HeaterDC && c.DirectHeated);
    Ui->RdGrpACDC->setEnabled(c.DirectHeated);
    Ui->RdGrpTran->setEnabled(c.DirectHeated);
    if (c.DirectHeated) {
        // An AC heater needs the centre tap. Selecting it runs the heater switches' rule, which
        // runs this routine again; that inner run finds the tap set and leaves the switch alone.
        if (c.HeaterAC) {
            Ui->RdGrpTran->SetItemIndex(0);
            Ui->RdGrpTran->setEnabled(false);
        } else {
            Ui->RdGrpTran->setEnabled(true);
        }
    }
    ShowHeaterSupply(c, chosen, readings, sink);
}

void TSchematicPage::ShowSchematicVoltages() {
    const bool show = Ui->ChckBxShowV->isChecked();
    for (QLabel* TSchematicPageUi::*member : kVoltageLabels)
        ((*Ui).*member)->setVisible(show);
}

void TSchematicPage::ShowSchematicValues() {
    const bool show = Ui->ChckBxShowVal->isChecked();
    for (QLabel* TSchematicPageUi::*member : kValueLabels)
        ((*Ui).*member)->setVisible(show);
}

void TSchematicPage::SetFrameColour(const QColor& colour) {
    Ui->Shape2->SetBrushColour(colour);
}

QColor TSchematicPage::FrameColour() const {
    return Ui->Shape2->BrushColour();
}

std::optional<SchematicPicture> TSchematicPage::ShownPicture() const {
    for (const TSchematicPicture* picture : Pictures)
        if (!picture->isHidden())
            return picture->Picture();
    return std::nullopt;
}

TSchematicPicture* TSchematicPage::PictureWidget(SchematicPicture picture) const {
    return Pictures[static_cast<int>(picture) - 1];
}

bool TSchematicPage::PictureShowing(SchematicPicture picture) const {
    return !PictureWidget(picture)->isHidden();
}

QRect TSchematicPage::PictureBox() const {
    return Pictures.front()->geometry();
}

void TSchematicPage::ChckBxShowVClick(QObject*) {
    ShowSchematicVoltages();
}

void TSchematicPage::ChckBxShowValClick(QObject*) {
    ShowSchematicValues();
}

bool TSchematicPage::ChckBxShowVKeyDown(QObject* Sender, int Key) {
    auto* box = qobject_cast<QCheckBox*>(Sender);
    if (box == nullptr || (Key != Qt::Key_Return && Key != Qt::Key_Enter))
        return false;
    // Setting the tick runs the box's click handler, as a click would.
    box->setChecked(!box->isChecked());
    return true;
}

bool TSchematicPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == Ui->ChckBxShowV || watched == Ui->ChckBxShowVal)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        bool used = false;
        RunGuarded(this, [&] {
            used = watched == Ui->ChckBxShowV ? ChckBxShowVKeyDown(watched, key)
                                              : ChckBxShowValKeyDown(watched, key);
        });
        if (used)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
