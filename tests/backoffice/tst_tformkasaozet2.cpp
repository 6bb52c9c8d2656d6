#include "backoffice/GunOzeti.h"
#include "backoffice/TformKASAOZET2.h"
#include "platform/report/ReportPreview.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"
#include "support/MessageRecorder.h"
#include "support/VeldTestMain.h"

#include "GunTestDeposu.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

void kapanisEkle(GunTestDeposu &d, const QDateTime &z)
{
    d.calistir(QStringLiteral("INSERT INTO GunSonlari (CIRO, TARIH, SAAT, DETAYLITARIH, KULLANICI) VALUES ('1,00', ?, ?, ?, 'X')"),
               {QDateTime(z.date(), QTime(0, 0)), QDateTime(Texts::zeroDate(), z.time()), z});
}

QString etiket(QWidget *w, const char *ad)
{
    auto *l = w->findChild<QLabel *>(QLatin1String(ad));
    return l ? l->text() : QStringLiteral("<none>");
}

// The grid's rows, every page read (a grid reads its rows as it scrolls).
int ozetSatirSayisi(QTableView *grid)
{
    QAbstractItemModel *m = grid->model();
    while (m->canFetchMore({}))
        m->fetchMore({});
    return m->rowCount();
}

// Closes the fixture's rows dated before today, as if they were archived.
void oncekiGunleriKapat(GunTestDeposu &d)
{
    const std::pair<const char *, const char *> tablolar[] = {
        {"Satislar", "SatisTarihi"}, {"SatilanUrunler", "SatisTarihi"}, {"MasrafGiderler", "Tarih"},
        {"Uruniade", "Tarih"},       {"satisHareketleri", "tarih"},     {"Finans", "Tarih"}};
    for (const auto &[tablo, sutun] : tablolar)
        d.calistir(QStringLiteral("UPDATE %1 SET deger = 0 WHERE %2 < ?").arg(QLatin1String(tablo), QLatin1String(sutun)),
                   {QDateTime(d.bugun, QTime(0, 0))});
}

QString acikTarihi(const QDate &gun)
{
    return QStringLiteral("Gün hesabı %1 tarihinden beri açık.").arg(Texts::date(gun));
}

void tikla(QWidget *w, const char *ad)
{
    auto *t = w->findChild<QPushButton *>(QLatin1String(ad));
    QVERIFY2(t, ad);
    t->click();
}

} // namespace

class TestTformKASAOZET2 : public QObject
{
    Q_OBJECT

private slots:
    // Which rows the window opens on: the open account whenever it holds
    // rows dated before today (it says from which day) or was closed today
    // or yesterday (it says for how long), else today's; the collections
    // follow the open account whenever the window shows it or a close not
    // later than today exists.
    void acilis_data()
    {
        QTest::addColumn<int>("kapanisGunOnce"); // -1: never closed
        QTest::addColumn<bool>("yalnizBugun");   // the rows before today closed
        QTest::addColumn<int>("acikGunOnce");    // -1: no "open since" text
        QTest::addColumn<QString>("saatMetni");  // empty: hidden
        QTest::addColumn<QString>("ciro");
        QTest::addColumn<QString>("satisSayisi");
        QTest::addColumn<QString>("odemeNakit");
        QTest::newRow("never closed, open since yesterday: open account")
            << -1 << false << 1 << "" << "460,00" << "5" << "20,00";
        QTest::newRow("never closed, open rows of today only: today")
            << -1 << true << -1 << "" << "390,00" << "2" << "0,00";
        QTest::newRow("closed yesterday 20:00, open since yesterday: open account")
            << 1 << false << 1 << "" << "460,00" << "5" << "20,00";
        QTest::newRow("closed yesterday 20:00, open rows of today only: open account")
            << 1 << true << -1 << "Gün Hesabı 14 Saat 30 dakikadır açık." << "390,00" << "2" << "0,00";
        QTest::newRow("closed three days ago, open since yesterday: open account")
            << 3 << false << 1 << "" << "460,00" << "5" << "20,00";
        QTest::newRow("closed three days ago, open rows of today only: today")
            << 3 << true << -1 << "" << "390,00" << "2" << "0,00";
    }
    void acilis()
    {
        QFETCH(int, kapanisGunOnce);
        QFETCH(bool, yalnizBugun);
        QFETCH(int, acikGunOnce);
        QFETCH(QString, saatMetni);
        QFETCH(QString, ciro);
        QFETCH(QString, satisSayisi);
        QFETCH(QString, odemeNakit);
        GunTestDeposu d;
        if (kapanisGunOnce >= 0)
            kapanisEkle(d, QDateTime(d.bugun.addDays(-kapanisGunOnce), QTime(20, 0)));
        if (yalnizBugun)
            oncekiGunleriKapat(d);
        auto *w = new TformKASAOZET2(nullptr, *d.veri, QStringLiteral("YÖNETİCİ"), 1366, QDateTime(d.bugun, QTime(10, 30)));
        w->show();
        const QString durum = acikGunOnce >= 0 ? acikTarihi(d.bugun.addDays(-acikGunOnce)) : saatMetni;
        QCOMPARE(w->Label38->isVisible(), !durum.isEmpty());
        if (!durum.isEmpty())
            QCOMPARE(w->Label38->text(), durum);
        QCOMPARE(etiket(w, "toplam"), ciro);
        QCOMPARE(etiket(w, "Label7"), satisSayisi);
        QCOMPARE(etiket(w, "Label22"), odemeNakit);
        QCOMPARE(ozetSatirSayisi(w->DBGrid1), satisSayisi.toInt());
        // The lines grid shows the selected receipt's one line.
        QCOMPARE(ozetSatirSayisi(w->DBGrid2), 1);
        // The data module's own views were not narrowed.
        QVERIFY(d.veri->tableSatislar.filter().isEmpty() || !d.veri->tableSatislar.isFiltered());
        delete w;
    }

