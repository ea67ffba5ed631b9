#pragma once
// Windows bitmap files of the plot pictures.
//
// Both writers write to a temporary file beside the target and rename it into place, so a failed
// write never loses a file that was there. A file that cannot be written raises EInOutError
// "Cannot create file <name>".
class QImage;
class QString;

// One bit per pixel: pixels of exactly the background colour (white) stay white, every other
// pixel becomes black.
void SaveMonochromeBmp(const QImage& image, const QString& fileName);
// 24 bits per pixel, the colours as they are.
void SaveColourBmp(const QImage& image, const QString& fileName);
