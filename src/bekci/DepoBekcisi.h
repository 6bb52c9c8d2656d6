#pragma once

// Only the store's engine opens the store's files. SQLite's locks are POSIX
// locks, and a process loses every one of them on a file as soon as it
// closes any descriptor of that file, whoever opened it: a file dialog that
// sniffs a file's type, a picture read by a name from a template, the store
// or a folder, a copy or a look at the header. A till without its locks is
// taken for gone by an outside client (the sqlite3 shell beside it), which
// then rebuilds the shared index under the till's mapping and removes the
// write-ahead log: the till dies or loses what it wrote.
//
// Nor may anything else rename over such a file, rename it away, remove it,
// cut it short or link over it: a QSaveFile resolves a link and renames its
// new file over the link's target, and the store is then gone under the
// running till, which goes on writing into a deleted file.
//
// So every such call of the process goes through this guard: the C
// library's open, rename, unlink, truncate and link families are defined in
// the executable (and so taken in place of the C library's by Qt, its
// plugins and every other library), and a call whose path is the same file
// (device and inode, by any name, hard link or "..") as a file the engine
// holds open right now fails with EACCES. So does one whose path names a
// journal of such a file, present or not: its name with "-journal", "-wal"
// or "-shm" added, in the same folder however the path spells it (a file
// put there by another is played back into the store, or recovered from,
// by the next connection of any process). An open or a truncate follows a
// last symbolic link, as the kernel does; a rename, an unlink or a new link
// concerns the name itself, so replacing or removing a link to the store
// leaves the store alone and is let through. The engine's own opens,
// closes, removals of its journals and truncations are told apart through
// SQLite's table of system calls, which keeps the set of files it holds
// current. The guard is installed before main() runs, in every program that
// links it.
namespace DepoBekcisi {

// The calls refused so far, and the path and the call's name of the first
// one (empty when none).
int reddedilenler();
const char *ilkReddedilen();
const char *ilkReddedilenCagri();

// Forgets the refusals so far: for a test that tries such a call on purpose.
void reddedilenleriUnut();

// Called with the path on each refusal, on the thread that tried the call
// (the test build prints where it came from). Must not open files itself.
using Gozcu = void (*)(const char *yol);
void setGozcu(Gozcu gozcu);

} // namespace DepoBekcisi
