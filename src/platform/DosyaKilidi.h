#pragma once

#include <QString>

// An exclusive lock held by the kernel on an open file (flock). The kernel
// drops it the moment its process ends, however it ends, so a lock file left
// behind by a crash or a kill is free again at once: nothing to read, no age
// to wait out. The file itself stays; only the open lock counts.
class DosyaKilidi
{
public:
    explicit DosyaKilidi(QString yol);
    ~DosyaKilidi();
    DosyaKilidi(const DosyaKilidi &) = delete;
    DosyaKilidi &operator=(const DosyaKilidi &) = delete;

    // Takes the lock without waiting; false when another open file holds it
    // or the file cannot be made (the folder is made when missing, owner-only).
    bool dene();
    // Waits for the lock while another process holds it; false only when the
    // file cannot be made or locked at all.
    bool bekle();
    void birak();
    bool tutuluyor() const { return m_fd >= 0; }

    QString yol() const { return m_yol; }

private:
    bool al(bool beklenir);

    QString m_yol;
    int m_fd = -1;
};
