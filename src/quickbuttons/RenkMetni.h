#pragma once

#include <QColor>
#include <QString>

#include <optional>

// Colours are stored as text the way the shop's data has always held them:
// a colour constant's name ("clRed", "clWindow"), "$" and eight hex digits
// 00BBGGRR, or the same value as a decimal number.
namespace RenkMetni {

// The colour the text names; nullopt for an empty text or one that names no colour.
std::optional<QColor> oku(const QString &metin);

// The text a colour is stored as: the constant's name when a standard colour
// has this value, otherwise "$" and eight hex digits 00BBGGRR.
QString yaz(const QColor &renk);

} // namespace RenkMetni
