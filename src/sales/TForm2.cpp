/*
 * Keeps a frameless window on the second screen that shows a sale's total and cart lines beside a
 * slideshow. ac() builds it or hands back the open one; the sales side then binds its cart through
 * sepetiBagla() and sends totals through toplamGoster(), while a timer drives Timer9Timer() for
 * the pictures. These paths and resizes meet in duzenle(), which stores whether the cart side
 * shows and lays the window out by it.
 */
#include "sales/TForm2.h"

#include "platform/settings/Ayarlar.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/RakamGosterimi.h"
#include "sales/SepetModeli.h"

#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The customer's monitor shows one window at most.
QPointer<TForm2> &acikMusteriEkrani()
{
    // The window deletes itself on close. The QPointer then turns null, so the next ac() builds a
    // new window instead of returning a dead one.
    static QPointer<TForm2> pencere;
    return pencere;
}

} // namespace

namespace {

// The customer's "S.No" is the product's number, not the cashier's line
// number: the customer compares it with the shelf label.
class UrunNoluSepet : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the display text of column 0 is swapped; its other roles and the other columns come
        // from the cart model unchanged. A line without a number gives 0 here and shows an empty
        // cell.
        if (index.column() == 0 && role == Qt::DisplayRole) {
            const qint64 no = QIdentityProxyModel::data(index, SepetModeli::UrunNoRolu).toLongLong();
            return no > 0 ? QString::number(no) : QString();
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

namespace {

std::function<void(bool)> &gozlemci()
{
    static std::function<void(bool)> g;
    return g;
}

void haberVer(bool acik)
{
    // Calling an empty std::function throws std::bad_function_call, so without an observer the
    // news is dropped.
    if (gozlemci())
        gozlemci()(acik);
}

// The customer reads every line from a distance: centred, wrapped.
QLabel *ortaliYazi(QWidget *ebeveyn, const char *ad, const QString &metin, int piksel, bool kalin)
{
    QLabel *l = Pencere::etiket(ebeveyn, QLatin1String(ad), metin, piksel, kalin);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

} // namespace

TForm2 *TForm2::ac(const QString &dukkanAdi, QWidget *mesajSahibi)
{
    // An open window is returned as it is: it keeps the shop name it was opened with, and
    // dukkanAdi is ignored.
    if (acikMusteriEkrani())
        return acikMusteriEkrani();
    const QList<QScreen *> ekranlar = QGuiApplication::screens();
    if (ekranlar.size() < 2)
        return nullptr;
    auto *pencere = new TForm2(dukkanAdi);
    // Registered before the pictures are read: that step can put up a warning, and if events run
    // meanwhile, a second ac() finds this window rather than building another.
    acikMusteriEkrani() = pencere;
    pencere->setScreen(ekranlar.at(1));
    pencere->setGeometry(ekranlar.at(1)->geometry());
    pencere->resimleriYenidenOku(mesajSahibi);
    pencere->show();
    haberVer(true);
    return pencere;
}

TForm2 *TForm2::acik()
{
    return acikMusteriEkrani();
}

void TForm2::setAcikGozlemcisi(std::function<void(bool)> g)
{
    // One observer is kept: a new one replaces the last, and an empty function ends the reporting.
    // Setting it does not report the present state.
    gozlemci() = std::move(g);
}

// The customer's monitor is a main window of its own on the second screen:
// it takes no touch, and it outlives the sales window that shows its cart.
TForm2::TForm2(const QString &dukkanAdi)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("VELDKAS"));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette zemin = palette();
    zemin.setColor(QPalette::Window, Qt::white);
    setPalette(zemin);
    setAutoFillBackground(true);

    m_sImage1 = new QLabel(this);
    m_sImage1->setObjectName(QStringLiteral("sImage1"));
    m_sImage1->setAlignment(Qt::AlignCenter);

    // m_panel1 and m_sImage1 stand side by side without a layout, because duzenle() sets their
    // geometry by hand. Only the inside of the panel is run by a layout.
    m_panel1 = new QWidget(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    auto *sol = new QVBoxLayout(m_panel1);
    sol->setContentsMargins(0, 0, 0, 0);
    sol->setSpacing(0);
    m_sLabelFX2 = ortaliYazi(m_panel1, "sLabelFX2", dukkanAdi, 45, true);
    m_sLabelFX2->setFixedHeight(113);
    m_sLabelFX1 = ortaliYazi(m_panel1, "sLabelFX1", QStringLiteral("HOŞGELDİNİZ"), 48, false);
    m_sLabelFX1->setFixedHeight(73);
    m_panel466 = new QWidget(m_panel1);
    m_panel466->setObjectName(QStringLiteral("sPanel466"));
    QPalette kirmizi = m_panel466->palette();
    kirmizi.setColor(QPalette::Window, Qt::red);
    kirmizi.setColor(QPalette::WindowText, Qt::white);
    m_panel466->setPalette(kirmizi);
    m_panel466->setAutoFillBackground(true);
    auto *toplamDuzeni = new QVBoxLayout(m_panel466);
    toplamDuzeni->setContentsMargins(0, 0, 0, 0);
    // "Digital Display" where the shop has installed it; any font stands in.
    // A total too wide for the strip is drawn smaller, never cut (RakamGosterimi).
    m_labelToplamTutar = new RakamEtiketi(QStringLiteral("0,00"), m_panel466);
    m_labelToplamTutar->setObjectName(QStringLiteral("labelToplamTutar"));
    m_labelToplamTutar->setFont(Pencere::arial(95, false));
    m_labelToplamTutar->setAlignment(Qt::AlignCenter);
    // Copying the label's font keeps the size set above while the families change; Qt tries the
    // families in the order given.
    QFont rakam = m_labelToplamTutar->font();
    rakam.setFamilies({QStringLiteral("Digital Display"), QStringLiteral("DejaVu Sans Mono")});
    m_labelToplamTutar->setFont(rakam);
    toplamDuzeni->addWidget(m_labelToplamTutar);

    m_urunNolari = new UrunNoluSepet(this);
    m_DBGrid1 = new QTableView(m_panel1);
    m_DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_DBGrid1->setFocusPolicy(Qt::NoFocus);
    m_DBGrid1->verticalHeader()->hide();
    m_DBGrid1->setFont(Pencere::arial(17, false));
    m_DBGrid1->horizontalHeader()->setFont(Pencere::arial(15, true));
    m_DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The followed row has to stay visible while the cashier's window has the focus, so the
    // inactive colour group carries the same highlight as the active one.
    QPalette secili = m_DBGrid1->palette();
    secili.setColor(QPalette::Highlight, QColor(239, 155, 63));
    secili.setColor(QPalette::HighlightedText, secili.color(QPalette::WindowText));
    secili.setColor(QPalette::Inactive, QPalette::Highlight, QColor(239, 155, 63));
    secili.setColor(QPalette::Inactive, QPalette::HighlightedText, secili.color(QPalette::WindowText));
    m_DBGrid1->setPalette(secili);
    // The figures (product number, quantity, price, amount) whole or not at all.
    for (int sutun : {0, 2, 3, 4})
        m_DBGrid1->setItemDelegateForColumn(sutun, new RakamHucresi(m_DBGrid1));

    m_panel2 = new QWidget(m_panel1);
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    m_panel2->setFixedHeight(93);
    auto *alt = new QVBoxLayout(m_panel2);
    alt->addWidget(ortaliYazi(m_panel2, "Label1", dukkanAdi, 19, true));
    alt->addWidget(
        ortaliYazi(m_panel2, "Label2", QStringLiteral("Bizi Tercih Ettiğiniz için Teşekkürler..."), 19, false));

    // The table has the only stretch factor and takes the height the fixed parts leave. On a 768
    // px screen the name, welcome line and footer use 113 + 73 + 93 = 279, so 489 px remain for
    // the red strip and the table.
    sol->addWidget(m_sLabelFX2);
    sol->addWidget(m_sLabelFX1);
    sol->addWidget(m_panel466);
    sol->addWidget(m_DBGrid1, 1);
    sol->addWidget(m_panel2);

    m_timer9 = new QTimer(this);
    m_timer9->setObjectName(QStringLiteral("Timer9"));
    m_timer9->setInterval(Ayarlar::reklamSuresiSn() * 1000);
    connect(m_timer9, &QTimer::timeout, this, &TForm2::Timer9Timer);
    m_timer9->start();
    // Runs after the widgets are built because duzenle() uses them without null checks. The window
    // starts with the pictures alone.
    duzenle(false);
}

TForm2::~TForm2()
{
    // WA_DeleteOnClose leads a close here as well, so the observer is told whether the window was
    // closed or deleted directly.
    haberVer(false);
}

void TForm2::resimleriYenidenOku(QWidget *mesajSahibi)
{
    const QString klasor = ReklamGosterisi::varsayilanKlasor();
    const auto resimler = ReklamGosterisi::klasoruOku(klasor);
    if (!resimler) {
        // Only a missing folder warns; an existing one without pictures gives an empty list below.
        // With no pictures the ticks load nothing, and the last picture stays on the screen.
        m_gosteri.setResimler({});
        Mesaj::uyari(QStringLiteral("\"") + QDir::toNativeSeparators(klasor)
                         + QStringLiteral("\" Klasör bulunmamaktadır. Lütfen Oluşturunuz."),
                     mesajSahibi);
        return;
    }
    m_gosteri.setResimler(*resimler);
}

void TForm2::setReklamSuresi(int saniye)
{
    m_timer9->stop();
    // 0 seconds stops the slideshow on the picture it shows.
    if (saniye <= 0)
        return;
    // The timer counts in milliseconds, so 5 seconds become 5000. Starting it anew gives the
    // present picture a full interval.
    m_timer9->setInterval(saniye * 1000);
    m_timer9->start();
}

void TForm2::sepetiBagla(QAbstractItemModel *model, QItemSelectionModel *secim)
{
    // The link to the earlier selection model goes first; otherwise its row changes would keep
    // calling seciliSatiriIzle(). On the first call the connection is empty and this does nothing.
    disconnect(m_secimBaglantisi);
    m_model = model;
    m_secim = secim;
    m_urunNolari->setSourceModel(model);
    m_DBGrid1->setModel(model ? m_urunNolari : nullptr);
    if (secim) {
        m_secimBaglantisi =
            connect(secim, &QItemSelectionModel::currentRowChanged, this, &TForm2::seciliSatiriIzle);
    }
    seciliSatiriIzle();
    // Changing the source model can reset the table's columns, so the widths are set again; with
    // the cart side hidden that waits for duzenle(true). Binding null does not hide the cart side
    // by itself: the next tick does.
    duzenle(m_sepetGorunur);
}

void TForm2::seciliSatiriIzle()
{
    // The row number can be used as it stands because an identity proxy keeps the source's rows.
    // Both members are QPointers, so a model that has been deleted counts as none. Without a
    // current row the table's selection is left alone.
    if (m_secim && m_model && m_secim->currentIndex().isValid())
        m_DBGrid1->selectRow(m_secim->currentIndex().row());
}

void TForm2::toplamGoster(const QString &toplamMetni)
{
    m_labelToplamTutar->setText(toplamMetni);
    // The cart side appears at once instead of at the next tick, even for a cart without lines; a
    // tick then hides it again if there are still none.
    duzenle(true);
    seciliSatiriIzle();
}

bool TForm2::sepetGorunur() const
{
    return m_sepetGorunur;
}

void TForm2::Timer9Timer()
{
    // The cart side shows only while a sales window's cart is bound here
    // (the window lets go of it as it closes) and has lines.
    duzenle(m_model && m_model->rowCount() > 0);

    // A picture that cannot be read is passed over quietly: the next one is
    // tried, and with none readable the last picture stays.
    for (int i = 0; i < m_gosteri.resimler().size(); ++i) {
        // Each pass moves the slideshow on by one, and the loop bound limits a tick to as many
        // tries as there are pictures. If the next of three cannot be read, the second pass tries
        // the one after it.
        const QString yol = m_gosteri.sonraki();
        QImageReader okuyucu(yol);
        // Photos can carry their rotation as metadata; without this they would be shown lying on
        // their side.
        okuyucu.setAutoTransform(true);
        const QImage resim = okuyucu.read();
        if (resim.isNull())
            continue;
        m_gosterilen = yol;
        // Scaled to the size the label has now, which is why duzenle() has to run before the loop.
        m_sImage1->setPixmap(QPixmap::fromImage(resim).scaled(m_sImage1->size(), Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation));
        return;
    }
}

void TForm2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    duzenle(m_sepetGorunur);
}

void TForm2::duzenle(bool sepetGorunur)
{
    m_sepetGorunur = sepetGorunur;
    const int W = width();
    const int H = height();
    const int toplamYuksekligi = IkinciEkranDuzeni::toplamYuksekligi(H);
    m_panel466->setFixedHeight(toplamYuksekligi);
    // The digits fill the red strip without being cut on a low monitor.
    QFont rakam = m_labelToplamTutar->font();
    // A strip of 70 px gives digits of 66 px; one of 120 px would give 116 and is held to 95, and
    // one of 10 px is held to 8.
    rakam.setPixelSize(std::clamp(toplamYuksekligi - 4, 8, 95));
    m_labelToplamTutar->setFont(rakam);
    if (!sepetGorunur) {
        m_panel1->hide();
        m_panel1->setGeometry(0, 0, 0, H);
        m_sImage1->setGeometry(0, 0, W, H);
        return;
    }
    const int sepet = IkinciEkranDuzeni::sepetGenisligi(W);
    m_panel1->setGeometry(0, 0, sepet, H);
    m_sImage1->setGeometry(sepet, 0, IkinciEkranDuzeni::resimGenisligi(W), H);
    m_panel1->show();
    // Entry i sets the width of column i, so the list has to follow the column order of the cart
    // model.
    const QList<int> sutunlar = IkinciEkranDuzeni::sutunGenislikleri(sepet);
    for (int i = 0; i < sutunlar.size(); ++i)
        m_DBGrid1->setColumnWidth(i, sutunlar.at(i));
}
