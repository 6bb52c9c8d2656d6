/*
 * Shows the cash desk for one period: receipts with their lines, returns, expenses and customer
 * finance in five grids, and the totals beside them. A period enters through kapsamUygula, which
 * filters the dated views and remembers the scope; KasaOzetHesapla must follow, as it sums that
 * scope, fills the captions and filters the finance view. The constructor takes this path with the
 * opening period, and the range keys take it after setting the two pickers. Choosing a receipt
 * refilters the lines. Closing the day archives the open account and ends the application, while
 * several other windows are only asked for through signals.
 */
#include "backoffice/TformKASAOZET2.h"

#include "backoffice/GunKapanisi.h"
#include "backoffice/GunOzeti.h"
#include "backoffice/TFormGUN_SONLARI.h"
#include "platform/report/ReportPreview.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/FiltreMetni.h"
#include "platform/store/VeriKaynagi.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "platform/ui/Izgara.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Renk.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>

#include <cmath>

namespace {

// Column titles for a grid over a view; the columns keep their store names.
class SutunBasliklari : public QIdentityProxyModel
{
public:
    // The map goes from a column's store name to its title; the proxy is a child of the object
    // given, here the grid.
    SutunBasliklari(QHash<QString, QString> basliklar, QObject *ebeveyn)
        : QIdentityProxyModel(ebeveyn)
        , m_basliklar(std::move(basliklar))
    {
    }
    QVariant headerData(int bolum, Qt::Orientation yon, int rol) const override
    {
        // The store name is read with the display role whatever role was asked for, because it is
        // the key to the title. A column missing from the map shows its store name.
        const QVariant ad = QIdentityProxyModel::headerData(bolum, yon, Qt::DisplayRole);
        if (rol == Qt::DisplayRole && yon == Qt::Horizontal)
            return m_basliklar.value(ad.toString(), ad.toString());
        return QIdentityProxyModel::headerData(bolum, yon, rol);
    }
    // Times of day are kept with the zero date; the grid shows the time
    // alone. Quantities are kept in money columns; the grid shows every
    // decimal of a weighed quantity, where money's text would round it. A
    // sold quantity reads as the amounts beside it ("1,00"); a returned one
    // as the count it is ("1").
    QVariant data(const QModelIndex &i, int rol) const override
    {
        const QVariant v = QIdentityProxyModel::data(i, rol);
        if (rol == Qt::DisplayRole) {
            // The base class is called by name to get the store name. This class's own headerData
            // would return the title, and "Adet" stands for both BirimAdedi and AlisAdedi in their
            // grids.
            const QString ad = QIdentityProxyModel::headerData(i.column(), Qt::Horizontal, Qt::DisplayRole).toString();
            if (ad.compare(QLatin1String("SatisSaati"), Qt::CaseInsensitive) == 0
                || ad.compare(QLatin1String("saat"), Qt::CaseInsensitive) == 0)
                return Texts::timeOfDay(v.toString());
            const bool satilan = ad == QLatin1String("BirimAdedi");
            if (satilan || ad == QLatin1String("AlisAdedi")) {
                // The edit role is read for the stored value, since the display text has already
                // been rounded as money. A null quantity becomes an empty cell instead of a zero.
                const QVariant kayitli = QIdentityProxyModel::data(i, Qt::EditRole);
                if (kayitli.isNull())
                    return QString();
                const Quantity q = Quantity::fromStored(DegerDonusumu::toMoney(kayitli));
                return satilan ? q.toText(2, Quantity::Thousands::Grouped) : q.toText();
            }
        }
        return v;
    }

private:
    QHash<QString, QString> m_basliklar;
};

// Every caption of the summary is white on its dark ground.
QLabel *beyazYazi(QWidget *ebeveyn, const QString &metin, const QRect &yer, int piksel = 13, bool kalin = true,
                  Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter)
{
    // The label gets no object name here; callers that need one set it afterwards. A caller that
    // sets its own style sheet replaces this one, so it has to repeat the text colour.
    QLabel *l = Pencere::etiket(ebeveyn, {}, metin, yer, piksel, kalin);
    l->setAlignment(hiza);
    l->setStyleSheet(QStringLiteral("color:white;"));
    return l;
}

// The caption takes the 18 pixels directly above the given rectangle, so the caller leaves that
// room free. DBGrid1 at y 94 has its caption from 76, below the range keys, which end at 65. The
// grid has no model until sutunlar gives it one.
QTableView *baslikliIzgara(QWidget *ebeveyn, const char *ad, const QString &baslik, const QRect &yer)
{
    beyazYazi(ebeveyn, baslik, QRect(yer.x(), yer.y() - 18, yer.width(), 18), 13);
    auto *g = new QTableView(ebeveyn);
    g->setObjectName(QLatin1String(ad));
    g->setGeometry(yer);
    Izgara::kur(g, {});
    return g;
}

} // namespace

