#pragma once

// A day of sales, returns and exchanges stored through the till's own
// storing classes, on the delivered store: the rows a report reads after
// such a day.

#include "backoffice/GunHesabi.h"
#include "backoffice/GunKapanisi.h"
#include "platform/VeldHata.h"
#include "platform/store/Sorgu.h"
#include "sales/BeklemeSlotlari.h"
#include "sales/DegisimAlacagi.h"
#include "sales/AcikSatis.h"
#include "sales/DegisimKaydedici.h"
#include "sales/IadeKaydedici.h"
#include "sales/OdemeKurallari.h"
#include "sales/SatisKaydedici.h"
#include "sales/SatisNoAtayici.h"
#include "sales/Sepet.h"
#include "support/TestDeposu.h"
#include "support/Tutar.h"

#include <QHash>
#include <QStringList>
#include <QtTest>

#include <optional>

// Products 1 "ÇAY" 12,50, 2 "EKMEK" 5,00, 3 "KOLA" 25,00, 4 "SU" 5,00;
// customer 1 "AHMET YILMAZ" owing nothing.
class DegisimGunu : public TestDeposu
{
public:
    QList<qint64> fisler; // the day's receipts, in the order they were sold
    const IadeKaydedici::Kullanici kasiyer{QStringLiteral("YÖNETİCİ"), QStringLiteral("Yönetici")};
    // The payment rows as the last close left them closed, each as text.
    QStringList kapaliSatirlar;

    explicit DegisimGunu(Yer yer)
        : TestDeposu(yer)
    {
        const char *urunler[][3] = {{"1", "ÇAY", "12,5"}, {"2", "EKMEK", "5"}, {"3", "KOLA", "25"}, {"4", "SU", "5"}};
        for (const auto &u : urunler)
            Sorgu(b(), "INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi, StoktakiBirimMiktari, BirimSatisFiyati) "
                       "VALUES (?, ?, ?, ?, ?)")
                .bind(QString(u[0]).toLongLong())
                .bind(QString::fromUtf8(u[1]))
                .bind(QString("869000000000") + u[0])
                .bind(tl("100"))
                .bind(tl(u[2]))
                .exec();
        Sorgu(b(), "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, BabaAdi, ToplamBorc) VALUES (1, 'AHMET YILMAZ', '0', ?)")
            .bind(Money())
            .exec();
    }

    // Rings the products up as the cart takes them.
    void sepeteEkle(const QStringList &urunler)
    {
        const qint64 bekleyen = SatisNoAtayici(b()).bekleyen().numara.value_or(7000001);
        Sepet sepet(terminal());
        int sira = 0;
        for (const QString &u : urunler) {
            Sorgu q(b(), "SELECT UrunAdi, BirimSatisFiyati FROM Urunler WHERE UrunNo = ?");
            q.bind(u.toLongLong()).exec();
            QVERIFY(q.next());
            SepetSatiri s;
            s.SatisNo = bekleyen;
            s.UrunNo = u.toLongLong();
            s.UrunAdi = q.text(0);
            s.barkod = QString("869000000000") + u;
            s.BirimAdedi = Quantity::fromWhole(1);
            s.BirimSatisFiyati = q.money(1);
            s.UrunSatisTutari = q.money(1);
            s.MasaAdi = QString::number(++sira);
            q.drain();
            sepet.ekle(s);
        }
    }

    // Pays the cart as the sales window does: the running total (less an
    // exchange's value waiting) is what the payment takes, and, when given,
    // what the customer is asked for.
    // `odeme`: "NAKIT", "KART", "VERESIYE", "INTERNET", or
    // "COKLU:cash/card/credit" with an empty part not given.
    void ode(const QString &odeme, const std::optional<Money> &istenen = std::nullopt)
    {
        AcikSatis satis(terminal(), QStringLiteral("Yönetici"));
        satis.geriYukle();
        const QStringList tur = odeme.split(':');
        static const QHash<QString, OdemeTuru> turler = {{"NAKIT", OdemeTuru::Nakit},
                                                         {"KART", OdemeTuru::Kart},
                                                         {"VERESIYE", OdemeTuru::Veresiye},
                                                         {"INTERNET", OdemeTuru::Internet},
                                                         {"COKLU", OdemeTuru::CokluOdeme}};
        satis.yeniOdeme(QString());
        satis.odeme().tur = turler.value(tur.at(0));
        if (tur.size() > 1) {
            const QStringList p = tur.at(1).split('/');
            satis.odeme().parcalar = OdemeKurallari::tutarlar({p.at(2), p.at(0), p.at(1)});
        }
        if (odeme.startsWith("VERESIYE") || (tur.size() > 1 && !tur.at(1).split('/').at(2).isEmpty()))
            satis.musteriSec(1, QStringLiteral("AHMET YILMAZ"));
        const AcikSatis::Numara n = satis.satisNumarasi(b(), false);
        QVERIFY(n.numara);
        satis.odeme().satisNo = n.numara;
        satis.odeme().numaraAyrildi = n.ayrildi;
        SatisKaydedici kaydedici(b(), terminal());
        SatisGirdisi g = satis.satisGirdisi(kasiyer.adi, kasiyer.turu);
        if (istenen)
            QCOMPARE(g.toplam.toText(), istenen->toText());
        g.satirlar = kaydedici.sepetiOku();
        g.zaman = simdi();
        fisler << kaydedici.kaydet(g);
    }

