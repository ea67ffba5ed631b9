#pragma once
// Saving the oscilloscope display as a colour Windows bitmap through the main window's shared
// save dialog.
class QImage;
class QWidget;

// Proposes "Wave1.BMP" (whatever name the dialog held), and when the user confirms a name,
// writes picture there at the screen's colour depth. Cancelling writes nothing. A file that
// cannot be written raises EInOutError "Cannot create file <name>".
void ExportScopePicture(QWidget* parent, const QImage& picture);
