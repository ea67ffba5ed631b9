#pragma once
// The main window's one bitmap save dialog SaveDialog1, shared by the curve and oscilloscope
// exports. Its file name persists between uses: each export proposes whatever name it holds.
#include <QString>

class QWidget;

class TSaveDialog final {
public:
    QString FileName = QStringLiteral("Curve1.BMP");
    const QString DefaultExt = QStringLiteral("BMP");
    // In the class library's "description|pattern" form.
    const QString Filter = QStringLiteral("Windows Bitmap|*.BMP");

    // Shows the dialog proposing FileName; on confirmation FileName becomes the chosen path and
    // the result is true. Cancel leaves FileName as it was.
    bool Execute(QWidget* parent);
};

// The program's one instance.
TSaveDialog& SaveDialog1();
