/*
 * Runs a name-list window: its rows go from the query of m_liste through m_gorunum and VeriKaynagi
 * to a title proxy and on to DBGrid1. The constructor makes no controls, so kur has to run before
 * any method that touches them. Searches, saves and deletions meet in listeyiOku, which reads the
 * list again with the search held in m_arama and sets the current row. Whether a save adds or
 * renames is kept in the controls themselves: the caption of kaydet and the hidden number in
 * GrupNoGizli change together.
 */
#include "products/AdListesiPenceresi.h"

#include "platform/store/VeriKaynagi.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/IzgaraBasligi.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/AlanSiniri.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableView>

namespace {

// The grid's titles are the window's words, not the column names.
class BaslikliListe : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QStringList basliklar;

    // Sections past the end of basliklar keep the source model's title: with two titles set,
    // section 2 falls through to the base class.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < basliklar.size())
            return basliklar.at(section);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

} // namespace

// Both m_liste and m_gorunum work on the connection of veri, and m_veri is a reference, so veri
// must outlive the window.
AdListesiPenceresi::AdListesiPenceresi(QWidget *sahibi, VeriModulu &veri, const AdListesiTanimi &tanim)
    : QWidget(sahibi, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint)
    , m_veri(veri)
    , m_liste(veri.baglanti, tanim)
    , m_gorunum(veri.baglanti)
{
    // An accepted close deletes the window, so it has to live on the heap, and a pointer kept by
    // the opener is no longer valid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
}

// This move replaces the one made in ekranaUydur. On a 1920 × 1080 screen at the origin, a 520 ×
// 516 window goes to (959 - 259, 539 - 257) = (700, 282).
void AdListesiPenceresi::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Centred on the screen at every size: the window keeps its design size.
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
}

AdListesiPenceresi::~AdListesiPenceresi()
{
    // The grid's source listens to the view: it goes first.
    if (DBGrid1)
        DBGrid1->setModel(nullptr);
    // The grid and the title proxy are child objects, deleted by QWidget's destructor after the
    // members here are gone. The grid therefore gives up its model before the source is destroyed;
    // DBGrid1 is null if kur never ran.
    m_kaynak.reset();
}

