#pragma once

#include <QString>

// A store file found damaged stays so from one run to the next. The mark
// the damage leaves beside the file makes the next run take the file as
// damaged from its first open on: otherwise the close of that run's first
// connection copies the write-ahead log into the damaged file before
// anything reads the damage again, and the file support gets is no longer
// the one the damage was met in. The mark names the file by its device,
// inode, size and time of last change, so that a store put back from a
// backup (a new file, or the old one written over) is not taken for the
// damaged one.
namespace BozukIsareti {

// The mark's path: the store file's own path (links resolved) with
// ".bozuk" added.
QString yolu(const QString &depo);

// Leaves the mark for `depo` as the file is now. A mark that cannot be
// written is told on the log only: the shop hears of the damage either way.
void birak(const QString &depo);

// Whether the mark beside `depo` names this very file. A mark that names
// another (the store was restored meanwhile) is removed.
bool var(const QString &depo);

} // namespace BozukIsareti
