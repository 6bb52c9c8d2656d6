#pragma once

// A small store for the sales window's tests: the tables the window reads,
// in one SQLite file of the test's working directory, reached through the
// two connections the window expects.

#include "platform/text/Money.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QUuid>
#include <QVariant>

class SatisTestDeposu
{
public:
    explicit SatisTestDeposu(const QString &dosya = QStringLiteral("veritabani.mdb"))
    {
        const QString ad = QUuid::createUuid().toString();
        m_is = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad + QStringLiteral("-baglanti"));
        m_is.setDatabaseName(dosya);
        m_yerel = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ad + QStringLiteral("-baglanti2"));
        m_yerel.setDatabaseName(dosya);
        if (!m_is.open() || !m_yerel.open())
            qFatal("test store does not open");
        calistir(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS Urunler (UrunNo INTEGER PRIMARY KEY AUTOINCREMENT, UrunAdi TEXT, "
            "SeriNumarasi TEXT, BirimSatisFiyati INTEGER, BirimSatisFiyati2 INTEGER, BirimAlisFiyati INTEGER, "
            "GrupAdi TEXT, StoktakiBirimMiktari INTEGER, URUN_RESIM TEXT, HIZLIBUTON_NO TEXT, BUTON_RENK TEXT, "
            "LIMIT_ INTEGER)"));
        calistir(QStringLiteral("CREATE INDEX IF NOT EXISTS UrunlerHizliButon ON Urunler (HIZLIBUTON_NO)"));
        calistir(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS Musteriler (MusteriNo INTEGER PRIMARY KEY AUTOINCREMENT, AdiSoyadi TEXT)"));
        calistir(QStringLiteral("CREATE TABLE IF NOT EXISTS Satislar (SatisNom INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "SatisNo INTEGER, ToplamTutar INTEGER)"));
        calistir(QStringLiteral("CREATE INDEX IF NOT EXISTS SatislarSatisNo ON Satislar (SatisNo)"));
        QStringList haklar;
        for (const char *h : {"NAKITSATIS", "KARTLISATIS", "VERESIYESATIS", "COKLUODEMESATIS", "INTERNETSATIS",
                              "SATIRSIL", "SATIRMIKTAR", "SATIRFIYAT", "SERBESTSATIS", "IKINCIFIYAT", "URUNEKLE",
                              "MASAUSTU", "INDIRIM", "FISLISTESI", "YAZDIR", "MUSTERIBEKLET", "KASAEKSTRE", "RAPOR",
                              "CARI", "IADE", "CEKMECE", "PLUDUZENLE"})
            haklar << QStringLiteral("%1 INTEGER DEFAULT 1").arg(QLatin1String(h));
        calistir(QStringLiteral("CREATE TABLE IF NOT EXISTS Kullanicilar (no INTEGER PRIMARY KEY, KullaniciAdi TEXT, "
                                "KullaniciTipi TEXT, Sifre TEXT, %1)")
                     .arg(haklar.join(QStringLiteral(", "))));
        calistir(QStringLiteral("INSERT OR IGNORE INTO Kullanicilar (no, KullaniciAdi, KullaniciTipi) "
                                "VALUES (1, 'YÖNETİCİ', 'Yönetici')"));
        for (int i = 1; i <= 5; ++i)
            calistir(QStringLiteral("INSERT OR IGNORE INTO Kullanicilar (no, KullaniciAdi, KullaniciTipi) "
                                    "VALUES (%1, 'KASİYER %2', 'Kullanıcı %2')")
                         .arg(i + 1)
                         .arg(i));
        calistir(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS GeciciSatilanUrunler (UrunSatisNo INTEGER PRIMARY KEY AUTOINCREMENT, "
            "SatisNo INTEGER, UrunNo INTEGER, UrunAdi TEXT, UrunAciklamasi TEXT, BirimAdedi REAL, "
            "BirimSatisFiyati INTEGER, UrunSatisTutari INTEGER, Kazanc REAL, MusteriAdi TEXT, AlisFiyati REAL, "
            "MasaAdi TEXT, barkod TEXT)"));
        QStringList plu;
        for (int k = 1; k <= 14; ++k)
            plu << QStringLiteral("PLU%1 TEXT").arg(k);
        calistir(QStringLiteral("CREATE TABLE IF NOT EXISTS PLUBASLIKTUSLARI (no INTEGER PRIMARY KEY, %1, "
                                "PLURENK TEXT, PULUHIZLITUSLAR TEXT)")
                     .arg(plu.join(QStringLiteral(", "))));
        for (int b = 1; b <= 3; ++b)
            calistir(QStringLiteral("CREATE TABLE IF NOT EXISTS BeklemeTablo%1 (Kimlik INTEGER PRIMARY KEY, "
                                    "Alan1 TEXT, Alan8 TEXT)")
                         .arg(b));
    }

    QSqlDatabase baglanti() const { return m_is; }
    QSqlDatabase baglanti2() const { return m_yerel; }

    void calistir(const QString &sql, const QVariantList &degerler = {}) const
    {
        QSqlQuery q(m_is);
        q.prepare(sql);
        for (const QVariant &d : degerler)
            q.addBindValue(d);
        if (!q.exec())
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    }

    qint64 sayi(const QString &sql) const
    {
        QSqlQuery q(m_is);
        if (!q.exec(sql) || !q.next())
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return q.value(0).toLongLong();
    }

    void urunEkle(const QString &ad, const QVariant &fiyat, const QString &butonNo = {}, const QString &resim = {},
                  const QString &renk = {}, const QVariant &fiyat2 = {})
    {
        calistir(QStringLiteral("INSERT INTO Urunler (UrunAdi, BirimSatisFiyati, BirimSatisFiyati2, HIZLIBUTON_NO, "
                                "URUN_RESIM, BUTON_RENK) VALUES (?, ?, ?, ?, ?, ?)"),
                 {ad, fiyat, fiyat2, butonNo.isNull() ? QVariant() : QVariant(butonNo),
                  resim.isNull() ? QVariant() : QVariant(resim), renk.isNull() ? QVariant() : QVariant(renk)});
    }

    void sepetSatiriEkle(const QString &ad, Money fiyat, double adet)
    {
        calistir(QStringLiteral("INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, "
                                "BirimSatisFiyati, UrunSatisTutari, MasaAdi) VALUES (7000001, 1, ?, ?, ?, ?, '1')"),
                 {ad, adet, qint64(fiyat.units()), qint64(fiyat.times(adet).units())});
    }

    void sayfaBasliklari(const QStringList &adlar, const QString &sekmeRengi, const QString &butonRengi)
    {
        calistir(QStringLiteral("DELETE FROM PLUBASLIKTUSLARI"));
        QVariantList d{1};
        for (int k = 0; k < 14; ++k)
            d << adlar.value(k);
        d << sekmeRengi << butonRengi;
        calistir(QStringLiteral("INSERT INTO PLUBASLIKTUSLARI VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 d);
    }

    void hakAyarla(const QString &tip, const QString &sutun, const QVariant &deger)
    {
        calistir(QStringLiteral("UPDATE Kullanicilar SET %1 = ? WHERE KullaniciTipi = ?").arg(sutun), {deger, tip});
    }

private:
    QSqlDatabase m_is;
    QSqlDatabase m_yerel;
};