    void sat(const QString &odeme, const QStringList &urunler, const std::optional<Money> &istenen = std::nullopt)
    {
        sepeteEkle(urunler);
        if (!QTest::currentTestFailed())
            ode(odeme, istenen);
    }

    // The lines of the k-th receipt of the day (from 1) that hold these products.
    QList<qint64> satirlari(int k, const QStringList &urunler)
    {
        QList<qint64> nolar;
        for (const SatilanSatir &s : IadeKaydedici(b()).satirlar(fisler.at(k - 1)))
            if (urunler.contains(QString::number(s.UrunNo)))
                nolar << s.UrunSatisNo;
        return nolar;
    }

    // The till's clock: the real one, unless a step named the day. On a
    // named day each step comes a minute after the one before.
    QDateTime simdi()
    {
        if (!m_gun)
            return {};
        return QDateTime(*m_gun, QTime(10, 0)).addSecs(60 * ++m_adimSayisi);
    }

    // The payment rows of closed days (`deger` 0), each as text, in order.
    QStringList kapaliOdemeSatirlari()
    {
        QStringList l;
        Sorgu s(b(), "SELECT no, satisNo, tarih, DetayliTarih, nakit, kart, borc, internet, indirim "
                     "FROM satisHareketleri WHERE deger = 0 ORDER BY no");
        s.exec();
        while (s.next())
            l << QStringList{s.text(0), s.text(1), s.dateTime(2).toString(Qt::ISODate),
                             s.dateTime(3).toString(Qt::ISODate), s.money(4).toText(), s.money(5).toText(),
                             s.money(6).toText(), s.money(7).toText(), s.money(8).toText()}
                     .join('|');
        return l;
    }

    // What a close archived, or a day re-read: "CASH/CARD", or
    // "CASH/CARD/CREDIT" with the account's sales too.
    static void ozetKarsilastir(const KasaOzeti &o, const QString &beklenen)
    {
        const QStringList p = beklenen.split('/');
        QStringList okunan{o.nakitSatis.toText(), o.kartliSatis.toText()};
        QStringList elle{tl(p.at(0)).toText(), tl(p.at(1)).toText()};
        if (p.size() > 2) {
            okunan << o.borcluSatis.toText();
            elle << tl(p.at(2)).toText();
        }
        QCOMPARE(okunan.join('/'), elle.join('/'));
    }

    // "sat ODEME 1,2", "degis K 1" (chosen lines of the k-th receipt),
    // "degis K *" (the whole receipt), "iade K 2" (one line returned),
    // "iade K *" (the whole receipt returned);
    // "sepet 1,2" rings up without paying, "ode ODEME" pays the cart, and
    // "=AMOUNT" after a payment is what the customer is asked for;
    // "beklet S" holds the cart in slot S, "cagir S" recalls it;
    // "iptal" is a confirmed "SATIŞ İPTAL"; "yeniden" starts the till
    // again from what its files hold, as after a kill;
    // "kapat CASH/CARD" closes the day, whose archive must show those
    // sales (and "kapat CASH/CARD/CREDIT" its credit sales too), and
    // "kapat!" is a close that must be refused; a close also finds the rows
    // of the days closed before as they were closed;
    // "gun N" sets the till's clock to the N-th day (14.12.2026 is the
    // first); "oku N CASH/CARD/CREDIT" reads the N-th day's figures again by
    // its date, as the cash summary shows a past day.
    // Takes the steps in order; false once one failed, which is then told
    // with the step (and `yer`, the store it ran on, when given).
    bool adimlar(const QStringList &liste, const char *yer = nullptr)
    {
        for (const QString &a : liste) {
            adim(a);
            if (QTest::currentTestFailed()) {
                const QString nerede = yer ? QString("%1: at %2").arg(QLatin1String(yer), a) : QString("at %1").arg(a);
                QTest::qFail(qPrintable(nerede), __FILE__, __LINE__);
                return false;
            }
        }
        return true;
    }

