#include "ui/kit/bitmap_export.h"

#include <QByteArray>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <QtEndian>

#include "platform/errors.h"

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kPixelsPerMetre = 3780; // 96 dpi

void Put16(QByteArray& out, quint16 v) {
    const quint16 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 2);
}
void Put32(QByteArray& out, quint32 v) {
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

// BITMAPFILEHEADER and BITMAPINFOHEADER of an uncompressed bottom-up bitmap.
QByteArray Headers(int width, int height, int bitsPerPixel, int paletteEntries, int rowBytes) {
    const quint32 offset = kFileHeaderSize + kInfoHeaderSize + 4 * paletteEntries;
    const quint32 imageSize = static_cast<quint32>(rowBytes) * static_cast<quint32>(height);
    QByteArray out;
    out.append("BM", 2);
    Put32(out, offset + imageSize);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, offset);
    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<quint32>(width));
    Put32(out, static_cast<quint32>(height));
    Put16(out, 1);
    Put16(out, static_cast<quint16>(bitsPerPixel));
    Put32(out, 0); // no compression
    Put32(out, imageSize);
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    Put32(out, static_cast<quint32>(paletteEntries));
    Put32(out, 0);
    return out;
}

void WriteFile(const QByteArray& bytes, const QString& fileName) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EInOutError("Cannot create file " + fileName.toStdString());
}

} // namespace

void SaveMonochromeBmp(const QImage& image, const QString& fileName) {
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const int w = source.width();
    const int h = source.height();
    const int rowBytes = ((w + 31) / 32) * 4;
    QByteArray out = Headers(w, h, 1, 2, rowBytes);
    // Palette: index 0 black, index 1 white.
    Put32(out, 0x00000000u);
    Put32(out, 0x00FFFFFFu);
    QByteArray row(rowBytes, '\0');
    for (int y = h - 1; y >= 0; --y) {
        row.fill('\0');
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu)
                row[x / 8] = static_cast<char>(static_cast<unsigned char>(row[x / 8]) | (0x80u >> (x % 8)));
        out.append(row);
    }
    WriteFile(out, fileName);
}

void SaveColourBmp(const QImage& image, const QString& fileName) {
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const int w = source.width();
    const int h = source.height();
    const int rowBytes = ((w * 3 + 3) / 4) * 4;
    QByteArray out = Headers(w, h, 24, 0, rowBytes);
    QByteArray row(rowBytes, '\0');
    for (int y = h - 1; y >= 0; --y) {
        row.fill('\0');
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            row[3 * x] = static_cast<char>(qBlue(line[x]));
            row[3 * x + 1] = static_cast<char>(qGreen(line[x]));
            row[3 * x + 2] = static_cast<char>(qRed(line[x]));
        }
        out.append(row);
    }
    WriteFile(out, fileName);
}
