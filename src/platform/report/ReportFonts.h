#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

struct ReportFont;

// Templates name the fonts of the shop's old printer drivers (Arial, Arial
// Narrow, Times New Roman ...). They are drawn with installed fonts of the
// same metrics that carry every Turkish letter; a font without them would
// print boxes in place of ğ, ş or İ on a receipt.
namespace ReportFonts {

// The installed family drawn for a family a template names.
QString family(const QString &requested);

// True when the installed family draws every Turkish letter.
bool coversTurkish(const QString &installedFamily);

// The QFont for a template font, its size in points.
QFont font(const ReportFont &f);

} // namespace ReportFonts

namespace ReportFonts {

// The families templates may name, as a designer offers them.
QStringList knownFamilies();

} // namespace ReportFonts
