// The main window as the host of its dialogs, and the commands that open them.
#include "ui/main/main_dialogs.h"
#include "ui/schematic/schematic_ui.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "model/circuit_state.h"
#include "model/saved_circuits.h"
#include "platform/errors.h"
#include "platform/ini_file.h"
#include "ui/evaluate/evaluate.h"
#include "ui/help/help.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/guard.h"
#include "ui/kit/spin_edit.h"
#include "ui/kit/strings.h"
#include "ui/main/main.h"
#include "ui/main/main_scenarios.h"
#include "ui/main/main_ui.h"
#include "ui/main/settings.h"
#include "ui/scenarios/viewscnr.h"
#include "ui/schematic/schematic_page.h"
#include "ui/schematic/schematic_radio_group.h"
#include "ui/storage/storage.h"
#include "ui/tranlist/tranlist.h"

namespace {

// While alive, notes whether an error box came up (the main window's rules run through their own
// guard when a control written from code calls them) and passes every box on.
class TErrorWatch final : public IDialogService {
public:
    TErrorWatch() : Inner(Dialogs()) { SetDialogService(this); }
    ~TErrorWatch() override { SetDialogService(&Inner); }
    TErrorWatch(const TErrorWatch&) = delete;
    TErrorWatch& operator=(const TErrorWatch&) = delete;

    bool Failed = false;

    void ErrorBox(QWidget* parent, const QString& text) override {
        Failed = true;
        Inner.ErrorBox(parent, text);
    }
    MsgResult MessageDlg(QWidget* parent, const QString& text, MsgKind kind, MsgButtons buttons) override {
        return Inner.MessageDlg(parent, text, kind, buttons);
    }
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                         const QString& filter, const QString& defaultSuffix) override {
        return Inner.SaveFileName(parent, caption, proposed, filter, defaultSuffix);
    }
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& proposed,
                         const QString& filter) override {
        return Inner.OpenFileName(parent, caption, proposed, filter);
    }
    bool ChooseFont(QWidget* parent, QFont& font, QColor& colour) override {
        return Inner.ChooseFont(parent, font, colour);
    }

private:
    IDialogService& Inner;
};

// The Quick Help part of a dialog's host, passed on to the main window.
template <typename Host> class TMainFormQuickHelp : public Host {
public:
    explicit TMainFormQuickHelp(TMainForm& form) : Form(form) {}
    void SetHelpTopic(int topic) override { Form.SetHelpTopic(topic); }
    void ShowQuickHelp() override { Form.ShowQuickHelp(); }
    void RefreshQuickHelp() override { Form.RefreshQuickHelp(); }
    void SetHelpTopicList(const QStringList& names) override { Form.SetHelpTopicList(names); }
    void SelectHelpTopicEntry(int index) override { Form.SelectHelpTopicEntry(index); }
    void FillHelpTopics() override { Form.FillHelpTopics(); }

protected:
    TMainForm& Form;
};

// The main window as the evaluation dialog's host.
class TMainFormEvaluationHost final : public IEvaluationHost {
public:
    explicit TMainFormEvaluationHost(TMainForm& form) : Form(form) {}
    bool IsExpanded() const override { return Form.Expanded(); }
    QString PlateDissipationText() const override { return UiOf(Form).platedisLbl->text(); }
    void SetIqCmbBxText(const QString& text) override { UiOf(Form).IqCmbBx->setEditText(text); }
    void SetVBCmbBxText(const QString& text) override { UiOf(Form).VBCmbBx->setEditText(text); }
    void SetCmbBxVinText(const QString& text) override { UiOf(Form).CmbBxVin->setEditText(text); }
    void SetRloadCmbBxText(const QString& text) override { UiOf(Form).RloadCmbBx->setEditText(text); }
    void SelectUserDefinedTransformer() override { UiOf(Form).CmbBxTran->setCurrentIndex(0); }
    void IqCmbBxChange(QObject* Sender) override { Form.IqCmbBxChange(Sender); }
    void ShowHint(const QString& hint) override { Form.ShowHint(hint); }

private:
    TMainForm& Form;
};

// The main window as the saved-circuits dialog's host.
class TMainFormStorageHost final : public TMainFormQuickHelp<IStorageHost> {
public:
    using TMainFormQuickHelp::TMainFormQuickHelp;

