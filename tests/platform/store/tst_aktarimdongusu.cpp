#include "platform/VeldHata.h"
#include "platform/store/AktarimDongusu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/VeriModulu.h"
#include "support/SunucuDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QDir>
#include <QThread>
#include <QtTest>

#include <memory>

// The loop an import runs its records through, on a table of the delivered
// store that a trigger makes refuse some names.
class TestAktarimDongusu : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        DeliveredStore::create(QDir::currentPath());
        m_veri = std::make_unique<VeriModulu>();
        Sorgu(m_veri->baglanti, QStringLiteral("CREATE TRIGGER ret BEFORE INSERT ON Musteriler WHEN NEW.AdiSoyadi = 'RET' "
                                               "BEGIN SELECT RAISE(ABORT, 'ad reddedildi'); END"))
            .exec();
    }
    void cleanup()
    {
        m_veri.reset();
        m_env.reset();
    }

    // Whatever the pass, the records the store takes are stored with their
    // own values, the refused ones are listed in order with the store's
    // reason, and those refused before writing never reach the store. An
    // import's own quick pass of few statements (toplu) is run first and,
    // when the store refuses, undone for the record-by-record pass.
    void kayitlar_data()
    {
        QTest::addColumn<AktarimDongusu::Gecis>("gecis");
        QTest::addColumn<bool>("toplu");
        QTest::addColumn<QStringList>("adlar");
        QTest::addColumn<QStringList>("kaydedilen");
        QTest::addColumn<QStringList>("reddedilen");
        const struct
        {
            const char *ad;
            AktarimDongusu::Gecis gecis;
            bool toplu;
        } gecisler[] = {{"each record apart", AktarimDongusu::Gecis::HerKayitAyri, false},
                        {"quick first", AktarimDongusu::Gecis::OnceHizli, false},
                        {"few statements first", AktarimDongusu::Gecis::OnceHizli, true}};
        for (const auto &g : gecisler) {
            QTest::addRow("%s: none refused", g.ad)
                << g.gecis << g.toplu << QStringList{"A", "B"} << QStringList{"A", "B"} << QStringList{};
            QTest::addRow("%s: store refuses the first", g.ad)
                << g.gecis << g.toplu << QStringList{"RET", "A", "B"} << QStringList{"A", "B"} << QStringList{"0 ad reddedildi"};
            QTest::addRow("%s: store refuses two apart", g.ad)
                << g.gecis << g.toplu << QStringList{"A", "RET", "B", "RET", "C"} << QStringList{"A", "B", "C"}
                << QStringList{"1 ad reddedildi", "3 ad reddedildi"};
            QTest::addRow("%s: refused before writing", g.ad)
                << g.gecis << g.toplu << QStringList{"A", "-", "RET", "B"} << QStringList{"A", "B"}
                << QStringList{"1 boş", "2 ad reddedildi"};
            QTest::addRow("%s: refused before writing only", g.ad)
                << g.gecis << g.toplu << QStringList{"A", "-", "B"} << QStringList{"A", "B"} << QStringList{"1 boş"};
        }
    }
    void kayitlar()
    {
        QFETCH(AktarimDongusu::Gecis, gecis);
        QFETCH(bool, toplu);
        QFETCH(QStringList, adlar);
        QFETCH(QStringList, kaydedilen);
        QFETCH(QStringList, reddedilen);
        Baglanti &b = m_veri->baglanti;
        std::unique_ptr<Sorgu> ekle;
        QList<int> ilerleme;
        AktarimDongusu dongu(b, gecis);
        // The quick pass is prepared before its transaction and written
        // inside it, between the frame's two calls.
        QStringList adimlar;
        dongu.cerceve([&] { adimlar << QStringLiteral("açılış"); }, [&] { adimlar << QStringLiteral("kapanış"); });
        if (toplu)
            dongu.toplu([&](AktarimDongusu::Sonuc &s) -> AktarimDongusu::TopluYazim {
                adimlar << QStringLiteral("hazırlık");
                [&] { QCOMPARE(b.transactionDepth(), 0); }();
                QList<int> yazilacak;
                for (int i = 0; i < adlar.size(); ++i) {
                    if (adlar.at(i) == QLatin1String("-")) {
                        s.redler.append({i, QStringLiteral("boş")});
                        continue;
                    }
                    yazilacak << i;
                    ++s.yeni;
                }
                return [&, yazilacak] {
                    adimlar << QStringLiteral("toplu");
                    QCOMPARE(b.transactionDepth(), 1);
                    for (int i : yazilacak)
                        Sorgu(b, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi) VALUES (?, ?)"))
                            .bind(adlar.at(i))
                            .bind(QStringLiteral("0555000000%1").arg(i))
                            .exec();
                };
            });
        const AktarimDongusu::Sonuc sonuc = dongu.calistir(
            int(adlar.size()),
            [&](int i) { return adlar.at(i) == QLatin1String("-") ? QStringLiteral("boş") : QString(); },
            [&](int i) {
                ekle->bind(adlar.at(i)).bind(QStringLiteral("0555000000%1").arg(i)).exec();
                return AktarimDongusu::Yazilan::Yeni;
            },
            [&] {
                ekle = std::make_unique<Sorgu>(b, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi) VALUES (?, ?)"));
            },
            [&](int bitti, int toplam) {
                QCOMPARE(toplam, adlar.size());
                ilerleme << bitti;
            });
        ekle.reset();

        QStringList redler;
        for (const AktarimDongusu::Red &r : sonuc.redler)
            redler << QStringLiteral("%1 %2").arg(r.satir).arg(r.neden.contains(QLatin1String("ad reddedildi"))
                                                                     ? QStringLiteral("ad reddedildi")
                                                                     : r.neden);
        QCOMPARE(redler, reddedilen);
        QCOMPARE(sonuc.yeni, kaydedilen.size());
        QCOMPARE(sonuc.guncellenen, 0);
        QStringList adlarDepoda;
        Sorgu q(b, QStringLiteral("SELECT AdiSoyadi, TelefonNumarasi FROM Musteriler ORDER BY MusteriNo"));
        q.exec();
        while (q.next()) {
            adlarDepoda << q.text(0);
            // Each row holds its own record's number, not a refused one's.
            QCOMPARE(q.text(1), QStringLiteral("0555000000%1").arg(adlar.indexOf(q.text(0))));
        }
        QCOMPARE(adlarDepoda, kaydedilen);
        QCOMPARE(ilerleme, QList<int>{int(adlar.size())});
        if (toplu) {
            // A store refusal undoes the quick pass: the records are written again.
            const bool depoReddetti = reddedilen.join(QLatin1Char(' ')).contains(QLatin1String("ad reddedildi"));
            QCOMPARE(adimlar.mid(0, 4), QStringList({"hazırlık", "açılış", "toplu",
                                                     depoReddetti ? QStringLiteral("açılış") : QStringLiteral("kapanış")}));
        }
    }

    // A failure that is not one record's (here the loop's own step) undoes
    // every record written before it.
    void hataHepsiniGeriAlir()
    {
        Baglanti &b = m_veri->baglanti;
        std::unique_ptr<Sorgu> ekle;
        const QStringList adlar{"A", "B", "C"};
        QVERIFY_THROWS_EXCEPTION(VeldHata, AktarimDongusu(b, AktarimDongusu::Gecis::HerKayitAyri)
                                               .calistir(
                                                   int(adlar.size()), [](int) { return QString(); },
                                                   [&](int i) {
                                                       if (i == 2)
                                                           throw VeldHata(QStringLiteral("tutar taştı"));
                                                       ekle->bind(adlar.at(i)).bind(QStringLiteral("05550000000")).exec();
                                                       return AktarimDongusu::Yazilan::Yeni;
                                                   },
                                                   [&] {
                                                       ekle = std::make_unique<Sorgu>(
                                                           b, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi) VALUES (?, ?)"));
                                                   }));
        ekle.reset();
        QCOMPARE(Sorgu(b, QStringLiteral("SELECT COUNT(*) FROM Musteriler")).scalar().toInt(), 0);
    }

    // Progress comes every 500 records and once at the end.
    void ilerleme()
    {
        QList<int> adimlar;
        AktarimDongusu(m_veri->baglanti, AktarimDongusu::Gecis::OnceHizli)
            .calistir(
                1200, [](int) { return QString(); }, [](int) { return AktarimDongusu::Yazilan::Guncellenen; }, {},
                [&](int bitti, int toplam) {
                    QCOMPARE(toplam, 1200);
                    adimlar << bitti;
                });
        QCOMPARE(adimlar, (QList<int>{500, 1000, 1200}));
    }

    // On the shared server another session holds the row every record
    // writes (a till hung mid-sale): the import ends after one bounded wait
    // with the reason, nothing of it stored, instead of waiting as long again
    // for each record and calling them all refused.
    void aHeldLockEndsTheImport_data()
    {
        QTest::addColumn<AktarimDongusu::Gecis>("gecis");
        QTest::newRow("each record apart") << AktarimDongusu::Gecis::HerKayitAyri;
        QTest::newRow("quick first") << AktarimDongusu::Gecis::OnceHizli;
    }
    void aHeldLockEndsTheImport()
    {
        QFETCH(AktarimDongusu::Gecis, gecis);
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        SunucuDeposu sunucu;
        Baglanti b(QStringLiteral("b"));
        Baglanti tutan(QStringLiteral("tutan"));
        b.openUri(sunucu.uri());
        tutan.openUri(sunucu.uri());
        Sorgu(tutan, QStringLiteral("INSERT INTO Musteriler (MusteriNo, AdiSoyadi) VALUES (1, 'A')")).exec();
        // The holder stays longer than the import's records would wait together.
        Sorgu(tutan, QStringLiteral("SELECT set_config('idle_in_transaction_session_timeout', '90s', false)")).scalar();
        Islem tutulan(tutan);
        Sorgu(tutan, QStringLiteral("SELECT AdiSoyadi FROM Musteriler WHERE MusteriNo = 1 FOR UPDATE")).scalar();

        std::unique_ptr<Sorgu> yaz;
        QString metin;
        try {
            AktarimDongusu(b, gecis).calistir(
                3, [](int) { return QString(); },
                [&](int i) {
                    yaz->bind(QStringLiteral("B%1").arg(i)).exec();
                    return AktarimDongusu::Yazilan::Guncellenen;
                },
                [&] { yaz = std::make_unique<Sorgu>(b, QStringLiteral("UPDATE Musteriler SET AdiSoyadi = ? WHERE MusteriNo = 1")); });
        } catch (const VeriHatasi &e) {
            metin = e.metin();
        }
        yaz.reset();
        QVERIFY2(metin.startsWith(QStringLiteral("Veritabanı sunucusunda başka bir kasa ya da bir program aynı kayıtlar üzerinde çalışıyor; beklerken süre doldu.")),
                 qPrintable(metin));
        tutulan.rollback();
        QCOMPARE(Sorgu(b, QStringLiteral("SELECT AdiSoyadi FROM Musteriler WHERE MusteriNo = 1")).scalar().toString(),
                 QStringLiteral("A"));
    }

    // On the shared server the session is lost while the quick pass writes
    // (here the server ends it for sitting idle in the transaction): the
    // import ends with what happened, nothing of it stored, instead of
    // writing the records again one by one as if the store had refused one.
    void kopanOturumAktarimiBitirir()
    {
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        SunucuDeposu sunucu;
        Baglanti b(QStringLiteral("b"));
        b.openUri(sunucu.uri());
        Sorgu(b, QStringLiteral("SELECT set_config('idle_in_transaction_session_timeout', '1s', false)")).scalar();
        const QString ekle = QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi) VALUES (?, '05550000000')");
        std::unique_ptr<Sorgu> yaz;
        AktarimDongusu dongu(b, AktarimDongusu::Gecis::OnceHizli);
        dongu.toplu([&](AktarimDongusu::Sonuc &s) -> AktarimDongusu::TopluYazim {
            s.yeni = 2;
            return [&] {
                Sorgu(b, ekle).bind(QStringLiteral("A")).exec();
                QThread::msleep(1500);
                Sorgu(b, ekle).bind(QStringLiteral("B")).exec();
            };
        });
        QString metin;
        try {
            dongu.calistir(
                2, [](int) { return QString(); },
                [&](int i) {
                    yaz->bind(QString(QChar(u'A' + i))).exec();
                    return AktarimDongusu::Yazilan::Yeni;
                },
                [&] { yaz = std::make_unique<Sorgu>(b, ekle); });
        } catch (const VeriHatasi &e) {
            metin = e.metin();
        }
        yaz.reset();
        QVERIFY2(metin.startsWith(QStringLiteral("Veritabanı sunucusu bu kasanın bağlantısını kapattı: kasa bir işlemin "
                                                 "ortasında 5 saniyeden uzun süre veritabanına bir şey göndermedi.")),
                 qPrintable(metin));
        QCOMPARE(Sorgu(b, QStringLiteral("SELECT COUNT(*) FROM Musteriler")).scalar().toInt(), 0);
    }

private:
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<VeriModulu> m_veri;
};

VELD_TEST_GUILESS(TestAktarimDongusu)
#include "tst_aktarimdongusu.moc"
