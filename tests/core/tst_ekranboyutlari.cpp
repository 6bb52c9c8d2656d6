// Every window of the till at the three screen sizes shops use: a rounded
// key or pop-up must be cut to its size at that screen, and a key's caption
// and a grid's column titles must fit where they are drawn.

#include "../sales/SatisTestDeposu.h"

#include "backoffice/TFormGUN_SONLARI.h"
#include "backoffice/TFormKASA.h"
#include "backoffice/TFormMasraflarGiderler.h"
#include "backoffice/TFormRAPORLAR2.h"
#include "backoffice/TformKASAOZET2.h"
#include "backoffice/TformTumSatislar.h"
#include "backoffice/TformUrunlereGoreS.h"
#include "core/TFormANAAYAR.h"
#include "core/TFormGENELAYARLAR.h"
#include "core/TFormHakkinda.h"
#include "core/TFormTASARIMDIZAYN.h"
#include "core/TFormTeraziSor.h"
#include "core/TMdiForm.h"
#include "core/TformSifreDegisimi.h"
#include "customers/TFormCARIDETAY.h"
#include "customers/TFormCARI_LISTESI.h"
#include "customers/TFormCariEkle.h"
#include "customers/TFormCariHesapEkstresi.h"
#include "customers/TFormCARISMS.h"
#include "customers/TFormCariRapor.h"
#include "customers/TFormEXCELUYARI.h"
#include "customers/TFormExcelCariAktar.h"
#include "customers/TFormSMSAYARLARI.h"
#include "customers/TFormTahsilatOdeme.h"
#include "customers/TformAylikOdemeler.h"
#include "dashboard/TFORMANA.h"
#include "dashboard/TFormARKAPLANRESIM.h"
#include "dashboard/TFormUYARIMENU.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/TFormBekleyin.h"
#include "products/TFormBIRIM.h"
#include "products/TFormBedenler2.h"
#include "products/TFormExcelAktar.h"
#include "products/TFormKDV.h"
#include "products/TFormRenkler2.h"
#include "products/TFormURUN_LISTESI.h"
#include "products/TFormUrunKayit2.h"
#include "products/TformFiyatDegisiklikleri.h"
#include "products/TformKategoriBilgileriD.h"
#include "products/TformUrunBilgileriD.h"
#include "quickbuttons/HizliButonIzgarasi.h"
#include "quickbuttons/SarmaliDugme.h"
#include "quickbuttons/TFormAyarlar.h"
#include "quickbuttons/TFormRENK_DEGISTIRME.h"
#include "quickbuttons/TiklanirEtiket.h"
#include "sales/Sepet.h"
#include "sales/TForm2.h"
#include "sales/TFormBeklemeyeAlma.h"
#include "sales/TFormCOKLUODEME.h"
#include "sales/TFormDEGISIMYAP.h"
#include "sales/TFormDialog.h"
#include "sales/TFormFIS_LISTESI.h"
#include "sales/TFormFiyatGor.h"
#include "sales/TFormFiyatlaSat.h"
#include "sales/TFormGRUP_LISTESI.h"
#include "sales/TFormIADEDEGISIM.h"
#include "sales/TFormINDIRIMLER.h"
#include "sales/TFormKlavye.h"
#include "sales/TFormREKLAM.h"
#include "sales/TFormTUTARGIR.h"
#include "sales/TFormUrunSatis.h"
#include "sales/TFormYAZDIR.h"
#include "sales/TformUrunSatisIptali.h"
#include "support/MessageRecorder.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// What a window needs around it: a store, a caller to disable, and for the
// windows that belong to a sale, a sales window.
struct EkranOrtami
{
    // Members are destroyed in reverse order of declaration. The environment comes first so that
    // it outlives the store, and the store comes before the caller and the basket so that its
    // connections are still there when those two go.
    TestEnv env;
    SatisTestDeposu depo;
    QWidget cagiran;
    // The makers lay their windows out for this size. It must equal the size given to
    // OffscreenScreens::set(), because yerlesimHatalari() measures against the real screen and not
    // against this field.
    QSize ekran;
    // A guarded pointer: it turns null if the sales window is deleted elsewhere. satis() then
    // makes a new one, and the delete in the destructor does nothing.
    QPointer<TFormUrunSatis> satisPenceresi;
    // Made at the first call of sepet(), so a window that needs no basket does not cause one to be
    // built. It works on the second connection of the store and is destroyed before it.
    std::unique_ptr<Sepet> sepetNesnesi;

