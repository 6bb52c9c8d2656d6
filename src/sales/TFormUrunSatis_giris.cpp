// The sales window's item entry: barcodes, scale barcodes, names, the
// multiplier keys, the price look, the customer field and the cart grid.
#include "customers/CariSecimi.h"
#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/RakamGosterimi.h"
#include "platform/ui/Ses.h"
#include "platform/ui/AlanSiniri.h"
#include "sales/Sepet.h"
#include "sales/SepetGirisi.h"
#include "sales/SepetModeli.h"
#include "sales/TFormFiyatGor.h"
#include "sales/TFormUrunSatis.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

namespace {

const QString kFiyatGor = QStringLiteral("FİYAT\nGÖR");
const QString kFiyatGorAktif = QStringLiteral("FİYAT GÖR\nAKTİF");
const QColor kBarkodOdakta(0x00, 0x8b, 0xfd);
const QColor kSeciliHucre(0xef, 0x9b, 0x3f);

// Grid columns: "S.No", "Stok Adı", "Miktar", "Fiyat", "Tutar".
constexpr int kAdSutunu = 1;
// The delegate, the rights check and sepetSatiriDuzenle all compare against these indexes, so they
// must follow the order in which the cart model lays out its columns. Line number (0) and amount
// (4) have no constant because they are not opened for editing.
constexpr int kMiktarSutunu = 2;
constexpr int kFiyatSutunu = 3;

// The value keys in order, and the captions of the three pages.
const char *const kCarpanTuslari[8] = {"sSpeedButton2", "sSpeedButton3", "sSpeedButton4",  "sSpeedButton7",
                                       "sSpeedButton8", "sSpeedButton9", "sSpeedButton10", "sSpeedButton11"};

// Works on a copy of the widget's own palette and replaces only the Base role, so text, selection
// and border colours stay as they were.
void renk(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// Focus changes of the entry fields.
class GirisOdakFiltresi : public QObject
{
public:
    // One filter object serves three watched widgets: the barcode field, the name combo and the
    // combo's line edit. Whatever is not the barcode field is treated as the name field, so
    // watching a further widget needs its own branch in eventFilter.
    GirisOdakFiltresi(QLineEdit *seriNumarasi, QComboBox *urunAdi, QObject *parent)
        : QObject(parent)
        , m_seriNumarasi(seriNumarasi)
        , m_urunAdi(urunAdi)
    {
    }

    // For the barcode field the colour tells the cashier whether a scan will arrive: blue while it
    // has the focus, red once it has lost it. For the name field only FocusOut matters.
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (nesne == m_seriNumarasi) {
            if (olay->type() == QEvent::FocusIn)
                renk(m_seriNumarasi, kBarkodOdakta);
            else if (olay->type() == QEvent::FocusOut)
                renk(m_seriNumarasi, Qt::red);
        } else if (olay->type() == QEvent::FocusOut) {
            // Leaving the name field empties it; opening its own list or
            // another window's message does not count as leaving.
            const auto neden = static_cast<QFocusEvent *>(olay)->reason();
            if (neden != Qt::PopupFocusReason && neden != Qt::ActiveWindowFocusReason)
                m_urunAdi->setEditText(QString());
        }
        // False lets the event go on to the widget; returning true would keep the field from
        // handling its own focus change.
        return false;
    }

private:
    QLineEdit *m_seriNumarasi;
    QComboBox *m_urunAdi;
};

// Paints the selected cell in the cart's orange and in bold, the figures
// (line number, quantity, price, amount) whole or not at all, and edits a
// cell with the text the grid shows.
class SepetIzgarasiTemsilcisi : public QStyledItemDelegate
{
public:
    using Izin = std::function<bool(int sutun)>;
    // The permission is a callback and not a fixed list, so it is asked each time an editor is
    // about to open and follows the rights valid at that moment.
    SepetIzgarasiTemsilcisi(Izin izin, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_izin(std::move(izin))
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The option arrives const and without the cell's text; initStyleOption fills the copy
        // from the index, and every change below must come after it or it would be overwritten.
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        if (o.state & QStyle::State_Selected) {
            painter->fillRect(o.rect, kSeciliHucre);
            o.font.setBold(true);
            o.palette.setColor(QPalette::Highlight, kSeciliHucre);
            // The style draws selected text in HighlightedText. Setting it to WindowText keeps the
            // figures in their normal colour on the orange.
            o.palette.setColor(QPalette::HighlightedText, o.palette.color(QPalette::WindowText));
        }
        // A name may be cut short and still be recognised, but a cut figure reads as another
        // figure: 125,00 with its end missing could pass for 12. So every column except the name
        // goes through the fitting step.
        if (index.column() != kAdSutunu)
            RakamGosterimi::hucreyiSigdir(o);
        const QWidget *w = o.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // Without an editor the view simply does not start editing, so a refused right leaves the
        // cell untouched.
        if (!m_izin(index.column()))
            return nullptr;
        auto *e = new QLineEdit(parent);
        if (index.column() == kAdSutunu)
            AlanSiniri::koy(e, QStringLiteral("GeciciSatilanUrunler"), QStringLiteral("UrunAdi"));
        return e;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // Starts from the displayed text, not from EditRole, because setModelData compares against
        // the same role to find out whether anything was typed.
        static_cast<QLineEdit *>(editor)->setText(index.data(Qt::DisplayRole).toString());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const QString metin = static_cast<QLineEdit *>(editor)->text();
        // An editor opened and closed without typing writes nothing. Otherwise the formatted text
        // would go back through sepetSatiriDuzenle as if the user had changed the line.
        if (metin != index.data(Qt::DisplayRole).toString())
            model->setData(index, metin, Qt::EditRole);
    }

private:
    Izin m_izin;
};

} // namespace

