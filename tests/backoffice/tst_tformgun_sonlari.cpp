/*
 * Checks the archive of day closes: how GunOzeti turns a stored close into report cells, and how
 * the list window prints and previews it. The tests insert rows into GunSonlari, open the window
 * on the same store and click its buttons. Handlers installed for printing and for the preview
 * catch the reports, and oku keeps the few texts that are compared. Those handlers are shared
 * settings that refer to local lists, so they are cleared before the test method ends.
 */
#include "backoffice/GunOzeti.h"
#include "backoffice/KasaYazdirma.h"
#include "backoffice/TFormGUN_SONLARI.h"
#include "platform/report/ReportPreview.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/text/Texts.h"
#include "support/VeldTestMain.h"

#include "GunTestDeposu.h"

#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Three closes: 1 by AHMET, 2 by AYŞE, 3 (newest) by MEHMET.
void kapanislar(GunTestDeposu &d)
{
    // The insert names no key, so the store numbers the closes in this order. The tests rely on
    // that when they ask for close 2 and expect AYŞE.
    const char *kisiler[] = {"AHMET", "AYŞE", "MEHMET"};
    for (int i = 0; i < 3; ++i) {
        // Day and minute both move with the index, so each close has its own stamp; the second is
        // 12.12.2026 22:06.
        const QDateTime z(QDate(2026, 12, 11 + i), QTime(22, 5 + i));
        // One moment is stored three ways: TARIH holds the day at midnight, SAAT the time on the
        // zero date, and DETAYLITARIH both. Amounts go in as already formatted text, such as
        // "2.000,00".
        d.calistir(QStringLiteral("INSERT INTO GunSonlari (CIRO, SATISSAYISI, TAHSILATCEK, IADE, INTERNETSATIS, TARIH, "
                                  "SAAT, DETAYLITARIH, KULLANICI) VALUES (?, ?, '3,00', '4,00', '5,00', ?, ?, ?, ?)"),
                   {QStringLiteral("%1.000,00").arg(i + 1), QString::number(10 + i), QDateTime(z.date(), QTime(0, 0)),
                    QDateTime(Texts::zeroDate(), z.time()), z, QString::fromUtf8(kisiler[i])});
    }
}

// The grid's rows, every page read (a grid reads its rows as it scrolls).
int satirSayisi(QTableView *grid)
{
    // Without this loop rowCount gives just the rows loaded so far, which may be fewer than the
    // table holds.
    QAbstractItemModel *m = grid->model();
    while (m->canFetchMore({}))
        m->fetchMore({});
    return m->rowCount();
}

struct Baski
{
    QString yazici;
    QString ciro;
    QString tarih;
    QString kullanici;
};

// Copies the texts out of the first page so they can be compared after the handler has returned.
// The three items must exist on that page, as they are dereferenced directly.
Baski oku(const RenderedReport &r, const QString &yazici)
{
    const RenderedPage &p = r.pages.first();
    return {yazici, p.item(QStringLiteral("Deger1"))->text, p.item(QStringLiteral("TarihSatiri"))->text,
            p.item(QStringLiteral("KullaniciSatiri"))->text};
}

} // namespace

class TestTFormGUN_SONLARI : public QObject
{
    Q_OBJECT

private slots:
    void kapanistanSatirlar()
    {
        GunTestDeposu d(false);
        kapanislar(d);
        const GunOzeti::Satirlar s = GunOzeti::kapanistan(d.b(), 2);
        QCOMPARE(s.satir1.at(0), QStringLiteral("2.000,00"));
        QCOMPARE(s.satir1.at(1), QStringLiteral("11"));
        QCOMPARE(s.satir2.at(0), QStringLiteral("3,00"));
        QCOMPARE(s.satir2.at(4), QStringLiteral("4,00"));
        QCOMPARE(s.satir2.at(5), QStringLiteral("TARİH :12.12.2026 22:06"));
        QCOMPARE(s.satir2.at(6), QStringLiteral("KULLANICI :AYŞE"));
        QCOMPARE(s.satir2.at(7), QStringLiteral("5,00"));
        // With no number given, the newest close is taken.
        QCOMPARE(GunOzeti::kapanistan(d.b(), std::nullopt).satir2.at(6), QStringLiteral("KULLANICI :MEHMET"));
        const GunOzeti::Satirlar yok = GunOzeti::kapanistan(d.b(), 99);
        // An unknown number still gives a first row of ten cells, all empty, so code that reads
        // cells by position keeps working.
        QCOMPARE(yok.satir1, QStringList(10));
    }

