#include "ui/kit/save_dialog.h"

#include <QStringList>

#include "ui/kit/dialogs.h"

namespace {
// "Windows Bitmap|*.BMP" -> "Windows Bitmap (*.BMP)", pair by pair.
QString QtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(
            parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return filters.join(QStringLiteral(";;"));
}
} // namespace

bool TSaveDialog::Execute(QWidget* parent) {
    const QString chosen =
        Dialogs().SaveFileName(parent, QStringLiteral("Save As"), FileName, QtFilter(Filter), DefaultExt);
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    return true;
}

TSaveDialog& SaveDialog1() {
    static TSaveDialog dialog;
    return dialog;
}