// Wires the entry part of the window: first the lookup object that the handlers use, then
// validators, focus filter, keys and grid. Each handler ends up in one of three places: a line
// added by SepeteUrunEkle, a mode changed in m_satis, or a customer chosen by musteriSec.
void TFormUrunSatis::girisiBagla()
{
    // Must exist before any entry signal can fire, since sepetGirisi() dereferences it without a
    // check.
    m_sepetGirisi = std::make_unique<SepetGirisi>(isBaglantisi());

    // The barcode field takes digits only from the keyboard; the discount's
    // mirror holds nothing but digits and one decimal comma after one.
    m_seriNumarasi->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_seriNumarasi));
    // The whole group is optional, so the field may be empty. "12", "12," and "12,5" are accepted,
    // while ",5" is not, because a comma needs a digit before it.
    m_indirim->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("([0-9]+(,[0-9]*)?)?")), m_indirim));
    connect(m_seriNumarasi, &QLineEdit::returnPressed, this, [this] { seriNumarasiKeyDown(Qt::Key_Return); });
    connect(m_urunAdi->lineEdit(), &QLineEdit::returnPressed, this, [this] { urunAdiKeyDown(Qt::Key_Return); });
    // Every change is checked at once, so completing a typed letter to a
    // customer's name would choose that customer unasked.
    m_comboMusteriAdi->setCompleter(nullptr);
    connect(m_comboMusteriAdi, &QComboBox::editTextChanged, this, &TFormUrunSatis::comboMusteriAdiChange);

    // An editable combo box has an inner line edit that takes the typing focus, so the filter is
    // installed on both. The window is the filter's parent and deletes it.
    auto *odak = new GirisOdakFiltresi(m_seriNumarasi, m_urunAdi, this);
    m_seriNumarasi->installEventFilter(odak);
    m_urunAdi->installEventFilter(odak);
    m_urunAdi->lineEdit()->installEventFilter(odak);

    connect(tus("sSpeedButton37"), &QAbstractButton::clicked, this, &TFormUrunSatis::BitBtn11Click);
    // The eight keys share one handler that receives the key itself; the value is read from its
    // caption at the click, which is why changing the page needs no new connections.
    for (const char *ad : kCarpanTuslari) {
        QAbstractButton *t = tus(ad);
        connect(t, &QAbstractButton::clicked, this, [this, t] { carpanTusuClick(t); });
    }
    connect(tus("sSpeedButton12"), &QAbstractButton::clicked, this, &TFormUrunSatis::BitBtn14Click);
    connect(tus("sSpeedButton13"), &QAbstractButton::clicked, this, &TFormUrunSatis::BitBtn15Click);
    connect(tus("sSpeedButton14"), &QAbstractButton::clicked, this, &TFormUrunSatis::BitBtn16Click);
    connect(tus("BitBtn1"), &QAbstractButton::clicked, this, &TFormUrunSatis::BitBtn1Click);
    connect(tus("BitBtn2"), &QAbstractButton::clicked, this, &TFormUrunSatis::BitBtn2Click);
    connect(tus("sBitBtn1"), &QAbstractButton::clicked, this, &TFormUrunSatis::sBitBtn1Click);

    // Quantity and price typed in the grid are the line edits' commands
    // by another way, so they ask for the same rights.
    m_DBGrid1->setItemDelegate(new SepetIzgarasiTemsilcisi(
        [this](int sutun) {
            if (sutun == kMiktarSutunu)
                return YetkiKontrolu(SatisKomutu::SatirMiktari);
            if (sutun == kFiyatSutunu)
                return YetkiKontrolu(SatisKomutu::SatirFiyati);
            return true;
        },
        m_DBGrid1));
    connect(m_DBGrid1, &QTableView::doubleClicked, this, &TFormUrunSatis::DBGrid1DblClick);
    // Watches the whole application because the grid loses focus to its own cell editor too. Grid
    // to editor stays inside, since the editor is a descendant, and does not end editing; grid or
    // editor to the barcode field does, and calls DBGrid1Exit.
    m_odakBaglantisi = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *eski, QWidget *yeni) {
        const auto izgarada = [this](QWidget *w) { return w && (w == m_DBGrid1 || m_DBGrid1->isAncestorOf(w)); };
        if (izgarada(eski) && !izgarada(yeni))
            DBGrid1Exit();
    });
}

