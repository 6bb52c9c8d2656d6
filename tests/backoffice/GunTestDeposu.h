#pragma once

// A delivered store with a fixture day in its six day tables: open rows
// (deger 1) dated today and yesterday, and closed rows (deger 0) dated three
// days ago, so totals over the open account, over a range and over both can
// be told apart.

#include "platform/store/Sorgu.h"
#include "platform/text/Money.h"
#include "support/TestDeposu.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

inline Money tl(double lira)
{
    return Money::fromDouble(lira);
}

class GunTestDeposu : public TestDeposu
{
public:
    // sunucuda: the business tables on the test server (VELD_TEST_PG_URI),
    // the terminal's in the working folder, as on a till sharing a store.
    explicit GunTestDeposu(bool gunVerisi = true, bool sunucuda = false)
        : TestDeposu(sunucuda ? Yer::Sunucu : Yer::Klasor)
    {
        if (gunVerisi)
            gunuDoldur();
    }

    const QDate bugun = QDate::currentDate();

    void calistir(const QString &sql, const QVariantList &degerler = {})
    {
        Sorgu q(b(), sql);
        for (const QVariant &d : degerler)
            q.bind(d);
        q.exec();
    }
    qint64 sayi(const QString &sql) { return Sorgu(b(), sql).scalar().toLongLong(); }

    static QVariant para(double lira) { return QVariant::fromValue(tl(lira)); }
    static QVariant bos() { return QVariant(); }
    static QDateTime gun(const QDateTime &zaman) { return QDateTime(zaman.date(), QTime(0, 0)); }

    // One sale: its receipt row, one sold line and its payment split, dated
    // as the till stores them (the date alone; the time in SatisSaati).
    void satis(qint64 no, const QDateTime &zaman, int deger, const QVariant &toplam, const QVariant &kazanc,
               const QVariant &alis, double nakit, double kart, double borc, double internet,
               const QString &kullanici = QStringLiteral("YÖNETİCİ"), qint64 urunNo = 1, double adet = 1,
               const QString &urunAdi = QStringLiteral("ÇAY"))
    {
        calistir(QStringLiteral("INSERT INTO Satislar (SatisNo, SatisTarihi, ToplamTutar, Kazanc, AlisFiyati, "
                                "KullaniciAdi, SatisSaati, deger) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {no, gun(zaman), toplam, kazanc, alis, kullanici, zaman.time().toString(QStringLiteral("hh:mm")), deger});
        calistir(QStringLiteral("INSERT INTO SatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, UrunSatisTutari, "
                                "SatisTarihi, deger) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {no, urunNo, urunAdi, para(adet), toplam, gun(zaman), deger});
        calistir(QStringLiteral("INSERT INTO satisHareketleri (satisNo, tarih, nakit, kart, borc, internet, deger) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {QString::number(no), gun(zaman), para(nakit), para(kart), para(borc), para(internet), deger});
    }

    void finans(const QDate &tarih, const QString &tur, double tahsilat, double odeme, const QVariant &indirim,
                int deger)
    {
        calistir(QStringLiteral("INSERT INTO Finans (Tarih, saat, MusteriAdi, islemTipi, TahsilatMiktari, "
                                "OdemeMiktari, indirim, deger) VALUES (?, ?, 'AHMET', ?, ?, ?, ?, ?)"),
                 {QDateTime(tarih, QTime(0, 0)), QDateTime(tarih, QTime(11, 0)), tur, para(tahsilat), para(odeme),
                  indirim, deger});
    }

    void iade(const QDate &tarih, double tutar, int deger)
    {
        calistir(QStringLiteral("INSERT INTO Uruniade (UrunAdi, AlisAdedi, Tutar, Tarih, deger) VALUES ('ÇAY', 1, ?, ?, ?)"),
                 {para(tutar), QDateTime(tarih, QTime(0, 0)), deger});
    }

    void masraf(const QDate &tarih, const QVariant &miktar, int deger)
    {
        calistir(QStringLiteral("INSERT INTO MasrafGiderler (Tarih, GiderAdi, Miktar, deger) VALUES (?, 'KİRA', ?, ?)"),
                 {QDateTime(tarih, QTime(0, 0)), miktar, deger});
    }

    // Open account: five sales (cash with a discount, card,
    // credit with empty discount and cost, a split, internet), collections
    // and payments of every kind and one of no kind, a return and two
    // expenses (one empty). Closed: one big cash sale, a collection, a
    // return, an expense, three days ago.
    void gunuDoldur()
    {
        const QDate dun = bugun.addDays(-1);
        const QDate eski = bugun.addDays(-3);
        satis(7000001, QDateTime(bugun, QTime(9, 0)), 1, para(90), para(10), para(50), 90, 0, 0, 0);
        satis(7000002, QDateTime(bugun, QTime(18, 30)), 1, para(200), para(0), para(120), 0, 200, 0, 0);
        satis(7000003, QDateTime(dun, QTime(0, 0)), 1, para(150), bos(), bos(), 0, 0, 150, 0);
        satis(7000004, QDateTime(dun, QTime(0, 0)), 1, para(100), para(0), para(60), 40, 30, 30, 0);
        satis(7000005, QDateTime(dun, QTime(0, 0)), 1, para(75), para(0), para(40), 0, 0, 0, 75);
        satis(6999999, QDateTime(eski, QTime(0, 0)), 0, para(1000), para(0), para(600), 1000, 0, 0, 0);

        finans(bugun, QStringLiteral("Nakit"), 100, 0, para(5), 1);
        finans(dun, QStringLiteral("Kredi Kartı"), 0, 100, para(10), 1);
        finans(bugun, QStringLiteral("Çek"), 60, 0, bos(), 1);
        finans(bugun, QStringLiteral("Havale"), 999, 0, para(7), 1);
        finans(dun, QStringLiteral("Nakit"), 0, 20, bos(), 1);
        finans(eski, QStringLiteral("Nakit"), 777, 0, para(0), 0);

        iade(bugun, 25, 1);
        iade(eski, 500, 0);
        masraf(dun, para(30), 1);
        masraf(bugun, bos(), 1);
        masraf(eski, para(300), 0);
    }

    static QStringList gunTablolari()
    {
        return {QStringLiteral("Satislar"),       QStringLiteral("SatilanUrunler"), QStringLiteral("MasrafGiderler"),
                QStringLiteral("Uruniade"),       QStringLiteral("satisHareketleri"), QStringLiteral("Finans")};
    }
    qint64 acikSatirlar()
    {
        qint64 n = 0;
        for (const QString &t : gunTablolari())
            n += sayi(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE deger = 1").arg(t));
        return n;
    }
};
