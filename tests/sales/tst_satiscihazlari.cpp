#include "SatisTestDeposu.h"

#include "platform/report/ReportOutput.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/settings/Ayarlar.h"
#include "quickbuttons/HizliButonIzgarasi.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "sales/CekmeceFisi.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/TFormUrunSatis.h"
#include "support/MessageRecorder.h"
#include "support/OffscreenScreens.h"
#include "support/PtyAygiti.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

SatisOturumu cihazOturumu(SatisTestDeposu &depo, const QString &tip = QStringLiteral("Yönetici"))
{
    SatisOturumu o;
    o.baglanti = &depo.baglanti();
    o.baglanti2 = &depo.baglanti2();
    o.veriModulu = &depo.veri();
    o.kullaniciAdi = QStringLiteral("AYŞE");
    o.kullaniciTipi = tip;
    return o;
}

void kapat(QPointer<TFormUrunSatis> &w)
{
    if (w)
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ayarla(const QList<std::pair<QString, QString>> &degerler)
{
    AyarDeposu depo;
    for (const auto &[ad, deger] : degerler)
        QVERIFY(depo.yaz(ad, deger));
}

QString pdfMetni(const QString &yol)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestSatisCihazlari : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(OffscreenScreens::set(1366, 768)); }

    // A scale set up on a port this computer does not have: one message, and
    // the window opens whole all the same.
    void olmayanTeraziPortu()
    {
        TestEnv env;
        SatisTestDeposu depo;
        depo.urunEkle(QStringLiteral("ELMA"), Money::fromUnits(125000), QStringLiteral("7"));
        ayarla({{QStringLiteral("ACLASPS1"), QStringLiteral("1")},
                {QStringLiteral("ACLASPS1Port"), QStringLiteral("/dev/ttyVELDYOK0")},
                {QStringLiteral("DENSI"), QStringLiteral("1")}});
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, cihazOturumu(depo));
        QVERIFY(w);
        QTest::qWait(1500); // well over two polling intervals
        QCOMPARE(kayit.texts().size(), 1);
        QVERIFY2(kayit.texts().at(0).startsWith(QStringLiteral("Seri port açılamadı: /dev/ttyVELDYOK0")),
                 qPrintable(kayit.texts().at(0)));
        QCOMPARE(w->izgara()->buton(7).etiket->text(), QStringLiteral("ELMA\n12,50"));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("gramaj"))->text(), QStringLiteral("000,000"));
        QVERIFY(!w->findChild<QCheckBox *>(QStringLiteral("DENSIAKTIFLIK"))->isChecked());
        kapat(w);
    }

    // The scale's weight reaches the weight label and the weight sold by.
    void teraziAgirligi()
    {
        TestEnv env;
        SatisTestDeposu depo;
        PtyAygiti aygit;
        ayarla({{QStringLiteral("CASSW1"), QStringLiteral("1")},
                {QStringLiteral("CASSW1Port"), aygit.portAdi()},
                {QStringLiteral("CASSW1Hizi"), QStringLiteral("50")}});
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, cihazOturumu(depo));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label451"))->text(), QStringLiteral("TERAZİ GRAMAJ"));
        QCOMPARE(aygit.oku(1), QByteArray("$"));
        QVERIFY(aygit.yaz("01.500\r\n"));
        // The scale answers every request, as a real one does.
        auto *gramaj = w->findChild<QLabel *>(QStringLiteral("gramaj"));
        QVERIFY(QTest::qWaitFor([&] {
            if (aygit.bekleyen().contains('$'))
                aygit.yaz("01.500\r\n");
            return gramaj->text() == QLatin1String("01.500");
        }, 5000));
        QCOMPARE(*w->teraziAgirligi().gecerliAgirlik(), Quantity::fromUnits(15000));
        QCOMPARE(kayit.texts(), QStringList());
        kapat(w);
    }

    // DENSI: the exchange, the click on the weight that disconnects it and
    // "Terazi" that connects it again.
    void densiKesVeBagla()
    {
        TestEnv env;
        SatisTestDeposu depo;
        PtyAygiti aygit;
        ayarla({{QStringLiteral("DENSI"), QStringLiteral("1")}, {QStringLiteral("DENSIPort"), aygit.portAdi()},
                {QStringLiteral("DENSIHizi"), QStringLiteral("300")}});
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, cihazOturumu(depo));
        w->show();
        auto *gramaj = w->findChild<QLabel *>(QStringLiteral("gramaj"));
        auto *tus = w->findChild<QPushButton *>(QStringLiteral("TeraziButon"));
        QVERIFY(w->findChild<QCheckBox *>(QStringLiteral("DENSIAKTIFLIK"))->isChecked());
        QCOMPARE(aygit.oku(16), QByteArray("@00RD0000001552*"));
        QVERIFY(aygit.yaz("@00RD00000.750000000000015*\r\n"));
        QTRY_COMPARE(gramaj->text(), QStringLiteral("000.750"));

        QTest::mouseClick(gramaj, Qt::LeftButton);
        QVERIFY(gramaj->isHidden());
        QVERIFY(tus->isVisible());
        QCOMPARE(tus->geometry(), gramaj->geometry());
        QVERIFY(!w->teraziAgirligi().gecerliAgirlik());

        const QString dogruPort = aygit.portAdi();
        ayarla({{QStringLiteral("DENSIPort"), QStringLiteral("/dev/ttyVELDYOK0")}});
        tus->click();
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("HATA! DENSI Terazi Bağlantıyı gerçekleştiremedik. Yanlış "
                                                           "Port ya da USB takılı değil.\r Lütfen kontrollerini yapıp "
                                                           "tekrar deneyin.")});
        QVERIFY(tus->isVisible());

        ayarla({{QStringLiteral("DENSIPort"), dogruPort}});
        aygit.bekleyen();
        tus->click();
        QVERIFY(!gramaj->isHidden());
        QVERIFY(tus->isHidden());
        QCOMPARE(aygit.oku(16), QByteArray("@00RD0000001552*"));
        QCOMPARE(kayit.texts().size(), 1);
        kapat(w);
    }

    void gostergeAyarMesajlari()
    {
        TestEnv env;
        SatisTestDeposu depo;
        ayarla({{QStringLiteral("GostergeAktiflik"), QStringLiteral("1")}});
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, cihazOturumu(depo));
        const QStringList beklenen = {
            QStringLiteral("Gösterge  : Geçersiz baud rate: . Varsayılan değer 9600 kullanılacak."),
            QStringLiteral("Gösterge  : Geçersiz data bits: "), QStringLiteral("Gösterge : Geçersiz stop bits: "),
            QStringLiteral("Gösterge : Geçersiz parity: "), QStringLiteral("Gösterge: Geçersiz flow control: ")};
        QCOMPARE(kayit.texts().mid(0, 5), beklenen);
        QCOMPARE(kayit.texts().size(), 6);
        QVERIFY(kayit.texts().at(5).startsWith(QStringLiteral("Gösterge port açılamadı: ")));
        QVERIFY(!w->findChild<QCheckBox *>(QStringLiteral("GOSTERGEACIK"))->isChecked());
        kapat(w);
    }

    // The welcome with the shop's name when the window opens.
    void gostergeHosgeldin()
    {
        TestEnv env;
        SatisTestDeposu depo;
        depo.calistir(QStringLiteral("DELETE FROM Ureticiler"));
        depo.calistir(QStringLiteral("INSERT INTO Ureticiler (UreticiAdi) VALUES (?)"), {QStringLiteral("KIRTASİYE")});
        PtyAygiti aygit;
        ayarla({{QStringLiteral("GostergeAktiflik"), QStringLiteral("1")},
                {QStringLiteral("GostergePort"), aygit.portAdi()},
                {QStringLiteral("GostergeBoudRate"), QStringLiteral("9600")},
                {QStringLiteral("GostergeDataBits"), QStringLiteral("8")},
                {QStringLiteral("GostergeStopBits"), QStringLiteral("1")},
                {QStringLiteral("GostergeParity"), QStringLiteral("None")},
                {QStringLiteral("GostergeFlowControl"), QStringLiteral("None")},
                {QStringLiteral("GostergeSATIR"), QStringLiteral("2")}});
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, cihazOturumu(depo));
        QCOMPARE(kayit.texts(), QStringList());
        QVERIFY(w->findChild<QCheckBox *>(QStringLiteral("GOSTERGEACIK"))->isChecked());
        QCOMPARE(aygit.oku(40), QByteArray(" ***HOSGELDINIZ***  ") + QByteArray(5, ' ') + "KIRTASIYE" + QByteArray(6, ' '));
        kapat(w);
    }

    // A deleted line is told to the customer with its amount and the new total.
    void gostergeSatirSilinince()
    {
        TestEnv env;
        SatisTestDeposu depo;
        depo.sepetSatiriEkle(QStringLiteral("ELMA"), Money::fromUnits(125000), 2);
        PtyAygiti aygit;
        ayarla({{QStringLiteral("GostergeAktiflik"), QStringLiteral("1")},
                {QStringLiteral("GostergePort"), aygit.portAdi()},
                {QStringLiteral("GostergeBoudRate"), QStringLiteral("9600")},
                {QStringLiteral("GostergeDataBits"), QStringLiteral("8")},
                {QStringLiteral("GostergeStopBits"), QStringLiteral("1")},
                {QStringLiteral("GostergeParity"), QStringLiteral("None")},
                {QStringLiteral("GostergeFlowControl"), QStringLiteral("None")},
                {QStringLiteral("GostergeSATIR"), QStringLiteral("2")}});
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, cihazOturumu(depo));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("labelToplamTutar"))->text(), QStringLiteral("25,00"));
        QVERIFY(aygit.oku(40).startsWith(" ***HOSGELDINIZ***  "));
        QTest::qWait(100);
        aygit.bekleyen();

        QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("sil")), Qt::LeftButton);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("labelToplamTutar"))->text(), QStringLiteral("0,00"));
        QCOMPARE(aygit.oku(40), QByteArray("URUN IPTAL") + QByteArray(5, ' ') + "25,00" + "TOPLAM TUTAR:" +
                                    QByteArray(3, ' ') + "0,00");
        QCOMPARE(kayit.texts(), QStringList());
        kapat(w);
    }

    void cekmeceSayaci()
    {
        TestEnv env;
        SatisTestDeposu depo;
        CekmeceFisi fis(depo.veri());
        fis.setNow(QDateTime(QDate(2026, 3, 5), QTime(9, 7)));
        const auto ilk = fis.hazirla();
        QVERIFY(ilk);
        QCOMPARE(AyarDeposu().oku(QStringLiteral("cekmeceSN")), QStringLiteral("1"));
        QCOMPARE(AyarDeposu().oku(QStringLiteral("cekmeceEtarih")), QString());
        const RenderedItem *satir = ilk->pages.value(0).item(QStringLiteral("TABLO3Alan1"));
        QVERIFY(satir);
        QCOMPARE(satir->text, QStringLiteral("05.03.2026 / 09:07  S.N : 1"));

        const QString yil = AyarDeposu().oku(QStringLiteral("cekmeceYtarih"));
        fis.setNow(QDateTime(QDate(2026, 3, 6), QTime(10, 0)));
        const auto ikinci = fis.hazirla();
        QVERIFY(ikinci);
        QCOMPARE(AyarDeposu().oku(QStringLiteral("cekmeceSN")), QStringLiteral("2"));
        QCOMPARE(AyarDeposu().oku(QStringLiteral("cekmeceEtarih")), yil);
        // Tablo3 is empty again for the receipts.
        QCOMPARE(depo.veri().dsTABLO3.isEmpty(), true);

        const QString pdf = env.filePath(QStringLiteral("cekmece.pdf"));
        QString hata;
        QVERIFY2(ReportOutput::writePdf(*ikinci, pdf, &hata), qPrintable(hata));
        QVERIFY2(pdfMetni(pdf).contains(QStringLiteral("S.N : 2")), qPrintable(pdfMetni(pdf)));
    }

    void cekmeceYetkisiz()
    {
        TestEnv env;
        SatisTestDeposu depo;
        Sorgu(depo.baglanti2(), QStringLiteral("UPDATE Kullanicilar SET CEKMECE = 0 WHERE KullaniciTipi = ?"))
            .bind(QStringLiteral("Kullanıcı 1"))
            .exec();
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> w = satisEkraniniAc(nullptr, cihazOturumu(depo, QStringLiteral("Kullanıcı 1")));
        w->findChild<QToolButton *>(QStringLiteral("sSpeedButton34"))->click();
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("Yetkiniz Bulunmamaktadır.")});
        QCOMPARE(AyarDeposu().oku(QStringLiteral("cekmeceSN")), QString());
        kapat(w);
    }
};

VELD_TEST(TestSatisCihazlari)
#include "tst_satiscihazlari.moc"