    void komutlar()
    {
        GunTestDeposu d(false);
        kapanislar(d);
        // The printer name has to be stored before the print button is clicked; the handler is
        // expected to receive it.
        AyarDeposu().yaz(QStringLiteral("FisYazicisi"), QStringLiteral("Fiş Yazıcısı"));
        QList<Baski> basilan;
        KasaYazdirma::setHandler([&](const RenderedReport &r, const QString &y) {
            basilan.append(oku(r, y));
            return true;
        });
        QList<Baski> gosterilen;
        ReportPreview::setHandler([&](const RenderedReport &r, const QString &y) { gosterilen.append(oku(r, y)); });

        auto *w = new TFormGUN_SONLARI(nullptr, *d.veri, 1366);
        w->show();
        // Also loads the remaining rows, so the row selected next is sure to be in the model.
        QCOMPARE(satirSayisi(w->DBGrid1), 3);
        // The list runs newest first, so row 0 is MEHMET, row 1 AYŞE and row 2 AHMET.
        w->DBGrid1->selectRow(1); // the second newest: AYŞE
        w->findChild<QPushButton *>(QStringLiteral("sSpeedButton2"))->click();
        w->findChild<QPushButton *>(QStringLiteral("sSpeedButton27"))->click();
        w->findChild<QPushButton *>(QStringLiteral("sSpeedButton3"))->click();
        // The first two clicks act on the selected close, giving one printout and one preview. The
        // third gives the second printout.
        QCOMPARE(basilan.size(), 2);
        QCOMPARE(basilan.at(0).ciro, QStringLiteral("2.000,00"));
        QCOMPARE(basilan.at(0).kullanici, QStringLiteral("KULLANICI :AYŞE"));
        QCOMPARE(basilan.at(0).yazici, QStringLiteral("Fiş Yazıcısı"));
        QCOMPARE(gosterilen.size(), 1);
        QCOMPARE(gosterilen.at(0).tarih, QStringLiteral("TARİH :12.12.2026 22:06"));
        // "SON GÜN SONU YAZDIR" prints the newest close and leaves the list on it.
        QCOMPARE(basilan.at(1).ciro, QStringLiteral("3.000,00"));
        QCOMPARE(basilan.at(1).kullanici, QStringLiteral("KULLANICI :MEHMET"));
        // The third button moved the selection from row 1 to the newest close at the top.
        QCOMPARE(w->DBGrid1->currentIndex().row(), 0);
        delete w;
        // The lambdas hold references to the local lists, so they must be removed before those
        // lists go out of scope.
        KasaYazdirma::setHandler({});
        ReportPreview::setHandler({});
    }

    // A close at exactly 00:00:00 keeps its time as the zero date alone;
    // the list shows "00:00", as it shows every other time.
    void saatSutunu()
    {
        GunTestDeposu d(false);
        for (const QDateTime &z : {QDateTime(QDate(2026, 12, 14), QTime(0, 0)), QDateTime(QDate(2026, 12, 15), QTime(7, 30))})
            d.calistir(QStringLiteral("INSERT INTO GunSonlari (CIRO, TARIH, SAAT, DETAYLITARIH, KULLANICI) "
                                      "VALUES ('1,00', ?, ?, ?, 'AHMET')"),
                       {QDateTime(z.date(), QTime(0, 0)), QDateTime(Texts::zeroDate(), z.time()), z});
        auto *w = new TFormGUN_SONLARI(nullptr, *d.veri, 1366);
        w->show();
        QAbstractItemModel *m = w->DBGrid1->model();
        // Counting first makes both rows available to the index calls below.
        QCOMPARE(satirSayisi(w->DBGrid1), 2);
        int sutun = -1;
        // The column is looked up by its heading, so the test does not depend on the column order.
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("SAAT"))
                sutun = c;
        QVERIFY(sutun >= 0);
        QStringList saatler{m->index(0, sutun).data().toString(), m->index(1, sutun).data().toString()};
        // Sorting makes the check independent of the order in which the grid lists the two closes.
        saatler.sort();
        QCOMPARE(saatler, (QStringList{"00:00", "07:30"}));
        delete w;
    }

    void bosArsiv()
    {
        GunTestDeposu d(false);
        QList<Baski> basilan;
        KasaYazdirma::setHandler([&](const RenderedReport &r, const QString &y) {
            basilan.append(oku(r, y));
            return true;
        });
        auto *w = new TFormGUN_SONLARI(nullptr, *d.veri, 1366);
        // With no closes stored, the button still produces one report, with empty fields. The
        // window does not need to be shown for the click to work.
        w->findChild<QPushButton *>(QStringLiteral("sSpeedButton3"))->click();
        QCOMPARE(basilan.size(), 1);
        QCOMPARE(basilan.at(0).ciro, QString());
        QCOMPARE(basilan.at(0).tarih, QString());
        QCOMPARE(basilan.at(0).yazici, QString());
        delete w;
        KasaYazdirma::setHandler({});
    }
};

// The width matches the 1366 passed to the form's constructor in the tests.
VELD_TEST_WITH_SCREEN(TestTFormGUN_SONLARI, 1366, 768)
#include "tst_tformgun_sonlari.moc"
