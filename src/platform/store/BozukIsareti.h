#pragma once

#include <QString>
#include <QStringList>

// A store file found damaged stays so for every till on it and every run,
// until the engine's own check of the file says otherwise. The damage's one
// record is a mark beside the file, its path with ".bozuk" added. Whatever
// stands under that name is the mark: a file of any owner or mode, empty or
// not, one this user cannot read, a folder, a link, a link to nothing, the
// mark an earlier version wrote. Nothing about the file (its size, time or
// inode) lifts it: a till learns of it where any write of the file begins
// (MotorDosyalari) and refuses the write, and the first open of the file in
// a run has the engine check the file alone (denetle). Damaged, the file
// stays so. Sound, it is a file put back from a backup: the log the damaged
// run left beside it (-wal, -shm, -journal) belongs to another file and is
// set aside, kept and never played into this one, and the mark is lifted.
namespace BozukIsareti {

// The mark's path: the store file's own path (links resolved) with
// ".bozuk" added.
QString yolu(const QString &depo);

// Whether anything stands under the name `yol`, whatever it is: only "no
// such file" says nothing does, and "name too long", since no file can have
// that name. Allocates nothing and leaves errno as it was: the store's file
// layer asks it of the mark where each write begins (MotorDosyalari).
bool adDuruyor(const char *yol);

// Whether anything stands under the mark's name. A name the system cannot
// say about counts as a mark, but for one too long for any file.
bool var(const QString &depo);

// Leaves the mark for `depo`, unless something already stands under its
// name. Empty when the mark stands; otherwise the system's reason it could
// not be made (a read-only folder, a full disk).
QString birak(const QString &depo);

// The line of the damage sentence about the mark: where it stands, or,
// when none stands and none can be made now, why, and what the shop must
// do before the till is started again on that file.
QString cumlesi(const QString &depo);

// What the first open of `depo` in this run finds, before any connection of
// this run opens it; later opens find nothing. With a mark beside it, the
// file alone is checked (see above). Without one, a log left beside it by
// a run that did not end (a -wal, a hot -journal, that no running till
// holds) is looked at before any connection can play it into the file: the
// store is checked as the engine would read it with that log, nothing
// written; a store that fails is checked alone, and is damaged when it
// fails alone too (the mark is then left by the open that takes it so), and
// otherwise the log is not the file's and is set aside as above. A clean
// start, with no log left, costs no check. Throws VeriHatasi with what to
// do when the store cannot be used as it stands: it could not be checked, a
// log to set aside another till still holds or cannot be moved, a mark
// cannot be removed.
struct Acilis
{
    bool bozuk = false;
    QString neden; // what the check found, for support
};
Acilis denetle(const QString &depo);

// The sentences for the shop that the opens of this run left (where a log
// was set aside), each once.
QStringList duyurular();

// What the check found in a file it took for damaged, empty when none ran.
QString neden(const QString &depo);

} // namespace BozukIsareti
