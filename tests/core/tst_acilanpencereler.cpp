#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Money.h"
#include "products/TFormUrunKayit2.h"
#include "products/TformUrunBilgileriD.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/TFormFiyatlaSat.h"
#include "sales/TFormUrunSatis.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// Every window that opens another one, opened as the program opens it (the
// product record window application-modal, the free-sale keypad modal over
// the sales window, …): the second window must take touches and keys sent
// through the window system, close by its own key, and leave its opener
// answering again.

namespace {

// A delivered store with one product, one cart line and the windows a row
// opened; the windows go with it.
struct Ortam : TestDeposu
{
    MessageRecorder mesajlar;
    QList<QPointer<QWidget>> pencereler;

    Ortam()
    {
        const Money fiyat = *Money::parse(QStringLiteral("12,5"));
        Sorgu(veri->baglanti, "INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi, StoktakiBirimMiktari, "
                              "BirimSatisFiyati, BirimAlisFiyati) VALUES (1, 'ELMA', '111', 100, ?, ?)")
            .bind(fiyat).bind(fiyat).exec();
        Sorgu(veri->baglanti2, "INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, barkod, BirimAdedi, "
                               "BirimSatisFiyati, UrunSatisTutari, AlisFiyati, MasaAdi) "
                               "VALUES (7000001, 1, 'ELMA', '111', 1, ?, ?, ?, '1')")
            .bind(fiyat).bind(fiyat).bind(fiyat).exec();
    }
    ~Ortam()
    {
        for (auto it = pencereler.rbegin(); it != pencereler.rend(); ++it)
            delete it->data();
    }
    QWidget *tut(QWidget *w)
    {
        pencereler << w;
        return w;
    }
};

QSet<QWidget *> acikPencereler()
{
    QSet<QWidget *> acik;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            acik.insert(w);
    return acik;
}

// The window that is open now and was not before.
QWidget *yeniPencere(const QSet<QWidget *> &once)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !once.contains(w) && !qobject_cast<QMenu *>(w))
            return w;
    return nullptr;
}

template<typename T = QWidget>
T *cocuk(QWidget *pencere, const char *ad)
{
    T *c = pencere ? pencere->findChild<T *>(QLatin1String(ad)) : nullptr;
    if (!c)
        qWarning("no control %s in %s", ad, pencere ? qPrintable(pencere->objectName()) : "(none)");
    return c;
}

bool dokun(QWidget *pencere, const char *ad)
{
    return WindowInput::click(cocuk(pencere, ad));
}

// Touches the key and gives the window it opened.
QWidget *tusIleAc(QWidget *acan, const char *ad)
{
    const QSet<QWidget *> once = acikPencereler();
    if (!dokun(acan, ad))
        return nullptr;
    QWidget *yeni = yeniPencere(once);
    if (yeni && !QTest::qWaitForWindowExposed(yeni))
        return nullptr;
    return yeni;
}

// Something a touch on a line edit of the window and a typed character
// visibly change: the window answers.
bool alanaYazilir(QWidget *pencere, const char *alan, const QString &metin)
{
    auto *e = cocuk<QLineEdit>(pencere, alan);
    if (!e || !WindowInput::click(e) || !WindowInput::type(e, metin))
        return false;
    return e->text().endsWith(metin);
}

// Touches the digit keys of a keypad and tells whether the number shows in one of its fields.
bool tuslarYazar(QWidget *tusTakimi, const QStringList &tuslar, const QString &beklenen)
{
    for (const QString &t : tuslar)
        if (!dokun(tusTakimi, qPrintable(t)))
            return false;
    for (QLineEdit *e : tusTakimi->findChildren<QLineEdit *>())
        if (e->text().contains(beklenen))
            return true;
    return false;
}

struct Yol
{
    std::function<QWidget *(Ortam &)> acan;
    std::function<QWidget *(QWidget *acan)> ac;
    // Keys something in the second window; true when it took it.
    std::function<bool(QWidget *ikinci, QWidget *acan)> kullan;
    std::function<bool(QWidget *ikinci)> kapat;
    std::function<bool(QWidget *acan)> yanitlar;
};

