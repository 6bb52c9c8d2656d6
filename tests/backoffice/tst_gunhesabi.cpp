/*
 * Checks how a day's account is chosen, described in words and summed. The tests of the scope and
 * its texts hand closing times and the oldest open row's day to GunHesabi as plain values with a
 * fixed today, so no result hangs on the clock. The tests of the figures put rows into a
 * GunTestDeposu, read them through a GunKapsami (the open account or a range of dates) and compare
 * the sums with amounts worked out by hand. The Z report is run on the same rows to show where the
 * two agree. Tests with a sunucuda column repeat on the shared server's store, and fail rather
 * than skip when there is none.
 */
#include "backoffice/GunHesabi.h"
#include "backoffice/ZRaporu.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"

#include "GunTestDeposu.h"
#include "support/TestProgram.h"

#include <QtTest>

using Kapsam = GunKapsami;
// Registered with Qt's meta-type system, through which the columns of a test table carry their
// values; aralikTarihleri() has a column of type GunHesabi::Aralik.
Q_DECLARE_METATYPE(GunKapsami)
Q_DECLARE_METATYPE(GunHesabi::Aralik)

class TestGunHesabi : public QObject
{
    Q_OBJECT

private slots:
    // The closing day is a text because each number is already a day: 0 is a close of today and -1
    // one of tomorrow, so an empty text has to stand for no close.
    void temelKapsam_data()
    {
        QTest::addColumn<QString>("kapanis"); // days before today, "" for never
        QTest::addColumn<bool>("tarihAraligi");
        QTest::addColumn<bool>("acikGun");
        QTest::newRow("never closed: range") << "" << false << false;
        QTest::newRow("closed today: open account") << "0" << false << true;
        QTest::newRow("closed three days ago: open account") << "3" << false << true;
        // A close dated 15.12 while today is 14.12 gives the range, just as if the day had never
        // been closed.
        QTest::newRow("close after today (clock set back): range") << "-1" << false << false;
        QTest::newRow("range asked for wins") << "0" << true << false;
    }
    void temelKapsam()
    {
        QFETCH(QString, kapanis);
        QFETCH(bool, tarihAraligi);
        QFETCH(bool, acikGun);
        const QDate bugun(2026, 12, 14);
        std::optional<QDate> k;
        if (!kapanis.isEmpty())
            k = bugun.addDays(-kapanis.toInt());
        const QDate ilk(2026, 12, 1);
        // The range runs from 01.12 to today, wide enough that a mix-up with today's one-day range
        // would show in the comparison below.
        const GunKapsami g = GunHesabi::temelKapsam(k, bugun, ilk, bugun, tarihAraligi);
        QCOMPARE(g.acikGun, acikGun);
        if (!acikGun)
            QCOMPARE(g, GunKapsami::aralik(ilk, bugun));
    }

    // The window opens on the rows a close would archive whenever they
    // reach back before today, so it never shows less than is stored.
    void acilisKapsami_data()
    {
        QTest::addColumn<QString>("kapanis");
        QTest::addColumn<QString>("ilkAcik"); // days before today of the oldest open row, "" for none
        // The last close and the oldest open row are varied apart from each other, since either
        // can open the account: a close of today or yesterday does so by itself, an open row from
        // before today does so whatever the close.
        QTest::addColumn<bool>("acikGun");
        QTest::newRow("never closed") << "" << "" << false;
        QTest::newRow("today") << "0" << "" << true;
        QTest::newRow("yesterday") << "1" << "" << true;
        // The limit lies between this row and the one above: with nothing open, a close of
        // yesterday still opens the account, one of two days ago gives today's range.
        QTest::newRow("two days ago") << "2" << "" << false;
        QTest::newRow("tomorrow (clock set back)") << "-1" << "" << false;
        QTest::newRow("never closed, open rows of today only") << "" << "0" << false;
        QTest::newRow("never closed, an open row of five days ago") << "" << "5" << true;
        QTest::newRow("two days ago, an open row of two days ago") << "2" << "2" << true;
        // Today's range already holds rows of today, so they do not open the account, however old
        // the close is.
        QTest::newRow("a week ago, open rows of today only") << "7" << "0" << false;
    }
    void acilisKapsami()
    {
        QFETCH(QString, kapanis);
        QFETCH(QString, ilkAcik);
        QFETCH(bool, acikGun);
        const QDate bugun(2026, 12, 14);
        std::optional<QDate> k;
        if (!kapanis.isEmpty())
            k = bugun.addDays(-kapanis.toInt());
        std::optional<QDate> ilk;
        if (!ilkAcik.isEmpty())
            ilk = bugun.addDays(-ilkAcik.toInt());
        // Unlike temelKapsam(), no range is passed in; when the account is not opened the scope
        // must be today alone, with both ends on 14.12.
        const GunKapsami g = GunHesabi::acilisKapsami(k, bugun, ilk);
        QCOMPARE(g.acikGun, acikGun);
        if (!acikGun)
            QCOMPARE(g, GunKapsami::aralik(bugun, bugun));
    }

