// CORVANE.INI: read and applied at creation, each key in its turn, and written at close in one
// update of the file.
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QRect>
#include <QScreen>

#include "model/saved_circuits.h"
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

constexpr long kDefaultFontSize = 9;

int ToInt(long value) {
    return static_cast<int>(std::clamp<long>(value, -32768, 32767));
}

// The stored place and size brought within the available area of the screen they are on (the
// primary screen when they are on none): no larger than the area, and placed so that the whole
// window, its title bar with it, can be reached. A damaged file must not make a window larger
// than the screen, nor one the user cannot grab.
QRect FitToScreen(const QRect& stored) {
    const QScreen* screen = QGuiApplication::screenAt(stored.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return stored;
    const QRect area = screen->availableGeometry();
    const int width = std::min(stored.width(), area.width());
    const int height = std::min(stored.height(), area.height());
    const int left = std::clamp(stored.left(), area.left(), area.left() + area.width() - width);
    const int top = std::clamp(stored.top(), area.top(), area.top() + area.height() - height);
    return QRect(left, top, width, height);
}

} // namespace

void TMainForm::ReadSettings() {
    const TIniFile ini(SettingsFilePath().toStdString());

    const QRect stored = FitToScreen(QRect(
        ToInt(ini.ReadInteger(kPosition, "Left", 0)), ToInt(ini.ReadInteger(kPosition, "Top", 0)),
        ToInt(ini.ReadInteger(kPosition, "Width", 100)), ToInt(ini.ReadInteger(kPosition, "Height", 100))));
    move(stored.left(), y());
    move(x(), stored.top());
    SetOuterSize(OuterWidth(), stored.height());
    SetOuterSize(stored.width(), OuterHeight());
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
    // A size of 0 or less stands for the default height.
    const long fontSize = ini.ReadInteger(kOptions, "FontSize", kDefaultFontSize);
    hintFont.setPointSize(ToInt(fontSize > 0 ? fontSize : kDefaultFontSize));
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

    // What writes cut short by a kill left beside the two files.
    RemoveIniLeftovers(SettingsFilePath().toStdString());
    RemoveIniLeftovers(CircuitsFilePath(FInstallDirectory.toStdString()));
}

void TMainForm::WriteSettings() {
    TIniFile ini(SettingsFilePath().toStdString());
    // One replace of the file for all the keys: a kill or a full disk leaves the old settings or
    // the new ones, never a mix.
    ini.Update([this](TIniFile& file) {
        file.WriteInteger(kPosition, "Left", x());
        file.WriteInteger(kPosition, "Top", y());
        file.WriteInteger(kPosition, "Height", OuterHeight());
        file.WriteInteger(kPosition, "Width", OuterWidth());
        file.WriteBool(kOptions, "Expanded", FExpanded);
        file.WriteBool(kOptions, "LongForm", FLongForm);
        file.WriteInteger(kOptions, "FontColor", ColourToInt(HintColour));
        const QFont font = Ui->LabelHint->font();
        file.WriteString(kOptions, "FontName", font.family().toStdString());
        const int points = font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
        file.WriteInteger(kOptions, "FontSize", points);
        file.WriteBool(kOptions, "ShowHints", Ui->ShowHints1->isChecked());
        file.WriteBool(kOptions, "RMS", Ui->OutputinRMS1->isChecked());
        file.WriteString(kOptions, "Resolution", Ui->Fine1->isChecked() ? "Fine" : "Coarse");
    });
}
