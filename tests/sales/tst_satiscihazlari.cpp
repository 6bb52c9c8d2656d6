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
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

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

// The sales window of one case, closed and freed when the case ends however
// it ends: a window left open by a failed case would go on polling its
// devices, and telling their silence, into the next case. Made after the
// store, the devices and the message recorder, so it goes before them.
class CihazPenceresi
{
public:
    explicit CihazPenceresi(TFormUrunSatis *w)
        : m_w(w)
    {
    }
    ~CihazPenceresi()
    {
        if (m_w)
            m_w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CihazPenceresi(const CihazPenceresi &) = delete;
    CihazPenceresi &operator=(const CihazPenceresi &) = delete;

    TFormUrunSatis *operator->() const { return m_w; }
    explicit operator bool() const { return !m_w.isNull(); }

private:
    QPointer<TFormUrunSatis> m_w;
};

// The device at the far end of the port, answering on a thread of its own
// as a real one does: every request gets its reply as soon as it came,
// whatever the window's thread is doing, so a busy machine never leaves a
// poll unanswered. Everything the program sent is kept for the test.
class CevaplayanCihaz
{
public:
    CevaplayanCihaz(PtyAygiti &aygit, QByteArray istek, QByteArray yanit)
        : m_aygit(aygit)
        , m_istek(std::move(istek))
        , m_yanit(std::move(yanit))
        , m_is([this] { calis(); })
    {
    }
    ~CevaplayanCihaz()
    {
        m_dur = true;
        m_is.join();
    }
    CevaplayanCihaz(const CevaplayanCihaz &) = delete;
    CevaplayanCihaz &operator=(const CevaplayanCihaz &) = delete;

