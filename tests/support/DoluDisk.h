#pragma once

#include <QString>

// A disk of 64 KiB of the test's own, so that a write past it meets the
// system's own "no space left on device" as on a full USB stick: a tmpfs
// mounted in a mount namespace of this process alone. As root that is all
// it takes; as anyone else the process first takes a user namespace of its
// own (the user keeps his user ID there), as unprivileged programs may on
// Debian. Nothing outside the process sees the mount, and it goes with the
// process.
namespace DoluDisk {

// Mounts the disk. It must run first in the test's main function, while the
// process has one thread (a user namespace is taken by single-threaded
// processes only). False, and the reason on standard error, when it cannot.
bool kur();

// The disk's folder, empty when kur() did not run or failed.
QString klasor();

// A second small disk of the same kind, mounted read-only, as a stick the
// system turned read-only after an error: every file made there meets the
// system's "read-only file system". Empty when kur() did not run or the
// mount failed.
QString saltOkunurKlasor();

// A third small disk of the same kind, of 2 MiB, that takes one file more
// and no other: the second file made there meets the system's "no space
// left on device", as on a stick whose table of files is full. Empty when
// kur() did not run or the mount failed.
QString tekDosyalikKlasor();

// Removes every file from the disk.
void bosalt();

// Fills what is free on the disk to its last byte with a file of its own,
// then frees `bosluk` bytes of it again, so that the next file written there
// meets a full disk. Returns the bytes left free, -1 on failure.
qint64 doldur(qint64 bosluk = 0);

} // namespace DoluDisk