    // The line the cash summary opens with always names the period of its
    // figures: since when the account is open when its rows reach back
    // before today (an open row dated before the close takes it back to that
    // day, the oldest open row's day when never closed) or when the close
    // was a day or more ago, how long when it was closed within the day,
    // else today, the day its figures then cover.
    void acikHesapDurumu_data()
    {
        QTest::addColumn<QString>("kapanis"); // days before today and the time: "1 08:00"; "" for never
        QTest::addColumn<QString>("ilkAcik");
        QTest::addColumn<QString>("metin");
        QTest::newRow("never closed, nothing open") << "" << "" << "Rakamlar 14.12.2026 tarihine ait.";
        QTest::newRow("never closed, open rows of today only") << "" << "0" << "Rakamlar 14.12.2026 tarihine ait.";
        QTest::newRow("never closed, open since five days ago")
            << "" << "5" << "Gün hesabı 09.12.2026 tarihinden beri açık.";
        // From 09:15 to the fixed 10:30 is 1 hour 15 minutes. The open row of today does not reach
        // back before today, so the duration is shown.
        QTest::newRow("today 09:15") << "0 09:15" << "0" << "Gün Hesabı 01 Saat 15 dakikadır açık.";
        QTest::newRow("a week ago, open since five days ago")
            << "7 20:00" << "5" << "Gün hesabı 07.12.2026 20:00 tarihinden beri açık.";
        // The row's day, 04.12, lies before the close of 07.12 20:00, so the text starts from the
        // row's day and carries no time; in the case above the row is younger than the close, and
        // the close is named instead.
        QTest::newRow("a week ago, an open row dated ten days ago")
            << "7 20:00" << "10" << "Gün hesabı 04.12.2026 tarihinden beri açık.";
        QTest::newRow("a week ago, open rows of today only") << "7 20:00" << "0" << "Rakamlar 14.12.2026 tarihine ait.";
        QTest::newRow("two days ago, nothing open") << "2 20:00" << "" << "Rakamlar 14.12.2026 tarihine ait.";
        // 20:00 to 10:30 the next morning is 14 hours 30 minutes. The close was on another date
        // but less than a day ago, so the text gives a duration.
        QTest::newRow("yesterday 20:00, open rows of today only")
            << "1 20:00" << "0" << "Gün Hesabı 14 Saat 30 dakikadır açık.";
        // 08:00 to 10:30 the next day is 26 hours 30 minutes, past the day within which a duration
        // is given, so the close's date and time take its place.
        QTest::newRow("yesterday 08:00, a day and more ago")
            << "1 08:00" << "0" << "Gün hesabı 13.12.2026 08:00 tarihinden beri açık.";
        // The same close as in the 14 hours 30 minutes case; what differs is the open row, now of
        // yesterday. A row from before today turns the duration into a date.
        QTest::newRow("yesterday 20:00, an open row of yesterday")
            << "1 20:00" << "1" << "Gün hesabı 13.12.2026 20:00 tarihinden beri açık.";
        QTest::newRow("two evenings ago, open since yesterday")
            << "2 20:00" << "1" << "Gün hesabı 12.12.2026 20:00 tarihinden beri açık.";
    }
    void acikHesapDurumu()
    {
        QFETCH(QString, kapanis);
        QFETCH(QString, ilkAcik);
        QFETCH(QString, metin);
        // The durations in the table are counted to this moment; changing it changes their
        // expected texts.
        const QDateTime simdi(QDate(2026, 12, 14), QTime(10, 30));
        std::optional<QDateTime> k;
        // "1 20:00" splits at the blank: the first section is the days to go back, the rest the
        // time of day, which gives 13.12.2026 20:00.
        if (!kapanis.isEmpty())
            k = QDateTime(simdi.date().addDays(-kapanis.section(QLatin1Char(' '), 0, 0).toInt()),
                          QTime::fromString(kapanis.section(QLatin1Char(' '), 1), QStringLiteral("HH:mm")));
        std::optional<QDate> ilk;
        if (!ilkAcik.isEmpty())
            ilk = simdi.date().addDays(-ilkAcik.toInt());
        QCOMPARE(GunHesabi::acikHesapDurumu(k, ilk, simdi), metin);
    }

