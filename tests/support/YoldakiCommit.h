#pragma once

#include <QString>

#include <atomic>
#include <thread>

class Baglanti;
class QProcess;

// Keeps a till's commit on the server from ending while it holds a lock, so
// that the till can be killed with its commit sent and not yet done: the
// server then finishes it on its own, after the till is gone. A trigger that
// runs at the commit of any transaction that inserted a row into `tablo`
// waits for the lock. The lock is let go as soon as another session waits
// for the dead till's session (as settling must), or when the test says so.
class YoldakiCommit
{
public:
    YoldakiCommit(Baglanti &sunucu, QString uri, const QString &tablo);
    ~YoldakiCommit();
    YoldakiCommit(const YoldakiCommit &) = delete;
    YoldakiCommit &operator=(const YoldakiCommit &) = delete;

    // True once the lock is held.
    bool tutuyor();
    // True once the till's commit waits for the lock; false if the till
    // ended first.
    bool commitBekliyor(QProcess &til);
    // Lets the commit go, if nobody waited for it yet, and waits until the
    // dead till's session has finished it.
    bool birakVeBitir();
    // What failed on the thread's side, once it failed (it writes nothing after).
    QString hata() const { return m_hataVar ? m_hata : QString(); }

private:
    template<typename F>
    bool bekle(F kosul);
    void calis();

    QString m_uri;
    std::thread m_is;
    std::atomic<bool> m_dur{false};
    std::atomic<bool> m_tutuyor{false};
    std::atomic<qint64> m_bekleyen{0};
    std::atomic<bool> m_birak{false};
    std::atomic<bool> m_bitti{false};
    std::atomic<bool> m_hataVar{false};
    QString m_hata; // written before m_hataVar
};
