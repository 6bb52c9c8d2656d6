#pragma once

// A day of sales, returns and exchanges stored through the till's own
// storing classes, on the delivered store: the rows a report reads after
// such a day.

#include "backoffice/GunHesabi.h"
#include "backoffice/GunKapanisi.h"
#include "platform/VeldHata.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "sales/BeklemeSlotlari.h"
#include "sales/BekleyenDegisimler.h"
#include "sales/DegisimAlacagi.h"
#include "sales/AcikSatis.h"
#include "sales/DegisimKaydedici.h"
#include "sales/IadeKaydedici.h"
#include "sales/OdemeKurallari.h"
#include "sales/SatisKaydedici.h"
#include "sales/SatisNoAtayici.h"
#include "sales/Sepet.h"
#include "support/TestDeposu.h"
#include "support/TestProgram.h"
#include "support/Tutar.h"

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <unistd.h>

// Products 1 "ÇAY" 12,50, 2 "EKMEK" 5,00, 3 "KOLA" 25,00, 4 "SU" 5,00;
// customer 1 "AHMET YILMAZ" owing nothing.
//
// The steps run on till A, whose file is the working folder's; with a
// second till (ikinciKasa) a step written "B: …" runs on till B, a folder
// of its own on the same store.
class DegisimGunu : public TestDeposu
{
public:
    QList<qint64> fisler; // the day's receipts, in the order they were sold, on every till
    const IadeKaydedici::Kullanici kasiyer{QStringLiteral("YÖNETİCİ"), QStringLiteral("Yönetici")};
    // The payment rows as the last close left them closed, each as text.
    QStringList kapaliSatirlar;
    // What each refused close ("kapat!") said, in order.
    QStringList retler;
    // Presses "SATIŞ İPTAL" on the till's sales window and answers "Evet"
    // (the "iptal" step): only a test of the windows has the key.
    std::function<void(DegisimGunu &)> satisIptalTusu;

    // Where the business tables are: the till's own file, the store in a
    // folder several tills share, or a database on the test run's server.
    enum class Depo { KendiDosyasi, OrtakKlasor, Sunucu };

    explicit DegisimGunu(Yer yer)
        : DegisimGunu(yer == Yer::Sunucu ? Depo::Sunucu : Depo::KendiDosyasi)
    {
    }

