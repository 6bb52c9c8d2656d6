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
// So every open of the process goes through this guard: the C library's
// open family is defined in the executable (and so taken in place of the C
// library's by Qt, its plugins and every other library), and an open whose
// path is the same file (device and inode, by any name, link or "..") as a
// file the engine holds open right now fails with EACCES. The engine's own
// opens and closes are told apart through SQLite's table of system calls,
// which keeps the set of files it holds current. The guard is installed
// before main() runs, in every program that links it.
namespace DepoBekcisi {

// The opens refused so far, and the path of the first one (empty when none).
int reddedilenler();
const char *ilkReddedilen();

// Forgets the refusals so far: for a test that tries such an open on purpose.
void reddedilenleriUnut();

// Called with the path on each refusal, on the thread that tried the open
// (the test build prints where it came from). Must not open files itself.
using Gozcu = void (*)(const char *yol);
void setGozcu(Gozcu gozcu);

} // namespace DepoBekcisi