    void aralikMetni_data()
    {
        QTest::addColumn<int>("ilk"); // days before 14.12.2026
        QTest::addColumn<int>("son");
        QTest::addColumn<QString>("metin");
        QTest::newRow("one day") << 1 << 1 << "Rakamlar 13.12.2026 tarihine ait.";
        QTest::newRow("a week") << 7 << 0 << "Rakamlar 07.12.2026 - 14.12.2026 arasına ait.";
        // The ends are printed as given, not swapped. A range like this matches no rows, as
        // tersAralikBos() checks, and the text lets the user see why.
        QTest::newRow("start after the end") << 0 << 5 << "Rakamlar 14.12.2026 - 09.12.2026 arasına ait.";
    }
    void aralikMetni()
    {
        QFETCH(int, ilk);
        QFETCH(int, son);
        QFETCH(QString, metin);
        const QDate gun(2026, 12, 14);
        QCOMPARE(GunHesabi::aralikMetni(GunKapsami::aralik(gun.addDays(-ilk), gun.addDays(-son))), metin);
    }

    // The oldest open row of any of the six tables, on either store; closed
    // rows and rows without a date do not count.
    void ilkAcikGun_data()
    {
        QTest::addColumn<bool>("sunucuda");
        QTest::newRow("file") << false;
        QTest::newRow("shared server") << true;
    }
    void ilkAcikGun()
    {
        QFETCH(bool, sunucuda);
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        // The store starts without rows, so the first answer has to be no day at all; the rows
        // added below then move the answer back step by step.
        GunTestDeposu d(false, sunucuda);
        QCOMPARE(GunHesabi::ilkAcikGun(d.b()), std::nullopt);
        d.masraf(d.bugun, GunTestDeposu::para(5), 1);
        // This return is open but has no date. It must neither become the answer nor hide the
        // expense of today added before it.
        d.calistir(QStringLiteral("INSERT INTO Uruniade (UrunAdi, Tutar, deger) VALUES ('ÇAY', 1, 1)"));
        QCOMPARE(GunHesabi::ilkAcikGun(d.b()), std::optional<QDate>(d.bugun));
        // The closed return is dated nine days back, older than every open row here, so counting
        // closed rows would show at once as day -9 instead of -5.
        d.iade(d.bugun.addDays(-9), 1, 0);
        d.finans(d.bugun.addDays(-5), QStringLiteral("Nakit"), 0, 80, GunTestDeposu::bos(), 1);
        QCOMPARE(GunHesabi::ilkAcikGun(d.b()), std::optional<QDate>(d.bugun.addDays(-5)));
        // One day older than the finance row, so the answer moves from day -5 to day -6 and shows
        // that sales are looked at as well.
        d.satis(7000001, QDateTime(d.bugun.addDays(-6), QTime(9, 0)), 1, GunTestDeposu::para(10),
                GunTestDeposu::para(0), GunTestDeposu::para(5), 10, 0, 0, 0);
        QCOMPARE(GunHesabi::ilkAcikGun(d.b()), std::optional<QDate>(d.bugun.addDays(-6)));
    }

