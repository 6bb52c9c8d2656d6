/*
 * Drives the sales window through each guarded command, once without its right and once with that
 * right alone. The data function pairs a way to press (bas) with a sign that the command went on
 * (yurudu). The test builds a YetkiKasasi for the right, notes the store and the open windows,
 * presses, and collects the windows that appeared. It then expects either the sign and no refusal,
 * or the refusal and an unchanged store. The collecting has to come before the sign is read, since
 * acildi() searches the collected windows.
 */
#include "platform/settings/AyarDeposu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Money.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/TFormUrunSatis.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/Tutar.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

// Every guarded command of the sales window against the right that guards
// it, pressed as a cashier presses it: through the window system, on the
// keys, menus and cells the cashier touches. A cashier who lacks only that
// right is refused with the program's message and nothing opens, changes or
// is stored; a cashier who has only that right sees the command go on.

namespace {

const QString kRed = QStringLiteral("Yetkiniz Bulunmamaktadır.");
const QString kKasiyer = QStringLiteral("Kullanıcı 2");
const QString kYetkiBaglaSorusu = QStringLiteral("Ürünü olan butona Ürün eklemek ister misiniz?");

// The right columns of Kullanicilar, one per guarded command or group of commands.
const QStringList kHaklar = {
    QStringLiteral("NAKITSATIS"),    QStringLiteral("KARTLISATIS"),     QStringLiteral("VERESIYESATIS"),
    QStringLiteral("COKLUODEMESATIS"), QStringLiteral("INTERNETSATIS"), QStringLiteral("SATIRSIL"),
    QStringLiteral("SATIRMIKTAR"),   QStringLiteral("SATIRFIYAT"),      QStringLiteral("SERBESTSATIS"),
    QStringLiteral("IKINCIFIYAT"),   QStringLiteral("URUNEKLE"),        QStringLiteral("MASAUSTU"),
    QStringLiteral("INDIRIM"),       QStringLiteral("FISLISTESI"),      QStringLiteral("YAZDIR"),
    QStringLiteral("MUSTERIBEKLET"), QStringLiteral("KASAEKSTRE"),      QStringLiteral("RAPOR"),
    QStringLiteral("CARI"),          QStringLiteral("IADE"),            QStringLiteral("CEKMECE"),
    QStringLiteral("PLUDUZENLE"),
};

// Popup menus are left out because a menu opened by a right press is a step towards the command
// and not a window the command opened.
QSet<QWidget *> acikPencereler()
{
    QSet<QWidget *> acik;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu *>(w))
            acik.insert(w);
    return acik;
}

// A till on a delivered store: ELMA (second price 8,00) and ÇAY (on quick
// button 12, with a picture) in the cart, a customer, receipts off for the
// payments, and the sales window of the cashier "Kullanıcı 2", whose rights
// are all but one (lacking it) or only that one (holding it).
struct YetkiKasasi
{
    TestEnv env;
    std::unique_ptr<VeriModulu> veri;
    MessageRecorder mesajlar;
    QPointer<TFormUrunSatis> w;
    // Windows that appeared during the press, filled in by the test. An entry goes null when its
    // window is deleted, so acildi() tests it before use.
    QList<QPointer<QWidget>> acilanlar;
    QString resimKlasoru;
    // Lies beside RESIMLER and not in it, as does the first picture of ÇAY. A stored path that
    // starts with resimKlasoru therefore shows that the command changed the picture.
    QString yeniResim;