    explicit EkranOrtami(QSize e)
        : ekran(e)
    {
    }
    // The body runs before any member is destroyed, so the sales window goes while the store it
    // points into still exists. Windows that called deleteLater() are only queued for deletion;
    // sending those events here ends them now, instead of in a later row when their store would be
    // gone.
    ~EkranOrtami()
    {
        delete satisPenceresi.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Makes the sales window at the first call and gives the same one afterwards, so a dialog and
    // the maker that opens it share one opener. The window stays owned by this struct: the tests
    // compare against satisPenceresi and leave its deletion to the destructor.
    TFormUrunSatis *satis()
    {
        if (!satisPenceresi) {
            // The session holds bare pointers into the store, so the window made from it must not
            // outlive this struct.
            SatisOturumu o;
            o.baglanti = &depo.baglanti();
            o.baglanti2 = &depo.baglanti2();
            o.veriModulu = &depo.veri();
            o.kullaniciAdi = QStringLiteral("YÖNETİCİ");
            o.kullaniciTipi = QStringLiteral("Yönetici");
            satisPenceresi = new TFormUrunSatis(nullptr, o, ekran);
            // Shown at once, so that a dialog made over it has a visible opener and the panels a
            // maker brings up can be measured as visible.
            satisPenceresi->show();
        }
        return satisPenceresi;
    }
    // The reference stays good for as long as this struct lives; the windows that take it must be
    // gone before then.
    Sepet &sepet()
    {
        if (!sepetNesnesi)
            sepetNesnesi = std::make_unique<Sepet>(depo.baglanti2());
        return *sepetNesnesi;
    }
    // Customer 1, for the windows that show one customer's account.
    qint64 musteri()
    {
        // The fixed number with OR IGNORE lets this be called more than once on one store: a
        // second call leaves the row as it is and still returns 1.
        depo.calistir(QStringLiteral("INSERT OR IGNORE INTO Musteriler (MusteriNo, AdiSoyadi) VALUES (1, 'AYŞE')"));
        return 1;
    }
    VeriModulu &veri() { return depo.veri(); }
    Oturum yonetici()
    {
        Oturum o;
        o.veriModulu = &depo.veri();
        o.kullaniciAdi = QStringLiteral("YÖNETİCİ");
        o.kullaniciTipi = Oturum::Yonetici;
        return o;
    }
    Baglanti &is() { return depo.baglanti(); }
    int genislik() const { return ekran.width(); }
    // Needs the final size of the window, so it is called after construction and any resizing.
    // Both halves are cut to whole pixels: a window 601 wide on a 1366 screen goes to 683 - 300 =
    // 383. The caption bar is not counted, which yerlesimHatalari() allows for in its tolerance.
    QWidget *ortala(QWidget *w) const
    {
        w->move(ekran.width() / 2 - w->width() / 2, ekran.height() / 2 - w->height() / 2);
        return w;
    }
};

using Kurucu = std::function<QWidget *(EkranOrtami &)>;

// Every window the till has, made as its opener makes it.
const QList<std::pair<QString, Kurucu>> &pencereler()
{
    // Built once, at the first call, but the makers run anew for each row with that row's own
    // surroundings, so no window is kept here. The names are the keys by which both tests find a
    // maker. They must be unique, since the lookup keeps the last match, and a renamed entry must
    // be renamed in izgaraYazisi_data() too.
    static const QList<std::pair<QString, Kurucu>> liste = {
        {"TMdiForm", [](EkranOrtami &o) { return new TMdiForm(std::make_unique<VeriModulu>(), QRect(QPoint(), o.ekran)); }},
        {"TFORMANA", [](EkranOrtami &o) { return new TFORMANA(o.yonetici(), o.ekran); }},
        {"TFormUrunSatis", [](EkranOrtami &o) -> QWidget * { return o.satis(); }},
        // The same with its hidden panels showing: a barcode no product has,
        // and the low-stock strip.
        {"TFormUrunSatis unregistered barcode",
         [](EkranOrtami &o) -> QWidget * {
             // The code is put straight into the field and the key handler is called directly, so
             // no focus or key event is needed. The store of this row has no such product, which
             // brings up the panel to be measured.
             auto *satis = o.satis();
             satis->findChild<QLineEdit *>(QStringLiteral("seriNumarasi"))->setText(QStringLiteral("8690000000001"));
             satis->seriNumarasiKeyDown(Qt::Key_Return);
             return satis;
         }},
        // A long name on a quick-sale key: its name and price must both show.
        {"TFormUrunSatis long quick-sale name",
         [](EkranOrtami &o) -> QWidget * {
             // The product must be in the store before the keys are loaded below. Its name has
             // many words, so the caption has to wrap, and that is what hizliTusHatalari()
             // measures.
             o.depo.calistir(QStringLiteral("INSERT INTO Urunler (UrunAdi, BirimSatisFiyati, HIZLIBUTON_NO) VALUES "
                                            "('ÇAYKUR RİZE TURİST ÇAYI DEMLİK POŞET 1000 GR', 12345000, '2')"));
             auto *satis = o.satis();
             // The opener fills the keys once the window shows.
             satis->HizliButonlariYukle();
             // Searches the labels afresh at each poll, so it does not matter whether loading
             // changes existing keys or makes new ones.
             const auto dolu = [satis] {
                 for (auto *e : satis->findChildren<TiklanirEtiket *>())
                     if (e->text().startsWith(QStringLiteral("ÇAYKUR")))
                         return true;
                 return false;
             };
             // Waits with the event loop running, because the captions may arrive after the
             // loading call has returned. If none shows within five seconds the null result fails
             // the test, where empty keys would have been skipped and passed.
             if (!QTest::qWaitFor(dolu, 5000))
                 return nullptr;
             return satis;
         }},
        {"TFormUrunSatis low-stock strip",
         [](EkranOrtami &o) -> QWidget * {
             // A stock of 1 against a LIMIT of 5 puts the product below its limit. The row goes in
             // before the window is made and before the calls that bring up the strip.
             o.depo.calistir(QStringLiteral("INSERT INTO Urunler (UrunAdi, StoktakiBirimMiktari, \"LIMIT\") "
                                            "VALUES ('ÇAY', 1, 5)"));
             auto *satis = o.satis();
             satis->SatisEkraniniSifirla();
             satis->Image1Click();
             return satis;
         }},
        // The customer's monitor opens on a second screen only.
        {"TForm2",
         [](EkranOrtami &o) -> QWidget * {
             // Sets up two screens of the same size. The second does not leak into later rows,
             // because both tests set a single screen again before they make a window.
             if (!OffscreenScreens::set({o.ekran, o.ekran}))
                 return nullptr;
             return TForm2::ac(QStringLiteral("DÜKKAN"));
         }},
        {"TFormUYARIMENU",
         [](EkranOrtami &o) {
             TFormUrunSatis *satis = o.satis();
             return new TFormUYARIMENU(satis, satis->ekran());
         }},
        {"TFormARKAPLANRESIM", [](EkranOrtami &o) { return new TFormARKAPLANRESIM(&o.cagiran); }},
        {"TFormANAAYAR", [](EkranOrtami &o) { return new TFormANAAYAR(o.yonetici(), &o.cagiran); }},
        {"TFormGENELAYARLAR", [](EkranOrtami &o) { return new TFormGENELAYARLAR(o.veri(), &o.cagiran); }},
        {"TFormHakkinda", [](EkranOrtami &o) { return new TFormHakkinda(&o.veri(), &o.cagiran); }},
        {"TFormTASARIMDIZAYN", [](EkranOrtami &o) { return new TFormTASARIMDIZAYN(&o.cagiran); }},
        {"TFormTeraziSor", [](EkranOrtami &o) { return new TFormTeraziSor(o.veri(), &o.cagiran); }},
        {"TFormterazi", [](EkranOrtami &o) { return new TFormterazi(&o.cagiran); }},
        {"TformSifreDegisimi", [](EkranOrtami &o) { return new TformSifreDegisimi(o.veri(), &o.cagiran); }},
        {"TFormGUN_SONLARI", [](EkranOrtami &o) { return new TFormGUN_SONLARI(&o.cagiran, o.veri()); }},
        {"TFormKASA",
         [](EkranOrtami &o) {
             return new TFormKASA(&o.cagiran, o.is(), QStringLiteral("YÖNETİCİ"), QStringLiteral("Yönetici"));
         }},
        {"TFormMasraflarGiderler", [](EkranOrtami &o) { return new TFormMasraflarGiderler(&o.cagiran, o.is()); }},
        {"TFormRAPORLAR2", [](EkranOrtami &o) { return new TFormRAPORLAR2(&o.cagiran, o.is()); }},
        {"TformKASAOZET2", [](EkranOrtami &o) { return new TformKASAOZET2(&o.cagiran, o.veri(), QStringLiteral("YÖNETİCİ")); }},
        {"TformTumSatislar", [](EkranOrtami &o) { return new TformTumSatislar(&o.cagiran, o.is()); }},
        {"TformUrunlereGoreS", [](EkranOrtami &o) { return new TformUrunlereGoreS(&o.cagiran, o.is(), TformUrunlereGoreS::Mod::Istatistik); }},
        {"TformGrupEkstresi", [](EkranOrtami &o) { return new TformGrupEkstresi(&o.cagiran, o.is()); }},
        {"TformGrupEkstresi2", [](EkranOrtami &o) { return new TformGrupEkstresi2(&o.cagiran, o.is()); }},
        {"TFormBekleyin", [](EkranOrtami &o) { return new TFormBekleyin(&o.cagiran); }},
        {"TformUrunlereGoreS2", [](EkranOrtami &o) { return new TformUrunlereGoreS(&o.cagiran, o.is(), TformUrunlereGoreS::Mod::UrunKarti); }},
        {"TformUrunlereGoreS3", [](EkranOrtami &o) { return new TformUrunlereGoreS(&o.cagiran, o.is(), TformUrunlereGoreS::Mod::KasaOzeti); }},
        {"TFormCARIDETAY",
         [](EkranOrtami &o) {
             return new TFormCARIDETAY(&o.cagiran, o.is(), QDate::currentDate().addDays(-30), QDate::currentDate());
         }},
        {"TFormCARI_LISTESI",
         [](EkranOrtami &o) { return new TFormCARI_LISTESI(&o.cagiran, o.is(), TFormCARI_LISTESI::Mod::URUNSATIS); }},
        {"TFormCariEkle", [](EkranOrtami &o) { return new TFormCariEkle(&o.cagiran, o.is()); }},
        {"TFormCariHesapEkstresi",
         [](EkranOrtami &o) {
             // The customer number is an argument, so musteri() has inserted the row before the
             // opened window can look for it.
             return cariEkstreAc(&o.cagiran, o.is(), CariEkstrePenceresi::Aile::Satis, o.musteri(), o.genislik());
         }},
        {"TFormCariRapor",
         [](EkranOrtami &o) { return new TFormCariRapor(&o.cagiran, o.is(), [] { return qint64(0); }); }},
        {"TFormTahsilatOdeme",
         [](EkranOrtami &o) {
             return tahsilatOdemeAc(&o.cagiran, o.is(), TahsilatOdemePenceresi::Tur::Tahsilat,
                                    TahsilatOdemePenceresi::Aile::Satis, o.musteri(), o.genislik());
         }},
        {"TformAylikOdemeler2", [](EkranOrtami &o) { return new TformAylikOdemeler(&o.cagiran, o.is(), TformAylikOdemeler::Aile::Pano); }},
        {"TformAylikOdemeler3", [](EkranOrtami &o) { return new TformAylikOdemeler(&o.cagiran, o.is(), TformAylikOdemeler::Aile::Satis); }},
        {"TFormCARISMS", [](EkranOrtami &o) { return new TFormCARISMS(&o.cagiran, o.is(), o.genislik()); }},
        {"TFormEXCELUYARI", [](EkranOrtami &o) { return new TFormEXCELUYARI(&o.cagiran, o.is()); }},
        {"TFormExcelCariAktar", [](EkranOrtami &o) { return new TFormExcelCariAktar(o.is(), &o.cagiran); }},
        {"TFormSMSAYARLARI", [](EkranOrtami &o) { return new TFormSMSAYARLARI(o.is(), &o.cagiran); }},
        {"TFormKDV", [](EkranOrtami &o) { return new TFormKDV(&o.cagiran, o.veri()); }},
        {"TFormBIRIM", [](EkranOrtami &o) { return new TFormBIRIM(&o.cagiran, o.veri()); }},
        {"TFormBedenler2", [](EkranOrtami &o) { return new TFormBedenler2(&o.cagiran, o.veri()); }},
        {"TFormRenkler2", [](EkranOrtami &o) { return new TFormRenkler2(&o.cagiran, o.veri()); }},
        {"TformKategoriBilgileriD", [](EkranOrtami &o) { return new TformKategoriBilgileriD(&o.cagiran, o.veri()); }},
        {"TFormExcelAktar",
         [](EkranOrtami &o) { return new TFormExcelAktar(o.veri(), QStringLiteral("YÖNETİCİ"), &o.cagiran); }},
        {"TFormURUN_LISTESI",
         [](EkranOrtami &o) {
             return TFormURUN_LISTESI::ac(&o.cagiran, o.is(), TFormURUN_LISTESI::Mod::URUNSATIS, {}, {}, o.genislik());
         }},
        {"TFormUrunKayit2", [](EkranOrtami &o) { return new TFormUrunKayit2(o.veri(), QStringLiteral("YÖNETİCİ")); }},
        {"TformFiyatDegisiklikleri", [](EkranOrtami &o) { return new TformFiyatDegisiklikleri(&o.cagiran, o.veri()); }},
        {"TformUrunBilgileriD",
         [](EkranOrtami &o) { return new TformUrunBilgileriD(&o.cagiran, o.veri(), QStringLiteral("YÖNETİCİ")); }},
        {"TFormAyarlar",
         [](EkranOrtami &o) {
             auto *satis = o.satis();
             // The search goes by type alone, without an object name, so it takes the first button
             // grid found below the sales window.
             return new TFormAyarlar(satis, o.depo.baglanti2(), satis->findChild<HizliButonIzgarasi *>());
         }},
        {"TFormRENK_DEGISTIRME",
         [](EkranOrtami &o) {
             return new TFormRENK_DEGISTIRME(&o.cagiran, TFormRENK_DEGISTIRME::Mod::hizlibutodangeldi,
                                             QStringLiteral("1"), {}, [](const QString &) { return true; });
         }},
        {"TFormBeklemeyeAlma",
         [](EkranOrtami &o) { return new TFormBeklemeyeAlma(&o.cagiran, o.depo.baglanti2(), o.sepet()); }},
        // These two the sales window centres on the screen.
        {"TFormCOKLUODEME",
         [](EkranOrtami &o) {
             auto *d = new TFormCOKLUODEME(o.satis(), o.genislik(), SatisOdemesi());
             // The region the sales window gives it.
             Pencere::yuvarlakBolge(d, 7, 7, d->width() - 2, d->height() - 2, 27, 27);
             // Centring comes last, when the size is settled. The test calls show() only after the
             // maker returns, so the position is already in place by then.
             return o.ortala(d);
         }},
        {"TFormDialog", [](EkranOrtami &o) { return o.ortala(new TFormDialog(o.satis(), o.genislik())); }},
        {"TFormFIS_LISTESI",
         [](EkranOrtami &o) { return new TFormFIS_LISTESI(&o.cagiran, o.veri(), o.is(), o.depo.baglanti2()); }},
        {"TFormFiyatGor", [](EkranOrtami &o) { return new TFormFiyatGor(&o.cagiran); }},
        {"TFormFiyatlaSat", [](EkranOrtami &o) { return new TFormFiyatlaSat(&o.cagiran, o.is(), {}); }},
        {"TFormGRUP_LISTESI", [](EkranOrtami &o) { return new TFormGRUP_LISTESI(&o.cagiran, o.is(), [](qint64) {}); }},
        {"TFormIADEDEGISIM", [](EkranOrtami &o) { return new TFormIADEDEGISIM(&o.cagiran); }},
        {"TFormINDIRIMLER",
         [](EkranOrtami &o) { return new TFormINDIRIMLER(&o.cagiran, *Money::parse(QStringLiteral("50")), {}, {}); }},
        {"TFormKlavye", [](EkranOrtami &o) { return new TFormKlavye(&o.cagiran); }},
        {"TFormREKLAM", [](EkranOrtami &o) { return new TFormREKLAM(&o.cagiran, QStringLiteral("DÜKKAN")); }},
        {"TFormTUTARGIR",
         [](EkranOrtami &o) { return new TFormTUTARGIR(&o.cagiran, TutarGirHedefi::Fiyattangeldi, {}); }},
        {"TFormYAZDIR",
         [](EkranOrtami &o) { return new TFormYAZDIR(&o.cagiran, o.veri(), o.is(), o.sepet(), TFormYAZDIR::Satis()); }},
        {"TformUrunSatisIptali",
         [](EkranOrtami &o) {
             return new TformUrunSatisIptali(&o.cagiran, o.veri(), o.is(), o.depo.baglanti2(),
                                             {QStringLiteral("AYŞE"), QStringLiteral("Kullanıcı 1")});
         }},
        {"TFormDEGISIMYAP",
         [](EkranOrtami &o) -> QWidget * {
             // This row makes two windows but hands back only the upper one, so the measurements
             // start from that. The lower one has a row of its own.
             auto *iade = new TformUrunSatisIptali(&o.cagiran, o.veri(), o.is(), o.depo.baglanti2(),
                                                   {QStringLiteral("AYŞE"), QStringLiteral("Kullanıcı 1")});
             iade->show();
             return new TFormDEGISIMYAP(iade);
         }},
        {"ReportDesigner", [](EkranOrtami &) { return new ReportDesigner; }},
        {"ReportPreview", [](EkranOrtami &) { return new ReportPreview(RenderedReport(), QString()); }},
    };
    return liste;
}

QString ad(const QWidget *w)
{
    // The name used in the failure messages. Widgets without an object name are told apart by
    // class only, so several of them in one window can read the same.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The widget and its children that show on screen, other windows left out.
QList<QWidget *> gorunenler(QWidget *pencere)
{
    // The window itself is the first element, so its own mask is checked as well; yaziBoylari()
    // skips it because it wants the texts inside. isVisibleTo() looks at the hidden flags up to
    // the window, so a child of a hidden panel is left out even if it was never hidden itself.
    QList<QWidget *> sonuc{pencere};
    for (QWidget *w : pencere->findChildren<QWidget *>())
        if (!w->isWindow() && w->isVisibleTo(pencere))
            sonuc << w;
    return sonuc;
}


// A mask cut for another size leaves a key's far side unseen (the mask is
// smaller) or runs past the widget (larger). The rounded insets are a few
// pixels at design size and grow with the window; up to a twelfth of the
// side is allowed for them, well under what a mask of another screen misses.
QStringList maskeHatalari(QWidget *pencere)
{
    QStringList hatalar;
    for (QWidget *w : gorunenler(pencere)) {
        // A widget without a mask gives an empty region. It is drawn as its full rectangle, so
        // there is nothing to compare.
        const QRegion maske = w->mask();
        if (maske.isEmpty())
            continue;
        // Only the outer extent of the mask counts here; the rounded corners do not change it.
        const QRect b = maske.boundingRect();
        const QRect r = w->rect();
        // The floor of 16 pixels serves small keys. A key 100 wide would get only 100 / 12 = 8 and
        // gets 16, while a window 600 wide gets 50.
        const int payX = qMax(16, r.width() / 12);
        const int payY = qMax(16, r.height() / 12);
        // The first test catches a mask that runs past the widget, the others one that falls
        // short, each side on its own so that a shift is not evened out by the opposite side. For
        // a key 240 wide the allowance is 20; a mask that ends at 159 leaves 239 - 159 = 80 pixels
        // unseen and is reported.
        if (!r.contains(b) || b.left() > payX || b.top() > payY || r.right() - b.right() > payX
            || r.bottom() - b.bottom() > payY)
            hatalar << QStringLiteral("%1: %2×%3, mask (%4,%5 %6×%7)")
                           .arg(ad(w))
                           .arg(r.width())
                           .arg(r.height())
                           .arg(b.x())
                           .arg(b.y())
                           .arg(b.width())
                           .arg(b.height());
    }
    return hatalar;
}

// A key's caption, in the key's font, against the room inside the key.
QStringList baslikHatalari(QWidget *pencere)
{
    QStringList hatalar;
    for (QWidget *w : gorunenler(pencere)) {
        auto *tus = qobject_cast<QAbstractButton *>(w);
        // Keys with an icon are left out, because the icon shares the room and the caption's width
        // alone would not tell whether it fits.
        if (!tus || tus->text().isEmpty() || !tus->icon().isNull())
            continue;
        // The ampersand marks the shortcut letter and is not drawn, so it must not add to the
        // width.
        const QString metin = QString(tus->text()).remove(QLatin1Char('&'));
        const QFontMetrics fm(tus->font());
        const QRect yer = tus->contentsRect();
        // Line breaks in the caption count here: the width is that of the longest line and the
        // height that of the lines together.
        QSize gerekli = fm.boundingRect(QRect(), 0, metin).size();
        if (qobject_cast<SarmaliDugme *>(tus)) {
            // These keys wrap their caption: each word must fit, and the lines.
            int enGenisKelime = 0;
            // Wrapping breaks between words only, so the widest single word sets the least width
            // the key must have, however many lines there are.
            for (const QString &kelime : metin.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                enGenisKelime = qMax(enGenisKelime, fm.horizontalAdvance(kelime));
            // The text is laid out in the key's real width. The height of 10000 is just a room
            // large enough not to matter; the result is the height the wrapped lines take up.
            gerekli = QSize(enGenisKelime,
                            fm.boundingRect(QRect(0, 0, yer.width(), 10000), Qt::TextWordWrap, metin).height());
        }
        // A single line may use the font's leading and descent room: only
        // its width counts.
        const bool satirlar = gerekli.height() > fm.lineSpacing() * 3 / 2;
        if (gerekli.width() > yer.width() || (satirlar && gerekli.height() > yer.height()))
            hatalar << QStringLiteral("%1 \"%2\": needs %3×%4, has %5×%6")
                           .arg(ad(tus), metin.simplified())
                           .arg(gerekli.width())
                           .arg(gerekli.height())
                           .arg(yer.width())
                           .arg(yer.height());
    }
    for (auto *izgara : pencere->findChildren<QTableView *>()) {
        QHeaderView *baslik = izgara->horizontalHeader();
        // The model is asked for the column titles below, so a grid without one has to be skipped
        // before that.
        if (!izgara->isVisibleTo(pencere) || !baslik->isVisible() || !izgara->model())
            continue;
        const QFontMetrics fm(baslik->font());
        // The style keeps this margin on both sides of a title, hence twice. A title of 70 pixels
        // with a margin of 4 needs 78, so a column of 75 is reported although the bare text would
        // fit.
        const int kenar = 2 * baslik->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, baslik);
        for (int i = 0; i < baslik->count(); ++i) {
            // Columns can be put away by hiding them or by giving them no width; neither shows a
            // title, so neither can cut one.
            if (baslik->isSectionHidden(i) || baslik->sectionSize(i) == 0)
                continue;
            const QString metin = izgara->model()->headerData(i, Qt::Horizontal).toString();
            const int gerekli = fm.horizontalAdvance(metin) + kenar;
            if (!metin.isEmpty() && gerekli > baslik->sectionSize(i))
                hatalar << QStringLiteral("%1 column \"%2\": needs %3, has %4")
                               .arg(ad(izgara), metin)
                               .arg(gerekli)
                               .arg(baslik->sectionSize(i));
        }
    }
    return hatalar;
}

// A caption must stand whole inside its window's rounded region: a line cut
// by the window's edge reads as another word.
QStringList kesikYaziHatalari(QWidget *pencere)
{
    QStringList hatalar;
    // Without a mask the window shows its whole rectangle, and no rounded edge can cut a caption.
    const QRegion bolge = pencere->mask();
    if (bolge.isEmpty())
        return hatalar;
    for (QWidget *w : gorunenler(pencere)) {
        auto *etiket = qobject_cast<QLabel *>(w);
        // Wrapped and rich-text labels are not drawn as the plain block of text measured below, so
        // its rectangle would say nothing about them.
        if (!etiket || etiket->text().isEmpty() || etiket->wordWrap() || etiket->textFormat() == Qt::RichText)
            continue;
        const QFontMetrics fm(etiket->font());
        // Works out where the text stands inside the label, not where the label stands. A label
        // may reach into a rounded corner as long as its letters do not.
        const QRect yazi = QStyle::alignedRect(etiket->layoutDirection(), etiket->alignment(),
                                               fm.size(0, etiket->text()), etiket->contentsRect());
        // The mask is in the window's coordinates and the text rectangle in the label's, so it is
        // moved over before the two are compared.
        const QRect pencerede(etiket->mapTo(pencere, yazi.topLeft()), yazi.size());
        // What is left after taking the region away is text that cannot be seen; a single pixel is
        // enough. For a text from row 2 to row 17 and a region that begins at row 7, rows 2 to 6
        // remain and the caption is reported.
        if (!QRegion(pencerede).subtracted(bolge).isEmpty())
            hatalar << QStringLiteral("%1 \"%2\": at %3,%4 %5×%6, outside the window's region")
                           .arg(ad(etiket), etiket->text().simplified())
                           .arg(pencerede.x())
                           .arg(pencerede.y())
                           .arg(pencerede.width())
                           .arg(pencerede.height());
    }
    return hatalar;
}

// The caption bar a window manager adds above a window that has one.
constexpr int kBaslikCubugu = 30;

// Windows that belong elsewhere than the middle of the screen.
const QStringList kOrtalanmayanlar = {
    QStringLiteral("FormKlavye"), // along the bottom of the screen
};

// A window, with its caption bar, must fit the screen and stand in its
// middle; so must the windows it opened.
QStringList yerlesimHatalari(QWidget *pencere)
{
    QStringList hatalar;
    // Windows opened by this one are checked along with it. Menus are left out because they open
    // where they are called, not in the middle.
    QList<QWidget *> pencereler{pencere};
    for (QWidget *w : pencere->findChildren<QWidget *>())
        if (w->isWindow() && w->isVisible() && !qobject_cast<QMenu *>(w))
            pencereler << w;
    for (QWidget *w : std::as_const(pencereler)) {
        if (!w->isVisible() || !w->screen())
            continue;
        // The window's own screen, not the first one: a window on a second screen must be centred
        // there.
        const QRect ekran = w->screen()->geometry();
        const bool cerceveli = !(w->windowFlags() & Qt::FramelessWindowHint);
        // A window is placed by its frame: the caption bar is below pos().
        const QRect yer(w->pos(), w->size() + QSize(0, cerceveli ? kBaslikCubugu : 0));
        const QString ad_ = ad(w);
        // A frame as high as the screen fails here: 768 plus the bar of 30 makes 798 on a screen
        // of 768, while a frameless window of 768 passes. A window too large is bound to run off
        // the screen as well, so the further checks are skipped to report it once.
        if (yer.width() > ekran.width() || yer.height() > ekran.height()) {
            hatalar << QStringLiteral("%1: %2×%3 with its caption bar, larger than the screen")
                           .arg(ad_)
                           .arg(yer.width())
                           .arg(yer.height());
            continue;
        }
        if (!ekran.contains(yer))
            hatalar << QStringLiteral("%1: at %2,%3 runs off the screen").arg(ad_).arg(yer.x()).arg(yer.y());
        // These windows are excused from the middle only; the size and edge checks above have
        // already been applied to them.
        if (kOrtalanmayanlar.contains(w->objectName()))
            continue;
        const QPoint kayma = yer.center() - ekran.center();
        // A fiftieth of the screen, so 20 by 15 pixels at 1024 by 768. That just admits a window
        // centred without its caption bar: 600 high it stands at 84, its frame of 630 has its
        // centre at 398, and the screen's centre is 383, a difference of exactly 15.
        const int payX = qMax(8, ekran.width() / 50);
        const int payY = qMax(8, ekran.height() / 50);
        if (qAbs(kayma.x()) > payX || qAbs(kayma.y()) > payY)
            hatalar << QStringLiteral("%1: %2×%3 at %4,%5, not in the middle of the screen")
                           .arg(ad_)
                           .arg(yer.width())
                           .arg(yer.height())
                           .arg(yer.x())
                           .arg(yer.y());
    }
    return hatalar;
}

// A quick-sale key's caption (name and price) wraps inside its key: every
// word must fit its width and all the lines its height.
QStringList hizliTusHatalari(QWidget *pencere)
{
    QStringList hatalar;
    for (auto *etiket : pencere->findChildren<TiklanirEtiket *>()) {
        // Labels that do not wrap are left out, since breaking their text into words would give a
        // smaller need than they really have.
        if (!etiket->isVisibleTo(pencere) || etiket->text().isEmpty() || !etiket->wordWrap())
            continue;
        const QFontMetrics fm(etiket->font());
        const QRect yer = etiket->contentsRect();
        // The widest word is measured apart from the height, because a word wider than the key
        // cannot be broken. In a key 80 wide a word of 92 is cut however much height is free.
        int enGenis = 0;
        for (const QString &kelime : etiket->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            enGenis = qMax(enGenis, fm.horizontalAdvance(kelime));
        const int yukseklik =
            fm.boundingRect(QRect(0, 0, yer.width(), 100000), Qt::TextWordWrap | Qt::AlignCenter, etiket->text()).height();
        if (enGenis > yer.width() || yukseklik > yer.height())
            hatalar << QStringLiteral("%1 \"%2\": needs %3×%4, has %5×%6")
                           .arg(ad(etiket), etiket->text().simplified())
                           .arg(enGenis)
                           .arg(yukseklik)
                           .arg(yer.width())
                           .arg(yer.height());
    }
    return hatalar;
}

// Text sizes of a window at one screen: its own texts (widgets that set a
// font of their own, outside the grids), each grid's rows and each context
// menu as it opens.
struct YaziBoylari
{
    // In pixels, as are the sizes in the two lists, so they can be compared between screens
    // without regard to the resolution.
    int pencere = 0;
    // Name and size, in the order the search finds the grids. yaziBoyuHatalari() pairs the entries
    // of two screens by position, so this order has to be the same at each size; the same goes for
    // the menus.
    QList<std::pair<QString, int>> izgaralar;
    QList<std::pair<QString, int>> menuler;
};

int piksel(const QWidget *w)
{
    // The font is asked through QFontInfo because QFont::pixelSize() gives -1 for a font set in
    // points.
    return QFontInfo(w->font()).pixelSize();
}

YaziBoylari yaziBoylari(QWidget *pencere)
{
    YaziBoylari b;
    const QList<QTableView *> izgaralar = pencere->findChildren<QTableView *>();
    // True for the grid itself and for anything inside it, such as its header or viewport. Their
    // sizes are judged against the window's text and must not be part of that measure.
    const auto izgarada = [&izgaralar](const QWidget *w) {
        for (const QTableView *g : izgaralar)
            if (g == w || g->isAncestorOf(w))
                return true;
        return false;
    };
    QList<int> kendi;
    for (QWidget *w : gorunenler(pencere)) {
        // The attribute is set when a widget was given a font itself. Widgets that only inherit
        // one are left out, so they do not outnumber the texts whose size the window chose.
        if (w == pencere || !w->testAttribute(Qt::WA_SetFont) || izgarada(w))
            continue;
        const auto *etiket = qobject_cast<QLabel *>(w);
        const auto *tus = qobject_cast<QAbstractButton *>(w);
        if ((etiket && !etiket->text().isEmpty()) || (tus && !tus->text().isEmpty()))
            kendi << piksel(w);
    }
    // The median: a heading or a total in large letters does not count more
    // than the rest of the window's text.
    std::sort(kendi.begin(), kendi.end());
    // With an even count this takes the upper of the two middle values: 12, 14, 16 and 30 give
    // index 2 and so 16, and the large 30 has no pull. A window with no text of its own falls back
    // to its own font, so the later division has a size to work with.
    b.pencere = kendi.isEmpty() ? piksel(pencere) : kendi.at(kendi.size() / 2);
    for (QTableView *g : izgaralar)
        if (g->isVisibleTo(pencere) && g->model())
            b.izgaralar.append({ad(g), piksel(g)});
    for (QMenu *m : pencere->findChildren<QMenu *>()) {
        // An empty menu has nothing to read, and one without a name could not be pointed out in a
        // failure message.
        if (m->actions().isEmpty() || m->objectName().isEmpty())
            continue;
        // popup() returns at once, where exec() would hold the test until someone closed the menu.
        // The events that follow let it open, so a font given to it on the way is the one
        // measured. It is hidden again before the next menu opens.
        m->popup(pencere->mapToGlobal(pencere->rect().center()));
        QCoreApplication::processEvents();
        b.menuler.append({ad(m), piksel(m)});
        m->hide();
    }
    return b;
}

// Grid rows and context menus read as the window's own text does: on a
// larger screen they grow when it grows (by at least half as much) and they
// never shrink; at every size a cashier reads them without leaning in.
constexpr int kEnKucukYazi = 11;

QStringList yaziBoyuHatalari(const QList<std::pair<QSize, YaziBoylari>> &olculer)
{
    QStringList hatalar;
    const auto karsilastir = [&hatalar](const QString &neresi, const QSize &e1, int p1, int k1, const QSize &e2,
                                        int p2, int k2) {
        // Example: the window's text goes from 12 to 18, a growth of 1.5, so grid rows must reach
        // at least 1.25. From 12 they have to get to 15; 14 gives 1.17 and is reported. Rows that
        // shrink are reported even where the window's text stays the same.
        const double pencereBuyumesi = double(k2) / k1;
        const double buyume = double(p2) / p1;
        if (p2 < p1 || (pencereBuyumesi > 1.0 && buyume - 1.0 < (pencereBuyumesi - 1.0) / 2))
            hatalar << QStringLiteral("%1: %2 px at %3 wide, %4 px at %5 wide, while the window's text goes "
                                      "from %6 to %7 px")
                           .arg(neresi)
                           .arg(p1)
                           .arg(e1.width())
                           .arg(p2)
                           .arg(e2.width())
                           .arg(k1)
                           .arg(k2);
    };
    // The least readable size is checked on each screen by itself, before any comparison, so text
    // that is too small everywhere is found although it grows in step.
    for (const auto &[ekran, b] : olculer) {
        for (const auto &liste : {b.izgaralar, b.menuler})
            for (const auto &[ad_, p] : liste)
                if (p < kEnKucukYazi)
                    hatalar << QStringLiteral("%1: %2 px at %3 wide").arg(ad_).arg(p).arg(ekran.width());
    }
    // Compares each size with the one before it, which needs the measurements in order from the
    // small screen to the large.
    for (qsizetype i = 1; i < olculer.size(); ++i) {
        const auto &[e1, b1] = olculer.at(i - 1);
        const auto &[e2, b2] = olculer.at(i);
        // The lists may differ in length, as a grid hidden at one size is not recorded there.
        // Stopping at the shorter one keeps both at() calls in range.
        for (qsizetype j = 0; j < qMin(b1.izgaralar.size(), b2.izgaralar.size()); ++j)
            karsilastir(b1.izgaralar.at(j).first, e1, b1.izgaralar.at(j).second, b1.pencere, e2,
                        b2.izgaralar.at(j).second, b2.pencere);
        for (qsizetype j = 0; j < qMin(b1.menuler.size(), b2.menuler.size()); ++j)
            karsilastir(b1.menuler.at(j).first, e1, b1.menuler.at(j).second, b1.pencere, e2,
                        b2.menuler.at(j).second, b2.pencere);
    }
    return hatalar;
}

} // namespace

// Two data-driven tests over the list of makers. pencere() judges one window at one screen size;
// izgaraYazisi() opens one window at the three sizes in turn, because growth of text shows only
// between them.
class TestEkranBoyutlari : public QObject
{
    Q_OBJECT

private slots:
    void pencere_data()
    {
        QTest::addColumn<QSize>("ekran");
        QTest::addColumn<QString>("pencere");
        // Each size is crossed with each maker. The row carries only the name, and the test
        // function finds the maker again by it.
        for (const QSize &e : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)})
            for (const auto &[ad, kurucu] : pencereler())
                QTest::addRow("%s %dx%d", qPrintable(ad), e.width(), e.height()) << e << ad;
    }