    void acikSureMetni_data()
    {
        QTest::addColumn<QDateTime>("kapanis");
        QTest::addColumn<QDateTime>("simdi");
        QTest::addColumn<QString>("metin");
        const QDate bugun(2026, 12, 14);
        QTest::newRow("today 09:15, now 12:40") << QDateTime(bugun, QTime(9, 15)) << QDateTime(bugun, QTime(12, 40))
                                               << "Gün Hesabı 03 Saat 25 dakikadır açık.";
        QTest::newRow("yesterday 20:00, now 10:30") << QDateTime(bugun.addDays(-1), QTime(20, 0))
                                                   << QDateTime(bugun, QTime(10, 30))
                                                   << "Gün Hesabı 14 Saat 30 dakikadır açık.";
        // 25 hours. The text no longer gives hours and minutes from here on, whereas
        // acikHesapDurumu() names the close's date for such a span.
        QTest::newRow("yesterday 20:00, now 21:00") << QDateTime(bugun.addDays(-1), QTime(20, 0))
                                                   << QDateTime(bugun, QTime(21, 0))
                                                   << "Gün hesabı 24 saatten fazladır açık.";
        // The limit itself belongs to the long text: exactly 24 hours already counts as more than
        // a day.
        QTest::newRow("exactly a day") << QDateTime(bugun.addDays(-1), QTime(8, 0)) << QDateTime(bugun, QTime(8, 0))
                                       << "Gün hesabı 24 saatten fazladır açık.";
        // 40 seconds show as 00 minutes, so seconds are cut off and not rounded up to a minute.
        QTest::newRow("just closed") << QDateTime(bugun, QTime(8, 0)) << QDateTime(bugun, QTime(8, 0, 40))
                                     << "Gün Hesabı 00 Saat 00 dakikadır açık.";
    }
    void acikSureMetni()
    {
        QFETCH(QDateTime, kapanis);
        QFETCH(QDateTime, simdi);
        QFETCH(QString, metin);
        QCOMPARE(GunHesabi::acikSureMetni(kapanis, simdi), metin);
    }

    void aralikTarihleri_data()
    {
        QTest::addColumn<GunHesabi::Aralik>("aralik");
        QTest::addColumn<int>("geri");
        QTest::addColumn<int>("sonGeri");
        QTest::newRow("Bugün") << GunHesabi::Aralik::Bugun << 0 << 0;
        QTest::newRow("Dün") << GunHesabi::Aralik::Dun << 1 << 1;
        // Both ends count: seven days back from 01.03.2026 is 22.02.2026, which makes eight dates.
        QTest::newRow("Bu Hafta: eight dates") << GunHesabi::Aralik::BuHafta << 7 << 0;
        // The periods are counted in days, not by the calendar: 30 days back from 01.03.2026 is
        // 30.01.2026.
        QTest::newRow("Bu Ay") << GunHesabi::Aralik::BuAy << 30 << 0;
        QTest::newRow("Bu Yıl") << GunHesabi::Aralik::BuYil << 365 << 0;
        // 5475 is 15 times 365, so the range begins on 05.03.2011 and is not without a lower end.
        QTest::newRow("Tüm Zamanlar") << GunHesabi::Aralik::TumZamanlar << 5475 << 0;
    }
    void aralikTarihleri()
    {
        QFETCH(GunHesabi::Aralik, aralik);
        QFETCH(int, geri);
        QFETCH(int, sonGeri);
        // On the first of a month a calendar month to date would be this one day, so it cannot be
        // mistaken for the 30 days expected.
        const QDate bugun(2026, 3, 1);
        const auto [ilk, son] = GunHesabi::aralikTarihleri(aralik, bugun);
        QCOMPARE(ilk, bugun.addDays(-geri));
        QCOMPARE(son, bugun.addDays(-sonGeri));
    }

