/*
 * Writes batches of SQL statements on a thread and SQLite connection of its own, so the caller can
 * go on meanwhile. baslat() hands over one batch and returns a Yazim; the thread writes it in one
 * transaction and leaves the outcome in m_sonuc and m_hata, which bekle() collects. m_kilit guards
 * these and the flags m_isVar and m_dur, and one condition variable wakes both sides. Only the
 * thread uses m_db, opened at the first batch.
 */
#include "platform/store/AyriYazici.h"

#include "platform/store/MotorDosyalari.h"

#include <sqlite3.h>

#include <utility>

AyriYazici::Yazim::Yazim(AyriYazici *yazici)
    : m_yazici(yazici)
{
}

AyriYazici::Yazim::Yazim(Yazim &&other) noexcept
    : m_yazici(std::exchange(other.m_yazici, nullptr))
{
}

AyriYazici::Yazim::~Yazim()
{
    // A Yazim dropped without bekle() still waits here, so its batch has ended, stored or not,
    // before the caller goes on.
    bekle();
}

bool AyriYazici::Yazim::bekle(QString *hata)
{
    // Emptied first, so an outcome is collected once: a second call, or one on a moved-from Yazim,
    // returns false at once and leaves hata untouched.
    AyriYazici *y = std::exchange(m_yazici, nullptr);
    return y ? y->sonucuBekle(hata) : false;
}

AyriYazici::AyriYazici(const QString &dosya)
    : m_dosya(dosya)
{
    m_is = std::thread([this] { calis(); });
}

AyriYazici::~AyriYazici()
{
    {
        std::lock_guard l(m_kilit);
        m_dur = true;
    }
    m_kosul.notify_all();
    m_is.join();
}

AyriYazici::Yazim AyriYazici::baslat(QList<Ifade> ifadeler)
{
    std::unique_lock l(m_kilit);
    m_kosul.wait(l, [this] { return !m_isVar; });
    m_ifadeler = std::move(ifadeler);
    m_isVar = true;
    m_sonuc = false;
    m_hata.clear();
    l.unlock();
    m_kosul.notify_all();
    return Yazim(this);
}

bool AyriYazici::sonucuBekle(QString *hata)
{
    std::unique_lock l(m_kilit);
    m_kosul.wait(l, [this] { return !m_isVar; });
    if (hata)
        *hata = m_hata;
    return m_sonuc;
}

void AyriYazici::calis()
{
    std::unique_lock l(m_kilit);
    for (;;) {
        m_kosul.wait(l, [this] { return m_dur || m_isVar; });
        // Asked before m_dur, so a batch already handed over when the destructor runs is still
        // written before the thread ends.
        if (m_isVar) {
            const QList<Ifade> ifadeler = std::move(m_ifadeler);
            l.unlock();
            QString hata;
            const bool sonuc = yaz(ifadeler, &hata);
            l.lock();
            m_sonuc = sonuc;
            m_hata = hata;
            m_isVar = false;
            m_kosul.notify_all();
        } else if (m_dur) {
            break;
        }
    }
    l.unlock();
    if (m_db)
        MotorDosyalari::baglantiKapaniyor(m_db);
    sqlite3_close(m_db);
}

bool AyriYazici::yaz(const QList<Ifade> &ifadeler, QString *hata)
{
    int rc = SQLITE_OK;
    auto calistir = [&](const char *sql) {
        rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK;
    };
    bool tamam = true;
    if (!m_db) {
        // Never creates the file: a till whose store went missing must not
        // get an empty one.
        rc = sqlite3_open_v2(m_dosya.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        tamam = rc == SQLITE_OK;
        if (tamam) {
            MotorDosyalari::baglantiAcildi(m_db);
            sqlite3_busy_timeout(m_db, 2000);
            tamam = calistir("PRAGMA synchronous=FULL");
        }
        if (!tamam) {
            *hata = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
            if (m_db)
                MotorDosyalari::baglantiKapaniyor(m_db);
            // A failed open can still leave a handle that must be closed; closing null does
            // nothing.
            sqlite3_close(m_db);
            m_db = nullptr; // tried again next time
            return false;
        }
    }
    tamam = calistir("BEGIN IMMEDIATE");
    for (qsizetype i = 0; tamam && i < ifadeler.size(); ++i) {
        const Ifade &ifade = ifadeler.at(i);
        sqlite3_stmt *s = nullptr;
        rc = sqlite3_prepare_v2(m_db, ifade.sql.constData(), int(ifade.sql.size()), &s, nullptr);
        // Parameters count from 1, so metinler[0] goes to the first. SQLITE_STATIC copies nothing:
        // ifadeler holds the bytes until the statement is finalized.
        for (qsizetype n = 0; rc == SQLITE_OK && n < ifade.metinler.size(); ++n)
            rc = sqlite3_bind_text(s, int(n + 1), ifade.metinler.at(n).constData(), int(ifade.metinler.at(n).size()),
                                   SQLITE_STATIC);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(s);
        tamam = rc == SQLITE_DONE;
        if (!tamam)
            *hata = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(s);
    }
    if (tamam)
        tamam = calistir("COMMIT");
    if (!tamam && hata->isEmpty())
        *hata = QString::fromUtf8(sqlite3_errmsg(m_db));
    // Damage met here is the store's as much as damage met by its own
    // connection: nothing more goes into that file, the caller's fallback
    // write included, which then says why.
    if (!tamam && ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB))
        MotorDosyalari::bozukBulundu(m_db);
    // Autocommit is off only inside an open transaction: a failed BEGIN has nothing to undo, while
    // a failed statement may leave one open, which would make the next batch's BEGIN fail.
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return tamam;
}
