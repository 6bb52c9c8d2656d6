#pragma once

#include <QByteArrayView>

// The walk an .xls file passes before FreeXL reads it. FreeXL trusts the
// file's sizes and chains, and reads a shared text that runs over more than
// one record boundary wrongly, handing back letters of it in the cells that
// follow. So the compound file is followed here as FreeXL will follow it,
// sector by sector where it lies in the file, to the end of its workbook
// stream, and a file the walk cannot follow to its end is refused: never
// passed on.
namespace XlsDenetimi {

enum class Sonuc {
    Okunur,
    KitapYok,  // no workbook stream where FreeXL looks for one
    Izlenemez, // a size, chain, sector or record the walk cannot follow
    UzunMetin, // a shared text over three records or more
};

// dosya: the whole file, as it lies on disk.
Sonuc denetle(QByteArrayView dosya);

} // namespace XlsDenetimi