    // An open account is filtered by the deger mark and ignores the date column it is given. A
    // range uses that column, with both ends included and the dates written day first.
    void filtreMetni()
    {
        QCOMPARE(GunKapsami::acikHesap().filtre(QStringLiteral("SatisTarihi")), QStringLiteral("[deger]=1"));
        QCOMPARE(GunKapsami::aralik(QDate(2024, 5, 1), QDate(2024, 5, 9)).filtre(QStringLiteral("tarih")),
                 QStringLiteral("([tarih]>='01.05.2024') and ([tarih]<='09.05.2024')"));
    }

    // The fixture's figures worked out by hand (see GunTestDeposu).
    void KasaOzetHesapla_data()
    {
        // Sales and finance rows get their scopes separately, so the table can mix them.
        QTest::addColumn<int>("satisKapsami"); // 0 open account, 1 today, 2 the last four days
        QTest::addColumn<int>("finansKapsami");
        QTest::addColumn<qint64>("sayi");
        QTest::addColumn<QStringList>("figurler");
        QTest::addColumn<bool>("sunucuda"); // the business tables on the shared server
        // ciro, kar, indirim, masraf, nakit, kart, borç, internet, iade,
        // tahsilat nakit/kart/çek, ödeme nakit/kart/çek
        const QStringList acik{"460", "345", "25", "30", "130", "230", "180", "75", "25", "100", "0", "60", "20", "100", "0"};
        // The turnover is cash and card sales plus cash and card collections: 1130 + 230 + 877 + 0
        // = 2237. For the open account it is 130 + 230 + 100 + 0 = 460; sales on account, internet
        // sales and cheques stay out of it.
        const QStringList dortGun{"2237", "745", "25", "330", "1130", "230", "180", "75", "525", "877", "0", "60", "20", "100", "0"};
        QTest::newRow("open account") << 0 << 0 << qint64(5) << acik << false;
        QTest::newRow("today")
            << 1 << 1 << qint64(2)
            << QStringList{"390", "120", "15", "0", "90", "200", "0", "0", "25", "100", "0", "60", "0", "0", "0"} << false;
        // Against the case above, the finance scope alone is wider. Cash and card payments rise to
        // 20 and 100 and the discount from 15 to 25, so part of the discount comes from finance
        // rows; sales, profit and expenses stay with the sales scope.
        QTest::newRow("today's sales, the open account's collections")
            << 1 << 0 << qint64(2)
            << QStringList{"390", "120", "25", "0", "90", "200", "0", "0", "25", "100", "0", "60", "20", "100", "0"} << false;
        QTest::newRow("four days: closed rows too") << 2 << 2 << qint64(6) << dortGun << false;
        QTest::newRow("open account, shared server") << 0 << 0 << qint64(5) << acik << true;
        QTest::newRow("four days, shared server") << 2 << 2 << qint64(6) << dortGun << true;
    }
    void KasaOzetHesapla()
    {
        QFETCH(int, satisKapsami);
        QFETCH(int, finansKapsami);
        QFETCH(qint64, sayi);
        QFETCH(QStringList, figurler);
        QFETCH(bool, sunucuda);
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        GunTestDeposu d(true, sunucuda);
        // Code 1 gives today to today, code 2 three days back to today, which makes four dates.
        auto kapsam = [&d](int k) {
            if (k == 0)
                return GunKapsami::acikHesap();
            return GunKapsami::aralik(d.bugun.addDays(k == 1 ? 0 : -3), d.bugun);
        };
        const KasaOzeti o = GunHesabi::KasaOzetHesapla(d.b(), kapsam(satisKapsami), kapsam(finansKapsami));
        QCOMPARE(o.satisSayisi, sayi);
        // The order must be that of the figures listed in the table, since the two lists are
        // compared by position.
        const QList<Money> gercek = {o.ciro,          o.kar,          o.indirim,      o.masraflar,   o.nakitSatis,
                                     o.kartliSatis,   o.borcluSatis,  o.internetSatis, o.iade,       o.tahsilatNakit,
                                     o.tahsilatKart,  o.tahsilatCek,  o.odemeNakit,   o.odemeKart,   o.odemeCek};
        // The message names the position, because all the figures are checked by this one line.
        for (int i = 0; i < figurler.size(); ++i)
            QVERIFY2(gercek.at(i) == tl(figurler.at(i).toDouble()),
                     qPrintable(QStringLiteral("figure %1: %2").arg(i).arg(gercek.at(i).toText())));
    }

