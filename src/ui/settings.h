#pragma once
// The settings file CORVANE.INI: the program's name with ".INI", kept in the user's
// configuration folder ($XDG_CONFIG_HOME/corvane, by default ~/.config/corvane).
#include <QString>

inline constexpr const char* kSettingsFileName = "CORVANE.INI";

// The folder; created when it does not exist yet, so the file can be written at close.
QString SettingsFolder();
// The full path of CORVANE.INI.
QString SettingsFilePath();

// A colour as the settings file keeps it: red in the lowest byte, then green, then blue.
class QColor;
long ColourToInt(const QColor& colour);
QColor IntToColour(long value);