    // An account open since an earlier day: a cash payment of 80,00 five
    // days ago, still open, and one of 30,00 today. The window shows and
    // prints the figures the close stores and says from which day; the
    // question lists them; the closed day's summary prints what the
    // summary printed before the close.
    void eskiGundenAcikHesap_data()
    {
        QTest::addColumn<int>("kapanisGunOnce"); // -1: never closed
        QTest::newRow("never closed") << -1;
        QTest::newRow("closed a week ago") << 7;
    }
    void eskiGundenAcikHesap()
    {
        QFETCH(int, kapanisGunOnce);
        GunTestDeposu d(false);
        if (kapanisGunOnce >= 0)
            kapanisEkle(d, QDateTime(d.bugun.addDays(-kapanisGunOnce), QTime(20, 0)));
        const QDate bes = d.bugun.addDays(-5);
        d.finans(bes, QStringLiteral("Nakit"), 0, 80, GunTestDeposu::bos(), 1);
        d.finans(d.bugun, QStringLiteral("Nakit"), 0, 30, GunTestDeposu::bos(), 1);
        std::unique_ptr<TformKASAOZET2> w(
            new TformKASAOZET2(nullptr, *d.veri, QStringLiteral("YÖNETİCİ"), 1366, QDateTime(d.bugun, QTime(10, 30))));
        w->show();
        QVERIFY(w->Label38->isVisible());
        QCOMPARE(w->Label38->text(), acikTarihi(bes));
        QCOMPARE(etiket(w.get(), "Label22"), QStringLiteral("110,00"));
        QCOMPARE(ozetSatirSayisi(w->DBGrid4), 2);

        RenderedReport once;
        ReportPreview::setHandler([&](const RenderedReport &r, const QString &) { once = r; });
        tikla(w.get(), "BitBtn2");
        ReportPreview::setHandler({});
        QCOMPARE(once.pages.size(), 1);
        QCOMPARE(once.pages.first().item(QStringLiteral("Etiket13"))->text, QStringLiteral("NAKİT ÖDEME :"));
        QCOMPARE(once.pages.first().item(QStringLiteral("Deger13"))->text, QStringLiteral("110,00"));

        MessageRecorder kayit; // answers Evet
        tikla(w.get(), "BitBtn3");
        QCOMPARE(kayit.messages().size(), 1);
        QVERIFY2(kayit.last().contains(QStringLiteral("KAPATILACAK GÜN HESABI (%1 TARİHİNDEN BERİ):\r\n")
                                           .arg(Texts::date(bes))),
                 qPrintable(kayit.last()));
        QVERIFY2(kayit.last().contains(QStringLiteral("NAKİT ÖDEME : 110,00\r\n")), qPrintable(kayit.last()));
        QCOMPARE(d.acikSatirlar(), qint64(0));
        QCOMPARE(Sorgu(d.b(), QStringLiteral("SELECT ODEMENAKIT FROM GunSonlari ORDER BY NO DESC LIMIT 1")).scalar().toString(),
                 QStringLiteral("110,00"));

        const RenderedReport sonra = GunOzeti::hazirla(GunOzeti::kapanistan(d.b(), std::nullopt), *d.veri);
        QCOMPARE(sonra.pages.size(), 1);
        for (int i = 1; i <= 16; ++i) {
            const QString ad = QStringLiteral("Deger%1").arg(i);
            QCOMPARE(sonra.pages.first().item(ad)->text, once.pages.first().item(ad)->text);
        }
    }

    void aralikTuslari()
    {
        GunTestDeposu d;
        kapanisEkle(d, QDateTime(d.bugun.addDays(-1), QTime(20, 0)));
        auto *w = new TformKASAOZET2(nullptr, *d.veri, QStringLiteral("YÖNETİCİ"), 1366, QDateTime(d.bugun, QTime(10, 30)));
        tikla(w, "sBitBtn4"); // "Bu Ay"
        QCOMPARE(w->tarih1->date(), d.bugun.addDays(-30));
        QCOMPARE(w->tarih2->date(), d.bugun);
        QCOMPARE(etiket(w, "Label7"), QStringLiteral("6"));
        QCOMPARE(etiket(w, "Label25"), QStringLiteral("525,00"));
        // A close date is recorded: collections stay on the open account.
        QCOMPARE(etiket(w, "Label27"), QStringLiteral("100,00"));
        tikla(w, "sBitBtn2"); // "Dün"
        QCOMPARE(w->tarih1->date(), d.bugun.addDays(-1));
        QCOMPARE(etiket(w, "Label7"), QStringLiteral("3"));
        w->tarih1->setDate(d.bugun);
        w->tarih2->setDate(d.bugun.addDays(-5));
        tikla(w, "hesapla");
        QCOMPARE(etiket(w, "Label7"), QStringLiteral("0"));
        QCOMPARE(ozetSatirSayisi(w->DBGrid2), 0);
        delete w;
    }

