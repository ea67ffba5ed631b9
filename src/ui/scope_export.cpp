#include "ui/scope_export.h"

#include <QImage>
#include <QString>

#include "platform/errors.h"
#include "ui/kit/dialogs.h"

void ExportScopePicture(QWidget* parent, const QImage& picture) {
    const QString name =
        Dialogs().SaveFileName(parent, QString(), QStringLiteral("Wave1.BMP"),
                               QStringLiteral("Windows Bitmap (*.BMP)"), QStringLiteral("BMP"));
    if (name.isEmpty())
        return;
    const QImage bitmap = picture.convertToFormat(QImage::Format_RGB888);
    if (!bitmap.save(name, "BMP"))
        throw EInOutError("Cannot create file " + name.toStdString());
}