    // hak names the column under test; verildi says whether the cashier holds just that right or
    // all the others. Store, cart, rights and settings are written before the window opens, so it
    // starts on finished data.
    YetkiKasasi(const QString &hak, bool verildi)
    {
        DeliveredStore::create(env.path());
        veri = std::make_unique<VeriModulu>();
        resimKlasoru = env.filePath(QStringLiteral("RESIMLER"));
        QDir().mkpath(resimKlasoru);
        const QString eskiResim = resimYaz(QStringLiteral("eski.png"));
        yeniResim = resimYaz(QStringLiteral("yeni.png"));

        Sorgu(veri->baglanti, "INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi, StoktakiBirimMiktari, "
                              "BirimSatisFiyati, BirimSatisFiyati2) VALUES (1, 'ELMA', '111', ?, ?, ?)")
            .bind(tl("100")).bind(tl("10")).bind(tl("8")).exec();
        // Button 12 is the one the PopupMenu2 commands press. Neither product is put on button 5,
        // which the empty quick button command needs.
        Sorgu(veri->baglanti, "INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi, StoktakiBirimMiktari, "
                              "BirimSatisFiyati, HIZLIBUTON_NO, URUN_RESIM) VALUES (2, 'ÇAY', '222', ?, ?, '12', ?)")
            .bind(tl("100")).bind(tl("5")).bind(eskiResim).exec();
        Sorgu(veri->baglanti, "INSERT INTO Musteriler (MusteriNo, AdiSoyadi, BabaAdi, ToplamBorc) "
                              "VALUES (1, 'ALİ VELİ', '0', ?)")
            .bind(tl("0")).exec();
        // Each amount is quantity times price: 2 × 10 = 20 and 1 × 5 = 5. sepetSatiri() thus
        // starts at 2, falls to 1 after a deleted line and to 0 after a sale or a cancel.
        Sorgu(veri->baglanti2, "INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, barkod, BirimAdedi, "
                               "BirimSatisFiyati, UrunSatisTutari, MasaAdi) VALUES "
                               "(7000001, 1, 'ELMA', '111', 2, ?, ?, '1'), (7000001, 2, 'ÇAY', '222', 1, ?, ?, '2')")
            .bind(tl("10")).bind(tl("20")).bind(tl("5")).bind(tl("5")).exec();
        // A column gets 1 when (h == hak) == verildi. For hak INDIRIM and verildi true, INDIRIM
        // gets 1 and the others 0; with verildi false, INDIRIM compares true == false and gets 0,
        // while the others get 1. The column name is put into the text because a bound parameter
        // can hold a value but not a name.
        for (const QString &h : kHaklar)
            Sorgu(veri->baglanti2, QStringLiteral("UPDATE Kullanicilar SET %1 = ? WHERE KullaniciTipi = ?").arg(h))
                .bind((h == hak) == verildi ? 1 : 0)
                .bind(kKasiyer)
                .exec();
        AyarDeposu ayarlar;
        for (const char *mod : {"NakitSatisFisi", "KrediKartSatisFisi", "VeresiyeSatisFisi", "INTERNETSatisFisi"})
            ayarlar.yaz(QLatin1String(mod), QStringLiteral("4"));

        SatisOturumu o;
        o.kullaniciTipi = kKasiyer;
        o.kullaniciAdi = QStringLiteral("AYŞE");
        o.veriModulu = veri.get();
        w = satisEkraniniAc(nullptr, o, QSize(1366, 768));
        w->setResimKlasoru(resimKlasoru);
        // Answers at once with yeniResim. The lambda holds this, so the window must not outlive
        // the YetkiKasasi.
        w->setResimSecici([this] { return yeniResim; });
    }
    // Runs before the members are destroyed, so the windows go while veri is still alive. An entry
    // that died along with another window is null by now, and deleting null does nothing.
    ~YetkiKasasi()
    {
        for (auto it = acilanlar.rbegin(); it != acilanlar.rend(); ++it)
            delete it->data();
        delete w.data();
        // Objects given to deleteLater() would wait for an event loop; this carries out their
        // deletion now, before veri goes away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString resimYaz(const QString &ad)
    {
        QImage r(QSize(40, 40), QImage::Format_RGB32);
        r.fill(Qt::darkGreen);
        const QString yol = env.filePath(ad);
        r.save(yol);
        return yol;
    }

    template<typename T = QWidget>
    T *bul(const char *ad) const
    {
        return w ? w->findChild<T *>(QLatin1String(ad)) : nullptr;
    }

    // What a command could have changed in the store: the cart, the stored
    // sales, the quick buttons' products and the drawer count.
    QStringList durum()
    {
        // Rows are read in key order, so two snapshots of an unchanged store are equal. With one
        // flat list QCOMPARE can point to the first entry that differs.
        QStringList d;
        Sorgu sepet(veri->baglanti2, "SELECT UrunAdi, BirimAdedi, BirimSatisFiyati FROM GeciciSatilanUrunler "
                                     "ORDER BY UrunSatisNo");
        sepet.exec();
        while (sepet.next())
            d << sepet.text(0) + u'|' + QString::number(sepet.number(1)) + u'|' + sepet.money(2).toText();
        d << QStringLiteral("satış %1").arg(Sorgu(veri->baglanti, "SELECT count(*) FROM Satislar").scalar().toInt());
        Sorgu urunler(veri->baglanti, "SELECT UrunNo, HIZLIBUTON_NO, URUN_RESIM, BUTON_RENK FROM Urunler ORDER BY UrunNo");
        urunler.exec();
        while (urunler.next())
            d << QStringList{urunler.text(0), urunler.text(1), urunler.text(2), urunler.text(3)}.join(u'|');
        d << AyarDeposu().oku(QStringLiteral("cekmeceSN"));
        return d;
    }

    int sepetSatiri() { return Sorgu(veri->baglanti2, "SELECT count(*) FROM GeciciSatilanUrunler").scalar().toInt(); }
    int satisSayisi() { return Sorgu(veri->baglanti, "SELECT count(*) FROM Satislar").scalar().toInt(); }
    // toString() turns NULL into an empty text, so isEmpty() holds whether a command cleared the
    // column with NULL or with an empty string.
    QString cay(const char *sutun)
    {
        return Sorgu(veri->baglanti, QStringLiteral("SELECT %1 FROM Urunler WHERE UrunNo = 2").arg(QLatin1String(sutun)))
            .scalar()
            .toString();
    }
    // Reads the price on the cart line, not the one in Urunler: 10 at the start, 8 once the second
    // price is applied.
    Money elmaFiyati()
    {
        Sorgu q(veri->baglanti2, "SELECT BirimSatisFiyati FROM GeciciSatilanUrunler WHERE UrunNo = 1");
        q.exec();
        return q.next() ? q.money(0) : Money();
    }

    // False until the test has filled acilanlar. A window that has been hidden or deleted since
    // then does not count.
    bool acildi(const char *ad) const
    {
        for (const QPointer<QWidget> &p : acilanlar)
            if (p && p->isVisible() && p->objectName() == QLatin1String(ad))
                return true;
        return false;
    }
};

// The functions take the YetkiKasasi as an argument instead of capturing one, because the rows are
// built before any till exists.
struct Komut
{
    QString hak;
    // Touches the key (and answers what it asks); false when a key was not there to touch.
    std::function<bool(YetkiKasasi &)> bas;
    // What shows that the command went on.
    std::function<bool(YetkiKasasi &)> yurudu;
    // Messages the command shows before it tests the right.
    QStringList onceki;
};

bool tus(YetkiKasasi &k, const char *ad)
{
    return WindowInput::click(k.bul<QAbstractButton>(ad));
}

// The lambda keeps the pointer, not the text, and runs after the data function has returned, so ad
// must be a string literal. The same holds for pencere() and butonMenusu().
std::function<bool(YetkiKasasi &)> tusu(const char *ad)
{
    return [ad](YetkiKasasi &k) { return tus(k, ad); };
}

std::function<bool(YetkiKasasi &)> pencere(const char *ad)
{
    return [ad](YetkiKasasi &k) { return k.acildi(ad); };
}

// The quick-sale button's caption label; the button menu opens on a right press.
QLabel *hizliButon(YetkiKasasi &k, int n)
{
    // The name alone, such as Label12, may fit more than one label, so the place decides: the
    // label must be visible and have a grandparent whose name starts with Panel.
    for (QLabel *l : k.w->findChildren<QLabel *>(QStringLiteral("Label%1").arg(n)))
        if (l->isVisible() && l->parentWidget() && l->parentWidget()->parentWidget()
            && l->parentWidget()->parentWidget()->objectName().startsWith(QLatin1String("Panel")))
            return l;
    return nullptr;
}

// Opens the menu with a right press on sagTik and clicks the entry where it is drawn. A menu or
// entry that exists but is hidden gives false, since a cashier could not touch it either.
bool menudenSec(YetkiKasasi &k, QWidget *sagTik, const char *menuAdi, const char *oge)
{
    if (!WindowInput::click(sagTik, {}, Qt::RightButton))
        return false;
    auto *menu = k.bul<QMenu>(menuAdi);
    QAction *a = menu ? menu->findChild<QAction *>(QLatin1String(oge)) : nullptr;
    if (!a || !menu->isVisible() || !a->isVisible())
        return false;
    // actionGeometry() is relative to the menu, so the click goes to the menu itself and not to
    // the sales window.
    return WindowInput::click(menu, menu->actionGeometry(a).center());
}

std::function<bool(YetkiKasasi &)> butonMenusu(int n, const char *oge)
{
    return [n, oge](YetkiKasasi &k) { return menudenSec(k, hizliButon(k, n), "PopupMenu2", oge); };
}

// A double touch on a cart cell starts typing into it.
std::function<bool(YetkiKasasi &)> hucre(int sutun)
{
    // visualRect() is in viewport coordinates, so the touch goes to the viewport and not to the
    // grid. Row 0 is the first line shown; the commands use column 2 for the quantity and 3 for
    // the price.
    return [sutun](YetkiKasasi &k) {
        auto *izgara = k.bul<QTableView>("DBGrid1");
        if (!izgara)
            return false;
        const QRect r = izgara->visualRect(izgara->model()->index(0, sutun));
        return WindowInput::doubleClick(izgara->viewport(), r.center());
    };
}

// An item view keeps the editor of a cell among its own children, so a visible QLineEdit below the
// grid means that typing has begun.
bool hucreYaziliyor(YetkiKasasi &k)
{
    auto *izgara = k.bul<QTableView>("DBGrid1");
    if (!izgara)
        return false;
    for (QLineEdit *e : izgara->findChildren<QLineEdit *>())
        if (e->isVisible())
            return true;
    return false;
}

} // namespace

