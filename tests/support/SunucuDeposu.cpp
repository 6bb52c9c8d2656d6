#include "support/SunucuDeposu.h"

#include "platform/store/Baglanti.h"
#include "platform/store/StorePlace.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"

#include <QCoreApplication>
#include <QUrl>

#include <atomic>

namespace {

// The address of another database on the same server, everything else as
// the address has it: a socket folder, several hosts, the options. Cut as
// text, not rebuilt: a URL class takes neither a percent-encoded socket
// folder nor a list of hosts for a host.
QString withDatabase(const QString &uri, const QString &database)
{
    const QString t = uri.trimmed();
    qsizetype end = t.indexOf(QLatin1String("://"));
    end = end < 0 ? 0 : end + 3;
    // The user part and the hosts end at the first "/" or "?": a socket
    // folder's slashes are percent-encoded.
    while (end < t.size() && t.at(end) != QLatin1Char('/') && t.at(end) != QLatin1Char('?'))
        ++end;
    const qsizetype query = t.indexOf(QLatin1Char('?'), end);
    QStringList options;
    // The address may name its database in the query too, which wins.
    if (query >= 0)
        for (const QString &option : t.mid(query + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts))
            if (QUrl::fromPercentEncoding(option.section(QLatin1Char('='), 0, 0).toUtf8()) != QLatin1String("dbname"))
                options.append(option);
    QString result = t.left(end) + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(database));
    if (!options.isEmpty())
        result += QLatin1Char('?') + options.join(QLatin1Char('&'));
    return result;
}

// Why the run's server cannot be used, empty when it can: looked at once,
// so that a wrong address fails every case that needs the server with the
// program's own words, instead of ending the test program at the first.
const QString &serverProblem()
{
    static const QString problem = [] {
        const QString uri = SunucuDeposu::adminUri();
        if (uri.isEmpty())
            return QStringLiteral("no PostgreSQL test server: VELD_TEST_PG_URI is not set (scripts/test.sh "
                                  "installs PostgreSQL and starts one)");
        try {
            Baglanti admin(QStringLiteral("test-yonetici"));
            admin.openUri(uri);
        } catch (const VeriHatasi &e) {
            return QStringLiteral("the PostgreSQL test server in VELD_TEST_PG_URI (%1) cannot be used: %2")
                .arg(StorePlace::forDisplay(uri), e.metin());
        }
        return QString();
    }();
    return problem;
}

} // namespace

bool SunucuDeposu::available()
{
    return serverProblem().isEmpty();
}

QString SunucuDeposu::missingReason()
{
    return serverProblem();
}

QString SunucuDeposu::adminUri()
{
    return QString::fromLocal8Bit(qgetenv("VELD_TEST_PG_URI"));
}

QString SunucuDeposu::uriOf(const QString &database)
{
    return withDatabase(adminUri(), database);
}

SunucuDeposu::SunucuDeposu(bool bos)
{
    static std::atomic<int> counter{0};
    m_name = QStringLiteral("veld_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    m_uri = uriOf(m_name);
    {
        Baglanti admin(QStringLiteral("test-yonetici"));
        admin.openUri(adminUri());
        Sorgu(admin, QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(admin.quote(m_name)))
            .exec();
    }
    if (!bos)
        DeliveredStore::create(m_uri);
}

SunucuDeposu::~SunucuDeposu()
{
    try {
        Baglanti admin(QStringLiteral("test-yonetici"));
        admin.openUri(adminUri());
        Sorgu(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(admin.quote(m_name))).exec();
    } catch (...) {
        // The run's server and its folder go at the end of the run anyway.
    }
}

void SunucuDeposu::catismaKur(Baglanti &b, const QString &tablo, const QString &olay, int kez)
{
    const QString ad = b.quote(QStringLiteral("veld_catisma_") + tablo + QLatin1Char('_') + olay);
    Sorgu(b, QStringLiteral("CREATE SEQUENCE %1").arg(ad)).exec();
    Sorgu(b, QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                            "IF nextval('%2') <= %3 THEN RAISE EXCEPTION 'başka bir kasa aynı satırı yazdı' "
                            "USING ERRCODE = 'serialization_failure'; END IF; RETURN NULL; END $$")
                 .arg(ad, QString(ad).replace(QLatin1Char('\''), QLatin1String("''")))
                 .arg(kez))
        .exec();
    Sorgu(b, QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH STATEMENT EXECUTE FUNCTION %1()")
                 .arg(ad, olay, b.quote(tablo)))
        .exec();
}