    void pencere()
    {
        QFETCH(QSize, ekran);
        QFETCH(QString, pencere);
        // Comes before the surroundings and the window are made, since windows read the screen
        // while they lay themselves out. It also brings back a single screen after a row that used
        // two.
        QVERIFY(OffscreenScreens::set(ekran.width(), ekran.height()));
        // Stands outside the inner block, so it is still in place while the windows are being
        // closed and destroyed there.
        MessageRecorder mesajlar;
        // The findings are gathered in lists that outlive the window. QVERIFY2 leaves the function
        // at the first failure, so the checks are judged only after the window and its store have
        // been taken down.
        QStringList maske;
        QStringList baslik;
        QStringList yerlesim;
        QStringList hizliTus;
        QStringList kesik;
        {
            EkranOrtami o(ekran);
            Kurucu kurucu;
            // The names of these rows come from this same list, so a maker is found for each of
            // them.
            for (const auto &[ad, k] : pencereler())
                if (ad == pencere)
                    kurucu = k;
            QPointer<QWidget> w = kurucu(o);
            // Makers return null when their surroundings could not be set up, for example when a
            // second screen or the filled keys failed to appear.
            QVERIFY(w);
            w->show();
            // Lets the pending show, resize and layout events run. Measuring before them would
            // read sizes and masks from before the window took its place.
            QCoreApplication::processEvents();
            maske = maskeHatalari(w);
            baslik = baslikHatalari(w);
            yerlesim = yerlesimHatalari(w);
            hizliTus = hizliTusHatalari(w);
            kesik = kesikYaziHatalari(w);
            // The sales window belongs to the surroundings and is deleted by their destructor. Any
            // other window goes here, ahead of the sales window and the store it may be using.
            if (w != o.satisPenceresi)
                delete w.data();
        }
        QVERIFY2(maske.isEmpty(), qPrintable(maske.join(QStringLiteral("\n"))));
        QVERIFY2(baslik.isEmpty(), qPrintable(baslik.join(QStringLiteral("\n"))));
        QVERIFY2(yerlesim.isEmpty(), qPrintable(yerlesim.join(QStringLiteral("\n"))));
        QVERIFY2(hizliTus.isEmpty(), qPrintable(hizliTus.join(QStringLiteral("\n"))));
        QVERIFY2(kesik.isEmpty(), qPrintable(kesik.join(QStringLiteral("\n"))));
    }

