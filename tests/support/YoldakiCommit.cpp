#include "support/YoldakiCommit.h"

#include "platform/VeldHata.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <chrono>
#include <functional>

namespace {
constexpr int kKilit = 7305;
}

YoldakiCommit::YoldakiCommit(Baglanti &sunucu, QString uri, const QString &tablo)
    : m_uri(std::move(uri))
{
    Sorgu(sunucu, QStringLiteral("CREATE FUNCTION veld_commit_bekler() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                 "BEGIN PERFORM pg_advisory_xact_lock_shared(%1); RETURN NULL; END $$")
                      .arg(kKilit))
        .exec();
    Sorgu(sunucu, QStringLiteral("CREATE CONSTRAINT TRIGGER veld_commit_bekler AFTER INSERT ON %1 "
                                 "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION veld_commit_bekler()")
                      .arg(sunucu.quote(tablo)))
        .exec();
    m_is = std::thread([this] { calis(); });
}

YoldakiCommit::~YoldakiCommit()
{
    m_dur = true;
    m_is.join();
}

// Until the condition holds or the thread failed, for at most a minute (a
// stuck server, not a slow one).
template<typename F>
bool YoldakiCommit::bekle(F kosul)
{
    QDeadlineTimer sinir(60000);
    while (!kosul()) {
        if (m_hataVar || sinir.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

bool YoldakiCommit::tutuyor()
{
    return bekle([this] { return m_tutuyor.load(); });
}

bool YoldakiCommit::commitBekliyor(QProcess &til)
{
    return bekle([&] { return m_bekleyen.load() != 0 || til.state() == QProcess::NotRunning; })
           && m_bekleyen.load() != 0;
}

bool YoldakiCommit::birakVeBitir()
{
    m_birak = true;
    return bekle([this] { return m_bitti.load(); });
}

void YoldakiCommit::calis()
{
    try {
        Baglanti b(QStringLiteral("yoldaki-commit"));
        b.openUri(m_uri);
        Sorgu(b, QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kKilit)).scalar();
        m_tutuyor = true;
        auto surece = [this](const std::function<bool()> &kosul) {
            while (!m_dur && !kosul())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        };
        surece([&] {
            const QVariant pid = Sorgu(b, "SELECT l.pid FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                                          "WHERE l.locktype = 'advisory' AND NOT l.granted "
                                          "AND a.datname = current_database()")
                                     .scalar();
            m_bekleyen = pid.toLongLong();
            return !pid.isNull();
        });
        // Whatever the other session waits for (a row, a lock the till's
        // transaction holds), the server names the till's session among
        // those it waits on.
        surece([&] {
            return m_birak.load()
                   || !Sorgu(b, "SELECT 1 FROM pg_stat_activity a WHERE a.datname = current_database() "
                                "AND CAST(? AS INTEGER) = ANY(pg_blocking_pids(a.pid))")
                           .bind(m_bekleyen.load())
                           .scalar()
                           .isNull();
        });
        Sorgu(b, QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kKilit)).scalar();
        surece([&] {
            return Sorgu(b, "SELECT 1 FROM pg_stat_activity WHERE pid = ?").bind(m_bekleyen.load()).scalar().isNull();
        });
        m_bitti = true;
    } catch (const VeldHata &h) {
        m_hata = h.metin();
        m_hataVar = true;
    } catch (...) {
        m_hata = QStringLiteral("unknown failure");
        m_hataVar = true;
    }
}