// Places the controls at the design size, then joins the models and the signals. Scaling comes
// later in ekranaUydur, which works from these positions.
void AdListesiPenceresi::kur(bool listeyiAc)
{
    resize(520, 516);
    Label1 = Pencere::kontrol<QLabel>(this, QStringLiteral("Label1"), QRect(10, 12, 80, 26));
    musteriAdi = Pencere::kontrol<QLineEdit>(this, QStringLiteral("musteriAdi"), QRect(92, 10, 318, 30));
    temizle = Pencere::kontrol<QPushButton>(this, QStringLiteral("temizle"), QStringLiteral("Temizle"),
                                            QRect(416, 10, 94, 30));
    DBGrid1 = Pencere::kontrol<QTableView>(this, QStringLiteral("DBGrid1"), QRect(10, 48, 500, 296));
    Label5 = Pencere::kontrol<QLabel>(this, QStringLiteral("Label5"), QRect(10, 348, 500, 22));
    GroupBox1 = Pencere::kontrol<QGroupBox>(this, QStringLiteral("GroupBox1"), QRect(10, 372, 500, 82));
    Label2 = Pencere::kontrol<QLabel>(GroupBox1, QStringLiteral("Label2"), QRect(10, 34, 80, 26));
    kategoriAdi = Pencere::kontrol<QLineEdit>(GroupBox1, QStringLiteral("kategoriAdi"), QRect(92, 32, 214, 32));
    AlanSiniri::koy(kategoriAdi, AdListesi::EnUzunAd);
    kaydet = Pencere::kontrol<QPushButton>(GroupBox1, QStringLiteral("kaydet"), QStringLiteral("Kaydet"),
                                           QRect(312, 30, 86, 36));
    Button1 = Pencere::kontrol<QPushButton>(GroupBox1, QStringLiteral("Button1"), QStringLiteral("Temizle"),
                                            QRect(404, 30, 86, 36));
    GrupNoGizli = Pencere::kontrol<QLabel>(GroupBox1, QStringLiteral("GrupNoGizli"), QRect(10, 10, 40, 16));
    // Holds the number of the entry being renamed, as text; Button1Click empties it when the frame
    // goes back to adding.
    GrupNoGizli->hide();
    sil = Pencere::kontrol<QPushButton>(this, QStringLiteral("sil"), QStringLiteral("Sil"), QRect(10, 464, 130, 42));
    Button2 = Pencere::kontrol<QPushButton>(this, QStringLiteral("Button2"), QStringLiteral("Klavye"),
                                            QRect(195, 464, 130, 42));
    kapat =
        Pencere::kontrol<QPushButton>(this, QStringLiteral("kapat"), QStringLiteral("Kapat"), QRect(380, 464, 130, 42));

    // The list shows; every change goes through the frame's checked commands.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    m_kaynak = std::make_unique<VeriKaynagi>(m_gorunum);
    auto *basliklar = new BaslikliListe(this);
    basliklar->setSourceModel(m_kaynak.get());
    m_basliklar = basliklar;
    DBGrid1->setModel(basliklar);
    // setModel gives the grid a new selection model, so this connection has to come after it and
    // would have to be made again after another setModel.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &AdListesiPenceresi::guncelSatirDegisti);

    // textEdited reports the user's typing but not setText or clear. So guncelSatirDegisti can
    // write a name into the box without starting a search, and temizleClick has to start one
    // itself.
    connect(musteriAdi, &QLineEdit::textEdited, this, &AdListesiPenceresi::musteriAdiChange);
    musteriAdi->installEventFilter(this);
    connect(temizle, &QPushButton::clicked, this, &AdListesiPenceresi::temizleClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &AdListesiPenceresi::DBGrid1DblClick);
    connect(kaydet, &QPushButton::clicked, this, &AdListesiPenceresi::kaydetClick);
    connect(Button1, &QPushButton::clicked, this, &AdListesiPenceresi::Button1Click);
    connect(sil, &QPushButton::clicked, this, &AdListesiPenceresi::silClick);
    connect(Button2, &QPushButton::clicked, this, &AdListesiPenceresi::Button2Click);
    connect(kapat, &QPushButton::clicked, this, &AdListesiPenceresi::kapatClick);
    // A plain QWidget does not close on Escape as a QDialog does. The shortcut uses close(), so
    // closeEvent runs as it does for the button.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    // Without this the grid stays empty until a search, a clear or a save reads the list.
    if (listeyiAc)
        listeyiOku();
    // Comes after the reading: the box has no focus until now, so the first entry's name may
    // already stand in it, and selecting it lets typing replace it.
    musteriAdi->setFocus();
    musteriAdi->selectAll();
}

void AdListesiPenceresi::basliklariKoy(const QStringList &basliklar)
{
    // The cast relies on m_basliklar being the BaslikliListe made in kur, so the titles can be set
    // only after that.
    static_cast<BaslikliListe *>(m_basliklar)->basliklar = basliklar;
}

void AdListesiPenceresi::ozelKodBasliklari()
{
    QString ad = m_liste.tanim().varsayilanGorunenAd;
    // The default word is already in ad, so the captions below still have a word if the command
    // fails before the assignment.
    Komut::calistir(this, [&] { ad = m_liste.gorunenAd(); });
    setWindowTitle(ad + QStringLiteral(" EKLE - LİSTELE"));
    GroupBox1->setTitle(ad + QStringLiteral(" EKLE"));
    Label1->setText(ad + QStringLiteral(" Adı"));
    Label2->setText(ad + QStringLiteral(" Adı"));
    Label5->setText(QStringLiteral("NOT:Düzenlemek için ") + ad + QStringLiteral(" Adına Çift Tıklayınız.."));
    basliklariKoy({QStringLiteral("No"), ad + QStringLiteral(" Adı")});
}