// The five views are bound to their tables here but opened later, in kontrolleriOlustur. A valid
// simdi fixes the window's clock; an invalid one leaves it running.
TformKASAOZET2::TformKASAOZET2(QWidget *acan, VeriModulu &veri, const QString &kullaniciAdi, int ekranGenisligi,
                               const QDateTime &simdi)
    : QWidget(acan, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , tableSatislar(veri.baglanti, QStringLiteral("Satislar"))
    , tableSatilanUrunler(veri.baglanti, QStringLiteral("SatilanUrunler"))
    , TableIade(veri.baglanti, QStringLiteral("Uruniade"))
    , tableMasraflarGiderler(veri.baglanti, QStringLiteral("MasrafGiderler"))
    , tableFinans(veri.baglanti, QStringLiteral("Finans"))
    , m_veri(veri)
    , m_kullaniciAdi(kullaniciAdi)
    , m_sabitSimdi(simdi)
{
    setObjectName(QStringLiteral("formKASAOZET2"));
    setWindowTitle(QStringLiteral("KASA"));
    // The window frees itself when closed, so it must live on the heap and the opener must not use
    // its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(1060, 654);
    setStyleSheet(QStringLiteral("TformKASAOZET2{background:%1;}").arg(Renk::koyuZemin.name()));
    if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
        ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
    // Kept because the scaling, the grids' fonts and the list of day closes need the same width
    // later. It stays zero or less if there is no screen to ask.
    m_ekranGenisligi = ekranGenisligi;

    // This has to come first: the block below sets the pickers, writes to Label38 and filters
    // views that are opened in here.
    kontrolleriOlustur();

    Komut::calistir(this, [this] {
        const std::optional<QDateTime> kapanis = GunHesabi::sonKapanis(m_veri.baglanti);
        // The highest receipt number comes first, and within a receipt the line with the largest
        // quantity.
        tableSatislar.setSort(QStringLiteral("[SatisNo] DESC"));
        tableSatilanUrunler.setSort(QStringLiteral("[BirimAdedi] DESC"));
        const std::optional<QDate> ilkAcikGun = GunHesabi::ilkAcikGun(m_veri.baglanti);
        const std::optional<QDate> kapanisTarihi =
            kapanis ? std::optional<QDate>(kapanis->date()) : std::nullopt;
        const GunKapsami acilis = GunHesabi::acilisKapsami(kapanisTarihi, bugun(), ilkAcikGun);
        // For an open account the pickers stay on today and the account's start is kept for the
        // print. Otherwise the pickers are moved to the days of the opening scope, so that they
        // agree with the rows shown.
        if (acilis.acikGun) {
            m_baslangic = GunHesabi::acikHesapBaslangici(kapanis, ilkAcikGun);
        } else {
            tarih1->setDate(acilis.ilk);
            tarih2->setDate(acilis.son);
        }
        // The member needs this-> because the constructor's parameter of the same name hides it.
        kapsamUygula(acilis, GunHesabi::acikHesapDurumu(kapanis, ilkAcikGun, this->simdi()));
        // The label was hidden when it was made, as its first text is only a placeholder. By now
        // kapsamUygula has put the period in it.
        Label38->show();
        KasaOzetHesapla();
    });
}

// The views are members and die after this body but before QWidget deletes its children, so
// sources left to the parent would outlive them. Deleting a child also takes it off its parent's
// list, so it is not deleted twice.
TformKASAOZET2::~TformKASAOZET2()
{
    // The grids' sources listen to the views, which go before the children do.
    for (VeriKaynagi *k : {m_fisler, m_satirlar, m_iadeler, m_masraflar, m_finans})
        delete k;
}

// Code that needs the time asks here and not the system clock, so a fixed time given to the
// constructor also decides what bugun() and the range keys mean by today.
QDateTime TformKASAOZET2::simdi() const
{
    return m_sabitSimdi.isValid() ? m_sabitSimdi : QDateTime::currentDateTime();
}

QDate TformKASAOZET2::bugun() const
{
    return simdi().date();
}

// The order matters: the controls are placed at design size, then the window is scaled, and only
// then are the column widths worked out, since they are shares of the scaled grids. The views are
// opened here as well.
void TformKASAOZET2::kontrolleriOlustur()
{
    // The range keys across the top.
    const struct
    {
        const char *ad;
        const char *metin;
        int genislik;
        void (TformKASAOZET2::*isleyici)();
    } araliklar[] = {{"sBitBtn1", "Bugün", 97, &TformKASAOZET2::sBitBtn1Click},
                     {"sBitBtn2", "Dün", 97, &TformKASAOZET2::sBitBtn2Click},
                     {"sBitBtn3", "Bu Hafta", 97, &TformKASAOZET2::sBitBtn3Click},
                     {"sBitBtn4", "Bu Ay", 97, &TformKASAOZET2::sBitBtn4Click},
                     {"sBitBtn5", "Bu Yıl", 97, &TformKASAOZET2::sBitBtn5Click},
                     {"sBitBtn6", "Tüm Zamanlar", 129, &TformKASAOZET2::sBitBtn6Click}};
    // x runs along the row as the keys are placed. Five keys of 97 and one of 129, each with a gap
    // of 4, bring it from 60 to 698. The pickers then start at 704 and 835, and the last key
    // covers 966 to 1058 of the window's 1060 pixels. A wider or additional key would push that
    // one out.
    int x = 60;
    for (const auto &a : araliklar) {
        auto *t = Pencere::tus(this, QLatin1String(a.ad), QString::fromUtf8(a.metin), QRect(x, 8, a.genislik, 57),
                               Renk::mavi, 13, Pencere::TusTuru::Duz, Pencere::Pasifken::Solar);
        connect(t, &QPushButton::clicked, this, a.isleyici);
        x += a.genislik + 4;
    }
    beyazYazi(this, QStringLiteral("Başlangıç"), QRect(x + 6, 6, 130, 20), 13);
    tarih1 = new QDateEdit(bugun(), this);
    tarih1->setObjectName(QStringLiteral("tarih1"));
    tarih1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    tarih1->setCalendarPopup(true);
    tarih1->setGeometry(x + 6, 28, 125, 34);
    beyazYazi(this, QStringLiteral("Bitiş"), QRect(x + 137, 6, 125, 20), 13);
    tarih2 = new QDateEdit(bugun(), this);
    tarih2->setObjectName(QStringLiteral("tarih2"));
    tarih2->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    tarih2->setCalendarPopup(true);
    tarih2->setGeometry(x + 137, 28, 125, 34);
    // The new key is used directly as the sender; its parent keeps it, so no pointer is needed
    // here.
    connect(Pencere::tus(this, QStringLiteral("hesapla"), QStringLiteral("İki Tarih\nArası"), QRect(x + 268, 8, 92, 57),
                         Renk::onayYesili, 13, Pencere::TusTuru::Duz, Pencere::Pasifken::Solar),
            &QPushButton::clicked, this, &TformKASAOZET2::hesaplaClick);

    auto *kasa = beyazYazi(this, QStringLiteral("K\nA\nS\nA"), QRect(6, 150, 44, 300), 40, true, Qt::AlignCenter);
    kasa->setObjectName(QStringLiteral("KasaYazisi"));

    // Grids in three bands on the left two thirds.
    DBGrid1 = baslikliIzgara(this, "DBGrid1", QStringLiteral("Fişler"), QRect(60, 94, 318, 196));
    DBGrid2 = baslikliIzgara(this, "DBGrid2", QStringLiteral("Fiş Detay"), QRect(384, 94, 318, 196));
    DBGrid5 = baslikliIzgara(this, "DBGrid5", QStringLiteral("İade Urunler"), QRect(60, 314, 318, 140));
    DBGrid3 = baslikliIzgara(this, "DBGrid3", QStringLiteral("Masraf ve Giderler"), QRect(384, 314, 318, 140));
    DBGrid4 = baslikliIzgara(this, "DBGrid4", QStringLiteral("Cari/Müşteri Finans"), QRect(60, 478, 642, 166));

    // "Bugün Detay": the figures, the hours-open text, the note and the day commands.
    auto *grup = new QGroupBox(QStringLiteral("Bugün Detay"), this);
    grup->setObjectName(QStringLiteral("GroupBox1"));
    grup->setGeometry(710, 76, 342, 410);
    grup->setFont(Pencere::arial(13));
    grup->setStyleSheet(QStringLiteral("QGroupBox{color:white;border:1px solid #8fa3b5;margin-top:8px;}"
                                       "QGroupBox::title{subcontrol-origin:margin;left:8px;}"));
    auto *toplamBaslik =
        beyazYazi(grup, QStringLiteral("Toplam Ciro"), QRect(8, 18, 326, 18), 13, true, Qt::AlignCenter);
    // This replaces the sheet set by beyazYazi, so white is named again beside the red ground.
    toplamBaslik->setStyleSheet(QStringLiteral("color:white;background:#c62828;"));
    toplam = beyazYazi(grup, QString(), QRect(8, 36, 326, 40), 30, true, Qt::AlignCenter);
    toplam->setObjectName(QStringLiteral("toplam"));
    toplam->setStyleSheet(QStringLiteral("color:white;background:#c62828;"));
    // Each entry pairs a label with the function that reads its text from a summary.
    // KasaOzetHesapla walks the list, so a new figure needs an entry here and no change there.
    m_etiketler.append({toplam, [](const KasaOzeti &o) { return Texts::money(o.ciro); }});

    const struct
    {
        const char *ad;
        const char *baslik;
        // The function is copied into m_etiketler, so it outlives this local table.
        std::function<QString(const KasaOzeti &)> deger;
    } figurler[] = {
        {"Label7", "Satış Sayısı :", [](const KasaOzeti &o) { return QString::number(o.satisSayisi); }},
        {"Label8", "Satış Kârı :", [](const KasaOzeti &o) { return Texts::money(o.kar); }},
        {"Label10", "İndirim :", [](const KasaOzeti &o) { return Texts::money(o.indirim); }},
        {"Label12", "Masraflar :", [](const KasaOzeti &o) { return Texts::money(o.masraflar); }},
        {"Label18", "Nakit Satış :", [](const KasaOzeti &o) { return Texts::money(o.nakitSatis); }},
        {"Label19", "Kartlı Satış :", [](const KasaOzeti &o) { return Texts::money(o.kartliSatis); }},
        {"Label20", "Borçlu Satış :", [](const KasaOzeti &o) { return Texts::money(o.borcluSatis); }},
        {"Label42", "İnternet Satış :", [](const KasaOzeti &o) { return Texts::money(o.internetSatis); }},
        {"Label25", "İade :", [](const KasaOzeti &o) { return Texts::money(o.iade); }},
    };
    // The rows below are stacked by y. Nine figures of 17 pixels lead from 78 to 231, the two
    // headings to 259 and the three finance rows to 310. The period line and the note then end at
    // 357, one pixel above the keys at 358. One more row would run the note into those keys unless
    // they move too.
    int y = 78;
    for (const auto &f : figurler) {
        beyazYazi(grup, QString::fromUtf8(f.baslik), QRect(8, y, 150, 17), 13, true, Qt::AlignRight | Qt::AlignVCenter);
        auto *l = beyazYazi(grup, QString(), QRect(164, y, 170, 17), 13, false);
        l->setObjectName(QLatin1String(f.ad));
        m_etiketler.append({l, f.deger});
        y += 17;
    }
    beyazYazi(grup, QStringLiteral("Tahsilat\n(Aldığım)"), QRect(110, y, 110, 28), 12, true, Qt::AlignCenter);
    beyazYazi(grup, QStringLiteral("Ödeme\n(Verdiğim)"), QRect(224, y, 110, 28), 12, true, Qt::AlignCenter);
    y += 28;
    const struct
    {
        const char *satir;
        const char *tahsilat;
        const char *odeme;
        // Pointers to members let one row name the two amounts it shows, the one collected and the
        // one paid.
        Money KasaOzeti::*t;
        Money KasaOzeti::*o;
    } finans[] = {{"Nakit :", "Label27", "Label22", &KasaOzeti::tahsilatNakit, &KasaOzeti::odemeNakit},
                  {"Kredi Kartı :", "Label29", "Label23", &KasaOzeti::tahsilatKart, &KasaOzeti::odemeKart},
                  {"Çek :", "Label33", "Label34", &KasaOzeti::tahsilatCek, &KasaOzeti::odemeCek}};
    for (const auto &f : finans) {
        beyazYazi(grup, QString::fromUtf8(f.satir), QRect(8, y, 100, 17), 13, true, Qt::AlignRight | Qt::AlignVCenter);
        auto *t = beyazYazi(grup, QString(), QRect(110, y, 110, 17), 13, false, Qt::AlignCenter);
        t->setObjectName(QLatin1String(f.tahsilat));
        auto *o = beyazYazi(grup, QString(), QRect(224, y, 110, 17), 13, false, Qt::AlignCenter);
        o->setObjectName(QLatin1String(f.odeme));
        // The member pointers are copied out so that the lambdas hold them by value; f refers to a
        // local array that is gone when the summary is shown.
        const auto tp = f.t;
        const auto op = f.o;
        m_etiketler.append({t, [tp](const KasaOzeti &k) { return Texts::money(k.*tp); }});
        m_etiketler.append({o, [op](const KasaOzeti &k) { return Texts::money(k.*op); }});
        y += 17;
    }
    Label38 = beyazYazi(grup, QStringLiteral("Kaç Saat Oldu"), QRect(8, y + 1, 326, 17), 12, true, Qt::AlignCenter);
    Label38->setObjectName(QStringLiteral("Label38"));
    Label38->setStyleSheet(QStringLiteral("color:#ffeb3b;"));
    // It stays hidden until the constructor has a real period to write in it.
    Label38->hide();
    auto *not_ = beyazYazi(
        grup, QStringLiteral("NOT: Ciro; Nakit Satış+Kartlı Satış+ Nakit Tahsilat+Kart Tahsilat toplamıdır. ."),
        QRect(8, y + 19, 326, 28), 10, false);
    not_->setWordWrap(true);
    connect(Pencere::tus(grup, QStringLiteral("sBitBtn7"), QStringLiteral("Gün\nSonları"), QRect(8, 358, 104, 46),
                         Renk::mavi, 13, Pencere::TusTuru::Duz, Pencere::Pasifken::Solar),
            &QPushButton::clicked, this, &TformKASAOZET2::sBitBtn7Click);
    connect(Pencere::tus(grup, QStringLiteral("BitBtn3"), QStringLiteral("Gün Sonu/Hesabı\nKapat"),
                         QRect(118, 358, 112, 46), Renk::kapatKirmizisi, 12, Pencere::TusTuru::Duz,
                         Pencere::Pasifken::Solar),
            &QPushButton::clicked, this, &TformKASAOZET2::BitBtn3Click);
    connect(Pencere::tus(grup, QStringLiteral("BitBtn2"), QStringLiteral("Raporla"), QRect(236, 358, 98, 46),
                         Renk::onayYesili, 13, Pencere::TusTuru::Duz, Pencere::Pasifken::Solar),
            &QPushButton::clicked, this, &TformKASAOZET2::BitBtn2Click);

    // The other cash-desk windows.
    m_urunDugmesi =
        Pencere::tus(this, QStringLiteral("BitBtn6"), QStringLiteral("Ürün/Stok\nHareketleri"),
                     QRect(710, 492, 108, 89), Renk::mavi, 12, Pencere::TusTuru::Duz, Pencere::Pasifken::Solar);
    m_grupDugmesi =
        Pencere::tus(this, QStringLiteral("BitBtn5"), QStringLiteral("Grup\nHareketleri"), QRect(827, 492, 108, 89),
                     Renk::mavi, 12, Pencere::TusTuru::Duz, Pencere::Pasifken::Solar);
    m_kasaDugmesi =
        Pencere::tus(this, QStringLiteral("BitBtn7"), QStringLiteral("Kasa\nGirdi Çıktı"), QRect(944, 492, 108, 89),
                     Renk::mavi, 12, Pencere::TusTuru::Duz, Pencere::Pasifken::Solar);
    m_cariDugmesi =
        Pencere::tus(this, QStringLiteral("BitBtn4"), QStringLiteral("Cari/Veresiye\nHareketleri"),
                     QRect(710, 588, 225, 56), Renk::mavi, 12, Pencere::TusTuru::Duz, Pencere::Pasifken::Solar);
    // Three keys pass the click straight on as a signal of the window. The customer key goes
    // through a slot first, because it has dates to send and a check to make.
    connect(m_urunDugmesi, &QPushButton::clicked, this, &TformKASAOZET2::urunHareketleriIstendi);
    connect(m_grupDugmesi, &QPushButton::clicked, this, &TformKASAOZET2::grupHareketleriIstendi);
    connect(m_kasaDugmesi, &QPushButton::clicked, this, &TformKASAOZET2::kasaGirdiCiktiIstendi);
    connect(m_cariDugmesi, &QPushButton::clicked, this, &TformKASAOZET2::BitBtn4Click);
    connect(Pencere::tus(this, QStringLiteral("Kapat"), QStringLiteral("KAPAT"), QRect(944, 588, 108, 56),
                         Renk::kapatKirmizisi, 13, Pencere::TusTuru::Duz, Pencere::Pasifken::Solar),
            &QPushButton::clicked, this, &QWidget::close);

    // Scaling by the screen's width, then the grids' columns by their shares.
    const int w = m_ekranGenisligi;
    // At 1920 the factor is about 1.46, which makes the window some 1545 pixels wide. At 1024 it
    // is about 0.95, which shrinks 1060 to about 1008 so that the window fits. Other widths up to
    // 1027 leave it unscaled.
    if (w > 1027)
        Pencere::olcekle(this, w / 1317.0);
    else if (w == 1024)
        Pencere::olcekle(this, 1024.0 / 1077.0);

    Komut::calistir(this, [this] {
        // The views are opened before sutunlar runs, since it asks each of them for its column
        // names.
        for (Gorunum *g : {&tableSatislar, &tableSatilanUrunler, &TableIade, &tableMasraflarGiderler, &tableFinans})
            g->open();
        m_fisler = new VeriKaynagi(tableSatislar, this);
        m_satirlar = new VeriKaynagi(tableSatilanUrunler, this);
        m_iadeler = new VeriKaynagi(TableIade, this);
        m_masraflar = new VeriKaynagi(tableMasraflarGiderler, this);
        m_finans = new VeriKaynagi(tableFinans, this);
        // Titles and shares are matched by position, so both lists must keep the same order and
        // length. The order is also the one in which the columns are shown.
        sutunlar(DBGrid1, m_fisler,
                 {{"SatisNo", "Fiş N."}, {"MusteriNo", "Cari N."}, {"ToplamTutar", "Tutar"}, {"Kazanc", "İndirim"},
                  {"SatisSaati", "Saat"}},
                 {0.15, 0.1566, 0.2566, 0.2033, 0.1466});
        sutunlar(DBGrid2, m_satirlar,
                 {{"UrunNo", "Stok N."}, {"UrunAdi", "Stok Adı"}, {"BirimAdedi", "Adet"}, {"UrunSatisTutari", "Satış Fiyatı"}},
                 {0.1478, 0.4202, 0.1188, 0.2434});
        sutunlar(DBGrid3, m_masraflar, {{"Tarih", "Tarih"}, {"GiderAdi", "Gider Adı"}, {"Miktar", "Tutar"}},
                 {0.1913, 0.5304, 0.2173});
        sutunlar(DBGrid5, m_iadeler, {{"MusteriNo", "Cari N."}, {"UrunAdi", "Stok Adı"}, {"AlisAdedi", "Adet"}, {"Tutar", "Tutar"}},
                 {0.1466, 0.4266, 0.11, 0.2366});
        // These shares add up to about 1.26, so this grid is wider than its frame and scrolls
        // sideways. The shares of the other four add up to less than 1.
        sutunlar(DBGrid4, m_finans,
                 {{"Tarih", "Tarih"}, {"saat", "Saat"}, {"MusteriAdi", "Müşteri Adı"}, {"islemTipi", "İşlem Tipi"},
                  {"TahsilatMiktari", "Tahsilat"}, {"OdemeMiktari", "Ödeme"}, {"Aciklama", "Açıklama"}, {"indirim", "İndirim"}},
                 {0.0996, 0.0598, 0.1947, 0.1349, 0.1395, 0.1457, 0.3496, 0.1334});
        // The widest texts the grids show: the store's highest receipt
        // number (seven digits at least), and the product and customer
        // numbers, amounts, discounts and quantities a small shop meets, a
        // day and a time of day.
        const std::optional<qint64> enBuyukFis = GunHesabi::enBuyukFisNo(m_veri.baglanti);
        // The sample is a row of nines as long as the highest number, and never shorter than
        // seven. A highest receipt of 12345678 gives eight nines; a store without receipts gives
        // seven.
        const QString fisNo(std::max<qsizetype>(7, enBuyukFis ? QString::number(*enBuyukFis).size() : 0),
                            QLatin1Char('9'));
        const QString urunNo = QStringLiteral("99999");
        const QString cariNo = QStringLiteral("9999");
        const QString para = Texts::money(Money::fromUnits(999999900));
        const QString indirim = Texts::money(Money::fromUnits(99999900));
        const QString adet = Quantity::fromUnits(9999990).toText();
        const QString tarih = DegerDonusumu::toText(QDateTime(QDate(2000, 12, 28), QTime(0, 0)));
        // The grids show a time of day without its date.
        const QString saat = Texts::time(QTime(20, 48));
        // The samples are keyed by store name, not by title. Columns without one, such as the
        // names of products, are those that can be narrowed to make room.
        sutunlariSigdir(DBGrid1, {{"SatisNo", fisNo}, {"MusteriNo", cariNo}, {"ToplamTutar", para}, {"Kazanc", indirim},
                                  {"SatisSaati", QStringLiteral("20:48")}});
        sutunlariSigdir(DBGrid2, {{"UrunNo", urunNo}, {"BirimAdedi", adet}, {"UrunSatisTutari", para}});
        sutunlariSigdir(DBGrid3, {{"Tarih", tarih}, {"Miktar", para}});
        sutunlariSigdir(DBGrid5, {{"MusteriNo", cariNo}, {"AlisAdedi", adet}, {"Tutar", para}});
        sutunlariSigdir(DBGrid4, {{"Tarih", tarih}, {"saat", saat}, {"TahsilatMiktari", para}, {"OdemeMiktari", para},
                                  {"indirim", indirim}});
        // This is connected after sutunlar because setModel gives the grid a new selection model,
        // and a connection to the old one would be lost. Moving the source's current row comes
        // before fisSatirlari, which reads the receipt number from the view's current record.
        connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
            Komut::calistir(this, [this, i] {
                if (i.isValid())
                    m_fisler->setCurrentRow(i.row());
                fisSatirlari();
            });
        });
    });
}

