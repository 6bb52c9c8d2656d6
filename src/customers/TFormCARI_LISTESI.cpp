/*
 * Fills a frameless picker window with customers and hands the chosen one back to its opener. Each
 * search runs a CariListesi query through Komut::calistir and passes the result to goster(), which
 * rebuilds the grid and m_satirlar together, so that a grid row number is also an index into
 * m_satirlar. Typing, Enter, the on-screen keyboard and a newly added customer all lead to
 * Edit1Change(). A choice ends in Label10Click(), which emits secildi() and then closes the
 * window, and closing deletes it.
 */
#include "customers/TFormCARI_LISTESI.h"

#include "customers/CariDefteri.h"
#include "customers/TFormCariEkle.h"
#include "platform/ui/Izgara.h"
#include "platform/ui/IzgaraBasligi.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Renk.h"
#include "platform/text/Texts.h"
#include "sales/TFormKlavye.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include <cmath>

// The controls are placed at their design size first, then scaled together. What depends on the
// final size, the column widths and the rounded outline, has to come after the scaling, and the
// first query comes last because goster() needs the finished grid.
TFormCARI_LISTESI::TFormCARI_LISTESI(QWidget *acan, Baglanti &baglanti, Mod mod, int ekranGenisligi)
    : QWidget(acan, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_b(baglanti)
    , m_mod(mod)
{
    setObjectName(QStringLiteral("FormCARI_LISTESI"));
    setWindowTitle(QStringLiteral("Cari Listesi"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(910, 370);
    setStyleSheet(QStringLiteral("TFormCARI_LISTESI{background:%1;}").arg(Renk::koyuZemin.name()));

    auto *baslik = new QLabel(QStringLiteral("CARİ LİSTESİ"), this);
    baslik->setGeometry(10, 6, 400, 28);
    baslik->setFont(Pencere::arial(18));
    baslik->setStyleSheet(QStringLiteral("color:white;"));

    auto *etiket = new QLabel(QStringLiteral("Cari Adı"), this);
    etiket->setGeometry(10, 42, 70, 32);
    etiket->setFont(Pencere::arial(14));
    etiket->setStyleSheet(QStringLiteral("color:white;"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(84, 42, 330, 32);
    Edit1->setFont(Pencere::arial(16, false));
    Edit1->installEventFilter(this);

    Pencere::tus(this, QStringLiteral("Label9"), QStringLiteral("KLAVYE"), {424, 40, 100, 36}, Renk::mavi, 14,
                 Pencere::TusTuru::Duz);
    Pencere::tus(this, QStringLiteral("Label15"), QStringLiteral("TEMİZLE"), {530, 40, 100, 36}, Renk::mavi, 14,
                 Pencere::TusTuru::Duz);
    Pencere::tus(this, QStringLiteral("Label10"), QStringLiteral("SEÇ"), {636, 40, 80, 36}, Renk::mavi, 14,
                 Pencere::TusTuru::Duz);
    Pencere::tus(this, QStringLiteral("Label11"), QStringLiteral("CARİ\nEKLE"), {722, 40, 80, 36}, Renk::mavi, 14,
                 Pencere::TusTuru::Duz);
    auto *kapat = Pencere::tus(this, QStringLiteral("sBitBtn4"), QStringLiteral("KAPAT"), {808, 40, 92, 36},
                               Renk::kapatKirmizisi, 14, Pencere::TusTuru::Duz);
    // This replaces the name given two lines up, so a lookup by name finds the close button as
    // "Label1" and no longer as "sBitBtn4".
    kapat->setObjectName(QStringLiteral("Label1"));

    DBGrid1 = new QTableWidget(0, 5, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(10, 84, 890, 256);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("CARİ NO"), QStringLiteral("ADI SOYADI"),
                                        QStringLiteral("TELEFON"), QStringLiteral("ADRES"),
                                        QStringLiteral("BORÇ/BAKİYE")});
    Izgara::kur(DBGrid1, {Renk::vurgu});

    auto *not_ = new QLabel(QStringLiteral("Not: Seçmek için çift tıklayın."), this);
    not_->setGeometry(10, 344, 400, 20);
    not_->setStyleSheet(QStringLiteral("color:white;"));

    // The opener's mode, mirrored for whoever looks the window up by name.
    const char *modlar[] = {"URUNSATIS", "COKLUODEME", "CARIHAREKETRAPORU"};
    // The position in modlar is compared with the number of the enum value, so both must keep the
    // same order: COKLUODEME is 1 and ticks the second box only.
    for (int i = 0; i < 3; ++i) {
        auto *k = new QCheckBox(this);
        k->setObjectName(QLatin1String(modlar[i]));
        k->setChecked(i == int(mod));
        k->hide();
    }

    connect(Edit1, &QLineEdit::textChanged, this, &TFormCARI_LISTESI::Edit1Change);
    // The buttons are found again by the names given to Pencere::tus above. A name changed in one
    // place only makes findChild return null, and the button then does nothing.
    connect(findChild<QPushButton *>(QStringLiteral("Label9")), &QPushButton::clicked, this,
            &TFormCARI_LISTESI::Label9Click);
    connect(findChild<QPushButton *>(QStringLiteral("Label15")), &QPushButton::clicked, this,
            &TFormCARI_LISTESI::Label15Click);
    connect(findChild<QPushButton *>(QStringLiteral("Label10")), &QPushButton::clicked, this,
            &TFormCARI_LISTESI::Label10Click);
    connect(findChild<QPushButton *>(QStringLiteral("Label11")), &QPushButton::clicked, this,
            &TFormCARI_LISTESI::Label11Click);
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    // The signal's row and column are dropped. Label10Click() reads the grid's current row, which
    // the double click has already moved to the clicked one.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFormCARI_LISTESI::Label10Click);

    // A width of zero or less means the caller gave none, so the primary screen decides. Without a
    // screen the window keeps its design size. A width of 1117 gives factor 1, and 1920 gives
    // about 1.72.
    if (ekranGenisligi <= 0 && QGuiApplication::primaryScreen())
        ekranGenisligi = QGuiApplication::primaryScreen()->geometry().width();
    if (ekranGenisligi > 0)
        Pencere::olcekle(this, ekranGenisligi / 1117.0);
    // Column widths follow the grid's scaled width.
    const double yuzde[] = {8.05, 27.88, 14.7, 30.92, 15.28};
    // The shares add up to 96.83 percent, so the columns stay a little narrower than the grid. At
    // the unscaled width of 890 the first one gets 890 * 8.05 / 100 = 71.6, rounded to 72.
    for (int i = 0; i < 5; ++i)
        DBGrid1->setColumnWidth(i, int(std::lround(DBGrid1->width() * yuzde[i] / 100.0)));
    IzgaraBasligi::sigdir(DBGrid1->horizontalHeader());
    Pencere::yuvarlakBolge(this, 0, 0, width(), height(), 27, 27);

    Komut::calistir(this, [this] { goster(CariListesi::adSirasiyla(m_b)); });
}

void TFormCARI_LISTESI::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    // Subtracting the window's own centre turns the screen's centre into a top left corner: a 1000
    // x 400 window on a 1920 x 1080 screen at the origin goes to (959 - 499, 539 - 199) = (460,
    // 340).
    if (const QScreen *ekran = screen())
        move(ekran->geometry().center() - rect().center());
    Edit1->setFocus();
}

void TFormCARI_LISTESI::goster(const QList<CariSatiri> &satirlar)
{
    // The list is stored along with the grid because Label10Click() looks the choice up here by
    // row number. Showing the rows in another order than the list would hand back the wrong
    // customer.
    m_satirlar = satirlar;
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(satirlar.size()));
    for (int r = 0; r < satirlar.size(); ++r) {
        const CariSatiri &s = satirlar[r];
        const QStringList metinler{QString::number(s.MusteriNo), s.AdiSoyadi, s.TelefonNumarasi, s.FaturaAdresi,
                                   Texts::money(s.ToplamBorc)};
        for (int c = 0; c < 5; ++c) {
            auto *h = new QTableWidgetItem(metinler[c]);
            if (c == 0)
                h->setTextAlignment(Qt::AlignCenter);
            else if (c == 4)
                h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (s.karaListede)
                h->setBackground(Renk::karaListe);
            DBGrid1->setItem(r, c, h);
        }
    }
    // With the first row current, "SEÇ" works right after a search. An empty result leaves no
    // current row, and Label10Click() then does nothing.
    if (!satirlar.isEmpty())
        DBGrid1->setCurrentCell(0, 1);
}

void TFormCARI_LISTESI::Edit1Change()
{
    Komut::calistir(this, [this] { goster(CariListesi::ara(m_b, Edit1->text())); });
}

bool TFormCARI_LISTESI::eventFilter(QObject *nesne, QEvent *olay)
{
    // Enter repeats the search even if the text has not changed, and Down moves into the grid.
    // Both return true so that the field does not handle the key as well.
    if (nesne == Edit1 && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(olay)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            Edit1Change();
            return true;
        }
        if (tus == Qt::Key_Down) {
            DBGrid1->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

void TFormCARI_LISTESI::Label15Click()
{
    // Clearing the field would emit textChanged and run the search through Edit1Change(). With the
    // signal blocked, the full list is read just once, by the next call.
    const QSignalBlocker sessiz(Edit1);
    Edit1->clear();
    Komut::calistir(this, [this] { goster(CariListesi::ara(m_b, QString())); });
}

void TFormCARI_LISTESI::Label10Click()
{
    const int satir = DBGrid1->currentRow();
    if (satir < 0 || satir >= m_satirlar.size())
        return;
    // A copy, so the number and name stay valid whatever happens to m_satirlar while a message or
    // a receiver of secildi() is running.
    const CariSatiri s = m_satirlar[satir];
    if (s.karaListede) {
        Mesaj::uyari(CariDefteri::karaListeMesaji(), this);
        return;
    }
    emit secildi(s.MusteriNo, s.AdiSoyadi);
    close();
}

void TFormCARI_LISTESI::Label11Click()
{
    auto *ekle = new TFormCariEkle(this, m_b);
    // The search is repeated with the text already in the field, so the added customer shows up
    // only if it matches that text.
    connect(ekle, &TFormCariEkle::eklendi, this, [this] { Edit1Change(); });
    ekle->show();
}

void TFormCARI_LISTESI::Label9Click()
{
    // The window deletes itself on closing, so the keyboard's callbacks hold a guarded pointer
    // that turns null instead of dangling. Setting a changed text already searches through
    // textChanged; the second callback searches even when the text stayed the same.
    const QPointer<TFormCARI_LISTESI> liste = this;
    TFormKlavye::ac(
        this, QStringLiteral("CARI_LISTESI"),
        [liste](const QString &metin) {
            if (liste)
                liste->Edit1->setText(metin);
        },
        [liste] {
            if (liste)
                liste->Edit1Change();
        });
}
