/*
 * Runs one sale at a time on a thread with its own connection. Two promises lead back: the first
 * releases sat() once the row is held or the attempt has failed, the second carries the error text
 * to bitir().
 */
#include "support/SatanKasa.h"

#include "platform/VeldHata.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"

#include <QThread>

SatanKasa::SatanKasa(const QString &uri)
    : m_uri(uri)
{
}

SatanKasa::~SatanKasa()
{
    bitir();
}

void SatanKasa::sat(qlonglong urunNo, int tutmaMs)
{
    // An earlier sale is joined first, because assigning to a std::thread that is still joinable
    // ends the program.
    bitir();
    std::promise<void> tutuyor;
    std::future<void> tutuldu = tutuyor.get_future();
    std::promise<QString> sonuc;
    m_sonuc = sonuc.get_future();
    const QString ad = QStringLiteral("satankasa%1").arg(++m_sayac);
    m_is = std::thread([this, ad, urunNo, tutmaMs, tutuyor = std::move(tutuyor), sonuc = std::move(sonuc)]() mutable {
        bool haberVerildi = false;
        QString hata;
        try {
            Baglanti b(ad);
            b.openUri(m_uri);
            Islem islem(b);
            Sorgu(b, QStringLiteral("UPDATE Urunler SET StoktakiBirimMiktari = COALESCE(StoktakiBirimMiktari, 0) - 1 "
                                    "WHERE UrunNo = ?"))
                .bind(urunNo)
                .exec();
            // This reads the stock after the update above: a stock of 10 is recorded with a Bakiye
            // of 9.
            Sorgu(b, QStringLiteral("INSERT INTO UrunHareketleri (UrunNo, UrunAdi, Giris, Cikis, Bakiye) "
                                    "SELECT UrunNo, UrunAdi, 0, 1, StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?"))
                .bind(urunNo)
                .exec();
            // The UPDATE holds the row's lock until the commit, so another writer of this product
            // waits through the sleep.
            tutuyor.set_value();
            haberVerildi = true;
            QThread::msleep(tutmaMs);
            islem.commit();
            b.close();
        } catch (const VeldHata &e) {
            hata = e.metin();
        }
        // After an early error sat() would otherwise wait forever; the flag prevents a second
        // set_value, which would throw.
        if (!haberVerildi)
            tutuyor.set_value();
        sonuc.set_value(hata.isEmpty() ? QString() : hata);
    });
    tutuldu.wait();
}

QString SatanKasa::bitir()
{
    // After a join the thread is no longer joinable, so a repeated call returns empty and does not
    // touch the future, whose value can be taken only once.
    if (!m_is.joinable())
        return QString();
    m_is.join();
    return m_sonuc.get();
}
