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

QLabel* TMainForm::ResultLabel(std::string_view name) const {
    return ResultByName.value(QString::fromUtf8(name.data(), static_cast<int>(name.size())), nullptr);
}

std::vector<QLabel*> TMainForm::GroupLabels(ResultGroup group) const {
    std::vector<QLabel*> labels;
    for (const ResultEntry& entry : ResultLabels)
        if (entry.Group == group)
            labels.push_back(entry.Label);
    return labels;
}

void TMainForm::MarkGroup(ResultGroup group) {
    for (QLabel* label : GroupLabels(group))
        SetLabelColour(label, FuchsiaColour());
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