// Puts the title proxy between the source and the grid, then hides, sizes and orders the columns.
// The proxy keeps column numbers as they are, so an index into the view's column names is also the
// grid's logical column.
void TformKASAOZET2::sutunlar(QTableView *grid, VeriKaynagi *kaynak, const QList<QPair<QString, QString>> &basliklar,
                              const QList<double> &paylar)
{
    QHash<QString, QString> adlar;
    for (const auto &[sutun, baslik] : basliklar)
        adlar.insert(sutun, baslik);
    grid->setModel(new SutunBasliklari(adlar, grid));
    static_cast<QIdentityProxyModel *>(grid->model())->setSourceModel(kaynak);
    const int w = m_ekranGenisligi;
    // Points, as the sizes are given: in pixels the rows would read at
    // 8 px on a 1024 screen.
    Izgara::ekranaGore(grid, w, 9, 8);
    const QStringList tum = kaynak->gorunum().columnNames();
    for (int c = 0; c < tum.size(); ++c) {
        // The position in basliklar, or its size if the column is not listed. The same number
        // decides whether the column is hidden and which share it takes.
        const qsizetype i = std::find_if(basliklar.cbegin(), basliklar.cend(),
                                         [&](const auto &p) { return p.first.compare(tum.at(c), Qt::CaseInsensitive) == 0; })
                            - basliklar.cbegin();
        grid->setColumnHidden(c, i >= basliklar.size());
        // A share of 0.15 in a grid 318 pixels wide gives 47.7, rounded to 48.
        if (i < basliklar.size())
            grid->setColumnWidth(c, int(std::lround(grid->width() * paylar.value(int(i)))));
    }
    // Shown in the order given, whatever the table's column order.
    for (int k = 0; k < basliklar.size(); ++k) {
        // Moving a section changes only where it is shown; its logical number stays, so code that
        // sizes columns by number still works. Filling the places from left to right leaves those
        // already set undisturbed.
        const int c = int(tum.indexOf(basliklar.at(k).first));
        if (c >= 0)
            grid->horizontalHeader()->moveSection(grid->horizontalHeader()->visualIndex(c), k);
    }
}

