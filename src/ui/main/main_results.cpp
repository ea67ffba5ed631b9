// The results panel's colours: the group markers, the return to aqua, the command lock and the
// frames behind the curves and the schematic.
#include <QAction>
#include <QLabel>
#include <QMenu>

#include "ui/main/main.h"
#include "ui/main/main_ui.h"

void TMainForm::SetLabelColour(QLabel* label, const QColor& colour) {
    ::SetLabelColour(label, colour);
}

QColor TMainForm::LabelColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

namespace {
QString NameText(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<int>(name.size()));
}
} // namespace

QString TMainForm::ResultText(std::string_view name) const {
    const QLabel* label = ResultByName.value(NameText(name), nullptr);
    return label ? label->text() : QString();
}

void TMainForm::SetResultText(std::string_view name, const QString& text) {
    if (QLabel* label = ResultByName.value(NameText(name), nullptr))
        label->setText(text);
}

QColor TMainForm::ResultColour(std::string_view name) const {
    const QLabel* label = ResultByName.value(NameText(name), nullptr);
    return label ? LabelColour(label) : QColor();
}

void TMainForm::SetResultColour(std::string_view name, const QColor& colour) {
    if (QLabel* label = ResultByName.value(NameText(name), nullptr))
        SetLabelColour(label, colour);
}

std::vector<std::string> TMainForm::GroupResultNames(ResultGroup group) const {
    std::vector<std::string> names;
    for (const ResultEntry& entry : ResultLabels)
        if (entry.Group == group)
            names.push_back(entry.Name);
    return names;
}

void TMainForm::MarkGroup(ResultGroup group) {
    for (const ResultEntry& entry : ResultLabels)
        if (entry.Group == group)
            SetLabelColour(entry.Label, FuchsiaColour());
}

std::vector<bool> TMainForm::TransformerLockOpen() const {
    std::vector<bool> open;
    for (const QWidget* control : TransformerLockControls())
        open.push_back(control->isEnabled());
    return open;
}

void TMainForm::SetTransformerLockOpen(const std::vector<bool>& open) {
    const std::vector<QWidget*> controls = TransformerLockControls();
    for (std::size_t i = 0; i < controls.size() && i < open.size(); ++i)
        controls[i]->setEnabled(open[i]);
}

void TMainForm::MarkIVDynamicsStale(QObject*) {
    MarkGroup(ResultGroup::IVDynamics);
}
void TMainForm::MarkOutputStageStale(QObject*) {
    MarkGroup(ResultGroup::OutputStage);
}
void TMainForm::MarkLoadStale(QObject*) {
    MarkGroup(ResultGroup::Load);
}
void TMainForm::MarkTubeDataStale(QObject*) {
    MarkGroup(ResultGroup::TubeData);
}
void TMainForm::MarkTransformerStale(QObject*) {
    MarkGroup(ResultGroup::Transformer);
}

void TMainForm::ColourAllResults(QObject*, const QColor& colour) {
    // The five groups; the maximum ratings are no result of a calculation and keep their colour.
    for (const ResultEntry& entry : ResultLabels)
        if (entry.Group != ResultGroup::Ratings)
            SetLabelColour(entry.Label, colour);
}

void TMainForm::Disable(QObject*) {
    Ui->Reports1->setEnabled(false);
    Ui->SaveScenario1->menuAction()->setEnabled(false);
    Ui->AddtoScenarios1->menuAction()->setEnabled(false);
}

void TMainForm::SetShape1Colour(const QColor& colour) {
    if (Ui->CurvesPage)
        Ui->CurvesPage->SetFrameColour(colour);
}

void TMainForm::SetShape2Colour(const QColor& colour) {
    if (Ui->SchematicPage)
        Ui->SchematicPage->SetFrameColour(colour);
}

QColor TMainForm::Shape1Colour() const {
    return Ui->CurvesPage ? Ui->CurvesPage->FrameColour() : QColor();
}

QColor TMainForm::Shape2Colour() const {
    return Ui->SchematicPage ? Ui->SchematicPage->FrameColour() : QColor();
}
