#pragma once

#include <QString>

#include <memory>

class DosyaKilidi;

// Keeps the till to one running instance per user and machine. The guard is a
// kernel lock on an open file: the kernel drops it when the till's process
// ends, so a lock file left behind by a crashed or killed till (empty or not)
// never locks the shop out of its till, nor makes it wait.
class TekOrnek
{
public:
    // The lock file lives in the given folder (made when missing).
    explicit TekOrnek(const QString &klasor = varsayilanKlasor());
    ~TekOrnek();
    TekOrnek(const TekOrnek &) = delete;
    TekOrnek &operator=(const TekOrnek &) = delete;

    // Takes the guard for the life of this object; false when a running
    // instance holds it or the lock file cannot be made.
    bool al();

    QString dosyaYolu() const { return m_dosyaYolu; }

    // The user's runtime folder (cleared at every boot), else the settings folder.
    static QString varsayilanKlasor();
    static QString uyariMetni();

private:
    QString m_dosyaYolu;
    std::unique_ptr<DosyaKilidi> m_kilit;
};
