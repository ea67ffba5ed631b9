#include "ui/schematic_page.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

#include "ui/kit/guard.h"
#include "ui/schematic_pictures.h"
#include "ui/schematic_radio_group.h"
#include "ui/schematic_shape.h"

TSchematicPage::TSchematicPage(QWidget* parent) : QWidget(parent) {
    CreateControls();
}

TSchematicPage::~TSchematicPage() = default;

void TSchematicPage::SetHost(ISchematicHost* host) {
    Host = host;
}

void TSchematicPage::CreateControls() {
    resize(499, 300);
    Shape2 = new TShape(TShape::Kind::Rectangle, TShape::Fill::Solid, this);
    Shape2->setGeometry(4, 4, 366, 294);
    for (int n = 1; n <= SchematicPictureCount; ++n) {
        auto* picture = new TSchematicPicture(SchematicPictureAt(n), this);
        picture->setGeometry(19, 14, 330, 284);
        picture->hide();
        Pictures[n - 1] = picture;
    }
    RadioButtonCathode = new QRadioButton(QStringLiteral("Catho&de"), this);
    RadioButtonFixed = new QRadioButton(QStringLiteral("Fi&xed"), this);
    RadioButtonCathode->setChecked(true);
    RdGrpACDC =
        new TRadioGroup(QStringLiteral(" Voltage"), {QStringLiteral("AC"), QStringLiteral("DC")}, 2, this);
    RdGrpTran = new TRadioGroup(QStringLiteral(" Transformer"),
                                {QStringLiteral("Center Tap"), QStringLiteral("not CT")}, 1, this);
    RdGrpPS = new TRadioGroup(QStringLiteral(" PS Type"),
                              {QStringLiteral("Ra&w DC"), QStringLiteral("Re&gulated")}, 1, this);
    ChckBxShowV = new QCheckBox(QStringLiteral(" Show Voltages"), this);
    ChckBxShowVal = new QCheckBox(QStringLiteral(" Show Values"), this);
    ChckBxShowV->setChecked(true);
    ChckBxShowVal->setChecked(true);
}

void TSchematicPage::UpdateSchematic() {}

void TSchematicPage::ShowSchematicVoltages() {}

void TSchematicPage::ShowSchematicValues() {}

void TSchematicPage::SetFrameColour(const QColor& colour) {
    Shape2->SetBrushColour(colour);
}

QColor TSchematicPage::FrameColour() const {
    return Shape2->BrushColour();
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
    box->setChecked(!box->isChecked());
    return true;
}

bool TSchematicPage::eventFilter(QObject* watched, QEvent* event) {
    return QWidget::eventFilter(watched, event);
}