QWidget *satisEkrani(Ortam &o)
{
    SatisOturumu oturum;
    oturum.kullaniciTipi = QStringLiteral("Yönetici");
    oturum.kullaniciAdi = QStringLiteral("YÖNETİCİ");
    oturum.veriModulu = o.veri.get();
    return o.tut(satisEkraniniAc(nullptr, oturum, QSize(1366, 768)));
}

// "ÜRÜN EKLE" on the sales window: the product record window, application-modal.
QWidget *urunKarti(Ortam &o)
{
    QWidget *kart = tusIleAc(satisEkrani(o), "sSpeedButton27");
    return kart ? o.tut(kart) : nullptr;
}

QWidget *serbestSatis(Ortam &o)
{
    return tusIleAc(satisEkrani(o), "sSpeedButton24");
}

QWidget *stokDetayi(Ortam &o)
{
    // The dashboard beneath: a plain window is enough, it is not modal.
    auto *pano = o.tut(new QWidget);
    pano->show();
    auto *tarayici = o.tut(new TformUrunBilgileriD(pano, *o.veri, QStringLiteral("YÖNETİCİ"), QSize(1366, 768)));
    tarayici->show();
    return tarayici;
}

std::function<QWidget *(QWidget *)> tus(const char *ad)
{
    return [ad](QWidget *acan) { return tusIleAc(acan, ad); };
}

std::function<bool(QWidget *, QWidget *)> rakamlar(const char *hedefAlan = nullptr)
{
    return [hedefAlan](QWidget *ikinci, QWidget *acan) {
        if (!tuslarYazar(ikinci, {QStringLiteral("Tus1"), QStringLiteral("Tus2")}, QStringLiteral("12")))
            return false;
        // The keypad writes its number into the field it was opened for as it is keyed.
        return !hedefAlan || cocuk<QLineEdit>(acan, hedefAlan)->text() == QStringLiteral("12");
    };
}

std::function<bool(QWidget *, QWidget *)> hicbirSey()
{
    return [](QWidget *, QWidget *) { return true; };
}

std::function<bool(QWidget *)> kapatTusu(const char *ad)
{
    return [ad](QWidget *ikinci) { return dokun(ikinci, ad); };
}

std::function<bool(QWidget *)> kacis()
{
    return [](QWidget *ikinci) { return WindowInput::key(ikinci, Qt::Key_Escape); };
}

std::function<bool(QWidget *)> yazilir(const char *alan)
{
    return [alan](QWidget *acan) { return alanaYazilir(acan, alan, QStringLiteral("7")); };
}

} // namespace

Q_DECLARE_METATYPE(Yol)

class TestAcilanPencereler : public QObject
{
    Q_OBJECT

private slots:
    void secondWindowTakesInputAndFreesItsOpener_data();
    void secondWindowTakesInputAndFreesItsOpener();
    void messageBoxOverAKeypadTakesItsKey();
};