    void adim(const QString &metin)
    {
        QStringList p = metin.split(' ');
        std::optional<Money> istenen;
        if (p.last().startsWith('='))
            istenen = tl(p.takeLast().mid(1));
        if (p.at(0) == "sat") {
            sat(p.at(1), p.at(2).split(','), istenen);
        } else if (p.at(0) == "sepet") {
            sepeteEkle(p.at(1).split(','));
        } else if (p.at(0) == "ode") {
            ode(p.at(1), istenen);
        } else if (p.at(0) == "beklet") {
            Sepet sepet(terminal());
            QVERIFY(BeklemeSlotlari(terminal()).beklemeyeAl(p.at(1).toInt(), sepet));
        } else if (p.at(0) == "cagir") {
            Sepet sepet(terminal());
            QVERIFY(BeklemeSlotlari(terminal()).cagir(p.at(1).toInt(), sepet));
        } else if (p.at(0) == "iptal") {
            DegisimAlacagi(terminal()).sil();
            Sepet(terminal()).bosalt();
        } else if (p.at(0) == "yeniden") {
            veri.reset();
            veri = std::make_unique<VeriModulu>();
            if (sunucu && b().dialect() != Dialect::Postgres)
                QVERIFY(veri->uzakVeritabaniBagla(sunucu->uri()).basarili);
        } else if (p.at(0) == "kapat!") {
            const qint64 arsiv = Sorgu(b(), "SELECT count(*) FROM GunSonlari").scalar().toLongLong();
            GunKapanisi kapanis(b(), terminal());
            QVERIFY_THROWS_EXCEPTION(VeldHata, kapanis.hazirla());
            QVERIFY_THROWS_EXCEPTION(VeldHata, kapanis.kapat({}, kasiyer.adi, QDateTime::currentDateTime()));
            QCOMPARE(Sorgu(b(), "SELECT count(*) FROM GunSonlari").scalar().toLongLong(), arsiv);
        } else if (p.at(0) == "kapat") {
            QCOMPARE(kapaliOdemeSatirlari().mid(0, kapaliSatirlar.size()), kapaliSatirlar);
            GunKapanisi kapanis(b(), terminal());
            const QDateTime zaman = simdi();
            const GunKapanisi::Sonuc s =
                kapanis.kapat(kapanis.hazirla(), kasiyer.adi, zaman.isValid() ? zaman : QDateTime::currentDateTime());
            ozetKarsilastir(s.ozet, p.at(1));
            kapaliSatirlar = kapaliOdemeSatirlari();
        } else if (p.at(0) == "gun") {
            m_gun = QDate(2026, 12, 13).addDays(p.at(1).toInt());
        } else if (p.at(0) == "oku") {
            const QDate gun = QDate(2026, 12, 13).addDays(p.at(1).toInt());
            ozetKarsilastir(GunHesabi::KasaOzetHesapla(b(), GunKapsami::aralik(gun, gun), GunKapsami::aralik(gun, gun)),
                            p.at(2));
        } else if (p.at(0) == "degis") {
            const int k = p.at(1).toInt();
            std::optional<QList<qint64>> secilen;
            if (p.at(2) != "*")
                secilen = satirlari(k, p.at(2).split(','));
            DegisimKaydedici(b(), terminal()).degistir(fisler.at(k - 1), secilen, kasiyer, simdi());
        } else if (p.at(2) == "*") {
            IadeKaydedici(b()).fisIade(fisler.at(p.at(1).toInt() - 1), kasiyer, simdi());
        } else {
            const QList<qint64> satir = satirlari(p.at(1).toInt(), {p.at(2)});
            QCOMPARE(satir.size(), 1);
            IadeKaydedici(b()).satirIade(satir.at(0), kasiyer, simdi());
        }
    }

private:
    std::optional<QDate> m_gun;
    int m_adimSayisi = 0;
};