// Lets addColumn and QFETCH carry a Komut as test data. The macro has to stand at global scope,
// after the type is complete.
Q_DECLARE_METATYPE(Komut)

class TestYetkiTablosu : public QObject
{
    Q_OBJECT

private slots:
    void guardedCommandFollowsItsRight_data();
    void guardedCommandFollowsItsRight();
};

void TestYetkiTablosu::guardedCommandFollowsItsRight_data()
{
    QTest::addColumn<Komut>("komut");
    QTest::addColumn<bool>("verildi");

    // A payment went through when the two cart lines have become one stored sale and the cart is
    // empty.
    const auto satildi = [](YetkiKasasi &k) { return k.satisSayisi() == 1 && k.sepetSatiri() == 0; };
    // Commands that share a right have their own entries because they are reached in different
    // ways: SATIRMIKTAR by a key and by a cell, MASAUSTU by the cancel key and by the logout
    // label. Only the empty quick button asks something before the refusal, so only its onceki is
    // filled.
    const QList<std::pair<const char *, Komut>> komutlar = {
        {"NAKİT", {QStringLiteral("NAKITSATIS"), tusu("NakitSatis"), satildi, {}}},
        {"KART", {QStringLiteral("KARTLISATIS"), tusu("KartliSatis"), satildi, {}}},
        {"VERESİYE",
         {QStringLiteral("VERESIYESATIS"),
          [](YetkiKasasi &k) {
              k.bul<QComboBox>("comboMusteriAdi")->setEditText(QStringLiteral("ALİ VELİ"));
              return tus(k, "VeresiyeSatis2");
          },
          satildi,
          {}}},
        {"İNTERNET SATIŞI", {QStringLiteral("INTERNETSATIS"), tusu("sSpeedButton33"), satildi, {}}},
        {"ÇOKLU ÖDEME", {QStringLiteral("COKLUODEMESATIS"), tusu("VeresiyeSatis"), pencere("FormCOKLUODEME"), {}}},
        {"SATIR SİL", {QStringLiteral("SATIRSIL"), tusu("sil"), [](YetkiKasasi &k) { return k.sepetSatiri() == 1; }, {}}},
        {"SATIR MİKTARI", {QStringLiteral("SATIRMIKTAR"), tusu("sSpeedButton23"), pencere("FormTUTARGIR"), {}}},
        {"quantity cell", {QStringLiteral("SATIRMIKTAR"), hucre(2), hucreYaziliyor, {}}},
        {"SATIR FİYATI", {QStringLiteral("SATIRFIYAT"), tusu("sSpeedButton22"), pencere("FormTUTARGIR"), {}}},
        {"price cell", {QStringLiteral("SATIRFIYAT"), hucre(3), hucreYaziliyor, {}}},
        {"SERBEST SATIŞ", {QStringLiteral("SERBESTSATIS"), tusu("sSpeedButton24"), pencere("FormFiyatlaSat"), {}}},
        {"2. FİYAT",
         {QStringLiteral("IKINCIFIYAT"), tusu("BitBtn12"), [](YetkiKasasi &k) { return k.elmaFiyati() == tl("8"); }, {}}},
        {"ÜRÜN EKLE", {QStringLiteral("URUNEKLE"), tusu("sSpeedButton27"), pencere("FormUrunKayit2"), {}}},
        {"SATIŞ İPTAL",
         {QStringLiteral("MASAUSTU"), tusu("sSpeedButton57"), [](YetkiKasasi &k) { return k.sepetSatiri() == 0; }, {}}},
        {"logout",
         {QStringLiteral("MASAUSTU"),
          [](YetkiKasasi &k) { return WindowInput::doubleClick(k.bul<QLabel>("KuallaniciLabel")); },
          [](YetkiKasasi &k) { return k.sepetSatiri() == 0; },
          {}}},
        {"İNDİRİM", {QStringLiteral("INDIRIM"), tusu("sSpeedButton60"), pencere("FormINDIRIMLER"), {}}},
        {"FİŞ LİSTESİ", {QStringLiteral("FISLISTESI"), tusu("sSpeedButton62"), pencere("FormFIS_LISTESI"), {}}},
        {"YAZDIR", {QStringLiteral("YAZDIR"), tusu("sSpeedButton32"), pencere("FormYAZDIR"), {}}},
        {"MÜŞTERİ BEKLET",
         {QStringLiteral("MUSTERIBEKLET"), tusu("sSpeedButton5"), pencere("FormBeklemeyeAlma"), {}}},
        {"KASA EKSTRE", {QStringLiteral("KASAEKSTRE"), tusu("sSpeedButton39"), pencere("formKASAOZET2"), {}}},
        {"RAPOR", {QStringLiteral("RAPOR"), tusu("sSpeedButton38"), pencere("FormRAPORLAR2"), {}}},
        {"CARİ", {QStringLiteral("CARI"), tusu("sSpeedButton29"), pencere("formAylikOdemeler3"), {}}},
        {"İADE", {QStringLiteral("IADE"), tusu("sSpeedButton26"), pencere("formUrunSatisIptali"), {}}},
        {"ÇEKMECE",
         {QStringLiteral("CEKMECE"), tusu("sSpeedButton34"),
          [](YetkiKasasi &) { return AyarDeposu().oku(QStringLiteral("cekmeceSN")) == QLatin1String("1"); },
          {}}},
        {"empty quick button",
         {QStringLiteral("PLUDUZENLE"), [](YetkiKasasi &k) { return WindowInput::click(hizliButon(k, 5)); },
          pencere("FormURUN_LISTESI"), {kYetkiBaglaSorusu}}},
        {"BUTONA ÜRÜN EKLE", {QStringLiteral("PLUDUZENLE"), butonMenusu(12, "N1"), pencere("FormURUN_LISTESI"), {}}},
        {"BUTONDAN ÜRÜN KALDIR",
         {QStringLiteral("PLUDUZENLE"), butonMenusu(12, "N2"), [](YetkiKasasi &k) { return k.cay("HIZLIBUTON_NO").isEmpty(); },
          {}}},
        {"ÜRÜNE RESİM EKLE",
         {QStringLiteral("PLUDUZENLE"), butonMenusu(12, "R1"),
          [](YetkiKasasi &k) { return k.cay("URUN_RESIM").startsWith(k.resimKlasoru); }, {}}},
        {"ÜRÜNDEN RESİM KALDIR",
         {QStringLiteral("PLUDUZENLE"), butonMenusu(12, "R2"), [](YetkiKasasi &k) { return k.cay("URUN_RESIM").isEmpty(); },
          {}}},
        {"BUTON RENGİNİ DEĞİŞTİR",
         {QStringLiteral("PLUDUZENLE"), butonMenusu(12, "B1"), pencere("FormRENK_DEGISTIRME"), {}}},
        {"PLU ADI-RENGİ DEĞİŞTİR",
         {QStringLiteral("PLUDUZENLE"),
          [](YetkiKasasi &k) { return menudenSec(k, k.bul<QAbstractButton>("sSpeedButton42"), "PopupMenu1", "R3"); },
          pencere("FormAyarlar"), {}}},
    };
    // Comparing sets checks both directions: a right in kHaklar without a command fails, and so
    // does a command whose right is missing from kHaklar, which YetkiKasasi would not set.
    QSet<QString> sinanan;
    for (const auto &[ad, komut] : komutlar) {
        QTest::addRow("%s, without its right", ad) << komut << false;
        QTest::addRow("%s, with only its right", ad) << komut << true;
        sinanan.insert(komut.hak);
    }
    // Every right guards at least one command here.
    QCOMPARE(sinanan, QSet<QString>(kHaklar.cbegin(), kHaklar.cend()));
}