// Numbers, dates and times are read whole or not at all: each column of
// `ornekler` holds its widest text in the grid's font, whatever its share
// gives. The room comes from the other columns in proportion to what they
// have beyond their own need (a column of names down to half its width), so
// the grid scrolls sideways no more than its shares made it, nor at all
// where they did not, even with its vertical scroll bar showing.
void TformKASAOZET2::sutunlariSigdir(QTableView *grid, const QList<QPair<QString, QString>> &ornekler)
{
    // The source is asked for the headers because the proxy would answer with titles, which the
    // samples are not keyed by.
    const QAbstractItemModel *kaynak = static_cast<QIdentityProxyModel *>(grid->model())->sourceModel();
    QStyle *stil = grid->style();
    // The item delegate leaves the focus margin plus one pixel on both sides of a text. With a
    // margin of 2 this comes to 2 * 3 + 2 = 8 pixels.
    const int kenar = 2 * (stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 2;
    const QFontMetrics olcu(grid->font());
    // The length before any widening is the limit for a grid that already scrolled sideways: it
    // may stay that long but should not grow.
    const int once = grid->horizontalHeader()->length();
    QHash<int, int> enAz; // the width each shown column keeps
    for (int c = 0; c < kaynak->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const QString ad = kaynak->headerData(c, Qt::Horizontal).toString();
        const auto ornek = std::find_if(ornekler.cbegin(), ornekler.cend(), [&ad](const auto &o) {
            return o.first.compare(ad, Qt::CaseInsensitive) == 0;
        });
        if (ornek == ornekler.cend()) {
            // A column without a sample may give up as much as half its present width.
            enAz.insert(c, grid->columnWidth(c) / 2);
            continue;
        }
        const int gerekli = olcu.horizontalAdvance(ornek->second) + kenar;
        enAz.insert(c, gerekli);
        // A column is only ever widened here. One whose share already exceeds its need keeps the
        // surplus for the step below.
        grid->setColumnWidth(c, std::max(grid->columnWidth(c), gerekli));
    }

    const int yer =
        grid->width() - 2 * grid->frameWidth() - stil->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    // The excess over the larger of the visible room and the former length. With 300 pixels of
    // room, 290 before and 330 after the widening, 30 have to be taken back.
    const int fazla = grid->horizontalHeader()->length() - std::max(yer, once);
    int payi = 0; // what the columns have beyond their need
    for (auto it = enAz.cbegin(); it != enAz.cend(); ++it)
        payi += std::max(0, grid->columnWidth(it.key()) - it.value());
    // Either the columns fit or none has anything to give. Leaving here also keeps the division
    // below from meeting a zero.
    if (fazla <= 0 || payi <= 0)
        return;
    // Each column gives the same fraction of its surplus. To recover 30 from a total surplus of 60
    // the fraction is 0.5, so a column of 100 that needs 50 drops to 75. The cap at 1 keeps
    // columns from falling below their need, even if the grid then still scrolls.
    const double oran = std::min(1.0, double(fazla) / payi);
    for (auto it = enAz.cbegin(); it != enAz.cend(); ++it) {
        const int w = grid->columnWidth(it.key());
        // Rounding up makes sure the cuts add up to at least the excess; rounding down could leave
        // a few pixels to scroll.
        grid->setColumnWidth(it.key(), w - int(std::ceil(std::max(0, w - it.value()) * oran)));
    }
}

GunKapsami TformKASAOZET2::finansKapsami() const
{
    // Collections and payments cover the period of the other figures: the
    // turnover adds them to the sales, and the line above the figures and
    // the print name one period for all of them.
    return m_satisKapsami;
}

// Remembers the scope and applies it to receipts, returns and expenses, each by its own date
// column. The finance view and the figures are left to KasaOzetHesapla, so a caller has to run
// that next or they would still show the former period.
void TformKASAOZET2::kapsamUygula(const GunKapsami &kapsam, const QString &donem)
{
    m_satisKapsami = kapsam;
    // Whatever chose the rows, the line above the figures names their period.
    Label38->setText(donem);
    const std::pair<Gorunum *, const char *> gorunumler[] = {{&tableSatislar, "SatisTarihi"},
                                                              {&TableIade, "Tarih"},
                                                              {&tableMasraflarGiderler, "Tarih"}};
    for (const auto &[g, sutun] : gorunumler) {
        g->setFiltered(false);
        g->setFilter(kapsam.filtre(QLatin1String(sutun)));
        g->setFiltered(true);
    }
    // The lines are refreshed directly, because a new set of receipts does not have to raise a
    // change of the grid's current row.
    fisSatirlari();
}

// Reads the pickers, so whoever chooses a range must set them before calling this.
void TformKASAOZET2::KasaTarihFiltresi()
{
    const GunKapsami aralik = GunKapsami::aralik(tarih1->date(), tarih2->date());
    kapsamUygula(aralik, GunHesabi::aralikMetni(aralik));
}

void TformKASAOZET2::fisSatirlari()
{
    // Without receipts the filter asks for number -1, so that the lines empty instead of staying
    // on the last receipt shown. Otherwise it follows the current record of the receipts view.
    const QString filtre = tableSatislar.isEmpty()
                               ? QStringLiteral("[SatisNo]=-1")
                               : QStringLiteral("[SatisNo]=") + FiltreMetni::quoted(tableSatislar.text(QStringLiteral("SatisNo")));
    tableSatilanUrunler.setFiltered(false);
    tableSatilanUrunler.setFilter(filtre);
    tableSatilanUrunler.setFiltered(true);
}

void TformKASAOZET2::KasaOzetHesapla()
{
    const GunKapsami finans = finansKapsami();
    // The summary is kept as a member because the print is made from it later, without a new
    // calculation.
    m_ozet = GunHesabi::KasaOzetHesapla(m_veri.baglanti, m_satisKapsami, finans);
    for (const auto &[etiket, deger] : m_etiketler)
        etiket->setText(deger(m_ozet));
    // The finance rows get the same scope as the collections and payments just summed, so the grid
    // and the figures agree.
    tableFinans.setFiltered(false);
    tableFinans.setFilter(finans.filtre(QStringLiteral("Tarih")));
    tableFinans.setFiltered(true);
}

// The range is worked out from bugun() and written to the pickers first, since KasaTarihFiltresi
// takes its dates from them. The pickers therefore also show what the key chose.
void TformKASAOZET2::aralik(GunHesabi::Aralik a)
{
    Komut::calistir(this, [this, a] {
        const auto [ilk, son] = GunHesabi::aralikTarihleri(a, bugun());
        tarih1->setDate(ilk);
        tarih2->setDate(son);
        KasaTarihFiltresi();
        KasaOzetHesapla();
    });
}

void TformKASAOZET2::sBitBtn1Click() { aralik(GunHesabi::Aralik::Bugun); }
void TformKASAOZET2::sBitBtn2Click() { aralik(GunHesabi::Aralik::Dun); }
void TformKASAOZET2::sBitBtn3Click() { aralik(GunHesabi::Aralik::BuHafta); }
void TformKASAOZET2::sBitBtn4Click() { aralik(GunHesabi::Aralik::BuAy); }
void TformKASAOZET2::sBitBtn5Click() { aralik(GunHesabi::Aralik::BuYil); }
void TformKASAOZET2::sBitBtn6Click() { aralik(GunHesabi::Aralik::TumZamanlar); }

void TformKASAOZET2::hesaplaClick()
{
    Komut::calistir(this, [this] {
        KasaTarihFiltresi();
        KasaOzetHesapla();
    });
}

// Closes the day in two steps around a question: hazirla gathers the open account, and kapat runs
// only after a yes. A failure in either step ends the command before the signal and the exit.
void TformKASAOZET2::BitBtn3Click()
{
    GunKapanisi kapanis(m_veri.baglanti, m_veri.baglanti2);
    GunKapanisi::Hazirlik hazirlik;
    if (!Komut::calistir(this, [&] { hazirlik = kapanis.hazirla(); }))
        return;
    // The question shows what will be archived: the whole open account,
    // whatever range the window shows.
    const Mesaj::Cevap cevap = Mesaj::goster({GunKapanisi::soruMetni(hazirlik.ozet, hazirlik.baslangic, bugun()),
                                              QStringLiteral("GÜN HESABI KAPAT"),
                                              Mesaj::Simge::Soru, Mesaj::Dugmeler::EvetHayir},
                                             this);
    if (cevap != Mesaj::Cevap::Evet)
        return;
    GunKapanisi::Sonuc sonuc;
    // kapat gets the same preparation the question was written from, not a newly gathered one.
    if (!Komut::calistir(this, [&] { sonuc = kapanis.kapat(hazirlik, m_kullaniciAdi, simdi()); }))
        return;
    // A text here comes with a close that did not fail as a command, so it is shown as a warning
    // and the steps below still run.
    if (!sonuc.ayarHatasi.isEmpty())
        Mesaj::uyari(sonuc.ayarHatasi, this);
    // The signal goes out before the exit so that directly connected listeners run first. exit
    // only tells the event loop to end; this method still returns normally.
    emit gunKapandi();
    QCoreApplication::exit(0);
}

void TformKASAOZET2::BitBtn2Click()
{
    Komut::calistir(this, [this] {
        // The print uses the summary and scope last calculated, so it shows the figures on the
        // screen. Dates changed in the pickers without pressing a key do not count.
        const GunOzeti::Satirlar satirlar = GunOzeti::canliOzetten(m_ozet, m_satisKapsami, m_baslangic);
        ReportPreview::show(GunOzeti::hazirla(satirlar, m_veri), QString(), this);
    });
}

void TformKASAOZET2::sBitBtn7Click()
{
    // The list gets this window as its opener and the same screen width, so that it can scale by
    // the same measure.
    auto *liste = new TFormGUN_SONLARI(this, m_veri, m_ekranGenisligi);
    liste->show();
}

void TformKASAOZET2::BitBtn4Click()
{
    Komut::calistir(this, [this] {
        // The detail window lists the pickers' range, so that is the range tested.
        const QDate ilk = tarih1->date();
        const QDate son = tarih2->date();
        if (!GunHesabi::cariHareketiVar(m_veri.baglanti, ilk, son)) {
            Mesaj::bilgi(QStringLiteral("BÜGÜN İŞLEM YAPILAN CARİ/MÜŞTERİ BULUNAMADI."), this);
            return;
        }
        // The two dates tested above travel with the signal, so the listener does not have to read
        // the pickers again.
        emit cariDetayIstendi(ilk, son);
    });
}

void TformKASAOZET2::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    // Checked at the show and not in the constructor, because the opener can connect its listeners
    // only once the window exists. A key whose signal nobody listens to is disabled; a connection
    // made later counts from the next show.
    m_urunDugmesi->setEnabled(isSignalConnected(QMetaMethod::fromSignal(&TformKASAOZET2::urunHareketleriIstendi)));
    m_grupDugmesi->setEnabled(isSignalConnected(QMetaMethod::fromSignal(&TformKASAOZET2::grupHareketleriIstendi)));
    m_kasaDugmesi->setEnabled(isSignalConnected(QMetaMethod::fromSignal(&TformKASAOZET2::kasaGirdiCiktiIstendi)));
    m_cariDugmesi->setEnabled(isSignalConnected(QMetaMethod::fromSignal(&TformKASAOZET2::cariDetayIstendi)));
    // The difference between the two centres is the top left corner that centres the window,
    // whatever size the scaling gave it.
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
    Pencere::yuvarlakBolge(this, 0, 0, width(), height(), 27, 27);
}

void TformKASAOZET2::closeEvent(QCloseEvent *olay)
{
    // Listeners are told while the window still exists; its deletion comes only after the close
    // has been accepted.
    emit kapandi();
    QWidget::closeEvent(olay);
}