void TestAcilanPencereler::secondWindowTakesInputAndFreesItsOpener_data()
{
    QTest::addColumn<Yol>("yol");

    // The product record window is application-modal; its "…" keys open the amount keypad.
    const std::pair<const char *, const char *> kartTuslari[] = {
        {"BitBtn11", "seriNumarasi"}, {"BitBtn12", "Edit6"},           {"BitBtn20", "Edit5"},
        {"BitBtn13", "birimAlisFiyati"}, {"BitBtn14", "birimSatisFiyati"}, {"BitBtn15", "Edit1"},
        {"BitBtn16", "Edit2"},
    };
    for (const auto &[tusAdi, alan] : kartTuslari) {
        QTest::addRow("product record > amount keypad (%s), TAMAM", tusAdi)
            << Yol{urunKarti, tus(tusAdi), rakamlar(alan), kapatTusu("TAMAM"), yazilir("Edit3")};
    }
    QTest::newRow("product record > amount keypad, VAZGEÇ")
        << Yol{urunKarti, tus("BitBtn14"), rakamlar("birimSatisFiyati"), kapatTusu("VAZGEC"), yazilir("Edit3")};
    QTest::newRow("product record > on-screen keyboard")
        << Yol{urunKarti, tus("BitBtn10"), [](QWidget *ikinci, QWidget *acan) {
                   return dokun(ikinci, "sBitBtn1") && cocuk<QLineEdit>(acan, "urunAdi")->text().endsWith(u'1');
               },
               kapatTusu("sBitBtn46"), yazilir("Edit3")};
    const auto arama = [](QWidget *ikinci, QWidget *) { return alanaYazilir(ikinci, "musteriAdi", QStringLiteral("G")); };
    QTest::newRow("product record > group list")
        << Yol{urunKarti, tus("BitBtn1"), arama, kapatTusu("kapat"), yazilir("Edit3")};
    QTest::newRow("product record > size list")
        << Yol{urunKarti, tus("BitBtn6"), hicbirSey(), kacis(), yazilir("Edit3")};
    QTest::newRow("product record > colour list")
        << Yol{urunKarti, tus("BitBtn7"), arama, kapatTusu("kapat"), yazilir("Edit3")};
    QTest::newRow("product record > VAT rates")
        << Yol{urunKarti, tus("Label30"), hicbirSey(), kapatTusu("Label14"), yazilir("Edit3")};
    QTest::newRow("product record > units")
        << Yol{urunKarti, tus("Label31"), hicbirSey(), kacis(), yazilir("Edit3")};

    // The sales window's keypads and dialogs.
    QTest::newRow("sales > product record")
        << Yol{satisEkrani, tus("sSpeedButton27"),
               [](QWidget *ikinci, QWidget *) { return alanaYazilir(ikinci, "Edit3", QStringLiteral("MARKA")); },
               kacis(), yazilir("seriNumarasi")};
    QTest::newRow("sales > barcode keypad")
        << Yol{satisEkrani, tus("sSpeedButton21"), rakamlar("seriNumarasi"), kapatTusu("VAZGEC"), yazilir("seriNumarasi")};
    QTest::newRow("sales > quantity keypad")
        << Yol{satisEkrani, tus("sSpeedButton23"), rakamlar(), kapatTusu("TAMAM"), yazilir("seriNumarasi")};
    QTest::newRow("sales > price keypad")
        << Yol{satisEkrani, tus("sSpeedButton22"), rakamlar(), kapatTusu("VAZGEC"), yazilir("seriNumarasi")};
    QTest::newRow("sales > discount")
        << Yol{satisEkrani, tus("sSpeedButton60"), rakamlar(), kapatTusu("Cikis"), yazilir("seriNumarasi")};
    QTest::newRow("sales > on-screen keyboard")
        << Yol{satisEkrani, tus("sSpeedButton20"), [](QWidget *ikinci, QWidget *) { return dokun(ikinci, "sBitBtn2"); },
               kapatTusu("sBitBtn46"), yazilir("seriNumarasi")};
    QTest::newRow("sales > free-sale keypad")
        << Yol{satisEkrani, tus("sSpeedButton24"),
               [](QWidget *ikinci, QWidget *) {
                   return tuslarYazar(ikinci, {QStringLiteral("sPanel0"), QStringLiteral("sPanel1")}, QStringLiteral("12"));
               },
               kapatTusu("BitBtn3"), yazilir("seriNumarasi")};

    // The free-sale keypad is itself modal over the sales window; its slot
    // menu opens the group list and the colour editor.
    const auto slotMenusu = [](const char *eylem) {
        return [eylem](QWidget *acan) -> QWidget * {
            const QSet<QWidget *> once = acikPencereler();
            if (!WindowInput::click(cocuk(acan, "sSpeedButton71"), {}, Qt::RightButton))
                return nullptr;
            auto *menu = cocuk<QMenu>(acan, "PopupMenu2");
            QAction *a = menu ? menu->findChild<QAction *>(QLatin1String(eylem)) : nullptr;
            if (!a || !menu->isVisible() || !WindowInput::click(menu, menu->actionGeometry(a).center()))
                return nullptr;
            QWidget *yeni = yeniPencere(once);
            return yeni && QTest::qWaitForWindowExposed(yeni) ? yeni : nullptr;
        };
    };
    const auto anahtarTusu = [](QWidget *acan) {
        return tuslarYazar(acan, {QStringLiteral("sPanel4")}, QStringLiteral("4"));
    };
    QTest::newRow("free-sale keypad > group list")
        << Yol{serbestSatis, slotMenusu("H1"),
               [](QWidget *ikinci, QWidget *) { return alanaYazilir(ikinci, "urunAdi", QStringLiteral("G")); },
               kapatTusu("sBitBtn4"), anahtarTusu};
    QTest::newRow("free-sale keypad > colour editor")
        << Yol{serbestSatis, slotMenusu("B1"), hicbirSey(), kapatTusu("BitBtn1"), anahtarTusu};

    // The stock browser's import window.
    QTest::newRow("stock browser > product import")
        << Yol{stokDetayi, tus("BitBtn8"), hicbirSey(), kapatTusu("BitBtn21"), yazilir("urunAdi")};
}