SepetGirisi &TFormUrunSatis::sepetGirisi()
{
    return *m_sepetGirisi;
}

// The one way into the cart for scans, typed names and products picked from a list. It settles the
// quantity, then the sale number, then stores the line, and only then refreshes the window. A
// false result means that no line was shown as added and the barcode field was not cleared here.
bool TFormUrunSatis::SepeteUrunEkle(const GirisUrunu &urun, std::optional<Quantity> barkodAgirligi, bool tonla)
{
    Quantity miktar;
    if (barkodAgirligi) {
        // A weight carried by the barcode is the quantity as it stands; neither the multiplier nor
        // the scale's current weight is consulted.
        miktar = *barkodAgirligi;
    } else {
        // Yields either a quantity or the text of the refusal, so deger must be tested before it
        // is used.
        const SepetGirisi::Miktar m =
            SepetGirisi::miktarBelirle(urun, m_satis->carpan(), m_teraziAgirligi.gecerliAgirlik());
        if (!m.deger) {
            Mesaj::uyari(m.red, this);
            return false;
        }
        miktar = *m.deger;
    }
    // A line needs a sale number, so without one nothing is stored and the modes stay as they
    // were.
    const std::optional<qint64> satisNo = SiradakiSatisNo();
    if (!satisNo)
        return false;
    if (tonla)
        Ses::bip(700, 200);

    AcikSatis::EklenenSatir eklenen;
    // The stored line is handed out through eklenen, which holds real values only if the command
    // succeeded. On failure the function leaves before the grid, the total or the entry field is
    // touched.
    if (!Komut::calistir(this, [&] {
            eklenen = m_satis->satirEkle(urun, *satisNo, miktar, !barkodAgirligi, QDateTime::currentDateTime());
        }))
        return false;
    // Only a quantity taken from the modes can have changed them, so only then are the mode fields
    // shown again from m_satis.
    if (!barkodAgirligi)
        modlariYansit();

    sepetiYenidenAc(eklenen.urunSatisNo);
    // The unit price may be missing on a line; the total display then gets an empty text instead
    // of an amount.
    const std::optional<Money> &birimFiyat = eklenen.satir.BirimSatisFiyati;
    ToplamGoster(urun.UrunAdi, birimFiyat ? Texts::money(*birimFiyat) : QString());
    m_seriNumarasi->setFocus();
    m_seriNumarasi->clear();
    return true;
}

