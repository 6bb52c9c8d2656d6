#include "products/TFormURUN_LISTESI.h"

#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Renk.h"
#include "sales/TFormKlavye.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

namespace {

// One picker at a time: a new one replaces the one open.
QPointer<TFormURUN_LISTESI> &acikSecici()
{
    static QPointer<TFormURUN_LISTESI> secici;
    return secici;
}

} // namespace

TFormURUN_LISTESI *TFormURUN_LISTESI::acik()
{
    return acikSecici();
}

TFormURUN_LISTESI *TFormURUN_LISTESI::ac(QWidget *acan, Baglanti &is, Mod mod, Teslim teslim,
                                         const QString &hizlibutonNo, int ekranGenisligi)
{
    if (TFormURUN_LISTESI *onceki = acikSecici()) {
        // The earlier picker goes without handing anything back.
        onceki->m_teslim = nullptr;
        onceki->close();
        delete onceki;
    }
    auto *p = new TFormURUN_LISTESI(acan, is, mod, std::move(teslim), hizlibutonNo, ekranGenisligi);
    acikSecici() = p;
    p->show();
    return p;
}

TFormURUN_LISTESI::TFormURUN_LISTESI(QWidget *acan, Baglanti &is, Mod mod, Teslim teslim,
                                     const QString &hizlibutonNo, int ekranGenisligi)
    : QWidget(acan, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_mod(mod)
    , m_teslim(std::move(teslim))
    , m_hizlibutonNo(hizlibutonNo)
    , m_acan(acan)
{
    setObjectName(QStringLiteral("FormURUN_LISTESI"));
    setWindowTitle(QStringLiteral("Ürün/Stok Listesi"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The opener takes no input while it waits for the product; the sales
    // window binding a quick-sale button stays usable.
    if (mod != Mod::hizlibutodangeldi)
        setWindowModality(Qt::WindowModal);
    resize(820, 378);
    setStyleSheet(QStringLiteral("TFormURUN_LISTESI{background:%1;}").arg(Renk::koyuZemin.name()));

    auto *baslik = new QLabel(QStringLiteral("STOK LİSTESİ"), this);
    baslik->setObjectName(QStringLiteral("sLabelFX1"));
    baslik->setGeometry(10, 6, 400, 28);
    baslik->setFont(Pencere::arial(18));
    baslik->setStyleSheet(QStringLiteral("color:white;"));
    auto *etiket = new QLabel(QStringLiteral("Ürün Adı"), this);
    etiket->setObjectName(QStringLiteral("Label1"));
    etiket->setGeometry(10, 42, 70, 32);
    etiket->setFont(Pencere::arial(14));
    etiket->setStyleSheet(QStringLiteral("color:white;"));
    urunAdi = new QLineEdit(this);
    urunAdi->setObjectName(QStringLiteral("urunAdi"));
    urunAdi->setGeometry(84, 42, 330, 32);
    urunAdi->setFont(Pencere::arial(16, false));
    urunAdi->installEventFilter(this);

    auto *klavye = Pencere::tus(this, QStringLiteral("Label2"), QStringLiteral("KLAVYE"), {424, 40, 100, 36},
                                Renk::mavi, 14, Pencere::TusTuru::Duz);
    auto *temizle = Pencere::tus(this, QStringLiteral("Label15"), QStringLiteral("TEMİZLE"), {530, 40, 100, 36},
                                 Renk::mavi, 14, Pencere::TusTuru::Duz);
    auto *sec = Pencere::tus(this, QStringLiteral("Label3"), QStringLiteral("SEÇ"), {636, 40, 80, 36}, Renk::mavi, 14,
                             Pencere::TusTuru::Duz);
    auto *kapat = Pencere::tus(this, QStringLiteral("Label8"), QStringLiteral("KAPAT"), {722, 40, 88, 36},
                               Renk::kapatKirmizisi, 14, Pencere::TusTuru::Duz);

    m_model = new UrunListesiModeli(is, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(10, 84, 800, 266);
    DBGrid1->setModel(m_model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setAlternatingRowColors(true);
    // The rows' font grows with the window; "font-weight", not the "font"
    // shorthand, so the titles keep the size set for them below.
    DBGrid1->setFont(Pencere::arial(12, false));
    DBGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section{background:%1;font-weight:bold;}").arg(Renk::vurgu.name()));
    DBGrid1->setStyleSheet(QStringLiteral("QTableView{background:palette(window);alternate-background-color:#d7e4f2;"
                                          "selection-background-color:%1;selection-color:black;}")
                               .arg(Renk::vurgu.name()));

    auto *not_ = new QLabel(QStringLiteral("Not: Seçmek için çift tıklayın."), this);
    not_->setObjectName(QStringLiteral("Label7"));
    not_->setGeometry(10, 354, 400, 20);
    not_->setFont(Pencere::arial(11, false));
    not_->setStyleSheet(QStringLiteral("color:white;"));

    // The opener's mode, for whoever looks the window up by name.
    const char *modlar[] = {"URUNSATIS", "hizlibutodangeldi", "URUNEKLE2", "STOKDETAY", "STOKDETAY1", "STOKDETAY2"};
    for (int i = 0; i < 6; ++i) {
        auto *k = new QCheckBox(this);
        k->setObjectName(QLatin1String(modlar[i]));
        k->setChecked(i == int(mod));
        k->hide();
    }
    auto *no = new QLabel(hizlibutonNo, this);
    no->setObjectName(QStringLiteral("hizlibutonNo"));
    no->hide();

    connect(klavye, &QPushButton::clicked, this, &TFormURUN_LISTESI::Label2Click);
    connect(temizle, &QPushButton::clicked, this, &TFormURUN_LISTESI::Label15Click);
    connect(sec, &QPushButton::clicked, this, &TFormURUN_LISTESI::Label3Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFormURUN_LISTESI::DBGrid1DblClick);

    if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
        ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
    if (ekranGenisligi > 0)
        Pencere::olcekle(this, ekranGenisligi / 1117.0);
    const double yuzde[] = {16.77, 38.23, 9.88, 19.37, 11.96};
    for (int i = 0; i < 5; ++i)
        DBGrid1->setColumnWidth(i, Texts::roundHalfEven(DBGrid1->width() * yuzde[i] / 100.0));
    // The titles' size goes into their style: a font set beside a style
    // sheet gives way to it.
    if (ekranGenisligi > 0)
        DBGrid1->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section{background:%1;font-weight:bold;font-size:%2pt;}")
                .arg(Renk::vurgu.name())
                .arg(qMax(1, Texts::roundHalfEven(ekranGenisligi * 8 / 1000.0))));
    ara(QString());
}

void TFormURUN_LISTESI::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
    urunAdi->setFocus();
}

void TFormURUN_LISTESI::ara(const QString &metin)
{
    Komut::calistir(this, [&] { m_model->ara(metin); });
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(0, 1));
}

bool TFormURUN_LISTESI::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == urunAdi && olay->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(olay)->key();
        urunAdiKeyDown(key);
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down)
            return true;
    }
    return QWidget::eventFilter(nesne, olay);
}

