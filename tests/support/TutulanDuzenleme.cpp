/*
 * Runs one edit on a worker thread with its own connection, and hands control back to the test
 * while the edit's transaction is still open. One promise tells the caller that the statement has
 * run; a second carries the error text and whether a waiter was seen, which bitir() collects after
 * joining the thread.
 */
#include "support/TutulanDuzenleme.h"

#include "platform/VeldHata.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"

#include <QElapsedTimer>
#include <QThread>

TutulanDuzenleme::TutulanDuzenleme(const QString &yer)
    : m_yer(yer)
{
}

TutulanDuzenleme::~TutulanDuzenleme()
{
    bitir();
}

void TutulanDuzenleme::duzenle(const QString &sql, const QVariantList &degerler, int tutmaMs, int enCokMs)
{
    // Assigning to a std::thread that is still joinable would terminate the program, so an earlier
    // edit is joined first and its result dropped.
    bitir();
    std::promise<void> tutuyor;
    std::future<void> tutuldu = tutuyor.get_future();
    std::promise<std::pair<QString, bool>> sonuc;
    m_sonuc = sonuc.get_future();
    const QString ad = QStringLiteral("tutulanduzenleme%1").arg(++m_sayac);
    m_is = std::thread([this, ad, sql, degerler, tutmaMs, enCokMs, tutuyor = std::move(tutuyor),
                        sonuc = std::move(sonuc)]() mutable {
        bool haberVerildi = false;
        bool beklendi = false;
        QString hata;
        try {
            Baglanti b(ad);
            if (m_yer.contains(QLatin1String("://")))
                b.openUri(m_yer);
            else
                b.openFile(m_yer);
            const bool sunucu = b.dialect() == Dialect::Postgres;
            Islem islem(b);
            Sorgu q(b, sql);
            for (const QVariant &d : degerler)
                q.bind(d);
            q.exec();
            // The caller is let go only after the statement has run and before the commit.
            tutuyor.set_value();
            haberVerildi = true;
            QElapsedTimer sure;
            sure.start();
            if (!sunucu) {
                QThread::msleep(tutmaMs);
            } else {
                // The lock view is read afresh by every statement, unlike the
                // activity view, which a transaction reads once.
                while (sure.elapsed() < enCokMs) {
                    if (Sorgu(b, QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted AND "
                                                "pg_backend_pid() = ANY(pg_blocking_pids(pid))"))
                            .scalar()
                            .toInt()
                        > 0) {
                        beklendi = true;
                        break;
                    }
                    QThread::msleep(20);
                }
            }
            islem.commit();
            b.close();
        } catch (const VeldHata &e) {
            hata = e.metin();
        }
        // An error before the signal must still wake the caller waiting below; setting the promise
        // twice would throw.
        if (!haberVerildi)
            tutuyor.set_value();
        sonuc.set_value({hata, beklendi});
    });
    tutuldu.wait();
}

QString TutulanDuzenleme::bitir(bool *beklenen)
{
    // The result can be fetched once only, so a second call returns empty even when the first
    // returned an error.
    if (!m_is.joinable())
        return QString();
    m_is.join();
    const auto [hata, beklendi] = m_sonuc.get();
    if (beklenen)
        *beklenen = beklendi;
    return hata;
}
