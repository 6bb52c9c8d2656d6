#pragma once

#include <QString>

// A store file with one page damaged as a failing disk damages it: the last
// leaf page of a table's rows (its newest rows), or the one `sondan` leaves
// before it, overwritten with random bytes, everything the log held copied
// into the file first. The file must not be open in this process when it is
// damaged.
namespace BozukSayfa {

// The number of the page damaged.
qint64 boz(const QString &dosya, const QString &tablo, int sondan = 0);

} // namespace BozukSayfa
