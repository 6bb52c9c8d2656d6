/*
 * Builds the exchange window over the return window and turns a choice of receipt lines into a
 * stored exchange. The left grid shows the return window's lines; double-clicks copy them into
 * m_secilen or drop them again, and the right grid is redrawn from that list. Either exchange
 * button reads the receipt selected in the return window and has that window's DegisimKaydedici
 * store the exchange. Only when this succeeds does the window close and emit degisimYapildi with
 * the receipt number and the value.
 */
#include "sales/TFormDEGISIMYAP.h"

#include "platform/text/Texts.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"
#include "platform/ui/Izgara.h"
#include "platform/ui/Pencere.h"
#include "sales/DegisimKaydedici.h"
#include "sales/TformUrunSatisIptali.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

// iadePenceresi must not be null: besides being the parent, it supplies the lines, the screen
// size, the user and the recorder, and is used here unchecked.
TFormDEGISIMYAP::TFormDEGISIMYAP(TformUrunSatisIptali *iadePenceresi)
    : QWidget(iadePenceresi, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_iade(iadePenceresi)
{
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("FormDEGISIMYAP"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("İADE AL DEĞİŞİM YAP"));
    resize(900, 560);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x2c, 0x3e, 0x50));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    auto *y = new QGridLayout(this);
    auto *baslik = new QLabel(QStringLiteral("İADE AL DEĞİŞİM YAP"), this);
    baslik->setFont(Pencere::arial(20));
    y->addWidget(baslik, 0, 0, 1, 3);
    m_satirModeli = new QStandardItemModel(0, 1, this);
    m_satirModeli->setHorizontalHeaderLabels({QStringLiteral("Stok Adı")});
    m_secilenModeli = new QStandardItemModel(0, 1, this);
    m_secilenModeli->setHorizontalHeaderLabels({QStringLiteral("Stok Adı")});
    m_DBGrid2 = Izgara::salt(this, QStringLiteral("DBGrid2"), m_satirModeli);
    m_DBGrid1 = Izgara::salt(this, QStringLiteral("DBGrid1"), m_secilenModeli);
    for (QTableView *g : {m_DBGrid2, m_DBGrid1})
        g->horizontalHeader()->setStretchLastSection(true);
    auto etiket = [this](const QString &metin, int boy) {
        auto *l = new QLabel(metin, this);
        l->setFont(Pencere::arial(boy));
        return l;
    };
    y->addWidget(etiket(QStringLiteral("FİŞ DETAY"), 13), 1, 0);
    y->addWidget(etiket(QStringLiteral("DEĞİŞİM YAPILACAKLAR"), 13), 1, 2);
    y->addWidget(m_DBGrid2, 2, 0);
    y->addWidget(etiket(QStringLiteral("»\n«"), 20), 2, 1);
    y->addWidget(m_DBGrid1, 2, 2);
    y->addWidget(etiket(QStringLiteral("NOT: Ürün Seçmek için Çift Tıklayınız."), 12), 3, 0, 1, 3);

    struct Tus { const char *ad; const char *baslik; void (TFormDEGISIMYAP::*isleyici)(); QColor renk; };
    // The order of the entries is the order of the columns in the bottom row, so a fourth entry
    // would also need the grids and the heading to span further.
    const Tus tuslar[] = {
        {"Label10", "TÜM FİŞİ\nİADE AL\nDEĞİŞİM YAP", &TFormDEGISIMYAP::Label10Click, QColor(0xd3, 0x6b, 0x00)},
        {"Label2", "SEÇİLİ ÜRÜNLERİ\nİADE AL\nDEĞİŞİM YAP", &TFormDEGISIMYAP::Label2Click, QColor(0x1f, 0x6f, 0xb5)},
        {"Label4", "KAPAT", &TFormDEGISIMYAP::Label4Click, QColor(0xc0, 0x39, 0x2b)},
    };
    int i = 0;
    for (const Tus &t : tuslar) {
        auto *tus = new QToolButton(this);
        tus->setObjectName(QLatin1String(t.ad));
        tus->setText(QString::fromUtf8(t.baslik));
        tus->setFont(Pencere::arial(13));
        tus->setMinimumHeight(80);
        tus->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tus->setStyleSheet(
            QStringLiteral("QToolButton { color: white; background: %1; border: none; }").arg(t.renk.name()));
        connect(tus, &QToolButton::clicked, this, t.isleyici);
        y->addWidget(tus, 4, i++);
    }
    connect(m_DBGrid2, &QTableView::doubleClicked, this, &TFormDEGISIMYAP::DBGrid2DblClick);
    connect(m_DBGrid1, &QTableView::doubleClicked, this, &TFormDEGISIMYAP::DBGrid1DblClick);

    // Row n of the left grid is item n of satirlar(); DBGrid2DblClick relies on this to get from
    // the clicked row back to the line.
    for (const SatilanSatir &s : m_iade->satirlar())
        m_satirModeli->appendRow(new QStandardItem(s.UrunAdi));
    if (!m_iade->satirlar().isEmpty())
        m_DBGrid2->selectRow(0);
    Pencere::olcekle(this, m_iade->ekran().width() / 1047.0);
    // Read as in the return window: the grids' text grows with the screen.
    const int genislik = m_iade->ekran().width();
    for (QTableView *g : {m_DBGrid2, m_DBGrid1}) {
        QFont hucre = g->font();
        // Derived from the screen width, not from the current font: 1920 gives 15.36, so 15
        // points, and 17 for the headers. The floor of 1 is there because Qt rejects a point size
        // of zero.
        hucre.setPointSize(std::max(1, Texts::roundHalfEven(genislik * 8 / 1000.0)));
        g->setFont(hucre);
        g->verticalHeader()->setDefaultSectionSize(QFontMetrics(hucre).height() + 10);
        QFont baslik = g->horizontalHeader()->font();
        baslik.setPointSize(std::max(1, Texts::roundHalfEven(genislik * 9 / 1000.0)));
        baslik.setBold(true);
        g->horizontalHeader()->setFont(baslik);
    }
    // Comes after the scaling because it centres by the final width() and height().
    move(m_iade->ekran().width() / 2 - width() / 2, m_iade->ekran().height() / 2 - height() / 2);
}

