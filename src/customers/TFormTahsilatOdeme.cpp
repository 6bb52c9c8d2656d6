/*
 * Runs the windows that record, change or delete a customer's collection or payment, with the kind
 * (Tur) and family (Aile) deciding wording, layout and which fields exist. tahsilatOdemeAc creates
 * the matching subclass unless one of that pair is open. The constructor builds the widgets and
 * loads the customer, and duzenle may then turn the window to a stored entry by setting
 * m_finansNo. Saving passes the typed text through TahsilatGirisi::denetle, stores through
 * CariDefteri, emits a signal, reports to the user and closes. Key presses and pastes into the
 * amount field take separate paths, told apart by m_tusla.
 */
#include "customers/TFormTahsilatOdeme.h"

#include "customers/CariDefteri.h"
#include "customers/CariDekontu.h"
#include "customers/TahsilatGirisi.h"
#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <utility>

namespace {

// One open flag for each pair of kind and family, shared by the whole process: row 0 is Tahsilat,
// column 0 is Pano. They start as false, meaning no window is open.
bool s_acikTurler[2][2] = {};

// Gives a reference, so the same lookup serves reading and setting. The enum values cannot index
// the table directly, since Aile starts at 2; Odeme with Satis, for example, maps to [1][1].
bool &bayrak(TahsilatOdemePenceresi::Tur tur, TahsilatOdemePenceresi::Aile aile)
{
    return s_acikTurler[tur == TahsilatOdemePenceresi::Tur::Tahsilat ? 0 : 1]
                       [aile == TahsilatOdemePenceresi::Aile::Pano ? 0 : 1];
}

// Used both to fill ComboBox1 and to compare with its choice, so the two cannot drift apart and
// leave the discount field hidden.
const QString PosSatis = QStringLiteral("POS SATIŞ");

} // namespace

bool TahsilatOdemePenceresi::acik(Tur tur, Aile aile)
{
    return bayrak(tur, aile);
}

TahsilatOdemePenceresi::TahsilatOdemePenceresi(QWidget *finans, Baglanti &baglanti, Tur tur, Aile aile,
                                               qint64 musteriNo, int ekranGenisligi,
                                               const CariDefteri::Kullanici &kullanici)
    : QWidget(finans, aile == Aile::Pano ? Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint
                                         : Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_b(baglanti)
    , m_tur(tur)
    , m_aile(aile)
    , m_musteriNo(musteriNo)
    , m_kullanici(kullanici)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Modal to the FİNANS window: it stays disabled while this is open, and
    // a statement above it (another child of it) stays usable.
    setWindowModality(Qt::WindowModal);
    // Must come before the customer is loaded and before scaling: both work on widgets that
    // olustur creates and places.
    olustur();
    // Stays set until the destructor runs. Deletion on close is deferred to the event loop, so
    // acik still answers true for a moment after close().
    bayrak(m_tur, m_aile) = true;

    Komut::calistir(this, [&] {
        // When the customer is not found, the name stays empty and Label6 stays blank. The
        // grouping dots are taken out of the balance, so 1.250,50 becomes 1250,50.
        if (const auto m = CariDefteri(m_b).bul(musteriNo)) {
            m_musteriAdi = m->AdiSoyadi;
            Label6->setText(Texts::money(m->ToplamBorc).remove(QLatin1Char('.')));
        }
    });
    Label5->setText(m_musteriAdi);

    if (m_aile == Aile::Satis) {
        // A width of 0 or less means the caller gave none, so the primary screen's width is used.
        // Without a screen the window keeps its unscaled size.
        if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
            ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
        // The factor is 1 at a width of 1174 and about 1.64 at 1920. Only the Satis family is
        // scaled; Pano windows keep their fixed size.
        if (ekranGenisligi > 0)
            Pencere::olcekle(this, ekranGenisligi / 1174.0);
    }
}

TahsilatOdemePenceresi::~TahsilatOdemePenceresi()
{
    // The flag is a plain bool and not a count: with two windows of one pair, the first to go
    // would clear it for both. Opening through tahsilatOdemeAc prevents that.
    bayrak(m_tur, m_aile) = false;
}

