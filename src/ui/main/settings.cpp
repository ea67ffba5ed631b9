#include "ui/main/settings.h"

#include <QColor>
#include <QDir>

namespace {

// The program's folder in a base folder of the XDG rules: the variable's value, or the fallback
// below the home folder when it is unset, empty or relative (such a value is to be ignored).
QString ProgramFolder(const char* variable, const char* fallback) {
    QString base = qEnvironmentVariable(variable);
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QLatin1Char('/') + QLatin1String(fallback);
    return base + QStringLiteral("/corvane");
}

} // namespace

QString SettingsFolder() {
    const QString folder = ProgramFolder("XDG_CONFIG_HOME", ".config");
    QDir().mkpath(folder);
    return folder;
}

QString DataFolder() {
    return ProgramFolder("XDG_DATA_HOME", ".local/share");
}

QString SettingsFilePath() {
    return SettingsFolder() + QLatin1Char('/') + QLatin1String(kSettingsFileName);
}

long ColourToInt(const QColor& colour) {
    return static_cast<long>(colour.red()) | (static_cast<long>(colour.green()) << 8) |
           (static_cast<long>(colour.blue()) << 16);
}

QColor IntToColour(long value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}
