/*
 * Holds the data module for a sales-window test and writes rows straight into its store by SQL,
 * past the classes under test. The writing helpers go through calistir(), which binds values by
 * position on the first connection. kapaliyken() destroys the module and makes a new one, so
 * references got from veri(), baglanti() or baglanti2() before that call are no longer valid after
 * it.
 */
#pragma once

// The delivered store in the test's working directory, opened by the data
// module, with helpers that put the rows a sales-window test needs into it.

#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Money.h"

#include <QDir>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class SatisTestDeposu
{
public:
    SatisTestDeposu()
    {
        DeliveredStore::create(QDir::currentPath());
        m_veri = std::make_unique<VeriModulu>();
    }

    VeriModulu &veri() { return *m_veri; }
    Baglanti &baglanti() { return m_veri->baglanti; }
    Baglanti &baglanti2() { return m_veri->baglanti2; }
    QSqlDatabase is() const { return m_veri->baglanti.database(); }
    QSqlDatabase yerel() const { return m_veri->baglanti2.database(); }

    void calistir(const QString &sql, const QVariantList &degerler = {})
    {
        Sorgu q(m_veri->baglanti, sql);
        for (const QVariant &d : degerler)
            q.bind(d);
        q.exec();
    }

    qint64 sayi(const QString &sql) { return Sorgu(m_veri->baglanti, sql).scalar().toLongLong(); }

    // Closes the store, lets `yap` work on its file, and opens it again.
    template<class F>
    void kapaliyken(F yap)
    {
        // The path is read while the module still exists. Until the new module is made m_veri is
        // null, so yap must not use the other helpers.
        const QString dosya = m_veri->baglanti.filePath();
        m_veri.reset();
        yap(dosya);
        m_veri = std::make_unique<VeriModulu>();
    }

    void urunEkle(const QString &ad, std::optional<Money> fiyat, const QString &butonNo = {},
                  const QString &resim = {}, const QString &renk = {})
    {
        // Texts left at their default are null strings, which metin() turns into NULL; an empty
        // string is kept as empty text. A missing price is NULL too.
        calistir(QStringLiteral("INSERT INTO Urunler (UrunAdi, BirimSatisFiyati, HIZLIBUTON_NO, URUN_RESIM, BUTON_RENK) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {ad, fiyat ? QVariant::fromValue(*fiyat) : QVariant(), metin(butonNo), metin(resim), metin(renk)});
    }

    void sepetSatiriEkle(const QString &ad, Money fiyat, double adet)
    {
        calistir(QStringLiteral("INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, "
                                "BirimSatisFiyati, UrunSatisTutari, MasaAdi) VALUES (7000001, 1, ?, ?, ?, ?, '1')"),
                 {ad, adet, QVariant::fromValue(fiyat), QVariant::fromValue(fiyat.times(adet))});
    }

    // Page names PLU1 … PLU14 (missing ones empty) and the two colour texts of row 1.
    void sayfaBasliklari(const QStringList &adlar, const QString &sekmeRengi, const QString &butonRengi)
    {
        QStringList atamalar;
        QVariantList degerler;
        for (int k = 1; k <= 14; ++k) {
            atamalar << QStringLiteral("PLU%1 = ?").arg(k);
            // value() gives a null string past the end of adlar, so with two names PLU3 to PLU14
            // are cleared and the number of bound values still matches the placeholders.
            degerler << adlar.value(k - 1);
        }
        degerler << sekmeRengi << butonRengi;
        calistir(QStringLiteral("UPDATE PLUBASLIKTUSLARI SET %1, PLURENK = ?, PULUHIZLITUSLAR = ? WHERE no = 1")
                     .arg(atamalar.join(QStringLiteral(", "))),
                 degerler);
    }

    void hakAyarla(const QString &tip, const QString &sutun, const QVariant &deger)
    {
        // A column name cannot be bound, so it is put into the text; deger comes before tip
        // because the SET placeholder stands first.
        calistir(QStringLiteral("UPDATE Kullanicilar SET %1 = ? WHERE KullaniciTipi = ?").arg(sutun), {deger, tip});
    }

private:
    static QVariant metin(const QString &s) { return s.isNull() ? QVariant() : QVariant(s); }

    std::unique_ptr<VeriModulu> m_veri;
};