// Reloads the grid and puts the selection on the line with the given key, falling back to the last
// row.
void TFormUrunSatis::sepetiYenidenAc(qint64 seciliSatir)
{
    // Once a line has been added or changed the cart shows in entry order.
    m_sepetModeli->goster(false);
    const int satirlar = m_sepetModeli->rowCount();
    // With three rows the fallback is row 2. An empty cart gives -1, which the check below uses to
    // skip the selection. The search runs from the end because a newly added line is expected
    // there in entry order.
    int secilen = satirlar - 1;
    for (int r = satirlar - 1; r >= 0; --r)
        if (m_sepetModeli->urunSatisNo(r) == seciliSatir) {
            secilen = r;
            break;
        }
    tableGeciciSatilanUrunlerAfterPost();
    if (secilen >= 0) {
        m_DBGrid1->setCurrentIndex(m_sepetModeli->index(secilen, 0));
        m_DBGrid1->scrollTo(m_sepetModeli->index(secilen, 0));
    }
}

// Reads the code once and then chooses among four outcomes: a scale barcode, an unknown code, a
// price look or a normal sale. Other keys and an empty field are ignored.
void TFormUrunSatis::seriNumarasiKeyDown(int key)
{
    // Blanks typed or pasted around a code are no part of it.
    const QString barkod = m_seriNumarasi->text().trimmed();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || barkod.isEmpty())
        return;
    SepetGirisi::Okunan okunan;
    // Both results come from one lookup and are filled inside the command; the references below
    // only name them. They must not be used for a decision before okundu has been checked.
    const bool okundu = Komut::calistir(this, [&] { okunan = sepetGirisi().barkodOku(barkod); });
    const std::optional<GirisUrunu> &urun = okunan.urun;
    const std::optional<TeraziliBarkod> &tartili = okunan.tartili;
    // A refused code never stays in the field: the next scan would be
    // glued to it and reported as a wrong barcode of a valid product.
    const auto reddet = [this] {
        m_seriNumarasi->clear();
        m_seriNumarasi->setFocus();
    };
    if (!okundu) {
        reddet();
        return;
    }
    if (tartili) {
        // The order of the conditions matters: the product must exist and be sold by weight before
        // SepeteUrunEkle is called with the kilograms from the code. If it succeeds, it has
        // already cleared the field itself, so only a refusal needs reddet.
        if (!urun || !urun->terazili() || !SepeteUrunEkle(*urun, tartili->kilogram))
            reddet();
        return;
    }
    if (!urun) {
        KayitsizBarkod(barkod);
        return;
    }
    m_sEdit1->setText(urun->stokMetni());
    m_gramajKAPALI->setText(urun->ikinciFiyatMetni());
    // In price look mode the product is shown and not sold. The field is left filled here;
    // FiyatGoster clears it when its window closes.
    if (m_satis->fiyatGor()) {
        FiyatGoster(*urun);
        return;
    }
    if (!SepeteUrunEkle(*urun, std::nullopt, true))
        reddet();
}

// Reports add up in the memo, one block per unknown code, until sBitBtn1Click empties and hides
// it. The field is cleared so that the next scan starts fresh.
void TFormUrunSatis::KayitsizBarkod(const QString &barkod)
{
    m_memo1->show();
    m_memoKapat->show();
    for (const QString &satir : SepetGirisi::kayitsizBarkodRaporu(barkod))
        m_memo1->appendPlainText(satir);
    Ses::bip(472, 571);
    m_seriNumarasi->clear();
    m_seriNumarasi->setFocus();
}

void TFormUrunSatis::sBitBtn1Click()
{
    m_memo1->clear();
    m_memo1->hide();
    m_memoKapat->hide();
    m_seriNumarasi->setFocus();
}

void TFormUrunSatis::FiyatGoster(const GirisUrunu &urun)
{
    Ses::bip(700, 500);
    auto *pencere = new TFormFiyatGor(this, m_ekran);
    // With the sales window as context, the connection ends with it, and the handler cannot run on
    // a destroyed window.
    connect(pencere, &TFormFiyatGor::kapandi, this, [this] {
        m_seriNumarasi->clear();
        m_seriNumarasi->setFocus();
    });
    pencere->show();
    Pencere::yuvarlakBolge(pencere, 32, 23, pencere->width() - 2, pencere->height() - 2, 177, 177);
    // The price follows the second price mode of the sale. If the product has no such price, a
    // default Money is shown in its place.
    pencere->setUrun(urun.UrunAdi, Texts::money(urun.satisFiyati(m_satis->ikinciFiyat()).value_or(Money())));
    // The mode serves one barcode.
    m_satis->setFiyatGor(false);
    modlariYansit();
    tus("sSpeedButton37")->setText(kFiyatGor);
}

