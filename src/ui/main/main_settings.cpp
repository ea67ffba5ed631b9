// CORVANE.INI: read and applied at creation, written at close, each key in its turn.
#include <QAction>
#include <QLabel>

#include "platform/ini_file.h"
#include "ui/kit/popup_hints.h"
#include "ui/main/main.h"
#include "ui/main/main_ui.h"
#include "ui/main/settings.h"

namespace {

constexpr const char* kPosition = "Position";
constexpr const char* kOptions = "Options";
constexpr const char* kInstall = "Install";
constexpr long kDefaultHintColour = 16776960; // aqua
constexpr int kMaxText = 255;

int ToInt(long value) {
    return static_cast<int>(std::clamp<long>(value, -32768, 32767));
}

} // namespace

void TMainForm::ReadSettings() {
    const TIniFile ini(SettingsFilePath().toStdString());

    move(ToInt(ini.ReadInteger(kPosition, "Left", 0)), y());
    move(x(), ToInt(ini.ReadInteger(kPosition, "Top", 0)));
    SetOuterSize(OuterWidth(), ToInt(ini.ReadInteger(kPosition, "Height", 100)));
    SetOuterSize(ToInt(ini.ReadInteger(kPosition, "Width", 100)), OuterHeight());
    const int storedWidth = OuterWidth();
    const int storedHeight = OuterHeight();

    FExpanded = ini.ReadBool(kOptions, "Expanded", false);
    FLongForm = ini.ReadBool(kOptions, "LongForm", true);
    SetHintColour(IntToColour(ini.ReadInteger(kOptions, "FontColor", kDefaultHintColour)));
    QFont hintFont = Ui->LabelHint->font();
    hintFont.setFamily(QString::fromStdString(ini.ReadString(kOptions, "FontName", "MS Sans Serif")));
    Ui->LabelHint->setFont(hintFont);
    if (FExpanded) {
        ExpandCorvane1Click(this);
        // The stored size is the one the user saw at close: an expanded window must not grow
        // by the Expand factor at every start.
        SetOuterSize(storedWidth, storedHeight);
    }
    hintFont = Ui->LabelHint->font();
    hintFont.setPointSize(std::max(1, ToInt(ini.ReadInteger(kOptions, "FontSize", 9))));
    Ui->LabelHint->setFont(hintFont);

    const bool showHints = ini.ReadBool(kOptions, "ShowHints", true);
    SetPopupHintsEnabled(showHints);
    Ui->ShowHints1->setChecked(showHints);

    // The command flips the mark back to the stored value and runs the first calculation.
    Ui->OutputinRMS1->setChecked(!ini.ReadBool(kOptions, "RMS", false));
    OutputinRMS1Click(this);

    const std::string resolution = ini.ReadString(kOptions, "Resolution", "Fine");
    Ui->Fine1->setChecked(resolution == "Fine");
    Ui->Coarse1->setChecked(resolution == "Coarse");
    TheCircuit().Fine1 = Ui->Fine1->isChecked();

    // Without a directory of its own the saved circuits go to the user's data folder, so they
    // are found again wherever the program is started from.
    FInstallDirectory = QString::fromStdString(ini.ReadString(kInstall, "Directory", "")).left(kMaxText);
    if (FInstallDirectory.isEmpty())
        FInstallDirectory = DataFolder();
}

void TMainForm::WriteSettings() {
    TIniFile ini(SettingsFilePath().toStdString());
    ini.WriteInteger(kPosition, "Left", x());
    ini.WriteInteger(kPosition, "Top", y());
    ini.WriteInteger(kPosition, "Height", OuterHeight());
    ini.WriteInteger(kPosition, "Width", OuterWidth());
    ini.WriteBool(kOptions, "Expanded", FExpanded);
    ini.WriteBool(kOptions, "LongForm", FLongForm);
    ini.WriteInteger(kOptions, "FontColor", ColourToInt(HintColour));
    const QFont font = Ui->LabelHint->font();
    ini.WriteString(kOptions, "FontName", font.family().toStdString());
    const int points = font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
    ini.WriteInteger(kOptions, "FontSize", points);
    ini.WriteBool(kOptions, "ShowHints", Ui->ShowHints1->isChecked());
    ini.WriteBool(kOptions, "RMS", Ui->OutputinRMS1->isChecked());
    ini.WriteString(kOptions, "Resolution", Ui->Fine1->isChecked() ? "Fine" : "Coarse");
}
