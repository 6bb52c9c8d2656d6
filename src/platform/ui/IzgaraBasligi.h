#pragma once

class QHeaderView;

namespace IzgaraBasligi {

// Keeps every column's title whole: the header's font is made smaller, when
// it has to, until each title fits its column, since a narrow column would
// cut the end of its title ("Miktar" read as "Miktaı"). The header's current
// font is the size wanted; it is fitted again whenever a column is resized
// or the titles change. Call once the header has its font.
void sigdir(QHeaderView *baslik);

} // namespace IzgaraBasligi