    explicit DegisimGunu(Depo depo)
        : TestDeposu(depo == Depo::Sunucu ? Yer::Sunucu : Yer::Klasor)
    {
        m_yerel = env.filePath("veritabani.mdb");
        if (depo == Depo::OrtakKlasor) {
            QDir(env.path()).mkdir("ortak");
            DeliveredStore::create(env.filePath("ortak"));
            m_uzak = env.filePath("ortak");
            if (!veri->uzakVeritabaniBagla(m_uzak).basarili)
                qFatal("the shared folder's store does not open");
        } else if (sunucu) {
            m_uzak = sunucu->uri();
        }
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
    // `olerek`: the till is killed (SIGKILL) the moment the sale is stored
    // on the business store, before its cart and value are emptied: for a
    // till of its own (the "oldur" step).
    void ode(const QString &odeme, const std::optional<Money> &istenen = std::nullopt, bool olerek = false)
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
        struct OlenKaydedici : SatisKaydedici
        {
            using SatisKaydedici::SatisKaydedici;
            bool olerek = false;
            void isKaydiSonrasi() override
            {
                if (olerek)
                    ::kill(::getpid(), SIGKILL);
            }
        } kaydedici(b(), terminal());
        kaydedici.olerek = olerek;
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

    // A second till on the same shared store, with a folder and a file of its own.
    void ikinciKasa()
    {
        QDir(env.path()).mkdir("kasaB");
        DeliveredStore::create(env.filePath("kasaB"));
        m_ikinci.yerel = env.filePath("kasaB/veritabani.mdb");
        m_ikinci.veri = ac(m_ikinci.yerel, m_uzak);
    }

    // Till B's connections (after ikinciKasa).
    VeriModulu &kasaB() { return *m_ikinci.veri; }

    // The name another till's cashier reads for till 'A' or 'B'.
    QString kasaAdi(char kasa)
    {
        return BekleyenDegisimler::buKasa(kasa == 'A' ? terminal() : m_ikinci.veri->baglanti2).ad;
    }
    QString uzak() const { return m_uzak; }

    // A till started as the program starts: its own file, then the shared store.
    static std::unique_ptr<VeriModulu> ac(const QString &yerel, const QString &uzak)
    {
        auto v = std::make_unique<VeriModulu>(yerel);
        if (!uzak.isEmpty())
            if (const VeriModulu::BaglantiSonucu s = v->uzakVeritabaniBagla(uzak); !s.basarili)
                qFatal("the shared store does not open: %s", qPrintable(s.metin));
        return v;
    }

    // The child role of "oldur": a till on the day's files that takes one
    // step, says so on its standard output and runs on until it is killed.
    // A test whose table has an "oldur" step calls this from its main
    // function when VELD_GUN_ADIM is set.
    static bool kasaOlarakIstendi() { return !qEnvironmentVariableIsEmpty("VELD_GUN_ADIM"); }
    static void kasaOlarakCalis()
    {
        DegisimGunu gun(Yer::Klasor);
        gun.veri = ac(qEnvironmentVariable("VELD_GUN_YEREL"), qEnvironmentVariable("VELD_GUN_UZAK"));
        for (const QString &f : qEnvironmentVariable("VELD_GUN_FISLER").split(',', Qt::SkipEmptyParts))
            gun.fisler << f.toLongLong();
        gun.m_gun = qEnvironmentVariableIsEmpty("VELD_GUN_GUNU")
                        ? std::nullopt
                        : std::optional(QDate::fromString(qEnvironmentVariable("VELD_GUN_GUNU"), Qt::ISODate));
        gun.adim(qEnvironmentVariable("VELD_GUN_ADIM"));
        if (QTest::currentTestFailed())
            return;
        std::fputs("kasa hazir\n", stdout);
        std::fflush(stdout);
        QThread::sleep(120);
    }

    // "sat ODEME 1,2", "degis K 1" (chosen lines of the k-th receipt),
    // "degis K *" (the whole receipt), "iade K 2" (one line returned),
    // "iade K *" (the whole receipt returned);
    // "sepet 1,2" rings up without paying, "ode ODEME" pays the cart
    // ("ode-olerek ODEME" as a till killed the moment its sale is stored), and
    // "=AMOUNT" after a payment is what the customer is asked for;
    // "beklet S" holds the cart in slot S, "cagir S" recalls it;
    // "iptal" presses "SATIŞ İPTAL" and answers "Evet"; "yeniden" starts the
    // till again from what its files hold; "oldur STEP" takes the step in a
    // till of its own (this program in its child role), kills that till
    // with SIGKILL while it still runs, and starts again from the files;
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
        if (metin.startsWith("B: ")) {
            // Till B takes the step with its own file: the fixture's till
            // is B while it runs.
            std::swap(veri, m_ikinci.veri);
            std::swap(m_yerel, m_ikinci.yerel);
            adim(metin.mid(3));
            std::swap(veri, m_ikinci.veri);
            std::swap(m_yerel, m_ikinci.yerel);
            return;
        }
        QStringList p = metin.split(' ');
        std::optional<Money> istenen;
        if (p.last().startsWith('='))
            istenen = tl(p.takeLast().mid(1));
        if (p.at(0) == "sat") {
            sat(p.at(1), p.at(2).split(','), istenen);
        } else if (p.at(0) == "sepet") {
            sepeteEkle(p.at(1).split(','));
        } else if (p.at(0) == "ode" || p.at(0) == "ode-olerek") {
            ode(p.at(1), istenen, p.at(0) == "ode-olerek");
        } else if (p.at(0) == "beklet") {
            Sepet sepet(terminal());
            QVERIFY(BeklemeSlotlari(terminal()).beklemeyeAl(p.at(1).toInt(), sepet));
        } else if (p.at(0) == "cagir") {
            Sepet sepet(terminal());
            QVERIFY(BeklemeSlotlari(terminal()).cagir(p.at(1).toInt(), sepet));
        } else if (p.at(0) == "iptal") {
            if (!satisIptalTusu)
                QFAIL("no \"SATIŞ İPTAL\" key in this test");
            satisIptalTusu(*this);
        } else if (p.at(0) == "yeniden") {
            veri.reset();
            veri = ac(m_yerel, m_uzak);
            baslarken();
        } else if (p.at(0) == "oldur") {
            oldur(metin.section(' ', 1));
        } else if (p.at(0) == "kapat!") {
            const qint64 arsiv = Sorgu(b(), "SELECT count(*) FROM GunSonlari").scalar().toLongLong();
            GunKapanisi kapanis(b(), terminal());
            try {
                kapanis.hazirla();
                QFAIL("the close was not refused");
            } catch (const VeldHata &e) {
                retler << e.metin();
            }
            QVERIFY_THROWS_EXCEPTION(VeldHata, kapanis.kapat({}, kasiyer.adi, QDateTime::currentDateTime()));
            QCOMPARE(Sorgu(b(), "SELECT count(*) FROM GunSonlari").scalar().toLongLong(), arsiv);
        } else if (p.at(0) == "kapat") {
            QCOMPARE(kapaliOdemeSatirlari().mid(0, kapaliSatirlar.size()), kapaliSatirlar);
            GunKapanisi kapanis(b(), terminal());
            const QDateTime zaman = simdi();
            GunKapanisi::Sonuc s;
            try {
                s = kapanis.kapat(kapanis.hazirla(), kasiyer.adi, zaman.isValid() ? zaman : QDateTime::currentDateTime());
            } catch (const VeldHata &e) {
                QFAIL(qPrintable("the close was refused: " + e.metin()));
            }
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
    void oldur(const QString &adim)
    {
        veri.reset();
        QProcess til;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("VELD_GUN_ADIM", adim);
        e.insert("VELD_GUN_YEREL", m_yerel);
        e.insert("VELD_GUN_UZAK", m_uzak);
        QStringList nolar;
        for (const qint64 f : std::as_const(fisler))
            nolar << QString::number(f);
        e.insert("VELD_GUN_FISLER", nolar.join(','));
        if (m_gun)
            e.insert("VELD_GUN_GUNU", m_gun->toString(Qt::ISODate));
        til.setProcessEnvironment(e);
        til.start(QCoreApplication::applicationFilePath(), TestProgram::childArguments());
        QByteArray cikti;
        while (!cikti.contains("kasa hazir") && til.waitForReadyRead(60000))
            cikti += til.readAllStandardOutput();
        // A step that kills its own till ends before it says it is ready.
        const bool kendiOlur = adim.startsWith("ode-olerek");
        const bool hazir = cikti.contains("kasa hazir");
        til.kill(); // SIGKILL, while it still runs
        // A till that ended already is no longer running to wait for.
        QVERIFY(til.state() == QProcess::NotRunning || til.waitForFinished(30000));
        QVERIFY2(hazir != kendiOlur, (cikti + til.readAllStandardError()).constData());
        QCOMPARE(til.exitStatus(), QProcess::CrashExit);
        veri = ac(m_yerel, m_uzak);
        baslarken();
    }

    // What the sales window settles when the till starts: an exchange or a
    // sale a stop cut short, and the store's record of this till's values.
    void baslarken()
    {
        DegisimKaydedici(b(), terminal()).yarimKalaniTamamla();
        SatisKaydedici(b(), terminal()).yarimKalaniTamamla();
    }

    struct Kasa
    {
        std::unique_ptr<VeriModulu> veri;
        QString yerel;
    };
    QString m_yerel; // this till's own file
    QString m_uzak;  // the shared store, empty on the till's own file
    Kasa m_ikinci;
    std::optional<QDate> m_gun;
    int m_adimSayisi = 0;
};

