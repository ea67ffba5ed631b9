#include "ui/scope/scope_export.h"

#include <QImage>

#include "ui/kit/bitmap_export.h"
#include "ui/kit/save_dialog.h"

void ExportScopePicture(QWidget* parent, const QImage& picture) {
    TSaveDialog& dialog = SaveDialog1();
    dialog.FileName = QStringLiteral("Wave1.BMP");
    if (!dialog.Execute(parent))
        return;
    // The display's pixels as they are on the screen, at full colour.
    SaveColourBmp(picture, dialog.FileName);
}
