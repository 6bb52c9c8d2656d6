#include "customers/CariDefteri.h"
#include "customers/TFormCariHesapEkstresi.h"
#include "customers/TFormCariRapor.h"
#include "customers/TFormTahsilatOdeme.h"
#include "customers/TformAylikOdemeler3.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/SatisTestDeposu.h"
#include "sales/TFormUrunSatis.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace {

const CariDefteri::Kullanici kasiyer{QStringLiteral("AYŞE"), QStringLiteral("Kasiyer")};

void musteriler(SatisTestDeposu &depo)
{
    depo.calistir(QStringLiteral("INSERT INTO Musteriler (MusteriNo, AdiSoyadi, SirketAdi, MusteriTipi, ToplamBorc) "
                                 "VALUES (1, 'ZEYNEP KAYA', 'K-7', 'Şahıs', ?), (2, 'ALİ VELİ', 'A-1', 'Şirket', 0)"),
                  {QVariant::fromValue(Money::fromWhole(40))});
    CariDefteri d(depo.baglanti());
    d.satisBorcu(*d.bul(1), Money::fromWhole(40), QStringLiteral("7000001"), QStringLiteral("7000001 nolu fişe ait ürünler."),
                 QDate::currentDate(), QDateTime::currentDateTime(), kasiyer);
}

SatisOturumu oturum(SatisTestDeposu &depo, const QString &tip)
{
    SatisOturumu o;
    o.baglanti = &depo.baglanti();
    o.baglanti2 = &depo.baglanti2();
    o.veriModulu = &depo.veri();
    o.kullaniciAdi = QStringLiteral("AYŞE");
    o.kullaniciTipi = tip;
    return o;
}

} // namespace

class TestTformAylikOdemeler3 : public QObject
{
    Q_OBJECT

private slots:
    void listeAramaVeHareketler()
    {
        TestEnv env;
        SatisTestDeposu depo;
        musteriler(depo);
        MessageRecorder mesajlar;
        auto *f = new TformAylikOdemeler3(nullptr, depo.baglanti(), 1366);
        QPointer<QWidget> p = f;
        f->show();
        // The first customer by name is selected.
        QCOMPARE(f->seciliNo(), 2);
        QCOMPARE(f->DBGrid2->rowCount(), 0);
        QCOMPARE(f->Edit5->text(), QStringLiteral("A-1"));
        f->Edit5->setText(QStringLiteral("k-"));
        f->Edit5KeyDown();
        QCOMPARE(f->seciliNo(), 1);
        QCOMPARE(f->lBorc->text(), QStringLiteral("80,00"));
        QCOMPARE(f->DBGrid2->rowCount(), 1);
        QCOMPARE(f->DBGrid2->item(0, 1)->text(), QStringLiteral("POS Satış"));

        // A collection through the tile shows at once in the movements and the balance.
        f->findChild<QPushButton *>("sSpeedButton3")->click();
        auto *t = f->findChild<TFormTahsilat3 *>();
        QVERIFY(t);
        t->miktar->setText(QStringLiteral("30"));
        t->TahsilatTipi->setCurrentIndex(0);
        mesajlar.answerNext(Mesaj::Cevap::Hayir);
        t->kaydet->click();
        QTRY_VERIFY(!f->findChild<TFormTahsilat3 *>());
        QCOMPARE(f->seciliNo(), 1);
        QCOMPARE(f->lBorc->text(), QStringLiteral("50,00"));
        QCOMPARE(f->DBGrid2->rowCount(), 2);

        f->findChild<QPushButton *>("sSpeedButton2")->click();
        auto *e = f->findChild<TFormCariHesapEkstresi3 *>();
        QVERIFY(e);
        QCOMPARE(e->Label9->text(), QStringLiteral("50,00"));
        e->close();
        f->findChild<QPushButton *>("BitBtn9")->click();
        QVERIFY(f->findChild<TFormCariRapor *>());
        f->findChild<TFormCariRapor *>()->close();

        f->musteriAdi->setText(QStringLiteral("YOK"));
        f->musteriAdiChange();
        QCOMPARE(f->seciliNo(), 0);
        QCOMPARE(f->lBorc->text(), QStringLiteral("0,00"));
        QCOMPARE(f->DBGrid2->rowCount(), 0);
        mesajlar.clear();
        for (const char *ad : {"sSpeedButton2", "sSpeedButton3", "sSpeedButton1"})
            f->findChild<QPushButton *>(ad)->click();
        QCOMPARE(mesajlar.texts(), QStringList(3, QStringLiteral("Lütfen Önce Müşteri Ekleyiniz.")));
        f->close();
        QTRY_VERIFY(!p);
    }

    void satisEkranindanCariTusu_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("hakki");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("yönetici") << "Yönetici" << false << true;
        QTest::newRow("hakkı olan kullanıcı") << "Kullanıcı 1" << true << true;
        QTest::newRow("hakkı olmayan kullanıcı") << "Kullanıcı 1" << false << false;
    }
    void satisEkranindanCariTusu()
    {
        QFETCH(QString, tip);
        QFETCH(bool, hakki);
        QFETCH(bool, acilir);
        TestEnv env;
        SatisTestDeposu depo;
        musteriler(depo);
        Sorgu(depo.baglanti2(), QStringLiteral("UPDATE Kullanicilar SET CARI = ? WHERE KullaniciTipi = ?"))
            .bind(hakki ? 1 : 0)
            .bind(QStringLiteral("Kullanıcı 1"))
            .exec();
        MessageRecorder mesajlar;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, oturum(depo, tip));
        w->findChild<QToolButton *>(QStringLiteral("sSpeedButton29"))->click();
        auto *f = w->findChild<TformAylikOdemeler3 *>();
        QCOMPARE(bool(f), acilir);
        if (f) {
            QCOMPARE(f->windowModality(), Qt::WindowModal);
            QCOMPARE(mesajlar.texts(), QStringList());
            f->close();
        } else {
            QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Yetkiniz Bulunmamaktadır.")});
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

VELD_TEST_MAIN_WITH_SCREEN(TestTformAylikOdemeler3, 1366, 768)
#include "tst_tformaylikodemeler3.moc"
