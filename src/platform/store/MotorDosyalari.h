#pragma once

#include <QString>

#include <optional>

struct sqlite3;

// Which file the engine failed on, and the system's reason. The engine's
// own error says only "database or disk is full", whatever file it was
// writing: the store, or a copy it writes for a backup. Every file the
// engine opens goes through a thin layer of our own (an SQLite VFS over the
// system's) that notes the last failed read, write, sync or open of this
// thread with the file's path and errno.
namespace MotorDosyalari {

// Puts the layer under every connection opened from now on; once.
void kur();

struct Hata
{
    QString yol;
    int sistemHatasi = 0;
};

// The last failure noted on this thread, then forgotten.
std::optional<Hata> sonHata();

// Every engine connection on a store file, from its open to its close.
void baglantiAcildi(sqlite3 *db);
void baglantiKapaniyor(sqlite3 *db);

// The engine found the store file of `db` damaged. From then until the
// program ends nothing is written into it, whoever asks: every connection
// on it, of now and later, takes the engine's own query_only (a change is
// refused before it begins, reads go on), and the layer itself refuses every
// write and cut of the file, of its -wal and of its -journal, and the making
// of a new journal, so that what no statement asks for (the copy of the
// write-ahead log back into the file when the last connection closes, the
// replay of a journal, a connection nobody listed) writes nothing either.
// Refused writes fail as on a read-only file (SQLITE_READONLY). The file is
// left marked damaged for every till and every run (BozukIsareti).
//
// The layer also looks for that mark where every write of a store file
// begins, whoever began it (the reserved or exclusive lock of rollback
// mode; the write or checkpoint lock of the write-ahead log): a file marked
// by another till, or another process, since it was opened is from then on
// taken as found damaged here, and that write and every one after is refused.
void bozukBulundu(sqlite3 *db);
bool bozukMu(sqlite3 *db);

} // namespace MotorDosyalari