    // Every window with a grid or a context menu, at the three sizes in turn.
    void izgaraYazisi_data()
    {
        QTest::addColumn<QString>("pencere");
        // A chosen subset, written by hand, of the names in pencereler(). A window that gains its
        // first grid or context menu has to be added here to have its text sizes checked.
        for (const char *ad : {"TFormUrunSatis", "TFormKASA", "TFormMasraflarGiderler", "TformKASAOZET2", "TformTumSatislar",
                               "TFormGUN_SONLARI", "TformUrunlereGoreS", "TformUrunlereGoreS2", "TFormCARIDETAY",
                               "TFormCARI_LISTESI", "TFormCariHesapEkstresi", "TformAylikOdemeler2",
                               "TformAylikOdemeler3", "TFormExcelCariAktar",
                               "TformKategoriBilgileriD", "TFormExcelAktar", "TFormURUN_LISTESI",
                               "TformUrunBilgileriD", "TFormFIS_LISTESI", "TFormGRUP_LISTESI",
                               "TformUrunSatisIptali", "TFormDEGISIMYAP", "TFORMANA"})
            QTest::newRow(ad) << QString::fromLatin1(ad);
    }

    void izgaraYazisi()
    {
        QFETCH(QString, pencere);
        Kurucu kurucu;
        for (const auto &[ad_, k] : pencereler())
            if (ad_ == pencere)
                kurucu = k;
        // The names are typed by hand in the data function, so a misspelt one ends here with a
        // failure rather than in a call of an empty function.
        QVERIFY(kurucu);
        MessageRecorder mesajlar;
        // Holds plain names and numbers, no widgets, so the measurements stay usable after each
        // window is gone.
        QList<std::pair<QSize, YaziBoylari>> olculer;
        // The order matters: yaziBoyuHatalari() takes each entry as the next larger screen after
        // the one before it.
        for (const QSize &e : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
            QVERIFY(OffscreenScreens::set(e.width(), e.height()));
            // New surroundings for each size, so the window is built for that screen from the
            // start and not resized from the last one, and rows added to the store do not carry
            // over.
            EkranOrtami o(e);
            QPointer<QWidget> w = kurucu(o);
            QVERIFY(w);
            w->show();
            QCoreApplication::processEvents();
            olculer.append({e, yaziBoylari(w)});
            if (w != o.satisPenceresi)
                delete w.data();
        }
        // Without this a window that shows neither grid nor menu would pass with nothing compared.
        // Looking at the first size is enough to tell that the row belongs in the list.
        QVERIFY2(!olculer.first().second.izgaralar.isEmpty() || !olculer.first().second.menuler.isEmpty(),
                 "no grid and no context menu");
        const QStringList hatalar = yaziBoyuHatalari(olculer);
        QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QStringLiteral("\n"))));
    }
};

// Both tests set their own screen size before they make a window, so the size given here does not
// decide what they measure.
VELD_TEST_WITH_SCREEN(TestEkranBoyutlari, 1366, 768)
#include "tst_ekranboyutlari.moc"
