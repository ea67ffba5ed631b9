#pragma once
// The settings file CORVANE.INI: the program's name with ".INI", kept in the user's
// configuration folder ($XDG_CONFIG_HOME/corvane, by default ~/.config/corvane). Saved circuits
// go to the install directory of the settings, and without one to the user's data folder.
#include <QString>

inline constexpr const char* kSettingsFileName = "CORVANE.INI";

// The folder; created when it does not exist yet, so the file can be written at close.
QString SettingsFolder();
// The full path of CORVANE.INI.
QString SettingsFilePath();

// The install directory when the settings name none: the user's data folder,
// $XDG_DATA_HOME/corvane (by default ~/.local/share/corvane). Not created here; the first save
// of a circuit does that.
QString DataFolder();

// A colour as the settings file keeps it: red in the lowest byte, then green, then blue.
class QColor;
long ColourToInt(const QColor& colour);
QColor IntToColour(long value);