// The order matters: the font is made the window's own before scaling, the size is fixed after it,
// and centring and column widths use the scaled sizes.
void AdListesiPenceresi::ekranaUydur(QSize ekran, double olcek, double numaraPayi, double adPayi)
{
    if (!ekran.isValid() || ekran.isEmpty())
        ekran = QGuiApplication::primaryScreen()->geometry().size();
    // Labels and keys take the window's text: made the window's own, it
    // grows and shrinks with the window instead of keeping the system size.
    QFont yazi = font();
    // A font has its size in pixels or in points, and pixelSize() is -1 for points. The size is
    // set again in the unit it already has.
    if (yazi.pixelSize() > 0)
        yazi.setPixelSize(yazi.pixelSize());
    else
        yazi.setPointSizeF(yazi.pointSizeF());
    setFont(yazi);
    Pencere::olcekle(this, olcek);
    setFixedSize(size());
    move((ekran.width() - width()) / 2, (ekran.height() - height()) / 2);
    const int genislik = DBGrid1->width();
    DBGrid1->setColumnWidth(0, Texts::roundHalfEven(genislik * numaraPayi));
    DBGrid1->setColumnWidth(1, Texts::roundHalfEven(genislik * adPayi));
    // The text sizes are those of a screen as wide as the scale says.
    const int yaziGenisligi = qRound(olcek * OlcekGenisligi);
    QFont baslik = DBGrid1->horizontalHeader()->font();
    // At scale 1 the width is 1335: 1335 × 9 / 1000 = 12.015 gives 12 points here, and 1335 × 8 /
    // 1000 = 10.68 gives 11 for the cells. The lower bound of 1 is there because Qt refuses a
    // point size of zero.
    baslik.setPointSize(qMax(1, Texts::roundHalfEven(yaziGenisligi * 9 / 1000.0)));
    DBGrid1->horizontalHeader()->setFont(baslik);
    QFont hucre = DBGrid1->font();
    hucre.setPointSize(qMax(1, Texts::roundHalfEven(yaziGenisligi * 8 / 1000.0)));
    DBGrid1->setFont(hucre);
    IzgaraBasligi::sigdir(DBGrid1->horizontalHeader());
}

// The function runs from inside closeEvent, while the window still exists. Several may be added;
// an empty one is dropped here because calling it would throw.
void AdListesiPenceresi::kapaninca(std::function<void()> is)
{
    if (is)
        connect(this, &AdListesiPenceresi::kapandi, this, [is = std::move(is)] { is(); });
}

// Counts the rows loaded so far, which can be fewer than the query finds while canFetchMore is
// true.
int AdListesiPenceresi::satirSayisi() const
{
    return m_basliklar->rowCount();
}

qlonglong AdListesiPenceresi::satirNo(int satir) const
{
    return m_basliklar->index(satir, 0).data(Qt::EditRole).toLongLong();
}

QString AdListesiPenceresi::satirAdi(int satir) const
{
    return m_basliklar->index(satir, 1).data(Qt::EditRole).toString();
}

// Gives -1 when no row is current; callers test for a negative value before they read the row.
int AdListesiPenceresi::guncelSatir() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Reads the list again and puts the cursor on the wanted row, or on the last one if the list has
// become shorter. After deleting row 7 of eight rows, seven are left and qMin(7, 6) selects row 6.
void AdListesiPenceresi::listeyiOku(int secilecekSatir)
{
    Komut::calistir(this, [&] {
        m_gorunum.close();
        m_gorunum.setStatement(m_liste.aramaSorgusu(), {AdListesi::aramaDegeri(m_arama)});
        m_gorunum.open();
    });
    // Row n exists only once n + 1 rows are loaded, so fetching goes on while the count is at or
    // below the wanted row and the model has more.
    while (m_basliklar->canFetchMore(QModelIndex()) && m_basliklar->rowCount() <= secilecekSatir)
        m_basliklar->fetchMore(QModelIndex());
    // An empty list gives -1, and no row is made current.
    const int satir = qMin(secilecekSatir, satirSayisi() - 1);
    if (satir >= 0)
        DBGrid1->setCurrentIndex(m_basliklar->index(satir, 1));
}

void AdListesiPenceresi::guncelSatirDegisti()
{
    // The current entry's name stands in the search box, unless the user is
    // typing there.
    const int satir = guncelSatir();
    // Only the box changes here. m_arama keeps the last typed search, so a later reading still
    // uses that and not the name shown.
    if (satir >= 0 && !m_aramada && !musteriAdi->hasFocus())
        musteriAdi->setText(satirAdi(satir));
}

void AdListesiPenceresi::musteriAdiChange()
{
    // A search leaves the typed text alone.
    m_arama = musteriAdi->text();
    // Setting the current row in listeyiOku calls guncelSatirDegisti, so the flag has to stay up
    // for the whole reading.
    m_aramada = true;
    listeyiOku();
    m_aramada = false;
}