void TFormURUN_LISTESI::urunAdiKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (urunAdi->text().isEmpty())
            Label15Click();
        else
            ara(urunAdi->text());
        return;
    }
    if (key == Qt::Key_Down) {
        DBGrid1->setFocus();
        return;
    }
    // The key being pressed is not in the text yet: the list follows one key behind.
    if (urunAdi->hasFocus()) {
        if (urunAdi->text().isEmpty())
            ara(QString());
        else
            ara(urunAdi->text());
    }
}

void TFormURUN_LISTESI::Label15Click()
{
    urunAdi->clear();
    ara(QString());
}

void TFormURUN_LISTESI::Label2Click()
{
    // The till's own keyboard: every change reaches the name field, and
    // closing it searches the typed name as Enter would.
    const QPointer<TFormURUN_LISTESI> liste = this;
    TFormKlavye::ac(
        this, QStringLiteral("URUN_LISTESI"),
        [liste](const QString &metin) {
            if (liste)
                liste->urunAdi->setText(metin);
        },
        [liste] {
            if (liste)
                liste->urunAdiKeyDown(Qt::Key_Return);
        });
}

void TFormURUN_LISTESI::Label3Click()
{
    DBGrid1DblClick();
}

void TFormURUN_LISTESI::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || i.row() >= m_model->rowCount() || m_teslimEdildi)
        return;
    // A copy: the caller gets the row the user chose, whatever happens to the list.
    const UrunListesiSatiri satir = m_model->satir(i.row());
    if (m_teslim && !Komut::calistir(this, [&] { m_teslim(satir); }))
        return;
    m_teslimEdildi = true;
    close();
}

void TFormURUN_LISTESI::closeEvent(QCloseEvent *olay)
{
    emit kapandi();
    QWidget::closeEvent(olay);
}

void TFormURUN_LISTESI::hideEvent(QHideEvent *olay)
{
    QWidget::hideEvent(olay);
    // A till without a window manager has nobody to hand the activation
    // back once the list has gone: the opener would wait without the focus
    // (the sales window's barcode field red) until a cashier touched it.
    // The list no longer blocks its opener here.
    QWidget *acan = m_acan ? m_acan->window() : nullptr;
    if (!olay->spontaneous() && acan && acan->isVisible())
        acan->activateWindow();
}
