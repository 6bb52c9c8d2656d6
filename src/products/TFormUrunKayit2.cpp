/*
 * Drives the product record window: finding, editing and saving a product, making barcodes for it
 * and printing its labels. A product found by barcode, search or picker ends in urunuGoster, which
 * fills the fields and turns the save key to "GÜNCELLE"; kaydetClick then reads the fields through
 * formuOku, has them checked, and updates the loaded product or creates a new one.
 * m_barkodYuklendi says that the barcode in the field has already been looked up. Changing that
 * field's text clears the flag, so code that loads a product must set the text first and the flag
 * last. Store work runs inside komut, which takes the errors thrown there.
 */
#include "products/TFormUrunKayit2.h"

#include "backoffice/TformUrunlereGoreS.h"

#include "products/TFormBIRIM.h"
#include "products/TFormURUN_LISTESI.h"
#include "products/TFormBedenler2.h"
#include "products/TFormKDV.h"
#include "products/TFormRenkler2.h"
#include "products/TformKategoriBilgileriD.h"

#include "platform/VeldHata.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/AlanSiniri.h"
#include "products/BarkodUretici.h"
#include "products/UrunEtiketi.h"
#include "sales/TFormKlavye.h"
#include "sales/TFormTUTARGIR.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <tuple>

namespace {

// These captions are also the window's state: guncellemeModu compares the save key's text with
// kGuncelle. Setting any other text on that key puts the window back into create mode.
const QString kKaydet = QStringLiteral("KAYDET");
const QString kGuncelle = QStringLiteral("GÜNCELLE");

// The record's captions stand right-aligned against their fields.
QLabel *sagaYasliEtiket(QWidget *ebeveyn, const QString &ad, const QString &metin, const QRect &yer, int piksel = 14)
{
    QLabel *l = Pencere::etiket(ebeveyn, ad, metin, yer, piksel);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The lists cannot be typed into, so an index of -1 is their "nothing chosen" state; formuOku and
// barkodUret both test for it.
QComboBox *liste(QWidget *ebeveyn, const QString &ad, const QRect &yer)
{
    auto *c = new QComboBox(ebeveyn);
    c->setObjectName(ad);
    c->setGeometry(yer);
    c->setFont(Pencere::arial(15, false));
    c->setEditable(false);
    return c;
}

// A command panel: a large key with its caption on a coloured ground.
QPushButton *komutTusu(QWidget *ebeveyn, const QString &ad, const QString &baslik, const QRect &yer,
                       const QString &renk, int piksel = 13)
{
    auto *b = new QPushButton(Pencere::satirli(baslik), ebeveyn);
    b->setObjectName(ad);
    b->setGeometry(yer);
    b->setFont(Pencere::arial(piksel));
    // Without a focus policy a touch on the key leaves the focus in the field being edited.
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: 1px solid #555;"
                                    " border-radius: 4px; } QPushButton:pressed { background: #333; }")
                         .arg(renk));
    return b;
}