    QString CircuitsFile() const override {
        return QString::fromStdString(CircuitsFilePath(Form.InstallDirectory().toStdString()));
    }
    SavedCircuit CurrentInputs() const override {
        SavedCircuit c;
        c.Tube = UiOf(Form).CmbBxTube->currentIndex();
        c.NumberOfTubes = UiOf(Form).UnitsSpnEdt->Text().toStdString();
        c.Transformer = UiOf(Form).CmbBxTran->currentIndex();
        c.BiasMethod = UiOf(*UiOf(Form).SchematicPage).RadioButtonCathode->isChecked() ? "Cathode" : "Fixed";
        c.HeaterVoltage = UiOf(*UiOf(Form).SchematicPage).RdGrpACDC->ItemIndex();
        c.CenterTapped = UiOf(*UiOf(Form).SchematicPage).RdGrpTran->ItemIndex();
        c.PSType = UiOf(*UiOf(Form).SchematicPage).RdGrpPS->ItemIndex();
        c.InputVoltage = UiOf(Form).CmbBxVin->currentText().toStdString();
        c.IdleCurrent = UiOf(Form).IqCmbBx->currentText().toStdString();
        c.BPlus = UiOf(Form).VBCmbBx->currentText().toStdString();
        c.CathodeResistor = UiOf(Form).RkCmbBx->currentText().toStdString();
        c.PrimaryResistance = UiOf(Form).TransformerCmbBx->currentText().toStdString();
        c.PrimaryImpedance = UiOf(Form).RloadCmbBx->currentText().toStdString();
        return c;
    }
    void PrepareCircuitsFolder() override {
        // The data folder is made at the first save; a directory of the settings is the user's.
        if (Form.InstallDirectory() == DataFolder())
            QDir().mkpath(Form.InstallDirectory());
    }
};

// The figures of the circuit that a transformer choice sets, in the order TransformerSetting
// keeps them.
constexpr std::array<Extended CircuitState::*, 6> kTransformerFigures{
    &CircuitState::RLoad,          &CircuitState::PrimaryDCR,
    &CircuitState::SecondaryDCR,   &CircuitState::PrimaryInductance,
    &CircuitState::MaxIdleCurrent, &CircuitState::TransformerWattage};

// The main window as the transformer list's host.
class TMainFormTransformerHost final : public TMainFormQuickHelp<ITransformerListHost> {
public:
    using TMainFormQuickHelp::TMainFormQuickHelp;
    int TransformerComboIndex() const override { return UiOf(Form).CmbBxTran->currentIndex(); }
    void SetTransformerComboIndex(int index) override { UiOf(Form).CmbBxTran->setCurrentIndex(index); }
    void SetTransformer(int Index) override { Form.SetTransformer(Index); }
    void CmbBxTranChange(QObject* Sender) override { Form.CmbBxTranChange(Sender); }
    TransformerSetting CurrentTransformerSetting() const override {
        TransformerSetting setting;
        for (std::size_t i = 0; i < kTransformerFigures.size(); ++i)
            setting.Figures[i] = TheCircuit().*kTransformerFigures[i];
        setting.LoadText = UiOf(Form).RloadCmbBx->currentText();
        setting.PrimaryDCRText = UiOf(Form).TransformerCmbBx->currentText();
        setting.Open = Form.TransformerLockOpen();
        return setting;
    }
    void RestoreTransformerSetting(const TransformerSetting& setting) override {
        for (std::size_t i = 0; i < kTransformerFigures.size(); ++i)
            TheCircuit().*kTransformerFigures[i] = setting.Figures[i];
        UiOf(Form).RloadCmbBx->setEditText(setting.LoadText);
        UiOf(Form).TransformerCmbBx->setEditText(setting.PrimaryDCRText);
        Form.SetTransformerLockOpen(setting.Open);
    }
    void ShowHint(const QString& hint) override { Form.ShowHint(hint); }
    QString UserTransformerName() const override { return Form.UserTransformerName(); }
    void SetUserTransformerName(const QString& name) override { Form.SetUserTransformerName(name); }
};

// A stored position outside the list leaves the list without a selection.
int ListPosition(long stored, int count) {
    return stored >= 0 && stored < count ? static_cast<int>(stored) : -1;
}

// A stored position outside a radio group selects its nearest item.
int GroupPosition(long stored, int count) {
    return static_cast<int>(std::clamp<long>(stored, 0, std::max(count - 1, 0)));
}

} // namespace

// ---- the circuit evaluation

