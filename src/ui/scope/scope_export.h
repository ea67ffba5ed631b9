#pragma once
// Saving the oscilloscope display as a colour Windows bitmap through the main window's shared
// save dialog SaveDialog1.
class QImage;
class QWidget;

// Sets the dialog's name to "Wave1.BMP" (whatever it held) and, when the user confirms a name,
// writes picture there in full colour. Cancelling writes nothing and leaves the dialog holding
// "Wave1.BMP". A file that cannot be written raises EInOutError "Cannot create file <name>".
void ExportScopePicture(QWidget* parent, const QImage& picture);
