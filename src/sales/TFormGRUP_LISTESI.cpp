/*
 * Shows the product groups in a table, narrowed by a search text, and hands the chosen group's
 * number to the callback m_secildi. listele refills the model from the database for the current
 * text; it runs at opening, on each change of the text, on Enter and from the clear key. A double
 * click reads the number from the current row, runs the callback and closes the window if that
 * succeeded. The event filter joins the search field and the table: Down moves the focus to the
 * table, and the wheel moves its current row. The opener stays locked through m_kilit until
 * closeEvent.
 */
#include "sales/TFormGRUP_LISTESI.h"

#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Pencere.h"
#include "platform/ui/Renk.h"
#include "sales/EkranKlavyesi.h"
#include "sales/SerbestSatis.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QWheelEvent>

#include <algorithm>

TFormGRUP_LISTESI::TFormGRUP_LISTESI(QWidget *cagiran, Baglanti &baglanti, Secici secildi)
    : QWidget(cagiran, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_baglanti(baglanti)
    , m_secildi(std::move(secildi))
    , m_cagiran(cagiran)
{
    Pencere::tusTakimiPenceresi(this, cagiran, QStringLiteral("FormGRUP_LISTESI"), QStringLiteral("Grup Listesi"),
                                QSize(823, 380), Renk::ciftSatir);

    auto *baslik = new QLabel(QStringLiteral("GRUP LİSTESİ"), this);
    baslik->setGeometry(10, 8, 200, 30);
    baslik->setFont(Pencere::arial(20));
    auto *etiket = new QLabel(QStringLiteral("Grup Adı"), this);
    etiket->setGeometry(220, 2, 200, 16);
    etiket->setFont(Pencere::arial(12, false));
    auto *klavye =
        Pencere::tus(this, QStringLiteral("Label2"), QStringLiteral("KLAVYE"), QRect(220, 18, 70, 30), Renk::mavi, 14);
    m_urunAdi = new QLineEdit(this);
    m_urunAdi->setObjectName(QStringLiteral("urunAdi"));
    m_urunAdi->setGeometry(296, 18, 300, 30);
    m_urunAdi->setFont(Pencere::arial(16, false));
    auto *temizle = Pencere::tus(this, QStringLiteral("Label15"), QStringLiteral("TEMİZLE"), QRect(602, 18, 80, 30),
                                 Renk::mavi, 14);
    auto *kapat = Pencere::tus(this, QStringLiteral("sBitBtn4"), QStringLiteral("KAPAT"), QRect(703, 8, 110, 40),
                               Renk::kirmizi, 14);
    Pencere::yuvarlakKenar(kapat, 27);

    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Grup No"), QStringLiteral("Grup Adı")});
    m_DBGrid1 = new QTableView(this);
    m_DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_DBGrid1->setGeometry(10, 56, 803, 290);
    m_DBGrid1->setModel(m_model);
    m_DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_DBGrid1->verticalHeader()->hide();
    m_DBGrid1->setAlternatingRowColors(true);
    m_DBGrid1->setFont(Pencere::arial(12, false));
    m_DBGrid1->setStyleSheet(QStringLiteral("QTableView { background: %1; alternate-background-color: %2; "
                                            "selection-background-color: %3; selection-color: black; }")
                                 .arg(Renk::tekSatir.name(), Renk::ciftSatir.name(), Renk::vurgu.name()));
    // Wheel events of a table arrive at its viewport, so the filter sits there and not on the
    // table itself.
    m_DBGrid1->viewport()->installEventFilter(this);
    auto *not_ = new QLabel(QStringLiteral("Not: Seçmek için çift tıklayın."), this);
    not_->setGeometry(10, 350, 400, 24);
    not_->setFont(Pencere::arial(11, false));

    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    connect(temizle, &QPushButton::clicked, this, &TFormGRUP_LISTESI::Label15Click);
    connect(klavye, &QPushButton::clicked, this, [this] {
        EkranKlavyesi::ac(this);
    });
    connect(m_urunAdi, &QLineEdit::textChanged, this, &TFormGRUP_LISTESI::listele);
    connect(m_urunAdi, &QLineEdit::returnPressed, this, &TFormGRUP_LISTESI::listele);
    // Lets eventFilter catch the Down key while the search field has the focus.
    m_urunAdi->installEventFilter(this);
    connect(m_DBGrid1, &QTableView::doubleClicked, this, &TFormGRUP_LISTESI::DBGrid1DblClick);

    // The fixed size is used only when there is no primary screen.
    const QSize ekran =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1366, 768);
    Pencere::olcekle(this, ekran.width() / 1117.0);
    // Measured after scaling, so that the columns fit the final table. The shares leave a little
    // over 3 percent free: a viewport 1000 wide gives columns of 168 and 798.
    const int genislik = m_DBGrid1->viewport()->width();
    m_DBGrid1->setColumnWidth(0, qRound(genislik * 16.77 / 100));
    m_DBGrid1->setColumnWidth(1, qRound(genislik * 79.84 / 100));
    // Dark bold titles: the pale title text of the list's colours could not
    // be read on the highlight colour. The size goes into the style, which
    // a font set beside it would give way to.
    m_DBGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; color: black; font-weight: bold; font-size: %2pt; }")
            .arg(Renk::vurgu.name())
            .arg(qMax(1, qRound(ekran.width() * 8 / 1000.0))));
    Pencere::yuvarlakKenar(this, 27);
    move((ekran.width() - width()) / 2, (ekran.height() - height()) / 2);

    // The first filling is asked for here, as no text has changed yet to trigger it.
    listele();
    m_kilit.kilitle(m_cagiran, this);
    m_urunAdi->setFocus();
}