void TestAcilanPencereler::secondWindowTakesInputAndFreesItsOpener()
{
    QFETCH(Yol, yol);
    Ortam o;
    QPointer<QWidget> acan = yol.acan(o);
    QVERIFY(acan);
    QVERIFY(QTest::qWaitForWindowExposed(acan));

    QPointer<QWidget> ikinci = yol.ac(acan);
    QVERIFY2(ikinci, "the key did not open a window");
    // While it is open the opener takes nothing, the second window all.
    QVERIFY(WindowInput::blocked(acan) || !acan->isEnabled());
    QVERIFY(!WindowInput::blocked(ikinci));
    QVERIFY(ikinci->isEnabled());
    QVERIFY2(yol.kullan(ikinci, acan), "the second window did not take the touch");

    QVERIFY(yol.kapat(ikinci));
    QTRY_VERIFY2(!ikinci || !ikinci->isVisible(), "the second window did not close by its own key");
    QVERIFY(acan);
    QTRY_VERIFY(acan->isEnabled());
    QVERIFY(!WindowInput::blocked(acan));
    QVERIFY2(yol.yanitlar(acan), "the opener does not answer again");
}

// A message box shown from a keypad over the product record window takes
// its key, and the keypad answers after it.
void TestAcilanPencereler::messageBoxOverAKeypadTakesItsKey()
{
    Ortam o;
    const Mesaj::Handler kayit = Mesaj::setHandler({}); // the real box, not the recorder
    QWidget *kart = urunKarti(o);
    QVERIFY(QTest::qWaitForWindowExposed(kart));
    QPointer<QWidget> tusTakimi = tusIleAc(kart, "BitBtn14");
    QVERIFY(tusTakimi);

    QString gorulen;
    bool kapandi = false;
    QTimer::singleShot(0, this, [&] {
        // An empty value is refused with a warning box.
        QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
        auto *kutu = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(QTest::qWaitForWindowExposed(kutu));
        gorulen = kutu->text();
        QVERIFY(!WindowInput::blocked(kutu));
        WindowInput::click(kutu->button(QMessageBox::Ok));
        kapandi = true;
    });
    QVERIFY(dokun(tusTakimi, "TAMAM"));
    Mesaj::setHandler(kayit);
    QVERIFY(kapandi);
    QCOMPARE(gorulen, QStringLiteral("Değer Boş Gönderemezsiniz. Lütfen Değer giriniz."));
    QVERIFY(tusTakimi && tusTakimi->isVisible());
    QVERIFY(tuslarYazar(tusTakimi, {QStringLiteral("Tus5")}, QStringLiteral("5")));
    QVERIFY(dokun(tusTakimi, "TAMAM"));
    QTRY_VERIFY(!tusTakimi);
    QCOMPARE(cocuk<QLineEdit>(kart, "birimSatisFiyati")->text(), QStringLiteral("5"));
    QVERIFY(alanaYazilir(kart, "Edit3", QStringLiteral("7")));
}

VELD_TEST_WITH_SCREEN(TestAcilanPencereler, 1366, 768)
#include "tst_acilanpencereler.moc"