// Makes the widgets common to both families first, then places them by family, and connects the
// signals last so that the starting values set here trigger no handlers.
void TahsilatOdemePenceresi::olustur()
{
    const bool tahsilat = tahsilatMi();
    const bool pano = m_aile == Aile::Pano;
    setObjectName(QLatin1String(tahsilat ? (pano ? "FormTahsilat2" : "FormTahsilat3")
                                         : (pano ? "FormOdeme2" : "FormOdeme3")));
    setWindowTitle(tahsilat ? QStringLiteral("PARA ALIYORUM") : QStringLiteral("PARA VERİYORUM"));
    const QString kipAdi = tahsilat ? QStringLiteral("ALINAN / TAHSİLAT") : QStringLiteral("VERİLEN / ÖDEME");
    const QString kisi = tahsilat ? QStringLiteral("PARA ALDIĞINIZ KİŞİ") : QStringLiteral("PARA VERDİĞİNİZ KİŞİ");
    const QString miktarAdi
        = tahsilat ? QStringLiteral("ALDIĞINIZ PARA MİKTARI") : QStringLiteral("VERDİĞİNİZ PARA MİKTARI");
    const QString tipAdi = tahsilat ? QStringLiteral("TAHSİLAT TİPİ") : QStringLiteral("ÖDEME TİPİ");

    auto etiket = [this](const QString &metin, const QRect &yer, Qt::Alignment hiza) {
        auto *l = new QLabel(metin, this);
        l->setGeometry(yer);
        l->setFont(Pencere::arial(13));
        l->setAlignment(hiza | Qt::AlignVCenter);
        return l;
    };
    auto dugme = [this](const char *ad, const QString &metin) {
        auto *d = new QPushButton(metin, this);
        d->setObjectName(QLatin1String(ad));
        d->setFont(Pencere::arial(14));
        return d;
    };

    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setFont(Pencere::arial(18));
    miktar = new QLineEdit(this);
    miktar->setObjectName(QLatin1String(tahsilat ? "tahsilatMiktari" : "odemeMiktari"));
    miktar->setFont(Pencere::arial(20));
    miktar->setAlignment(Qt::AlignRight);
    // The amount field is never left empty: "0" stands for no amount, and the handlers below put
    // it back when the text is cleared.
    miktar->setText(QStringLiteral("0"));
    // Sends the field's key presses through eventFilter, which sees them before the line edit
    // does.
    miktar->installEventFilter(this);
    TahsilatTipi = new QComboBox(this);
    TahsilatTipi->setObjectName(QStringLiteral("TahsilatTipi"));
    TahsilatTipi->setFont(Pencere::arial(pano ? 13 : 18, false));
    // A choice from the list only: a typed kind would fall outside every
    // day figure that sums collections and payments by kind.
    TahsilatTipi->addItems({QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı"), QStringLiteral("Çek")});
    // Starts without a choice, so currentText is empty and denetle can tell that no kind was
    // picked.
    TahsilatTipi->setCurrentIndex(-1);
    aciklama = new QPlainTextEdit(this);
    aciklama->setObjectName(QLatin1String(!tahsilat && pano ? "aciklama" : "Aciklama"));
    aciklama->setFont(Pencere::arial(13, false));
    aciklama->setTabChangesFocus(true);
    // Payments have no discount, so Edit1 stays null for them and code using it has to test the
    // pointer.
    if (tahsilat) {
        Edit1 = new QLineEdit(this);
        Edit1->setObjectName(QStringLiteral("Edit1"));
        Edit1->setFont(Pencere::arial(18));
        Edit1->setAlignment(Qt::AlignRight);
        Edit1->installEventFilter(this);
    }
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->hide();
    belgeKodu = new QLabel(this);
    belgeKodu->setObjectName(QLatin1String(tahsilat ? "Label11" : "Label9"));
    belgeKodu->hide();
    duzenleBayragi = new QCheckBox(this);
    duzenleBayragi->setObjectName(QLatin1String(tahsilat ? "duzenletahsilat" : "duzenleodeme"));
    // A marker and not a control: it is hidden and disabled, and duzenle ticks it.
    duzenleBayragi->setEnabled(false);
    duzenleBayragi->hide();

    kaydet = dugme(tahsilat ? "kaydet" : "BitBtn1", QStringLiteral("Kaydet"));
    yenile = dugme("yenile", QStringLiteral("Yenile"));
    BitBtn3 = dugme("BitBtn3", QStringLiteral("KAPAT"));
    BitBtn2 = dugme("BitBtn2", QStringLiteral("Sil"));
    // "Sil" appears only in edit mode. Until then kaydet covers its place, and duzenle makes room
    // for both.
    BitBtn2->hide();
    kaydet->setStyleSheet(QStringLiteral("background:#2e7d32;color:white;"));
    BitBtn3->setStyleSheet(QStringLiteral("background:#d32f2f;color:white;"));
    BitBtn2->setStyleSheet(QStringLiteral("background:#ef6c00;color:white;"));

    if (pano) {
        resize(552, tahsilat ? 470 : 420);
        auto *baslik = etiket(kipAdi, {0, 0, 552, 40}, Qt::AlignHCenter);
        baslik->setFont(Pencere::arial(18));
        baslik->setStyleSheet(QStringLiteral("background:#d32f2f;color:white;"));
        const Qt::Alignment sag = Qt::AlignRight;
        etiket(kisi + QStringLiteral(" :"), {5, 50, 235, 34}, sag);
        Label5->setGeometry(245, 50, 300, 34);
        etiket(miktarAdi + QStringLiteral(" :"), {5, 92, 235, 34}, sag);
        miktar->setGeometry(245, 92, 290, 34);
        // y runs down the form and skips the rows a payment lacks. For a collection the group is
        // at 134, the discount at 172, the type at 210 and the note at 248; for a payment the type
        // is at 134 and the note at 172.
        int y = 134;
        if (tahsilat) {
            etiket(QStringLiteral("TAHSİLAT GRUBU :"), {5, y, 235, 30}, sag);
            ComboBox1 = new QComboBox(this);
            ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
            ComboBox1->setFont(Pencere::arial(13, false));
            ComboBox1->setGeometry(245, y, 290, 30);
            ComboBox1->addItems({QStringLiteral("TAHSİLAT"), PosSatis});
            // The change signal is not connected yet, so this does not run ComboBox1Change; the
            // discount row is hidden by a direct call further down.
            ComboBox1->setCurrentIndex(-1);
            y += 38;
            indirimEtiketi = etiket(QStringLiteral("İNDİRİM :"), {5, y, 235, 30}, sag);
            Edit1->setGeometry(245, y, 290, 30);
            y += 38;
        }
        etiket(tipAdi + QStringLiteral(" :"), {5, y, 235, 30}, sag);
        TahsilatTipi->setGeometry(245, y, 290, 30);
        y += 38;
        etiket(QStringLiteral("AÇIKLAMA :"), {5, y, 235, 30}, sag);
        aciklama->setGeometry(245, y, 290, 90);
        // The buttons hang from the bottom edge, at 410 in the 470 high collection window and at
        // 360 in the 420 high payment window.
        y = height() - 60;
        BitBtn3->setGeometry(10, y, 105, 48);
        yenile->setGeometry(128, y, 105, 48);
        BitBtn2->setGeometry(248, y, 89, 48);
        kaydet->setGeometry(248, y, 217, 48);
        if (tahsilat)
            indirimGoster(false);
    } else {
        const int g = tahsilat ? 344 : 352;
        resize(g, tahsilat ? 594 : 506);
        setStyleSheet(QStringLiteral("TahsilatOdemePenceresi{background:#eceff1;}"));
        auto *baslik = etiket(windowTitle(), {0, 0, g, 44}, Qt::AlignHCenter);
        baslik->setFont(Pencere::arial(20));
        baslik->setStyleSheet(QStringLiteral("background:#37474f;color:white;"));
        auto *bant = etiket(kipAdi, {0, 44, g, 30}, Qt::AlignHCenter);
        bant->setFont(Pencere::arial(15));
        bant->setStyleSheet(QStringLiteral("background:#d32f2f;color:white;"));
        const int x = 10, w = g - 20;
        int y = 80;
        // Puts a caption above its field and moves y past both: 22 for the caption, the field's
        // height and a gap of 6. It holds y by reference, so the order of the calls is the order
        // on screen. The label is returned for the caller that keeps it.
        auto satir = [&](const QString &metin, QWidget *alan, int yukseklik) {
            QLabel *l = etiket(metin, {x, y, w, 22}, Qt::AlignLeft);
            y += 22;
            alan->setGeometry(x, y, w, yukseklik);
            y += yukseklik + 6;
            return l;
        };
        satir(kisi, Label5, 34);
        satir(miktarAdi, miktar, 44);
        if (tahsilat)
            indirimEtiketi = satir(QStringLiteral("POS SATIŞ İNDİRİMİ"), Edit1, 40);
        satir(tipAdi, TahsilatTipi, 44);
        // The note takes the room left above the key rows, so it never runs
        // under them.
        const int tuslar = height() - 118;
        // For a collection the keys start at 594 - 118 = 476 and y has reached 354, so the note is
        // 476 - 6 - 376 = 94 high and ends 6 above the keys. For a payment it gets 388 - 6 - 308 =
        // 74. A row added above shrinks the note by that row's height.
        satir(QStringLiteral("AÇIKLAMA  (NOT)"), aciklama, tuslar - 6 - (y + 22));
        y = tuslar;
        // Three columns with two gaps of 6. A collection has w = 324 and d = 104, so kaydet spans
        // two columns and a gap, 214 wide, and ends level with BitBtn3 below.
        const int d = (w - 12) / 3;
        yenile->setGeometry(x, y, d, 52);
        BitBtn2->setGeometry(x + d + 6, y, d, 52);
        kaydet->setGeometry(x + d + 6, y, 2 * d + 6, 52);
        BitBtn3->setGeometry(x, y + 58, w, 52);
    }

    connect(kaydet, &QPushButton::clicked, this, &TahsilatOdemePenceresi::kaydetClick);
    connect(yenile, &QPushButton::clicked, this, &TahsilatOdemePenceresi::yenileClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TahsilatOdemePenceresi::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TahsilatOdemePenceresi::BitBtn2Click);
    // The group box exists for dashboard collections alone; elsewhere the pointer is null.
    if (ComboBox1)
        connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TahsilatOdemePenceresi::ComboBox1Change);
    // A paste (or a drop, or the on-screen keyboard) into the placeholder
    // "0" replaces it, as a typed digit does: "2,75" pasted is 2,75, not
    // "02,75". Only the user's own edits come here, before textChanged.
    connect(miktar, &QLineEdit::textEdited, this, [this](const QString &metin) {
        // A typed "," after the "0" makes "0,": a key keeps what it follows.
        if (std::exchange(m_tusla, false))
            return;
        // The text before the edit, the text after it and the cursor position let the helper find
        // what was inserted. setText emits textChanged but not textEdited, so this correction does
        // not call itself.
        if (const QString girilen = TahsilatGirisi::yerTutucusuz(m_oncekiMiktar, metin, miktar->cursorPosition());
            girilen != metin)
            miktar->setText(girilen);
    });
    // The text is remembered before the empty case is handled. setText("0") re-enters this handler
    // and records "0"; assigned afterwards, the outer call would overwrite that with the empty
    // text.
    connect(miktar, &QLineEdit::textChanged, this, [this](const QString &metin) {
        m_oncekiMiktar = metin;
        if (metin.isEmpty())
            miktar->setText(QStringLiteral("0"));
    });
    // The first "0" was set before textChanged was connected, so it has to be recorded by hand for
    // the first paste to be compared with it.
    m_oncekiMiktar = miktar->text();
    connect(miktar, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

void TahsilatOdemePenceresi::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
    // The amount starts focused and selected, so typing replaces it at once.
    miktar->setFocus();
    miktar->selectAll();
}

void TahsilatOdemePenceresi::keyPressEvent(QKeyEvent *olay)
{
    // A plain QWidget does not close on Escape by itself, as a QDialog does. The key gets here
    // when the focused child has not used it.
    if (olay->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(olay);
}

// Filters typing in the amount and discount fields. Returning true swallows the key; keys that
// pass go on to the line edit as usual.
bool TahsilatOdemePenceresi::eventFilter(QObject *nesne, QEvent *olay)
{
    if ((nesne == miktar || (Edit1 && nesne == Edit1)) && olay->type() == QEvent::KeyPress) {
        auto *tus = static_cast<QKeyEvent *>(olay);
        const QString metin = tus->text();
        // Cleared on every key press in these fields, so a mark left by an earlier key cannot make
        // a following paste look typed. Ctrl+V ends here with the mark off and is treated as a
        // paste.
        m_tusla = false;
        // Looks at single printable characters only. Backspace, Enter, the arrows and Ctrl
        // shortcuts keep their normal effect.
        if (metin.size() == 1 && metin.at(0).isPrint() && !(tus->modifiers() & Qt::ControlModifier)) {
            auto *alan = static_cast<QLineEdit *>(nesne);
            // The "0" left in an emptied field is a placeholder: the first
            // digit replaces it instead of following it.
            QString simdiki = alan->text();
            // With "0" in the field, a 5 gives "5" and not "05". A comma is no digit, so it goes
            // on to the checks below and can follow the "0".
            if (alan == miktar && simdiki == QLatin1String("0") && metin.at(0).isDigit()) {
                alan->setText(metin);
                return true;
            }
            // The key will replace the selection, so it is judged against what remains: with ",50"
            // selected in "12,50", a new comma is tested against "12".
            if (alan->hasSelectedText())
                simdiki.remove(alan->selectionStart(), alan->selectedText().size());
            if (!TahsilatGirisi::tusKabul(simdiki, metin.at(0)))
                return true;
            // Tells the textEdited handler that the coming change is a typed key. Edit1 has no
            // such handler, so the mark is set for the amount alone.
            m_tusla = alan == miktar;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

// Acts in dashboard collections only. Satis collections show their discount field all the time,
// and payments have none.
void TahsilatOdemePenceresi::indirimGoster(bool goster)
{
    if (!Edit1 || m_aile != Aile::Pano)
        return;
    Edit1->setVisible(goster);
    indirimEtiketi->setVisible(goster);
    // A discount hidden from view must not be stored with the entry.
    if (!goster)
        Edit1->clear();
}

void TahsilatOdemePenceresi::ComboBox1Change()
{
    // With nothing chosen the current text is empty, so the discount is hidden and cleared then
    // too.
    indirimGoster(ComboBox1->currentText() == PosSatis);
}

QString TahsilatOdemePenceresi::indirimMetni() const
{
    // isVisibleTo asks whether the field itself was hidden, not whether it is on screen now, so
    // the answer holds even while the window is not shown. A hidden or absent field gives an empty
    // discount.
    if (!Edit1 || (m_aile == Aile::Pano && !Edit1->isVisibleTo(this)))
        return {};
    return Edit1->text().trimmed();
}

void TahsilatOdemePenceresi::yenileClick()
{
    // Clearing makes the textChanged handler put "0" back. Edit mode is not left: m_finansNo
    // stays, so saving afterwards still changes the same entry.
    miktar->clear();
    TahsilatTipi->setCurrentIndex(-1);
    aciklama->clear();
}

void TahsilatOdemePenceresi::BitBtn3Click()
{
    close();
}

// Reads and checks the entry before touching any field, so a false return leaves the window as it
// was.
bool TahsilatOdemePenceresi::duzenle(qint64 finansNo)
{
    std::optional<CariDefteri::FinansKaydi> k;
    if (!Komut::calistir(this, [&] { k = CariDefteri(m_b).finansOku(finansNo); }))
        return false;
    // An entry of the other kind counts as not found: this window's texts, fields and save path
    // fit its own kind only.
    if (!k || k->tahsilatMi != tahsilatMi()) {
        Mesaj::uyari(QStringLiteral("Düzenlenecek kayıt bulunamadı."), this);
        return false;
    }
    // From here kaydetClick updates this entry instead of adding one, and BitBtn2Click has
    // something to delete.
    m_finansNo = finansNo;
    // The entry's own customer replaces the one given to the constructor, so the name shown and
    // the receipt belong to the entry.
    m_musteriNo = k->MusteriNo;
    m_musteriAdi = k->MusteriAdi;
    Label5->setText(m_musteriAdi);
    duzenleBayragi->setChecked(true);
    belgeKodu->setText(QString::number(finansNo));
    miktar->setText(Texts::money(k->tutar).remove(QLatin1Char('.')));
    if (Edit1) {
        // The choice fires ComboBox1Change, which shows Edit1. Were the field left hidden,
        // indirimMetni would give an empty text and saving would drop the stored discount.
        if (ComboBox1 && !k->indirim.isZero())
            ComboBox1->setCurrentText(PosSatis);
        Edit1->setText(k->indirim.isZero() ? QString() : Texts::money(k->indirim).remove(QLatin1Char('.')));
    }
    // A stored kind missing from the list gives -1, so the box shows no choice rather than a wrong
    // one.
    TahsilatTipi->setCurrentIndex(TahsilatTipi->findText(k->islemTipi));
    aciklama->setPlainText(k->not_);
    BitBtn2->show();
    const QRect kaydetYeri = kaydet->geometry();
    const QRect silYeri = BitBtn2->geometry();
    // Moves the left edge of kaydet past "Sil" and keeps its right edge. In a Pano window "Sil"
    // ends at 336 and kaydet at 464, so kaydet goes to 352 with a width of 113. Live geometry is
    // used because a Satis window may be scaled, and a second call gives the same result.
    kaydet->setGeometry(silYeri.right() + 1 + (m_aile == Aile::Pano ? 15 : 6), kaydetYeri.y(),
                        kaydetYeri.right() - silYeri.right() - (m_aile == Aile::Pano ? 15 : 6), kaydetYeri.height());
    return true;
}

void TahsilatOdemePenceresi::kaydetClick()
{
    // denetle turns the texts into the amounts that are stored. A message in its result means
    // refusal, and odak names the field to return to.
    const TahsilatGirisi::Sonuc s
        = TahsilatGirisi::denetle(tahsilatMi(), miktar->text(), TahsilatTipi->currentText(), indirimMetni());
    if (!s.mesaj.isEmpty()) {
        Mesaj::uyari(s.mesaj, this);
        if (s.odak == TahsilatGirisi::Odak::Tur)
            TahsilatTipi->setFocus();
        else if (s.odak == TahsilatGirisi::Odak::Indirim && Edit1)
            Edit1->setFocus();
        else
            miktar->setFocus();
        return;
    }
    // A failed store returns false and leaves the window open with the input intact.
    const bool tamam = m_finansNo != 0 ? duzenlemeyiKaydet(s.tutar, s.indirim) : yeniKaydet(s.tutar, s.indirim);
    if (tamam)
        close();
}

bool TahsilatOdemePenceresi::yeniKaydet(const Money &tutar, const Money &indirim)
{
    qint64 finansNo = 0;
    const bool tamam = Komut::calistir(this, [&] {
        CariDefteri defter(m_b);
        const QDateTime simdi = QDateTime::currentDateTime();
        // A payment is stored without the discount, as odeme takes none. The number returned is
        // kept for the receipt.
        finansNo = tahsilatMi() ? defter.tahsilat(m_musteriNo, tutar, indirim, TahsilatTipi->currentText(),
                                                  aciklama->toPlainText(), m_kullanici, simdi)
                                : defter.odeme(m_musteriNo, tutar, TahsilatTipi->currentText(),
                                               aciklama->toPlainText(), m_kullanici, simdi);
    });
    if (!tamam)
        return false;
    // Sent as soon as the entry is stored and before any message or question, so listeners need
    // not wait for the user's answer.
    emit kaydedildi();
    if (m_aile == Aile::Pano)
        Mesaj::bilgi(tahsilatMi() ? QStringLiteral("Tahsilatınız başarılı bir şekilde kaydedildi.")
                                  : QStringLiteral("Ödemeniz başarılı bir şekilde kaydedildi."),
                     this);
    else
        dekontSor(finansNo, false);
    // True means the entry was stored. Declining the receipt or failing to print it does not
    // change that.
    return true;
}

bool TahsilatOdemePenceresi::duzenlemeyiKaydet(const Money &tutar, const Money &indirim)
{
    const bool tamam = Komut::calistir(this, [&] {
        // Works by the entry's number and, unlike a new entry, passes no user along.
        CariDefteri(m_b).finansDuzenle(m_finansNo, tutar, indirim, TahsilatTipi->currentText(),
                                       aciklama->toPlainText(), QDateTime::currentDateTime());
    });
    if (!tamam)
        return false;
    emit kaydedildi();
    if (m_aile == Aile::Pano)
        Mesaj::bilgi(tahsilatMi() ? QStringLiteral("Tahsilatınız başarılı bir Şekilde Güncellenmiştir.")
                                  : QStringLiteral("Ödemeniz başarılı bir Şekilde Güncellenmiştir."),
                     this);
    else
        dekontSor(m_finansNo, true);
    return true;
}

void TahsilatOdemePenceresi::dekontSor(qint64 finansNo, bool guncellendi)
{
    const QString ad = tahsilatMi() ? QStringLiteral("Tahsilat") : QStringLiteral("Ödeme");
    const QString soru = ad + (guncellendi ? QStringLiteral(" Başarıyla Güncellendi.") : QStringLiteral(" Başarıyla Eklendi."))
                         + QStringLiteral(" Yazdırmak İster misiniz?");
    const QString baslik = tahsilatMi() ? QStringLiteral("TAHSİLAT - PARA ALDIM") : QStringLiteral("ÖDEME - PARA VERDİM");
    // Anything but "Evet" ends here without a receipt.
    if (Mesaj::goster({soru, baslik, Mesaj::Simge::Soru, Mesaj::Dugmeler::EvetHayir}, this) != Mesaj::Cevap::Evet)
        return;
    Komut::calistir(this, [&] {
        // The customer is read again after the entry was stored, so the receipt takes the balance
        // from the ledger and not from Label6, which dates from opening. If the customer is not
        // found, the remembered name and a default Money are used.
        const auto m = CariDefteri(m_b).bul(m_musteriNo);
        CariDekontu::Satir satir;
        satir.belgeKodu = QString::number(finansNo);
        satir.musteriAdi = m ? m->AdiSoyadi : m_musteriAdi;
        satir.musteriNo = m_musteriNo;
        // The receipt is filled from the fields as they stand, so this has to run before the
        // window closes; kaydetClick closes it afterwards.
        satir.tutar = miktar->text();
        satir.tur = TahsilatTipi->currentText();
        satir.not_ = aciklama->toPlainText();
        satir.bakiye = m ? m->ToplamBorc : Money();
        satir.indirim = indirimMetni();
        QString hata;
        // A printing error is only reported. The entry is already stored and stays so.
        if (!CariDekontu::yazdir(m_b, tahsilatMi(), satir, &hata))
            Mesaj::hata(hata, this);
    });
}

void TahsilatOdemePenceresi::BitBtn2Click()
{
    // A new entry has no number yet, so there is nothing to delete.
    if (m_finansNo == 0)
        return;
    if (Mesaj::goster({QStringLiteral("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?"),
                       QStringLiteral("Cari Hesap Ekstresi"), Mesaj::Simge::Soru, Mesaj::Dugmeler::EvetHayir},
                      this)
        != Mesaj::Cevap::Evet)
        return;
    // The stored movement is reversed exactly, whatever the amount field now shows.
    if (!Komut::calistir(this, [&] { CariDefteri(m_b).finansSil(m_finansNo); }))
        return;
    emit silindi();
    Mesaj::bilgi(QStringLiteral("Silme İşleminiz Başarılı Bir Şekilde Gerçekleştirilmiştir"), this);
    close();
}

TahsilatOdemePenceresi *tahsilatOdemeAc(QWidget *finans, Baglanti &baglanti, TahsilatOdemePenceresi::Tur tur,
                                        TahsilatOdemePenceresi::Aile aile, qint64 musteriNo, int ekranGenisligi,
                                        const CariDefteri::Kullanici &kullanici)
{
    if (TahsilatOdemePenceresi::acik(tur, aile))
        return nullptr;
    using T = TahsilatOdemePenceresi;
    T *p = nullptr;
    // The base constructor is protected, so one of the four subclasses is created. The cast gives
    // both branches of the conditional a common type, since sibling class pointers do not convert
    // to each other.
    if (aile == T::Aile::Pano)
        p = tur == T::Tur::Tahsilat ? static_cast<T *>(new TFormTahsilat2(finans, baglanti, musteriNo, ekranGenisligi, kullanici))
                                    : new TFormOdeme2(finans, baglanti, musteriNo, ekranGenisligi, kullanici);
    else
        p = tur == T::Tur::Tahsilat ? static_cast<T *>(new TFormTahsilat3(finans, baglanti, musteriNo, ekranGenisligi, kullanici))
                                    : new TFormOdeme3(finans, baglanti, musteriNo, ekranGenisligi, kullanici);
    p->show();
    // The window frees itself on closing, so a caller must not use the pointer after that. It is
    // already shown here; a caller wanting edit mode calls duzenle on it.
    return p;
}
