#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

class Baglanti;

// The store as an outside tool uses it beside a running till: the sqlite3
// shell with the till's extension (libtrfold), as a backup or a look with
// the README's outside tools would. And the engine's locks that keep such a
// tool from taking the store for unused.
namespace DisAraci {

// Starts the shell on the store `depo` for `tur` rounds, each a connection
// of its own that opens the store, reads it, stores one row in Kategoriler
// (KategoriAdi "`etiket`-n", n from 1) and closes it again. The shell stops
// at the first failure, with an exit code other than 0.
std::unique_ptr<QProcess> baslat(const QString &depo, int tur, const QString &etiket);

// Runs the statements in one fresh connection of the shell and returns what
// it printed, or "HATA: " and its error text.
QString calistir(const QString &depo, const QStringList &sql);

// The shop's till and the outside tool on one store: while the tool runs
// `tur` rounds (see baslat), the till's connection `b` stores rows of its
// own, each committed alone. Then every row of both must be there, for the
// till and for a newcomer, and the store must pass its integrity check.
// Returns what went wrong, or an empty text.
QString yanYana(Baglanti &b, int tur);

// The bytes the engine locks for as long as a connection has a store open
// in WAL mode: the shared lock on the database file (kept by every reader),
// and the index file's (-shm) byte that says the index is in use. A till
// that has lost them is, to the next outside connection, nobody: that
// connection rebuilds the index under the till's mapping, and when it
// closes it takes the store for its own and removes the write-ahead log.
constexpr qint64 PaylasimliOkuma = 0x40000002;
constexpr qint64 DizinKullanimda = 128;

// True when this process holds a lock on `dosya` that covers byte `bayt`.
bool kilitTutuluyor(const QString &dosya, qint64 bayt);

// True when this process holds both of the above on the store `depo`.
bool depoKilitleriTutuluyor(const QString &depo);

} // namespace DisAraci
