#pragma once
// Texts crossing from the Qt-free layers (UTF-8 in std::string, string_view and C strings) into
// the windows, and back.
#include <QString>
#include <QStringList>
#include <span>
#include <string>
#include <string_view>

inline QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
// A null pointer gives the empty text.
inline QString Q(const char* text) {
    return QString::fromUtf8(text);
}

inline std::string ToStd(const QString& text) {
    return text.toStdString();
}

class QComboBox;
// The text of a combo box's field.
std::string TextOf(const QComboBox* box);

inline QStringList ToList(std::span<const std::string_view> texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (std::string_view text : texts)
        list << Q(text);
    return list;
}