    // After "Bu Ay" the close still archives exactly the open rows it closes.
    void gunKapanisi()
    {
        GunTestDeposu d;
        kapanisEkle(d, QDateTime(d.bugun.addDays(-1), QTime(20, 0)));
        auto *w = new TformKASAOZET2(nullptr, *d.veri, QStringLiteral("YÖNETİCİ"), 1366, QDateTime(d.bugun, QTime(10, 30)));
        tikla(w, "sBitBtn4");
        QSignalSpy kapandi(w, &TformKASAOZET2::gunKapandi);
        MessageRecorder kayit;
        kayit.answerNext(Mesaj::Cevap::Hayir);
        tikla(w, "BitBtn3");
        QCOMPARE(kayit.messages().size(), 1);
        QCOMPARE(kayit.messages().at(0).baslik, QStringLiteral("GÜN HESABI KAPAT"));
        QVERIFY(kayit.last().contains(QStringLiteral("TOPLAM CİRO : 460,00")));
        QCOMPARE(d.sayi(QStringLiteral("SELECT COUNT(*) FROM GunSonlari")), qint64(1));
        QCOMPARE(kapandi.count(), 0);

        tikla(w, "BitBtn3"); // answered Evet
        QCOMPARE(kapandi.count(), 1);
        QCOMPARE(d.acikSatirlar(), qint64(0));
        Sorgu a(d.b(), QStringLiteral("SELECT CIRO, SATISSAYISI, KULLANICI FROM GunSonlari ORDER BY NO DESC LIMIT 1"));
        a.exec();
        QVERIFY(a.next());
        QCOMPARE(a.text(0), QStringLiteral("460,00"));
        QCOMPARE(a.text(1), QStringLiteral("5"));
        QCOMPARE(a.text(2), QStringLiteral("YÖNETİCİ"));
        QCOMPARE(AyarDeposu().oku(QStringLiteral("GunSonuTarih")), Texts::date(d.bugun));
        delete w;
    }

    // Never closed, with open rows since yesterday: the print is the open account's.
    void raporla()
    {
        GunTestDeposu d;
        auto *w = new TformKASAOZET2(nullptr, *d.veri, QStringLiteral("YÖNETİCİ"), 1366, QDateTime(d.bugun, QTime(10, 30)));
        RenderedReport rapor;
        ReportPreview::setHandler([&](const RenderedReport &r, const QString &) { rapor = r; });
        tikla(w, "BitBtn2");
        ReportPreview::setHandler({});
        QCOMPARE(rapor.pages.size(), 1);
        const RenderedPage &p = rapor.pages.first();
        QCOMPARE(p.item(QStringLiteral("Deger1"))->text, etiket(w, "toplam"));
        QCOMPARE(p.item(QStringLiteral("Deger2"))->text, QStringLiteral("5"));
        QCOMPARE(p.item(QStringLiteral("Deger12"))->text, QStringLiteral("60,00"));
        QCOMPARE(p.item(QStringLiteral("TarihSatiri"))->text, QString());
        QCOMPARE(p.item(QStringLiteral("KullaniciSatiri"))->text, QString());
        delete w;
    }

    // The customer detail lists the pickers' range, and that range is what is checked.
    void cariHareketleri()
    {
        GunTestDeposu d;
        auto *w = new TformKASAOZET2(nullptr, *d.veri, QStringLiteral("YÖNETİCİ"), 1366, QDateTime(d.bugun, QTime(10, 30)));
        QSignalSpy istek(w, &TformKASAOZET2::cariDetayIstendi);
        MessageRecorder kayit;
        d.calistir(QStringLiteral("INSERT INTO cariHareketleri (Tarih) VALUES (?)"),
                   {QDateTime(d.bugun.addDays(-5), QTime(0, 0))});
        tikla(w, "BitBtn4");
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("BÜGÜN İŞLEM YAPILAN CARİ/MÜŞTERİ BULUNAMADI.")});
        QCOMPARE(istek.count(), 0);
        tikla(w, "sBitBtn3"); // "Bu Hafta"
        tikla(w, "BitBtn4");
        QCOMPARE(kayit.texts().size(), 1);
        QCOMPARE(istek.count(), 1);
        QCOMPARE(istek.at(0).at(0).toDate(), d.bugun.addDays(-7));
        delete w;
    }
};

VELD_TEST_WITH_SCREEN(TestTformKASAOZET2, 1366, 768)
#include "tst_tformkasaozet2.moc"