void RunEvaluationCommand(TMainForm& mainForm) {
    TMainFormEvaluationHost host(mainForm);
    const auto form = std::make_unique<TEvaluationForm>(host, &mainForm);
    form->setWindowModality(Qt::WindowModal);
    AttachEvaluationQuickHelp(*form, mainForm);
    form->exec();
}

// ---- saved circuits

void RecallCircuit(TMainForm& Form, const QString& Name) {
    // Writing the spin edit, a bias button or a heater group runs its rule through the main
    // window's own guard; the watch tells that it failed, and the recall ends there as it does
    // when a rule called here raises.
    TErrorWatch watch;
    RunGuarded(&Form, [&] {
        // The file is read once; nothing of it stays open while the rules run. Without a
        // circuit to put in its place the user's circuit stays as it is.
        const std::string path = CircuitsFilePath(ToStd(Form.InstallDirectory()));
        const TIniFile file(path);
        constexpr const char* kKept = "; the present circuit is kept";
        if (!file.Readable())
            throw EInOutError("Unable to read from " + path + kKept);
        if (IsBlankCircuitName(ToStd(Name)))
            throw EPlatformError(std::string("No circuit name was given") + kKept);
        if (!IsCircuitSaved(file, ToStd(Name)))
            throw EPlatformError("No circuit named \"" + ToStd(Name) + "\" is saved" + kKept);
        const SavedCircuit c = ReadSavedCircuit(file, ToStd(Name));
        // The tube, the number of tubes, the transformer, the bias and the heater switches, each
        // through its rule.
        UiOf(Form).CmbBxTube->setCurrentIndex(ListPosition(c.Tube, UiOf(Form).CmbBxTube->count()));
        Form.CmbBxTubeChange(&Form);
        UiOf(Form).UnitsSpnEdt->SetText(Q(c.NumberOfTubes));
        if (watch.Failed)
            return;
        UiOf(Form).CmbBxTran->setCurrentIndex(ListPosition(c.Transformer, UiOf(Form).CmbBxTran->count()));
        Form.CmbBxTranChange(&Form);
        TSchematicPage& page = *UiOf(Form).SchematicPage;
        (c.CathodeBias() ? UiOf(page).RadioButtonCathode : UiOf(page).RadioButtonFixed)->setChecked(true);
        if (watch.Failed)
            return;
        const std::array<std::pair<TRadioGroup*, long>, 3> groups{{{UiOf(page).RdGrpACDC, c.HeaterVoltage},
                                                                   {UiOf(page).RdGrpTran, c.CenterTapped},
                                                                   {UiOf(page).RdGrpPS, c.PSType}}};
        for (const auto& [group, stored] : groups) {
            group->SetItemIndex(GroupPosition(stored, group->ItemCount()));
            if (watch.Failed)
                return;
        }
        // Whatever the rules wrote into these fields gives way to the stored texts.
        UiOf(Form).CmbBxVin->setEditText(Q(c.InputVoltage));
        UiOf(Form).IqCmbBx->setEditText(Q(c.IdleCurrent));
        UiOf(Form).VBCmbBx->setEditText(Q(c.BPlus));
        UiOf(Form).RkCmbBx->setEditText(Q(c.CathodeResistor));
        UiOf(Form).TransformerCmbBx->setEditText(Q(c.PrimaryResistance));
        UiOf(Form).RloadCmbBx->setEditText(Q(c.PrimaryImpedance));
        Form.CalcBtnClick(&Form);
    });
}

void RunStorageCommand(TMainForm& Form, StorageMode Mode) {
    TMainFormStorageHost host(Form);
    const auto dialog = std::make_unique<TStorageForm>(host, &Form);
    dialog->SetMode(Mode);
    const bool confirmed = ExecuteStorageForm(*dialog);
    if (dialog->ConfirmedName())
        Form.SetCircuitName(*dialog->ConfirmedName());
    if (!confirmed || Mode != StorageMode::Recall)
        return;
    RecallCircuit(Form, Form.CircuitName());
}

// ---- the transformer list

void RunTransformerListCommand(TMainForm& Form, QObject* Sender) {
    TMainFormTransformerHost host(Form);
    RunTransformerListCommand(host, &Form, Sender);
}

// ---- the scenario viewer

void RunScenarioViewer(TMainForm& mainForm) {
    const auto form = std::make_unique<TViewScnForm>(Scenarios(mainForm).All(), &mainForm);
    form->setWindowModality(Qt::WindowModal);
    form->exec();
}