void TestYetkiTablosu::guardedCommandFollowsItsRight()
{
    QFETCH(Komut, komut);
    QFETCH(bool, verildi);
    YetkiKasasi k(komut.hak, verildi);
    QVERIFY(k.w);
    QVERIFY(QTest::qWaitForWindowExposed(k.w));
    // The window is in use, as the cashier's is: its activation has handed
    // the focus to the barcode field before the first touch.
    QApplication::setActiveWindow(k.w);
    QVERIFY(QTest::qWaitForWindowActive(k.w));
    QCoreApplication::processEvents();
    const QStringList once = k.durum();
    // The price mode shows in this caption and is not part of durum(), so it is kept separately.
    const QString fiyatModu = k.bul<QAbstractButton>("BitBtn12")->text();
    const QSet<QWidget *> acik = acikPencereler();

    QVERIFY2(komut.bas(k), "the key could not be touched");
    // Also done when a refusal is expected: the list must then stay empty, and whatever did open
    // is deleted by the destructor.
    for (QWidget *p : acikPencereler())
        if (!acik.contains(p))
            k.acilanlar << p;

    if (verildi) {
        QVERIFY2(!k.mesajlar.texts().contains(kRed), qPrintable(k.mesajlar.texts().join(u'/')));
        QVERIFY2(komut.yurudu(k), qPrintable(k.mesajlar.texts().join(u'/')));
    } else {
        // The whole list is compared, so a repeated refusal or an extra message fails too. For the
        // empty quick button it is the question and then the refusal, for the others the refusal
        // alone.
        QCOMPARE(k.mesajlar.texts(), komut.onceki + QStringList{kRed});
        QVERIFY(!komut.yurudu(k));
        QCOMPARE(k.durum(), once);
        // bul() gives null once the window is deleted, so the caption is read only while the
        // window exists.
        if (k.w)
            QCOMPARE(k.bul<QAbstractButton>("BitBtn12")->text(), fiyatModu);
        QVERIFY2(k.acilanlar.isEmpty(), qPrintable(k.acilanlar.value(0) ? k.acilanlar.value(0)->objectName() : QString()));
    }
}

VELD_TEST_WITH_SCREEN(TestYetkiTablosu, 1366, 768)
#include "tst_yetkitablosu.moc"