void AdListesiPenceresi::temizleClick()
{
    musteriAdi->setFocus();
    musteriAdi->clear();
    musteriAdiChange();
}

void AdListesiPenceresi::DBGrid1DblClick()
{
    const int satir = guncelSatir();
    if (satir < 0)
        return;
    const QString ad = satirAdi(satir);
    const AdListesiTanimi &t = m_liste.tanim();
    // An empty korunanAd protects no entry; otherwise the name must match exactly, and the frame
    // is left as it was.
    if (!t.korunanAd.isEmpty() && ad == t.korunanAd) {
        Mesaj::bilgi(t.korunanMesaji, this);
        return;
    }
    kategoriAdi->setText(ad);
    // The number is copied now, so the rename still hits this entry if the current row changes or
    // the list is read again before the save.
    GrupNoGizli->setText(QString::number(satirNo(satir)));
    // kaydetClick compares this caption to tell a rename from an addition, so the text must stay
    // the same in both places.
    kaydet->setText(QStringLiteral("Güncelle"));
}

void AdListesiPenceresi::kaydetClick()
{
    const QString ad = kategoriAdi->text();
    if (ad.isEmpty()) {
        Mesaj::bilgi(m_liste.mesaj(AdListesi::Sonuc::BosAd), this);
        kategoriAdi->setFocus();
        return;
    }
    const bool yenidenAdlandirma = kaydet->text() == QStringLiteral("Güncelle");
    AdListesi::Sonuc sonuc = AdListesi::Sonuc::Tamam;
    // When the command does not succeed, the frame keeps its text and mode, so the user can try
    // again.
    if (!Komut::calistir(this, [&] {
            sonuc = yenidenAdlandirma ? m_liste.yenidenAdlandir(GrupNoGizli->text().toLongLong(), ad) : m_liste.ekle(ad);
        }))
        return;
    if (sonuc != AdListesi::Sonuc::Tamam) {
        Mesaj::bilgi(m_liste.mesaj(sonuc), this);
        return;
    }
    Mesaj::bilgi(yenidenAdlandirma ? m_liste.guncellendi() : m_liste.eklendi(), this);
    // A save shows the list as the search in force lists it.
    listeyiOku(qMax(guncelSatir(), 0));
    // Comes after the save has used the caption and the hidden number, since this call resets
    // both.
    Button1Click();
}

void AdListesiPenceresi::Button1Click()
{
    kategoriAdi->clear();
    kategoriAdi->setFocus();
    kaydet->setText(QStringLiteral("Kaydet"));
    GrupNoGizli->clear();
}

void AdListesiPenceresi::silClick()
{
    const int satir = guncelSatir();
    if (satir < 0)
        return;
    AdListesi::Sonuc sonuc = AdListesi::Sonuc::Tamam;
    if (!Komut::calistir(this, [&] { sonuc = m_liste.sil(satirNo(satir)); }))
        return;
    if (sonuc != AdListesi::Sonuc::Tamam)
        Mesaj::bilgi(m_liste.mesaj(sonuc), this);
    // With Yok the list is read again too, so that it matches the store; other refusals leave the
    // rows and the cursor alone. Passing the old row puts the cursor on the entry that moved up.
    if (sonuc == AdListesi::Sonuc::Tamam || sonuc == AdListesi::Sonuc::Yok)
        listeyiOku(satir);
}

void AdListesiPenceresi::Button2Click()
{
    emit klavyeIstendi();
}

void AdListesiPenceresi::kapatClick()
{
    close();
}

void AdListesiPenceresi::closeEvent(QCloseEvent *event)
{
    // Deletion follows after this handler returns, so receivers of kapandi can still read the
    // window.
    event->accept();
    emit kapandi();
}

// The selection is queued because a mouse click gives focus first and then places the cursor,
// which would undo a selection made at once. The event itself goes on to the box.
bool AdListesiPenceresi::eventFilter(QObject *nesne, QEvent *olay)
{
    // Entering the search box selects its text, so typing starts a new search.
    if (nesne == musteriAdi && olay->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(musteriAdi, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QWidget::eventFilter(nesne, olay);
}