// The small key beside a field that opens a keypad or keyboard for it.
QPushButton *yanTus(QWidget *ebeveyn, const QString &ad, const QRect &yer)
{
    auto *b = new QPushButton(QStringLiteral("…"), ebeveyn);
    b->setObjectName(ad);
    b->setGeometry(yer);
    b->setToolTip(QStringLiteral("Grup Ekle"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// The controls are first placed in design coordinates, and FormCreate then scales the whole window
// and fills it. It needs every control to exist, so kontrolleriKur has to run before it.
TFormUrunKayit2::TFormUrunKayit2(VeriModulu &veri, const QString &kullaniciAdi, QSize ekran, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , m_veri(veri)
    , m_kullaniciAdi(kullaniciAdi)
    , m_ekran(ekran)
    , m_kayit(veri.baglanti)
    , m_listeler(veri.baglanti)
{
    // The size is kept in the member and not just used here: FormCreate scales and centres by it,
    // and the amount keypads receive it too.
    if (!m_ekran.isValid() || m_ekran.isEmpty())
        m_ekran = QGuiApplication::primaryScreen()->geometry().size();
    setObjectName(QStringLiteral("FormUrunKayit2"));
    // Closing deletes the window, so a callback that may run later has to hold a QPointer to it,
    // as the one given to the product picker does.
    setAttribute(Qt::WA_DeleteOnClose);
    // The sales window (or the dashboard) beneath stays unusable while a
    // product is being edited.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("ÜRÜN EKLE"));
    resize(TasarimGenislik, TasarimYukseklik);
    kontrolleriKur();
    FormCreate();
}

// Covers a window that is destroyed without a close event, for instance together with its parent.
// m_kapandi keeps kapandi to a single emission, whichever of the two ways comes first.
TFormUrunKayit2::~TFormUrunKayit2()
{
    if (!m_kapandi) {
        m_kapandi = true;
        emit kapandi();
    }
}

// Creates the controls at their design positions and wires them up. Keys that only this method
// needs stay local variables; FormCreate reaches two of them by object name. The lists stay empty
// here, and the texts that depend on the store come later.
void TFormUrunKayit2::kontrolleriKur()
{
    const int x1 = 10, w1 = 150;   // captions
    const int x2 = 165, w2 = 220;  // fields
    const int x3 = 390;            // keypad keys
    const int x4 = 430, w4 = 90;   // list commands
    const int x5 = 530, w5 = 254;  // right column

    // Search.
    sEdit1 = Pencere::alan(this, QStringLiteral("sEdit1"), QRect(x1, 10, 375, 44), 24, false);
    auto *b17 = yanTus(this, QStringLiteral("BitBtn17"), QRect(x3, 10, 36, 44));
    auto *l426 = komutTusu(this, QStringLiteral("Label426"), QStringLiteral("STOK ADI\r\nARA"), QRect(x4, 10, w4, 44), QStringLiteral("#2e7d32"));
    auto *l21 = komutTusu(this, QStringLiteral("Label21"), QStringLiteral("BARKOD\r\nARA"), QRect(x5, 10, 122, 44), QStringLiteral("#2e7d32"));
    auto *l27 = komutTusu(this, QStringLiteral("Label27"), QStringLiteral("LİSTEDEN\r\nÜRÜN ÇEK"), QRect(x5 + 132, 10, 122, 44), QStringLiteral("#1565c0"));

    // Barcode and name.
    sagaYasliEtiket(this, QStringLiteral("LabelBarkod"), QStringLiteral("BARKOD*"), QRect(x1, 66, w1, 44), 18);
    seriNumarasi = Pencere::alan(this, QStringLiteral("seriNumarasi"), QRect(x2, 66, w2, 44), 24, false);
    auto *b11 = yanTus(this, QStringLiteral("BitBtn11"), QRect(x3, 66, 36, 44));
    auto *l33 = komutTusu(this, QStringLiteral("Label33"), QStringLiteral("NORMAL\r\nBARKOD\r\nÜRET"), QRect(x4, 66, w4, 58), QStringLiteral("#6a1b9a"), 12);
    auto *l32 = komutTusu(this, QStringLiteral("Label32"), QStringLiteral("TERAZİ\r\nBARKODU\r\nÜRET"), QRect(x5, 66, 122, 58), QStringLiteral("#6a1b9a"), 12);
    auto *l26 = komutTusu(this, QStringLiteral("Label26"), QStringLiteral("HAREKET"), QRect(x5 + 132, 66, 122, 58), QStringLiteral("#00838f"));

    sagaYasliEtiket(this, QStringLiteral("LabelStokAdi"), QStringLiteral("Stok Adı* :"), QRect(x1, 130, w1, 34));
    urunAdi = Pencere::alan(this, QStringLiteral("urunAdi"), QRect(x2, 130, w2, 34), 16, false);
    AlanSiniri::koy(urunAdi, QStringLiteral("Urunler"), QStringLiteral("UrunAdi"));
    auto *b10 = yanTus(this, QStringLiteral("BitBtn10"), QRect(x3, 130, 36, 34));

    sagaYasliEtiket(this, QStringLiteral("LabelGrup"), QStringLiteral("Grup* :"), QRect(x1, 172, w1, 34));
    ComboKategoriler = liste(this, QStringLiteral("ComboKategoriler"), QRect(x2, 172, w2, 34));
    auto *b1 = komutTusu(this, QStringLiteral("BitBtn1"), QStringLiteral("GRUP EKLE\r\nLİSTELE"), QRect(x4, 132, w4, 74), QStringLiteral("#455a64"));

    // Stock: in, out, balance.
    const int ys = 214;
    sagaYasliEtiket(this, QStringLiteral("LabelGiris"), Pencere::satirli(QStringLiteral("Stok\r\nGiriş ")),
                    QRect(x1, ys, 60, 40), 12);
    Edit6 = Pencere::alan(this, QStringLiteral("Edit6"), QRect(75, ys, 60, 40), 16, false);
    auto *b12 = yanTus(this, QStringLiteral("BitBtn12"), QRect(137, ys, 26, 40));
    sagaYasliEtiket(this, QStringLiteral("LabelCikis"), QStringLiteral("Stok\nÇıkış"), QRect(165, ys, 48, 40), 12);
    Edit5 = Pencere::alan(this, QStringLiteral("Edit5"), QRect(216, ys, 60, 40), 16, false);
    auto *b20 = yanTus(this, QStringLiteral("BitBtn20"), QRect(278, ys, 26, 40));
    sagaYasliEtiket(this, QStringLiteral("LabelBakiye"), QStringLiteral("Stok\nBakiye"), QRect(306, ys, 50, 40), 12);
    stoktakiBirimMiktari =
        Pencere::alan(this, QStringLiteral("stoktakiBirimMiktari"), QRect(358, ys, 68, 40), 16, false);
    // The balance is only shown: it comes from the loaded product or from the result of an update.
    // Stock changes are entered in the in and out fields beside it.
    stoktakiBirimMiktari->setReadOnly(true);

    // Prices and limit.
    struct Satir
    {
        // The address of the member pointer, so that the loop below can create the field and store
        // it in the right member.
        QLineEdit **alan;
        const char *ad;
        const char *baslik;
        // Null when the row has no note; its caption then takes the full 36 pixels instead of 22.
        const char *not_;
        const char *tus;
    };
    const Satir satirlar[] = {
        {&birimAlisFiyati, "birimAlisFiyati", "Birim Alış Fiyatı* :", "(Maliyet)", "BitBtn13"},
        {&birimSatisFiyati, "birimSatisFiyati", "Birim Satış Fiyatı* :", nullptr, "BitBtn14"},
        {&Edit1, "Edit1", "Birim Satış Fiyatı2* :", "(Fiyat Modu)", "BitBtn15"},
        {&Edit2, "Edit2", "Asgari Limit :", "(Uyarı için)", "BitBtn16"},
    };
    // Filled in the order of satirlar and read by index in the keypad table further down: 0 is the
    // purchase price, 3 the limit. Reordering the rows means reordering those entries.
    QList<QPushButton *> fiyatTuslari;
    int y = 264;
    for (const Satir &s : satirlar) {
        sagaYasliEtiket(this, QStringLiteral("Label_") + QLatin1String(s.ad), QString::fromUtf8(s.baslik),
                        QRect(x1, y, w1, s.not_ ? 22 : 36), 13);
        if (s.not_) {
            auto *n = sagaYasliEtiket(this, QStringLiteral("LabelNot_") + QLatin1String(s.ad),
                                      QString::fromUtf8(s.not_), QRect(x1, y + 20, w1, 16), 11);
            n->setFont(Pencere::arial(11, false));
        }
        *s.alan = Pencere::alan(this, QLatin1String(s.ad), QRect(x2, y, w2, 36), 16, false);
        fiyatTuslari << yanTus(this, QLatin1String(s.tus), QRect(x3, y, 36, 36));
        // Four rows of 44 from 264 put the VAT row at 440; the rows after it step by 40, which
        // brings the model row to 640.
        y += 44;
    }

    // VAT, unit, size, colour, brand, model.
    sagaYasliEtiket(this, QStringLiteral("LabelKdv"), QStringLiteral("KDV :"), QRect(x1, y, w1, 34));
    ComboBox3 = liste(this, QStringLiteral("ComboBox3"), QRect(x2, y, w2, 34));
    auto *l30 = komutTusu(this, QStringLiteral("Label30"), QStringLiteral("KDV\r\nEKLE"), QRect(x4, y, w4, 34), QStringLiteral("#455a64"), 11);
    y += 40;
    sagaYasliEtiket(this, QStringLiteral("LabelBirim"), QStringLiteral("Birim :"), QRect(x1, y, w1, 34));
    ComboBox4 = liste(this, QStringLiteral("ComboBox4"), QRect(x2, y, w2, 34));
    auto *l31 = komutTusu(this, QStringLiteral("Label31"), QStringLiteral("BİRİM\r\nEKLE"), QRect(x4, y, w4, 34), QStringLiteral("#455a64"), 11);
    y += 40;
    Label2 = sagaYasliEtiket(this, QStringLiteral("Label2"), QStringLiteral("Beden :"), QRect(x1, y, w1, 34));
    ComboBox1 = liste(this, QStringLiteral("ComboBox1"), QRect(x2, y, w2, 34));
    // No caption yet: FormCreate sets it from the shop's own name for this property, and does the
    // same for BitBtn7.
    auto *b6 = komutTusu(this, QStringLiteral("BitBtn6"), QString(), QRect(x4, y, w4, 34), QStringLiteral("#455a64"), 11);
    y += 40;
    Label16 = sagaYasliEtiket(this, QStringLiteral("Label16"), QStringLiteral("Renk :"), QRect(x1, y, w1, 34));
    ComboBox2 = liste(this, QStringLiteral("ComboBox2"), QRect(x2, y, w2, 34));
    auto *b7 = komutTusu(this, QStringLiteral("BitBtn7"), QString(), QRect(x4, y, w4, 34), QStringLiteral("#455a64"), 11);
    y += 40;
    Label20 = sagaYasliEtiket(this, QStringLiteral("Label20"), QStringLiteral("Marka"), QRect(x1, y, w1, 34));
    Edit3 = Pencere::alan(this, QStringLiteral("Edit3"), QRect(x2, y, w2, 34), 16, false);
    auto *b19 = yanTus(this, QStringLiteral("BitBtn19"), QRect(x3, y, 36, 34));
    y += 40;
    Label19 = sagaYasliEtiket(this, QStringLiteral("Label19"), QStringLiteral("Model"), QRect(x1, y, w1, 34));
    Edit4 = Pencere::alan(this, QStringLiteral("Edit4"), QRect(x2, y, w2, 34), 16, false);
    auto *b18 = yanTus(this, QStringLiteral("BitBtn18"), QRect(x3, y, 36, 34));

    // Labels.
    auto *l34 = komutTusu(this, QStringLiteral("Label34"), QStringLiteral("BARKOD\r\nBAS"), QRect(x5, 134, w5, 50), QStringLiteral("#ef6c00"), 15);
    auto *l18 = new QLabel(QStringLiteral("Seçili olan ürünün barkodu basılır."), this);
    l18->setObjectName(QStringLiteral("Label18"));
    l18->setGeometry(x5, 190, w5, 20);
    l18->setFont(Pencere::arial(12, false));
    ComboBarkod = liste(this, QStringLiteral("ComboBarkod"), QRect(x5, 212, w5, 34));
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(x5, 254, 26, 34);
    Label24 = new QLabel(QStringLiteral("HATIRLA"), this);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->setGeometry(x5 + 28, 254, 80, 34);
    Label24->setFont(Pencere::arial(14));
    auto *l23 = new QLabel(QStringLiteral("ADET"), this);
    l23->setObjectName(QStringLiteral("Label23"));
    l23->setGeometry(x5 + 112, 254, 50, 34);
    l23->setFont(Pencere::arial(14));
    sEdit2 = Pencere::alan(this, QStringLiteral("sEdit2"), QRect(x5, 296, 110, 40), 20, false);
    sEdit2->setText(QStringLiteral("1"));
    auto *l35 = komutTusu(this, QStringLiteral("Label35"), QStringLiteral("-"), QRect(x5 + 120, 296, 62, 40), QStringLiteral("#ef6c00"), 22);
    auto *l36 = komutTusu(this, QStringLiteral("Label36"), QStringLiteral("+"), QRect(x5 + 192, 296, 62, 40), QStringLiteral("#ef6c00"), 22);

    // Save, new, exit.
    kaydet = komutTusu(this, QStringLiteral("kaydet"), kKaydet, QRect(x5, 500, w5, 60), QStringLiteral("#2e7d32"), 22);
    auto *l29 = komutTusu(this, QStringLiteral("Label29"), QStringLiteral("YENİ KAYIT"), QRect(x5, 568, w5, 52), QStringLiteral("#1565c0"), 18);
    auto *l22 = komutTusu(this, QStringLiteral("Label22"), QStringLiteral("ÇIKIŞ"), QRect(x5, 628, w5, 52), QStringLiteral("#c62828"), 18);

    // Hidden state.
    Label11 = new QLabel(this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->hide();
    DUZENLEDENGELDI = new QCheckBox(this);
    // Ticked by urunuDuzenle. While it is ticked, urunuGoster fills the group, size and colour
    // lists anew before it selects in them.
    DUZENLEDENGELDI->setObjectName(QStringLiteral("DUZENLEDENGELDI"));
    DUZENLEDENGELDI->hide();
    // The product's description, manufacturer and expiry date: no field
    // shows them, but a save must write back what the product had.
    UrunAciklamasi = new QLineEdit(this);
    UrunAciklamasi->setObjectName(QStringLiteral("UrunAciklamasi"));
    ureticiNo = new QLineEdit(this);
    ureticiNo->setObjectName(QStringLiteral("ureticiNo"));
    sonKullanmaTarihi = new QLineEdit(this);
    sonKullanmaTarihi->setObjectName(QStringLiteral("sonKullanmaTarihi"));
    for (QLineEdit *e : {UrunAciklamasi, ureticiNo, sonKullanmaTarihi})
        e->hide();

    // Barcode field: green while typing into it, red once it is left.
    seriNumarasi->setStyleSheet(QStringLiteral("QLineEdit { background: #ffcdd2; } QLineEdit:focus { background: #c8e6c9; }"));
    seriNumarasi->setFont(Pencere::arial(24));
    sEdit1->setFont(Pencere::arial(24));

    // textChanged also fires when code sets a different text. A load that set the flag before the
    // barcode text would lose it here, and the next Enter would look the product up again over the
    // user's edits.
    connect(seriNumarasi, &QLineEdit::textChanged, this, [this] { m_barkodYuklendi = false; });
    connect(seriNumarasi, &QLineEdit::returnPressed, this, [this] { seriNumarasiKeyDown(Qt::Key_Return); });
    // Enter in the search field searches by barcode, the same as "BARKOD ARA"; a search by name
    // needs its own key.
    connect(sEdit1, &QLineEdit::returnPressed, this, &TFormUrunKayit2::Label21Click);
    connect(kaydet, &QPushButton::clicked, this, &TFormUrunKayit2::kaydetClick);
    connect(l29, &QPushButton::clicked, this, &TFormUrunKayit2::TemizleClick);
    connect(l22, &QPushButton::clicked, this, &TFormUrunKayit2::Button3Click);
    connect(l33, &QPushButton::clicked, this, &TFormUrunKayit2::BitBtn3Click);
    connect(l32, &QPushButton::clicked, this, &TFormUrunKayit2::BitBtn2Click);
    connect(l34, &QPushButton::clicked, this, &TFormUrunKayit2::BitBtn4Click);
    connect(l36, &QPushButton::clicked, this, &TFormUrunKayit2::BitBtn8Click);
    connect(l35, &QPushButton::clicked, this, &TFormUrunKayit2::BitBtn9Click);
    // toggled fires for setChecked as well as for a touch, so code that ticks or unticks the box
    // runs CheckBox1Click unless the signals are blocked.
    connect(CheckBox1, &QCheckBox::toggled, this, &TFormUrunKayit2::CheckBox1Click);
    connect(l426, &QPushButton::clicked, this, &TFormUrunKayit2::Label426Click);
    connect(l21, &QPushButton::clicked, this, &TFormUrunKayit2::Label21Click);
    connect(l26, &QPushButton::clicked, this, &TFormUrunKayit2::BitBtn21Click);
    connect(l27, &QPushButton::clicked, this, [this] { listedenUrunCek(); });

    // The on-screen keyboard writes the text fields as they are typed; its
    // close runs no command of this window.
    const std::pair<QPushButton *, std::pair<const char *, QLineEdit *>> klavyeTuslari[] = {
        {b17, {"UrunKayit2ARA", sEdit1}},
        {b10, {"UrunKayit2STOKADI", urunAdi}},
        {b19, {"UrunKayit2MARKA", Edit3}},
        {b18, {"UrunKayit2MODEL", Edit4}},
    };
    for (const auto &[tus, hedef] : klavyeTuslari) {
        const QString bayrak = QLatin1String(hedef.first);
        // The keyboard gets a guarded pointer, so text arriving after the field has gone is
        // dropped.
        const QPointer<QLineEdit> alan = hedef.second;
        connect(tus, &QPushButton::clicked, this, [this, bayrak, alan] {
            TFormKlavye::ac(this, bayrak, [alan](const QString &metin) {
                if (alan)
                    alan->setText(metin);
            });
        });
    }

    // The amount keypad writes each number field as it is keyed; the
    // barcode is looked up once the keypad's "TAMAM" is touched. "VAZGEÇ"
    // puts the field back as it was: a stock entry left there would be
    // stored with the next product saved.
    const std::tuple<QPushButton *, TutarGirHedefi, QLineEdit *> tusTakimlari[] = {
        {b11, TutarGirHedefi::UrunKayit2BARKOD, seriNumarasi},
        {b12, TutarGirHedefi::UrunKayit2MIKTAR, Edit6},
        {b20, TutarGirHedefi::UrunKayit2MIKTAR2, Edit5},
        {fiyatTuslari[0], TutarGirHedefi::UrunKayit2AFIYAT, birimAlisFiyati},
        {fiyatTuslari[1], TutarGirHedefi::UrunKayit2SFIYAT1, birimSatisFiyati},
        {fiyatTuslari[2], TutarGirHedefi::UrunKayit2SFIYAT2, Edit1},
        {fiyatTuslari[3], TutarGirHedefi::UrunKayit2LIMIT, Edit2},
    };
    for (const auto &[tus, hedef, alan] : tusTakimlari)
        connect(tus, &QPushButton::clicked, this, [this, hedef, alan] {
            TFormTUTARGIR::Hedef islem;
            islem.yaz = [alan](const QString &metin) { alan->setText(metin); };
            // All seven keypads share this delivery. After a price or a quantity the barcode has
            // usually been looked up already and nothing more happens; with a barcode still
            // waiting, the lookup runs now, and with an empty one the focus moves to the product
            // name.
            islem.teslim = [this](const QString &) {
                seriNumarasiKeyDown(Qt::Key_Return);
                return true;
            };
            // onceki is captured when the key is touched, before the keypad writes anything, so it
            // holds the text the field had before this entry.
            islem.geriAl = [alan, onceki = alan->text()] { alan->setText(onceki); };
            (new TFormTUTARGIR(this, hedef, islem, m_ekran))->show();
        });

    // The lookup windows: what they change shows at once in this window's lists.
    const auto listeler = [this] { komut([this] { listeleriDoldur(); }); };
    // The groups, sizes and colours share one refill, so closing any of these three windows renews
    // all three lists and leaves nothing chosen in them.
    connect(b1, &QPushButton::clicked, this, [this, listeler] { grupPenceresiniAc(this, m_veri, listeler); });
    connect(b6, &QPushButton::clicked, this, [this, listeler] { bedenPenceresiniAc(this, m_veri, listeler); });
    connect(b7, &QPushButton::clicked, this, [this, listeler] { renkPenceresiniAc(this, m_veri, listeler); });
    connect(l30, &QPushButton::clicked, this, [this] {
        kdvPenceresiniAc(this, m_veri, [this] {
            komut([this] {
                // Only the VAT list is renewed here, so the chosen group, size and colour stay as
                // they are; the unit window below does the same with its own list.
                ComboBox3->clear();
                ComboBox3->addItems(m_listeler.kdvOranlari());
            });
        });
    });
    connect(l31, &QPushButton::clicked, this, [this] {
        birimPenceresiniAc(this, m_veri, [this] {
            komut([this] {
                ComboBox4->clear();
                ComboBox4->addItems(m_listeler.birimler());
            });
        });
    });

    // These fields take typed characters only as far as miktarTusuKabul allows. The filter sees
    // key presses alone: text that the keypads or a loaded product put in does not pass through
    // it.
    for (QLineEdit *e : {Edit6, Edit5, Edit2, stoktakiBirimMiktari})
        e->installEventFilter(this);
    sEdit2->installEventFilter(this);
}

void TFormUrunKayit2::FormCreate()
{
    // The design fits a screen 1371 pixels wide: there the factor is 1, and at 2742 it is 2.
    // Centring has to follow, since it uses the scaled width and height.
    Pencere::olcekle(this, m_ekran.width() / 1371.0);
    move((m_ekran.width() - width()) / 2, (m_ekran.height() - height()) / 2);
    // A store error ends only this block: the label designs, the remembered choice and the focus
    // below are still set up.
    komut([this] {
        listeleriDoldur();
        const auto adlar = m_listeler.ozelKodAdlari();
        Label2->setText(adlar.beden);
        Label16->setText(adlar.renk);
        Label20->setText(adlar.marka);
        Label19->setText(adlar.model);
        // The key is a local of kontrolleriKur, so it is found by its object name. The result is
        // used without a null check: the name here and the one given there must stay the same.
        findChild<QPushButton *>(QStringLiteral("BitBtn6"))->setText(adlar.beden + QStringLiteral("\nEKLE"));
        findChild<QPushButton *>(QStringLiteral("BitBtn7"))->setText(adlar.renk + QStringLiteral("\nEKLE"));
        ComboBox3->addItems(m_listeler.kdvOranlari());
        ComboBox4->addItems(m_listeler.birimler());
    });
    m_barkodYuklendi = false;

    ComboBarkod->addItems(UrunEtiketi::tasarimlar());
    // Adding items to an empty list selects the first one. Taking that back leaves no design
    // chosen until a remembered one is found or the user picks one.
    ComboBarkod->setCurrentIndex(-1);
    const QString hatirlanan = Ayarlar::urunEkleBarkod();
    // Ticking the box here would otherwise run CheckBox1Click, which would store the design again
    // and show its message each time the window opens. The block lasts until the end of the
    // method.
    const QSignalBlocker sessiz(CheckBox1);
    if (!hatirlanan.isEmpty()) {
        CheckBox1->setChecked(true);
        // If the remembered design is no longer among the designs, findText gives -1: the box is
        // ticked but no design is chosen.
        ComboBarkod->setCurrentIndex(ComboBarkod->findText(hatirlanan, Qt::MatchExactly));
        Label24->setText(QStringLiteral("UNUT"));
    } else {
        CheckBox1->setChecked(false);
    }
    seriNumarasi->setFocus();
}

// Refills the group, size and colour lists and leaves all three without a choice. Callers that
// want something selected must select it afterwards.
void TFormUrunKayit2::listeleriDoldur()
{
    // The list box is filled in the order of m_gruplar, and formuOku uses the box's index to fetch
    // the group's number from it. Sorting or filtering only one of the two would save products
    // under the wrong group.
    m_gruplar = m_listeler.gruplar();
    ComboKategoriler->clear();
    for (const auto &g : m_gruplar)
        ComboKategoriler->addItem(g.kategoriAdi);
    ComboKategoriler->setCurrentIndex(-1);
    ComboBox1->clear();
    ComboBox1->addItems(m_listeler.bedenler());
    ComboBox1->setCurrentIndex(-1);
    ComboBox2->clear();
    ComboBox2->addItems(m_listeler.renkler());
    ComboBox2->setCurrentIndex(-1);
}

// The result of calistir is dropped here. A method that has to know whether its work went through
// keeps its own variable, as urunuDuzenle does with bulundu.
void TFormUrunKayit2::komut(const std::function<void()> &is)
{
    Komut::calistir(this, is);
}

bool TFormUrunKayit2::guncellemeModu() const
{
    return kaydet->text() == kGuncelle;
}

// Selects the first group whose name matches apart from upper and lower case. With no match the
// choice is cleared to -1, which barkodUret takes as "there is no such group".
void TFormUrunKayit2::grupSec(const QString &ad)
{
    int secilen = -1;
    for (int i = 0; i < ComboKategoriler->count(); ++i) {
        if (Texts::turkishUpper(ComboKategoriler->itemText(i)) == Texts::turkishUpper(ad)) {
            secilen = i;
            break;
        }
    }
    ComboKategoriler->setCurrentIndex(secilen);
}

// Collects the fields as the user left them, as text. Nothing is checked or converted here;
// kaydetClick passes the result to UrunKaydi::denetle before anything is stored.
UrunFormu TFormUrunKayit2::formuOku() const
{
    UrunFormu f;
    f.seriNumarasi = seriNumarasi->text();
    f.urunAdi = urunAdi->text();
    const int g = ComboKategoriler->currentIndex();
    // Without a chosen group, kategoriNo and grupAdi keep their defaults. The upper bound keeps
    // the index inside m_gruplar.
    if (g >= 0 && g < m_gruplar.size()) {
        f.kategoriNo = m_gruplar.at(g).kategoriNo;
        f.grupAdi = ComboKategoriler->currentText();
    }
    f.stokGiris = Edit6->text();
    f.stokCikis = Edit5->text();
    f.alisFiyati = birimAlisFiyati->text();
    f.satisFiyati = birimSatisFiyati->text();
    f.satisFiyati2 = Edit1->text();
    f.limit = Edit2->text();
    f.marka = Edit3->text();
    f.model = Edit4->text();
    f.beden = ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString();
    f.renk = ComboBox2->currentIndex() >= 0 ? ComboBox2->currentText() : QString();
    // These three come from the hidden fields: urunuGoster put them there, and reading them back
    // keeps an update from losing them.
    f.urunAciklamasi = UrunAciklamasi->text();
    f.ureticiNo = ureticiNo->text();
    f.sonKullanmaTarihi = sonKullanmaTarihi->text();
    return f;
}

// The common end of every load. The barcode field and m_barkodYuklendi are left to the caller, and
// the stock in and out entries are not touched, so a quantity typed before the load is still there
// afterwards.
void TFormUrunKayit2::urunuGoster(const UrunVerisi &u)
{
    urunAdi->setText(u.urunAdi);
    UrunAciklamasi->setText(u.urunAciklamasi);
    // Has to come before the selections below, because the refill clears the group, size and
    // colour.
    if (DUZENLEDENGELDI->isChecked())
        listeleriDoldur();
    grupSec(u.grupAdi);
    ureticiNo->setText(u.ureticiNo);
    sonKullanmaTarihi->setText(u.sonKullanmaTarihi);
    stoktakiBirimMiktari->setText(u.stok);
    birimAlisFiyati->setText(u.alisFiyati);
    birimSatisFiyati->setText(u.satisFiyati);
    Edit1->setText(u.satisFiyati2);
    m_urunNo = u.urunNo;
    // Kept apart from the field, which the user may change: kaydetClick compares the two to notice
    // a new barcode on a loaded product.
    m_yukluBarkod = u.seriNumarasi;
    Label11->setText(QString::number(u.urunNo));
    Edit2->setText(u.limit);
    // A size that is not in the list gives -1 and leaves the box empty, and formuOku then reads it
    // as an empty text. The colour below behaves the same.
    ComboBox1->setCurrentIndex(ComboBox1->findText(u.beden, Qt::MatchExactly));
    ComboBox2->setCurrentIndex(ComboBox2->findText(u.renk, Qt::MatchExactly));
    Edit3->setText(u.marka);
    Edit4->setText(u.model);
    kaydet->setText(kGuncelle);
}

// Acts on Enter alone. An empty barcode sends the focus to the product name; a barcode already
// looked up is not fetched again, so a second Enter does not overwrite what the user has changed
// since.
void TFormUrunKayit2::seriNumarasiKeyDown(int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && seriNumarasi->text().isEmpty()) {
        urunAdi->setFocus();
        return;
    }
    if (!enter || m_barkodYuklendi)
        return;
    komut([this] {
        const auto urun = m_kayit.barkodla(seriNumarasi->text());
        // Set for an unknown barcode too, so it is asked for once. It follows the query on
        // purpose: if the query throws, the flag stays clear and Enter can try again.
        m_barkodYuklendi = true;
        // An unknown barcode leaves the fields and the save mode as they are. If a product was
        // loaded before, the window still updates that one, which is why kaydetClick asks about
        // the barcode.
        if (!urun) {
            urunAdi->setFocus();
            return;
        }
        urunuGoster(*urun);
    });
}

// Loads a product by its number for a caller that already knows it. The result is false both when
// no product has the number and when the store fails, since bulundu is set last.
bool TFormUrunKayit2::urunuDuzenle(qlonglong urunNo)
{
    bool bulundu = false;
    komut([&] {
        const auto urun = m_kayit.numarayla(urunNo);
        if (!urun) {
            Mesaj::bilgi(QStringLiteral("Bu Ürün Kayıtlı Değil."), this);
            return;
        }
        // Ticked before urunuGoster, which reads it to decide on the refill.
        DUZENLEDENGELDI->setChecked(true);
        seriNumarasi->setText(urun->seriNumarasi);
        urunuGoster(*urun);
        m_barkodYuklendi = true;
        bulundu = true;
    });
    return bulundu;
}

void TFormUrunKayit2::alanaOdaklan(UrunAlani a)
{
    QWidget *w = nullptr;
    switch (a) {
    // The barcode is also selected, so the next scan or typed text replaces it instead of being
    // added to it.
    case UrunAlani::SeriNumarasi: w = seriNumarasi; seriNumarasi->selectAll(); break;
    case UrunAlani::UrunAdi: w = urunAdi; break;
    case UrunAlani::AlisFiyati: w = birimAlisFiyati; break;
    case UrunAlani::SatisFiyati: w = birimSatisFiyati; break;
    case UrunAlani::Kategori: w = ComboKategoriler; break;
    case UrunAlani::StokGiris: w = Edit6; break;
    case UrunAlani::StokCikis: w = Edit5; break;
    case UrunAlani::SatisFiyati2: w = Edit1; break;
    case UrunAlani::Limit: w = Edit2; break;
    case UrunAlani::Yok: break;
    }
    if (w)
        w->setFocus();
}

void TFormUrunKayit2::kaydetClick()
{
    komut([this] {
        const UrunFormu form = formuOku();
        // One moment serves both the check and the saved record, so the two cannot fall on
        // different days around midnight.
        const QDateTime simdi = QDateTime::currentDateTime();
        // A rejected form changes nothing: the message is shown, the focus goes to the field
        // concerned, and the stock entries stay for correction.
        if (const auto d = UrunKaydi::denetle(form, simdi.date())) {
            Mesaj::bilgi(d->mesaj, this);
            alanaOdaklan(d->alan);
            return;
        }
        // The question below comes only for a changed barcode that no product has. An unchanged
        // barcode, or one that is already registered, goes straight to guncelle.
        if (guncellemeModu() && m_urunNo > 0) {
            // A barcode typed over a loaded product that no product has: the
            // shop may have meant a new product rather than a new barcode.
            if (form.seriNumarasi != m_yukluBarkod && !m_kayit.barkodKayitliMi(form.seriNumarasi)
                && !Mesaj::soru(QStringLiteral("%1 barkodu kayıtlı değil. Yüklü ürünün (%2) barkodu %1 olarak "
                                               "değiştirilsin mi?\n\nYeni bir ürün için önce \"YENİ KAYIT\" seçiniz.")
                                    .arg(form.seriNumarasi, form.urunAdi),
                                this)) {
                return;
            }
            // The update returns the resulting stock, so the balance is shown without loading the
            // product again.
            const Money stok = m_kayit.guncelle(m_urunNo, form, m_kullaniciAdi, simdi);
            stoktakiBirimMiktari->setText(DegerDonusumu::toText(QVariant::fromValue(stok)));
            // The new barcode now counts as the loaded one; otherwise the next save would again
            // see it as changed.
            m_yukluBarkod = form.seriNumarasi;
            Mesaj::bilgi(QStringLiteral("Stok Başarıyla Güncellendi."), this);
            // If the barcode was changed and not looked up since, this loads the product afresh
            // under its new barcode. Otherwise the flag is still set and the call does nothing.
            seriNumarasiKeyDown(Qt::Key_Return);
        } else {
            m_kayit.olustur(form, m_kullaniciAdi, simdi);
            Mesaj::bilgi(QStringLiteral("Yeni Stok Kaydedildi."), this);
            // The barcode was probably looked up before the save and not found, which left the
            // flag set. Clearing it makes the lookup run again, and that loads the new product,
            // brings its number and switches the window to "GÜNCELLE".
            m_barkodYuklendi = false;
            seriNumarasiKeyDown(Qt::Key_Return);
        }
        // The entries are movements, not totals: with 5 left in the stock-in field, a second save
        // would enter another 5. Only a completed save reaches this point, so a refusal or an
        // error leaves them in place.
        Edit6->clear();
        Edit5->clear();
    });
}

// Returns the window to create mode with no product loaded. The label design, the number of
// copies, the VAT rate and the unit keep their values, as does the edit tick.
void TFormUrunKayit2::TemizleClick()
{
    kaydet->setText(kKaydet);
    m_urunNo = 0;
    m_yukluBarkod.clear();
    Label11->clear();
    for (QLineEdit *e : {urunAdi, Edit1, stoktakiBirimMiktari, birimAlisFiyati, birimSatisFiyati, Edit2, sEdit1, Edit3,
                         Edit4, Edit6, Edit5})
        e->clear();
    UrunAciklamasi->clear();
    ureticiNo->clear();
    sonKullanmaTarihi->clear();
    ComboKategoriler->setCurrentIndex(-1);
    ComboBox1->setCurrentIndex(-1);
    ComboBox2->setCurrentIndex(-1);
    seriNumarasi->setFocus();
    seriNumarasi->clear();
    // Needed besides the clear above: a field that was already empty sends no textChanged, so the
    // flag would stay as it was.
    m_barkodYuklendi = false;
}

void TFormUrunKayit2::Button3Click()
{
    close();
}

// Chooses the group that goes with the kind of barcode, then generates the barcode and looks it
// up. A normal barcode goes ahead even without the "GENEL" group; a scale barcode stops before
// generating anything when its group is missing.
void TFormUrunKayit2::barkodUret(Ayarlar::BarkodTuru tur)
{
    komut([this, tur] {
        if (tur == Ayarlar::BarkodTuru::Normal) {
            grupSec(QStringLiteral("GENEL"));
        } else {
            grupSec(QStringLiteral("Terazili Ürün Grubu"));
            if (ComboKategoriler->currentIndex() < 0) {
                Mesaj::bilgi(BarkodUretici::teraziGrubuYokMesaji(), this);
                return;
            }
        }
        const BarkodUretici::Sonuc sonuc = BarkodUretici(m_veri.baglanti).uret(tur);
        // The message and the barcode are handled separately, since a result may carry both.
        // Without a barcode the field keeps its old text.
        if (!sonuc.mesaj.isEmpty())
            Mesaj::uyari(sonuc.mesaj, this);
        if (!sonuc.barkod.isEmpty())
            seriNumarasi->setText(sonuc.barkod);
        // The new text has cleared the flag, so the lookup runs; a barcode that no product has yet
        // moves the focus to the product name.
        seriNumarasiKeyDown(Qt::Key_Return);
    });
}

void TFormUrunKayit2::BitBtn3Click()
{
    barkodUret(Ayarlar::BarkodTuru::Normal);
}

void TFormUrunKayit2::BitBtn2Click()
{
    barkodUret(Ayarlar::BarkodTuru::Terazili);
}

// Prints labels for the loaded product only. The label is prepared from the product's number, not
// from the fields, so edits have to be saved before they can appear on it.
void TFormUrunKayit2::BitBtn4Click()
{
    komut([this] {
        if (!guncellemeModu() || m_urunNo <= 0) {
            Mesaj::bilgi(QStringLiteral("Lütfen Önce Bir Ürün verisini çekin."), this);
            return;
        }
        const auto kopya = UrunEtiketi::kopyaSayisi(sEdit2->text());
        if (!kopya) {
            Mesaj::hataGoster(DegerDonusumu::integerError(sEdit2->text()), this);
            return;
        }
        const UrunEtiketi::Hazirlik h = UrunEtiketi::hazirla(m_veri, m_urunNo, ComboBarkod->currentText());
        // A problem reported here is a warning: the label is still shown or printed after it.
        if (!h.sorun.isEmpty())
            Mesaj::uyari(h.sorun, this);
        const QString yazici = Ayarlar::barkodYazicisi();
        if (yazici.isEmpty()) {
            Mesaj::bilgi(QStringLiteral("AYARLARDAN BARKOD YAZICISINI SEÇİNİZ."), this);
            RenderedReport kopyalar = h.rapor;
            // Starts at 1 because kopyalar already holds the first set of pages: for 3 copies of a
            // one-page label the loop adds 2 pages. When a printer is set, the number goes to
            // print instead.
            for (int i = 1; i < *kopya; ++i)
                kopyalar.pages.append(h.rapor.pages);
            ReportPreview::show(kopyalar, yazici, this);
            return;
        }
        QString hata;
        if (!ReportOutput::print(h.rapor, yazici, *kopya, &hata))
            Mesaj::hataGoster(hata, this);
    });
}

// Raises the number of copies by one. A text that is no whole number starts again at 1: "4"
// becomes 5, an empty field becomes 1.
void TFormUrunKayit2::BitBtn8Click()
{
    bool sayi = false;
    const int n = sEdit2->text().toInt(&sayi);
    sEdit2->setText(QString::number(sayi ? n + 1 : 1));
}

// Lowers the number of copies but not below 1: "3" becomes 2, "1" stays, and a text that is no
// whole number becomes 1.
void TFormUrunKayit2::BitBtn9Click()
{
    bool sayi = false;
    const int n = sEdit2->text().toInt(&sayi);
    if (!sayi)
        sEdit2->setText(QStringLiteral("1"));
    else if (n - 1 >= 1)
        sEdit2->setText(QString::number(n - 1));
}

// Runs after the box has changed, so isChecked is already the new state. The design is stored at
// the moment of ticking; choosing another one later does not change the stored one until the box
// is ticked again.
void TFormUrunKayit2::CheckBox1Click()
{
    komut([this] {
        QString hata;
        if (!Ayarlar::urunEkleBarkod().isEmpty() && !CheckBox1->isChecked()) {
            // Thrown so that komut shows the reason and the success message and caption change
            // below are skipped.
            if (!Ayarlar::urunEkleBarkodSil(&hata))
                throw VeldHata(hata);
            Mesaj::bilgi(QStringLiteral("Barkod tasarımı hatırlama, devre dışı bırakıldı."), this);
            Label24->setText(QStringLiteral("HATIRLA"));
        }
        if (!CheckBox1->isChecked())
            return;
        if (ComboBarkod->currentIndex() >= 0) {
            if (!Ayarlar::urunEkleBarkodYaz(ComboBarkod->currentText(), &hata))
                throw VeldHata(hata);
            Mesaj::bilgi(QStringLiteral("Harika! Artık barkod tasarımını hatırlayacağız."), this);
            Label24->setText(QStringLiteral("UNUT"));
        } else {
            Mesaj::bilgi(QStringLiteral("Lütfen Önce Bir Barkod Tasarımı Seçiniz."), this);
            // This unticking fires toggled and enters the method once more; with no design stored,
            // that second run does nothing and returns.
            CheckBox1->setChecked(false);
        }
    });
}

// One match is loaded at once. Several matches by name open the picker with the same text, while
// several by barcode only bring a request to narrow the search. The search field is emptied after
// each search that went through.
void TFormUrunKayit2::ara(UrunKaydi::AramaAlani alanTuru)
{
    komut([this, alanTuru] {
        const QString metin = sEdit1->text();
        if (metin.isEmpty()) {
            Mesaj::bilgi(QStringLiteral("LÜTFEN ARAMAK İÇİN ÖNCE BİR ŞEYLER YAZIN."), this);
            return;
        }
        const QList<UrunOzeti> bulunan = m_kayit.ara(alanTuru, metin);
        if (bulunan.isEmpty()) {
            Mesaj::bilgi(QStringLiteral("Bu Şekilde Kaydedilmiş Ürün Bulunamadı."), this);
        } else if (bulunan.size() == 1) {
            // Finding the product that is already loaded changes nothing, so edits not yet saved
            // survive the search.
            if (seriNumarasi->text() != bulunan.first().seriNumarasi || !m_barkodYuklendi
                || m_urunNo != bulunan.first().urunNo) {
                seriNumarasi->setText(bulunan.first().seriNumarasi);
                // Loaded by number: two old products may share a barcode.
                if (const auto u = m_kayit.numarayla(bulunan.first().urunNo)) {
                    urunuGoster(*u);
                    m_barkodYuklendi = true;
                }
            }
        } else if (alanTuru == UrunKaydi::AramaAlani::UrunAdi) {
            listedenUrunCek(metin);
        } else {
            Mesaj::bilgi(QStringLiteral("Bu Şekilde Kaydedilmiş birden falza Ürün bulundu.\r\n Lütfen daha belirleyici "
                                        "şekilde tekrar arayınız.."),
                         this);
        }
        sEdit1->clear();
    });
}

void TFormUrunKayit2::listedenUrunCek(const QString &arama)
{
    // The picker may still deliver after this window has been closed and deleted; the guarded
    // pointer lets the callback notice that and do nothing.
    const QPointer<TFormUrunKayit2> kayit = this;
    auto *liste = TFormURUN_LISTESI::ac(this, m_veri.baglanti, TFormURUN_LISTESI::Mod::URUNEKLE2,
                                        [kayit](const UrunListesiSatiri &s) {
                                            if (!kayit)
                                                return;
                                            // Loaded by number: two old products may share a barcode.
                                            if (const auto u = kayit->m_kayit.numarayla(s.UrunNo)) {
                                                // The barcode goes in first, as its change clears
                                                // the flag that is set at the end.
                                                kayit->seriNumarasi->setText(s.SeriNumarasi);
                                                kayit->urunuGoster(*u);
                                                kayit->m_barkodYuklendi = true;
                                            }
                                        });
    if (!arama.isEmpty()) {
        // The text alone starts no search; the Enter that follows runs it, so the picker narrows
        // to the matches without another touch.
        liste->urunAdi->setText(arama);
        liste->urunAdiKeyDown(Qt::Key_Return);
    }
}

void TFormUrunKayit2::Label426Click()
{
    ara(UrunKaydi::AramaAlani::UrunAdi);
}

void TFormUrunKayit2::Label21Click()
{
    ara(UrunKaydi::AramaAlani::SeriNumarasi);
}

// Outside update mode no barcode is handed over, since a typed one need not belong to a stored
// product.
void TFormUrunKayit2::BitBtn21Click()
{
    komut([this] {
        // An existing product opens chosen; its figures come with "GÖSTER".
        urunHareketleriniAc(this, m_veri.baglanti, guncellemeModu() && m_urunNo > 0 ? seriNumarasi->text() : QString());
    });
}

void TFormUrunKayit2::closeEvent(QCloseEvent *event)
{
    // The close is accepted without a question, so edits not yet saved are dropped, whether it
    // came from "ÇIKIŞ", Escape or the title bar.
    event->accept();
    if (!m_kapandi) {
        // Set before the signal, so that neither a second close from a listener nor the destructor
        // sends kapandi again.
        m_kapandi = true;
        emit kapandi();
    }
}

void TFormUrunKayit2::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Returning true swallows the key before the field sees it. The tests below therefore return the
// opposite of "allowed".
bool TFormUrunKayit2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *alanWidget = qobject_cast<QLineEdit *>(watched);
        auto *tus = static_cast<QKeyEvent *>(event);
        const QString metin = tus->text();
        // Only single printable characters are judged. Backspace, Enter, the arrows and shortcuts
        // go on to the field as usual.
        if (alanWidget && metin.size() == 1 && metin.at(0).isPrint()) {
            // The number of copies takes digits alone. The quantity fields pass their present text
            // along with the key, because whether a character fits can depend on what is already
            // there.
            if (alanWidget == sEdit2)
                return !metin.at(0).isDigit();
            return !miktarTusuKabul(alanWidget->text(), metin.at(0));
        }
    }
    return QWidget::eventFilter(watched, event);
}