// Switches the mode on or off. The caption, the check mark and m_satis must agree, and FiyatGoster
// resets the same three after a price has been shown.
void TFormUrunSatis::BitBtn11Click()
{
    const bool ac = !m_satis->fiyatGor();
    m_satis->setFiyatGor(ac);
    tus("sSpeedButton37")->setText(ac ? kFiyatGorAktif : kFiyatGor);
    modlariYansit();
    m_seriNumarasi->setFocus();
}

// Looks a product up by the name typed or picked. A failed lookup keeps the text so that Return
// can be pressed again; a name that is not found is emptied after the message.
void TFormUrunSatis::urunAdiKeyDown(int key)
{
    const QString ad = m_urunAdi->currentText();
    if (ad.isEmpty() || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return;
    std::optional<GirisUrunu> urun;
    if (!Komut::calistir(this, [&] { urun = sepetGirisi().adlaBul(ad); }))
        return;
    if (!urun) {
        Mesaj::goster({SepetGirisi::UrunYokMesaji, {}}, this);
        m_urunAdi->setEditText(QString());
        return;
    }
    m_sEdit1->setText(urun->stokMetni());
    m_gramajKAPALI->setText(urun->ikinciFiyatMetni());
    // Success moves the focus to the barcode field, and leaving the name field empties it through
    // GirisOdakFiltresi. After a refusal the name can stay for another try.
    SepeteUrunEkle(*urun);
}

void TFormUrunSatis::listedengelenUrunClick(const GirisUrunu &urun)
{
    m_sEdit1->setText(urun.stokMetni());
    m_gramajKAPALI->setText(urun.ikinciFiyatMetni());
    SepeteUrunEkle(urun);
}

void TFormUrunSatis::carpanTusuClick(QAbstractButton *tus)
{
    m_satis->setCarpan(SepetGirisi::carpanDegeri(tus->text()));
    modlariYansit();
    m_seriNumarasi->setFocus();
}

// Pages count from 1 and each holds eight values: page 1 starts at 2 + 8 * 0 and gives 2x to 9x,
// page 2 gives 10x to 17x, page 3 gives 18x to 25x. The page boxes are indexed from 0, hence sayfa
// - 1.
void TFormUrunSatis::carpanSayfasi(int sayfa)
{
    const int ilk = 2 + 8 * (sayfa - 1);
    for (int i = 0; i < 8; ++i)
        tus(kCarpanTuslari[i])->setText(QStringLiteral("%1x").arg(ilk + i));
    for (int k = 0; k < m_sayfaKutulari.size(); ++k)
        m_sayfaKutulari.at(k)->setVisible(k == sayfa - 1);
}

void TFormUrunSatis::BitBtn14Click()
{
    carpanSayfasi(2);
}

void TFormUrunSatis::BitBtn15Click()
{
    carpanSayfasi(3);
}

void TFormUrunSatis::BitBtn16Click()
{
    carpanSayfasi(1);
}

// The list is a window of its own, so the focus can return only when it is destroyed, not when
// this function ends.
void TFormUrunSatis::BitBtn2Click()
{
    auto *liste = CariSecimi::ac(this, this, TFormCARI_LISTESI::Mod::URUNSATIS);
    connect(liste, &QObject::destroyed, this, [this] { m_seriNumarasi->setFocus(); });
}

// Runs on each change of the text, including changes made by this function. Setting an empty text
// therefore calls it again, and that inner call takes the first branch and drops the chosen
// customer.
void TFormUrunSatis::comboMusteriAdiChange(const QString &metin)
{
    if (metin.isEmpty()) {
        musteriSec(std::nullopt, QString());
        return;
    }
    std::optional<SepetGirisi::Musteri> musteri;
    // When the lookup itself fails, the text and the customer chosen before are both kept, since
    // nothing is known about the name.
    if (!Komut::calistir(this, [&] { musteri = sepetGirisi().musteriBul(metin); }))
        return;
    if (!musteri) {
        // Only a whole customer name stays in the field.
        m_comboMusteriAdi->setEditText(QString());
        m_comboMusteriAdi->setFocus();
        return;
    }
    if (musteri->karaListede) {
        // A blacklisted customer must not stay chosen, or a credit sale
        // could still be written to the account.
        m_comboMusteriAdi->setEditText(QString());
        musteriSec(std::nullopt, QString());
        Mesaj::goster({SepetGirisi::KaraListeMesaji, {}}, this);
        return;
    }
    // The number and the name both come from the record found, so the sale holds the stored name
    // and not the typed one.
    musteriSec(musteri->MusteriNo, musteri->AdiSoyadi);
    m_seriNumarasi->setFocus();
}

// Updates the sale first, then the field, then the payment display, which reads the customer
// number back from the sale. An empty number with an empty name means no customer.
void TFormUrunSatis::musteriSec(std::optional<qint64> musteriNo, const QString &adiSoyadi)
{
    m_satis->musteriSec(musteriNo, adiSoyadi);
    if (m_comboMusteriAdi->currentText() != adiSoyadi) {
        // Showing the name must not look the customer up by it again: another
        // customer of the same name would replace the number just chosen.
        const QSignalBlocker sessiz(m_comboMusteriAdi);
        m_comboMusteriAdi->setEditText(adiSoyadi);
    }
    odemeyiYansit();
}

// Starts cell editing for the cart, which lasts until the focus leaves the grid and DBGrid1Exit
// takes it back. An empty cart has no cell to edit.
void TFormUrunSatis::DBGrid1DblClick()
{
    if (m_sepetModeli->rowCount() == 0)
        return;
    // The model gets both the function that stores a change and the columns open to it. Line
    // number and amount are left out.
    m_sepetModeli->setDuzenleyici(
        [this](qint64 urunSatisNo, int sutun, const QString &metin) {
            return sepetSatiriDuzenle(urunSatisNo, sutun, metin);
        },
        {kAdSutunu, kMiktarSutunu, kFiyatSutunu});
    m_DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // After the first cell, others can be edited with the edit key or by typing, without another
    // double click.
    m_DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_DBGrid1->edit(m_DBGrid1->currentIndex());
}

// Undoes what DBGrid1DblClick set: editor function, triggers and selection by cell. All of them
// have to go together, or typing in the grid could still change lines.
void TFormUrunSatis::DBGrid1Exit()
{
    m_sepetModeli->setDuzenleyici(nullptr);
    m_DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// Stores one edited cell and returns whether the change was accepted. The line is addressed by its
// key and not by its row, because the row can change when the order does.
bool TFormUrunSatis::sepetSatiriDuzenle(qint64 urunSatisNo, int sutun, const QString &metin)
{
    // Whatever is neither name nor quantity is taken as price. This holds as long as
    // DBGrid1DblClick opens just those three columns; another one needs its own case here.
    const Sepet::SatirAlani alan = sutun == kAdSutunu       ? Sepet::SatirAlani::UrunAdi
                                   : sutun == kMiktarSutunu ? Sepet::SatirAlani::BirimAdedi
                                                            : Sepet::SatirAlani::BirimSatisFiyati;
    Sepet::SatirDuzeltmesi d;
    if (!Komut::calistir(this, [&] { d = m_satis->sepet().satirDuzenle(urunSatisNo, alan, metin); }))
        return false;
    // A new name leaves the line's amount, and so the total, as they were.
    if (alan != Sepet::SatirAlani::UrunAdi)
        tableGeciciSatilanUrunlerBeforePost(d.eskiTutar, d.yeniTutar);
    // In entry order the rows stay where they are and refreshing the values is enough. With the
    // newest on top the cart has to be reloaded, and doing that now would reset the model under
    // the open editor, so the reload is queued.
    if (!m_sepetModeli->enYeniUstte()) {
        m_sepetModeli->degerlerDegisti();
        tableGeciciSatilanUrunlerAfterPost();
        return true;
    }
    // The grid turns to entry order, but it is still closing its editor: it
    // shows the cart again after that.
    QMetaObject::invokeMethod(this, [this, urunSatisNo] { sepetiYenidenAc(urunSatisNo); }, Qt::QueuedConnection);
    return true;
}