void TFormGRUP_LISTESI::listele()
{
    QList<SerbestSatis::Slotlar::Grup> gruplar;
    // If the query does not complete, gruplar stays empty and the table is cleared below, so rows
    // of an earlier search never remain under a new text.
    Komut::calistir(this, [&] { gruplar = SerbestSatis::Slotlar(m_baglanti).gruplar(m_urunAdi->text()); });
    m_model->removeRows(0, m_model->rowCount());
    for (const auto &g : gruplar) {
        auto *no = new QStandardItem(QString::number(g.kategoriNo));
        no->setTextAlignment(Qt::AlignCenter);
        // The number is also stored as data, so DBGrid1DblClick reads it back without depending on
        // the text shown in the cell.
        no->setData(g.kategoriNo, Qt::UserRole);
        m_model->appendRow({no, new QStandardItem(g.kategoriAdi)});
    }
    // A refilled list starts on its first row, which gives the keyboard and the wheel a row to
    // move from.
    if (m_model->rowCount() > 0)
        m_DBGrid1->setCurrentIndex(m_model->index(0, 0));
}

void TFormGRUP_LISTESI::Label15Click()
{
    m_urunAdi->clear();
    // clear() reports a change only if there was text. This call reads the groups again even when
    // the field was already empty.
    listele();
}

void TFormGRUP_LISTESI::DBGrid1DblClick()
{
    // The handler takes no index from the signal; it relies on the double click having made its
    // row the current one.
    const QModelIndex i = m_DBGrid1->currentIndex();
    if (m_model->rowCount() == 0 || !i.isValid())
        return;
    const qint64 kategoriNo = m_model->item(i.row(), 0)->data(Qt::UserRole).toLongLong();
    // A failure inside the callback leaves the window open for another try. With no callback set,
    // the double click simply closes it.
    if (!Komut::calistir(this, [&] {
            if (m_secildi)
                m_secildi(kategoriNo);
        }))
        return;
    close();
}

void TFormGRUP_LISTESI::DBGridMouseWheel(int delta)
{
    const int satirlar = m_model->rowCount();
    // The empty table must be turned away here: std::clamp below would otherwise get an upper
    // bound of -1 under its lower bound of 0, which is undefined.
    if (delta == 0 || satirlar == 0) {
        m_DBGrid1->viewport()->update();
        return;
    }
    const int n = QApplication::wheelScrollLines();
    // With no current row the index gives -1; counting then starts at row 0.
    const int simdiki = qMax(0, m_DBGrid1->currentIndex().row());
    // Only the sign of delta counts, and the step is the system's wheel line setting. With 3 lines
    // and 10 rows, a turn down from row 8 aims at 11 and stops at 9; a turn up from row 1 aims at
    // -2 and stops at 0.
    const int hedef = std::clamp(delta > 0 ? simdiki - n : simdiki + n, 0, satirlar - 1);
    m_DBGrid1->setCurrentIndex(m_model->index(hedef, 0));
    m_DBGrid1->viewport()->update();
}

bool TFormGRUP_LISTESI::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == m_urunAdi && olay->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(olay)->key() == Qt::Key_Down) {
        m_DBGrid1->setFocus();
        // The key is used up by the change of focus, so the current row stays where it was and the
        // next Down moves it.
        return true;
    }
    // The event is not consumed: it goes on below, and the table still gets it for its own
    // scrolling.
    if (olay->type() == QEvent::Wheel && m_DBGrid1 && nesne == m_DBGrid1->viewport())
        DBGridMouseWheel(static_cast<QWheelEvent *>(olay)->angleDelta().y());
    return QWidget::eventFilter(nesne, olay);
}

void TFormGRUP_LISTESI::closeEvent(QCloseEvent *event)
{
    // Guards against a second close event, so the opener's lock is let go once.
    if (!m_kapandi) {
        m_kapandi = true;
        m_kilit.birak();
    }
    event->accept();
}
