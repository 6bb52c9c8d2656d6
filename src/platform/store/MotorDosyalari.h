#pragma once

#include <QString>

#include <optional>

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

} // namespace MotorDosyalari