    // The cash summary and the Z report read the same rows; they differ only
    // where their definitions do (turnover, discounts, which collections).
    void pencerelerAyniSatirlardan_data()
    {
        QTest::addColumn<QString>("tur");         // the collection's kind as stored
        QTest::addColumn<double>("kazanc");       // the second sale's discount
        QTest::addColumn<bool>("sunucuda");
        // cash summary: collections cash, card, cheque; discounts
        QTest::addColumn<QList<double>>("kasa");
        // Z report: collections, discounts
        QTest::addColumn<QList<double>>("z");
        // Each case runs on both stores, so a difference in how they compare texts or add up
        // numbers shows under its own row name.
        for (const bool sunucuda : {false, true}) {
            const char *yer = sunucuda ? ", shared server" : "";
            // The sales carry discounts of 10 and 4 and the collection one of 3. The cash summary
            // takes all three, 17; the Z report takes those of the sales, 14.
            QTest::addRow("cash collection%s", yer)
                << "Nakit" << 4.0 << sunucuda << QList<double>{50, 0, 0, 17} << QList<double>{50, 14};
            // The capital İ and, in the next case, the small ı are Turkish letters that plain
            // ASCII case folding does not match, yet both kinds must reach their totals.
            QTest::addRow("cash written in capitals%s", yer)
                << "NAKİT" << 4.0 << sunucuda << QList<double>{50, 0, 0, 17} << QList<double>{50, 14};
            QTest::addRow("card written in small letters%s", yer)
                << "kredi kartı" << 4.0 << sunucuda << QList<double>{0, 50, 0, 17} << QList<double>{50, 14};
            QTest::addRow("cheque%s", yer) << "Çek" << 4.0 << sunucuda << QList<double>{0, 0, 50, 17}
                                           << QList<double>{50, 14};
            // The cash summary has no total for this kind, so it drops the collection and its
            // discount of 3 as well, leaving 14. The Z report still counts the 50.
            QTest::addRow("a kind of no total%s", yer)
                << "Havale" << 4.0 << sunucuda << QList<double>{0, 0, 0, 14} << QList<double>{50, 14};
            // The cash summary adds the negative discount in, 10 - 4 + 3 = 9, while the Z report
            // leaves it out and keeps 10.
            QTest::addRow("a discount below zero%s", yer)
                << "Nakit" << -4.0 << sunucuda << QList<double>{50, 0, 0, 9} << QList<double>{50, 10};
        }
    }
    void pencerelerAyniSatirlardan()
    {
        QFETCH(QString, tur);
        QFETCH(double, kazanc);
        QFETCH(bool, sunucuda);
        QFETCH(QList<double>, kasa);
        QFETCH(QList<double>, z);
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        GunTestDeposu d(false, sunucuda);
        const QDateTime simdi(d.bugun, QTime(10, 0));
        // Sold for 90 with a cost of 50, paid in cash: 40 of the profit checked below.
        d.satis(7000001, simdi, 1, d.para(90), d.para(10), d.para(50), 90, 0, 0, 0);
        // Sold for 40 with a cost of 25, a profit of 15. 30 are paid by card and the other 10 by
        // neither cash nor card, which is what sets the two turnovers apart.
        d.satis(7000002, simdi, 1, d.para(40), d.para(kazanc), d.para(25), 0, 30, 10, 0);
        d.finans(d.bugun, tur, 50, 0, d.para(3), 1);
        d.iade(d.bugun, 12, 1);
        d.masraf(d.bugun, d.para(8), 1);

        const GunKapsami acik = GunKapsami::acikHesap();
        const KasaOzeti k = GunHesabi::KasaOzetHesapla(d.b(), acik, acik);
        const ZRaporuOzeti zr = ZRaporu::hesapla(d.b(), d.veri->baglanti2, acik, QString()).ozet;
        QCOMPARE(k.tahsilatNakit, tl(kasa.at(0)));
        QCOMPARE(k.tahsilatKart, tl(kasa.at(1)));
        QCOMPARE(k.tahsilatCek, tl(kasa.at(2)));
        QCOMPARE(k.indirim, tl(kasa.at(3)));
        QCOMPARE(zr.tahsilat, tl(z.at(0)));
        QCOMPARE(zr.indirim, tl(z.at(1)));

        // What both windows define alike, both read alike.
        QCOMPARE(k.satisSayisi, qint64(2));
        QCOMPARE(zr.satisSayisi, k.satisSayisi);
        // (90 - 50) + (40 - 25) = 55; the collection, the return and the expense do not change the
        // profit, nor do the discounts.
        QCOMPARE(k.kar, tl(55));
        QCOMPARE(zr.kar, k.kar);
        QCOMPARE(zr.nakit, k.nakitSatis);
        QCOMPARE(zr.kart, k.kartliSatis);
        QCOMPARE(zr.veresiye, k.borcluSatis);
        QCOMPARE(zr.internet, k.internetSatis);
        QCOMPARE(zr.iadeTutari, k.iade);
        QCOMPARE(zr.gider, k.masraflar);
        // The Z report's turnover is the full value of both sales, 90 + 40, however they were paid
        // and without collections.
        QCOMPARE(zr.ciro, tl(130));
        // The cash summary's turnover leaves out the 10 not paid in cash or by card but adds
        // collections: 170 for a cash or card collection of 50, 120 for a cheque or a kind of no
        // total.
        QCOMPARE(k.ciro, tl(90 + 30) + k.tahsilatNakit + k.tahsilatKart);
    }