    QByteArray alinan() const
    {
        const std::lock_guard<std::mutex> kilit(m_kilit);
        return m_alinan;
    }

private:
    void calis()
    {
        QByteArray cevapsiz;
        while (!m_dur) {
            const QByteArray gelen = m_aygit.bekleyen();
            if (gelen.isEmpty()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            {
                const std::lock_guard<std::mutex> kilit(m_kilit);
                m_alinan += gelen;
            }
            cevapsiz += gelen;
            for (qsizetype i; (i = cevapsiz.indexOf(m_istek)) >= 0;) {
                cevapsiz.remove(0, i + m_istek.size());
                m_aygit.yaz(m_yanit);
            }
        }
    }

    PtyAygiti &m_aygit;
    const QByteArray m_istek;
    const QByteArray m_yanit;
    mutable std::mutex m_kilit;
    QByteArray m_alinan;
    std::atomic<bool> m_dur{false};
    std::thread m_is; // last: it starts with everything above in place
};

// Whether `gonderilen` is one or more whole `istek`s and nothing else.
bool yalnizIstekler(const QByteArray &gonderilen, const QByteArray &istek)
{
    return !gonderilen.isEmpty() && gonderilen.size() % istek.size() == 0
           && gonderilen == istek.repeated(gonderilen.size() / istek.size());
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
        CihazPenceresi w(satisEkraniniAc(nullptr, cihazOturumu(depo)));
        QVERIFY(w);
        QTest::qWait(1500); // well over two polling intervals
        QCOMPARE(kayit.texts().size(), 1);
        QVERIFY2(kayit.texts().at(0).startsWith(QStringLiteral("Seri port açılamadı: /dev/ttyVELDYOK0")),
                 qPrintable(kayit.texts().at(0)));
        QCOMPARE(w->izgara()->buton(7).etiket->text(), QStringLiteral("ELMA\n12,50"));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("gramaj"))->text(), QStringLiteral("000,000"));
        QVERIFY(!w->findChild<QCheckBox *>(QStringLiteral("DENSIAKTIFLIK"))->isChecked());
    }

    // The scale's weight reaches the weight label and the weight sold by;
    // each tick of the 50 ms poll asks the scale once, with "$" alone.
    void teraziAgirligi()
    {
        TestEnv env;
        SatisTestDeposu depo;
        PtyAygiti aygit;
        ayarla({{QStringLiteral("CASSW1"), QStringLiteral("1")},
                {QStringLiteral("CASSW1Port"), aygit.portAdi()},
                {QStringLiteral("CASSW1Hizi"), QStringLiteral("50")}});
        MessageRecorder kayit;
        CihazPenceresi w(satisEkraniniAc(nullptr, cihazOturumu(depo)));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("Label451"))->text(), QStringLiteral("TERAZİ GRAMAJ"));
        auto *yoklama = w->findChild<QTimer *>(QStringLiteral("Timer3"));
        QVERIFY(yoklama && yoklama->isActive());
        QCOMPARE(yoklama->interval(), 50);
        // Counted from the first tick: the event loop has not run since the
        // window opened. However many ticks a busy machine lets pass before
        // the test looks, each is one request.
        QSignalSpy tikler(yoklama, &QTimer::timeout);
        CevaplayanCihaz terazi(aygit, "$", "01.500\r\n");
        auto *gramaj = w->findChild<QLabel *>(QStringLiteral("gramaj"));
        QTRY_COMPARE_WITH_TIMEOUT(gramaj->text(), QStringLiteral("01.500"), 10000);
        QCOMPARE(*w->teraziAgirligi().gecerliAgirlik(), Quantity::fromUnits(15000));
        yoklama->stop();
        QTRY_COMPARE_WITH_TIMEOUT(terazi.alinan(), QByteArray(tikler.size(), '$'), 10000);
        QVERIFY(tikler.size() >= 2); // a request, and the tick that read its answer
        QCOMPARE(kayit.texts(), QStringList());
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
        CihazPenceresi w(satisEkraniniAc(nullptr, cihazOturumu(depo)));
        w->show();
        auto *gramaj = w->findChild<QLabel *>(QStringLiteral("gramaj"));
        auto *tus = w->findChild<QPushButton *>(QStringLiteral("TeraziButon"));
        QVERIFY(w->findChild<QCheckBox *>(QStringLiteral("DENSIAKTIFLIK"))->isChecked());
        const QByteArray istek("@00RD0000001552*");
        QByteArray gonderilen;
        {
            // The scale answers every request, as a real one does.
            CevaplayanCihaz terazi(aygit, istek, "@00RD00000.750000000000015*\r\n");
            QTRY_COMPARE_WITH_TIMEOUT(gramaj->text(), QStringLiteral("000.750"), 10000);

            QTest::mouseClick(gramaj, Qt::LeftButton);
            QVERIFY(gramaj->isHidden());
            QVERIFY(tus->isVisible());
            QCOMPARE(tus->geometry(), gramaj->geometry());
            QVERIFY(!w->teraziAgirligi().gecerliAgirlik());
            gonderilen = terazi.alinan();
        }
        gonderilen += aygit.bekleyen();
        QVERIFY2(yalnizIstekler(gonderilen, istek), gonderilen.constData());

        const QString dogruPort = aygit.portAdi();
        ayarla({{QStringLiteral("DENSIPort"), QStringLiteral("/dev/ttyVELDYOK0")}});
        tus->click();
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("HATA! DENSI Terazi Bağlantıyı gerçekleştiremedik. Yanlış "
                                                           "Port ya da USB takılı değil.\r Lütfen kontrollerini yapıp "
                                                           "tekrar deneyin.")});
        QVERIFY(tus->isVisible());

        ayarla({{QStringLiteral("DENSIPort"), dogruPort}});
        QCOMPARE(aygit.bekleyen(), QByteArray()); // disconnected: asked nothing since
        tus->click();
        QVERIFY(!gramaj->isHidden());
        QVERIFY(tus->isHidden());
        // The request goes out at once; a busy machine may let the gap
        // limit send it again before the test reads.
        gonderilen = aygit.oku(istek.size());
        QVERIFY2(yalnizIstekler(gonderilen, istek), gonderilen.constData());
        QCOMPARE(kayit.texts().size(), 1);
    }

    void gostergeAyarMesajlari()
    {
        TestEnv env;
        SatisTestDeposu depo;
        ayarla({{QStringLiteral("GostergeAktiflik"), QStringLiteral("1")}});
        MessageRecorder kayit;
        CihazPenceresi w(satisEkraniniAc(nullptr, cihazOturumu(depo)));
        const QStringList beklenen = {
            QStringLiteral("Gösterge  : Geçersiz baud rate: . Varsayılan değer 9600 kullanılacak."),
            QStringLiteral("Gösterge  : Geçersiz data bits: "), QStringLiteral("Gösterge : Geçersiz stop bits: "),
            QStringLiteral("Gösterge : Geçersiz parity: "), QStringLiteral("Gösterge: Geçersiz flow control: ")};
        QCOMPARE(kayit.texts().mid(0, 5), beklenen);
        QCOMPARE(kayit.texts().size(), 6);
        QVERIFY(kayit.texts().at(5).startsWith(QStringLiteral("Gösterge port açılamadı: ")));
        QVERIFY(!w->findChild<QCheckBox *>(QStringLiteral("GOSTERGEACIK"))->isChecked());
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
        CihazPenceresi w(satisEkraniniAc(nullptr, cihazOturumu(depo)));
        QCOMPARE(kayit.texts(), QStringList());
        QVERIFY(w->findChild<QCheckBox *>(QStringLiteral("GOSTERGEACIK"))->isChecked());
        QCOMPARE(aygit.oku(40), QByteArray(" ***HOSGELDINIZ***  ") + QByteArray(5, ' ') + "KIRTASIYE" + QByteArray(6, ' '));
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
        CihazPenceresi w(satisEkraniniAc(nullptr, cihazOturumu(depo)));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("labelToplamTutar"))->text(), QStringLiteral("25,00"));
        QVERIFY(aygit.oku(40).startsWith(" ***HOSGELDINIZ***  "));
        QTest::qWait(100);
        aygit.bekleyen();

        QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("sil")), Qt::LeftButton);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("labelToplamTutar"))->text(), QStringLiteral("0,00"));
        QCOMPARE(aygit.oku(40), QByteArray("URUN IPTAL") + QByteArray(5, ' ') + "25,00" + "TOPLAM TUTAR:" +
                                    QByteArray(3, ' ') + "0,00");
        QCOMPARE(kayit.texts(), QStringList());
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
        CihazPenceresi w(satisEkraniniAc(nullptr, cihazOturumu(depo, QStringLiteral("Kullanıcı 1"))));
        w->findChild<QToolButton *>(QStringLiteral("sSpeedButton34"))->click();
        QCOMPARE(kayit.texts(), QStringList{QStringLiteral("Yetkiniz Bulunmamaktadır.")});
        QCOMPARE(AyarDeposu().oku(QStringLiteral("cekmeceSN")), QString());
    }
};

VELD_TEST(TestSatisCihazlari)
#include "tst_satiscihazlari.moc"