void TFormDEGISIMYAP::secilenleriGoster()
{
    // Only the rows are removed, since clear() would drop the column title too. Rebuilding from
    // m_secilen keeps row n equal to item n, which DBGrid1DblClick needs for removing the right
    // line.
    m_secilenModeli->removeRows(0, m_secilenModeli->rowCount());
    for (const SatilanSatir &s : std::as_const(m_secilen))
        m_secilenModeli->appendRow(new QStandardItem(s.UrunAdi));
}

void TFormDEGISIMYAP::DBGrid2DblClick()
{
    const QModelIndex i = m_DBGrid2->currentIndex();
    if (!i.isValid() || i.row() >= m_iade->satirlar().size())
        return;
    const SatilanSatir &s = m_iade->satirlar().at(i.row());
    // A line is recognised by UrunSatisNo, not by name: double-clicking it twice adds it once,
    // while two lines of the same product can both be chosen.
    for (const SatilanSatir &v : std::as_const(m_secilen))
        if (v.UrunSatisNo == s.UrunSatisNo)
            return;
    m_secilen << s;
    secilenleriGoster();
}

void TFormDEGISIMYAP::DBGrid1DblClick()
{
    const QModelIndex i = m_DBGrid1->currentIndex();
    if (!i.isValid() || i.row() >= m_secilen.size())
        return;
    m_secilen.removeAt(i.row());
    secilenleriGoster();
}

void TFormDEGISIMYAP::Label10Click()
{
    const auto fis = m_iade->seciliFisKaydi();
    if (!fis)
        return;
    const qint64 no = fis->SatisNo;
    IadeKaydedici::Dagilim iade;
    // Works out the refund for all lines before asking, because the question shows how it is paid
    // back. A failure here ends the exchange before the cashier is asked.
    if (!Komut::calistir(this, [&] {
            QList<qint64> hepsi;
            for (const SatilanSatir &s : m_iade->satirlar())
                hepsi << s.UrunSatisNo;
            iade = m_iade->degismediyse(*fis, hepsi);
        }))
        return;
    const QString metin = QStringLiteral("Seçili Satışı İptal Etmek İstediğinizden Emin misiniz ? ")
                          + IadeKaydedici::odemeMetni(iade, true);
    if (Mesaj::goster({metin, QStringLiteral("Satış İptali"), Mesaj::Simge::Soru, Mesaj::Dugmeler::EvetHayir}, this)
        != Mesaj::Cevap::Evet)
        return;
    IadeKaydedici::Sonuc sonuc;
    // std::nullopt in place of a line list stands for the whole receipt. The receipt total and the
    // refund just shown go along, so the recorder gets the figures the cashier agreed to.
    if (!Komut::calistir(this, [&] {
            sonuc = m_iade->degisimKaydedici()->degistir(no, std::nullopt, m_iade->kullanici(), {},
                                                         {fis->ToplamTutar, iade.iade});
        }))
        return;
    // WA_DeleteOnClose deletes the window later, from the event loop, so emitting after close() is
    // still valid.
    close();
    emit degisimYapildi(no, sonuc.degisimDegeri());
}

void TFormDEGISIMYAP::Label2Click()
{
    const auto fis = m_iade->seciliFisKaydi();
    if (!fis)
        return;
    const qint64 no = fis->SatisNo;
    // Stays a list even when nothing is chosen: handing over std::nullopt instead would mean the
    // whole receipt, as in Label10Click. No refund was shown beforehand, so the second expected
    // figure is left out.
    QList<qint64> secilen;
    for (const SatilanSatir &s : std::as_const(m_secilen))
        secilen << s.UrunSatisNo;
    IadeKaydedici::Sonuc sonuc;
    if (!Komut::calistir(this, [&] {
            sonuc = m_iade->degisimKaydedici()->degistir(no, secilen, m_iade->kullanici(), {},
                                                         {fis->ToplamTutar, std::nullopt});
        }))
        return;
    close();
    emit degisimYapildi(no, sonuc.degisimDegeri());
}

void TFormDEGISIMYAP::Label4Click()
{
    close();
}
