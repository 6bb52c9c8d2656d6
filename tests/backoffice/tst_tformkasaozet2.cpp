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
    // Which rows the window opens on, by the last close; the collections
    // follow the open account whenever a close not later than today exists.
    void acilis_data()
    {
        QTest::addColumn<int>("kapanisGunOnce"); // -1: never closed
        QTest::addColumn<QString>("saatMetni");    // empty: hidden
        QTest::addColumn<QString>("ciro");
        QTest::addColumn<QString>("satisSayisi");
        QTest::addColumn<QString>("odemeNakit");
        QTest::newRow("never closed: today") << -1 << "" << "390,00" << "2" << "0,00";
        QTest::newRow("closed yesterday 20:00: open account")
            << 1 << "Gün Hesabı 14 Saat 30 dakikadır açık." << "460,00" << "5" << "20,00";
        QTest::newRow("closed three days ago: today's sales, open collections")
            << 3 << "" << "390,00" << "2" << "20,00";
    }
    void acilis()
    {
        QFETCH(int, kapanisGunOnce);
        QFETCH(QString, saatMetni);
        QFETCH(QString, ciro);
        QFETCH(QString, satisSayisi);
        QFETCH(QString, odemeNakit);
        GunTestDeposu d;
        if (kapanisGunOnce >= 0)
            kapanisEkle(d, QDateTime(d.bugun.addDays(-kapanisGunOnce), QTime(20, 0)));
        auto *w = new TformKASAOZET2(nullptr, *d.veri, QStringLiteral("YÖNETİCİ"), 1366, QDateTime(d.bugun, QTime(10, 30)));
        w->show();
        QCOMPARE(w->Label38->isVisible(), !saatMetni.isEmpty());
        if (!saatMetni.isEmpty())
            QCOMPARE(w->Label38->text(), saatMetni);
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
        QCOMPARE(p.item(QStringLiteral("Deger2"))->text, QStringLiteral("2"));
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