    // Sums over no rows must come out as zero amounts that print as 0,00, not as missing values.
    void bosGunSifir()
    {
        GunTestDeposu d(false);
        const KasaOzeti o = GunHesabi::KasaOzetHesapla(d.b(), GunKapsami::acikHesap(), GunKapsami::acikHesap());
        QCOMPARE(o, KasaOzeti());
        QCOMPARE(Texts::money(o.ciro), QStringLiteral("0,00"));
    }

    void tersAralikBos()
    {
        // The store is filled here, so the zeros come from the reversed range and not from a lack
        // of rows.
        GunTestDeposu d;
        const GunKapsami ters = GunKapsami::aralik(d.bugun, d.bugun.addDays(-3));
        QCOMPARE(GunHesabi::KasaOzetHesapla(d.b(), ters, ters), KasaOzeti());
    }

    // Another till's close is in the shared archive even when this till's
    // settings remember an older one.
    void sonKapanisArsivden()
    {
        GunTestDeposu d(false);
        QVERIFY(!GunHesabi::sonKapanis(d.b()));
        // The settings' close is older than both archive rows, so an answer taken from the
        // settings would be seen.
        AyarDeposu().yaz(QStringLiteral("GunSonuTarih"), QStringLiteral("01.01.2026"));
        const QDateTime eski(QDate(2026, 12, 10), QTime(20, 0));
        const QDateTime yeni(QDate(2026, 12, 13), QTime(21, 15));
        for (const QDateTime &z : {eski, yeni})
            d.calistir(QStringLiteral("INSERT INTO GunSonlari (TARIH, SAAT, DETAYLITARIH) VALUES (?, ?, ?)"),
                       {QDateTime(z.date(), QTime(0, 0)), QDateTime(Texts::zeroDate(), z.time()), z});
        QCOMPARE(*GunHesabi::sonKapanis(d.b()), yeni);
        // This row has no DETAYLITARIH. The moment is then put together from the date in TARIH and
        // the time in SAAT, whose own date part is just a filler, and the row must still win as
        // the newest.
        d.calistir(QStringLiteral("INSERT INTO GunSonlari (TARIH, SAAT) VALUES (?, ?)"),
                   {QDateTime(QDate(2026, 12, 14), QTime(0, 0)), QDateTime(Texts::zeroDate(), QTime(7, 5))});
        QCOMPARE(*GunHesabi::sonKapanis(d.b()), QDateTime(QDate(2026, 12, 14), QTime(7, 5)));
    }
};

VELD_TEST_GUILESS(TestGunHesabi)
#include "tst_gunhesabi.moc"
