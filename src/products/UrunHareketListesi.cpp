/*
 * Shows a product's stock movements in a read-only grid under two bold lines. The constructor
 * builds the widgets and leaves the grid without rows; urunuGoster() then fills it from UrunKaydi.
 * The connection is kept by reference, so it must outlive the use of the dialog.
 */
#include "products/UrunHareketListesi.h"

#include "platform/text/Texts.h"
#include "products/UrunKaydi.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

UrunHareketListesi::UrunHareketListesi(Baglanti &baglanti, QWidget *parent)
    : QDialog(parent)
    , m_baglanti(baglanti)
{
    setObjectName(QStringLiteral("formUrunlereGoreS2"));
    setWindowTitle(QStringLiteral("ÜRÜN/STOK HAREKET"));
    // Closing deletes the dialog, so it must be created with new, and a caller's pointer is
    // invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    resize(720, 520);

    auto *duzen = new QVBoxLayout(this);
    sLabel9 = new QLabel(this);
    sLabel9->setObjectName(QStringLiteral("sLabel9"));
    sLabel10 = new QLabel(this);
    sLabel10->setObjectName(QStringLiteral("sLabel10"));
    QFont f = font();
    f.setPixelSize(16);
    f.setBold(true);
    sLabel9->setFont(f);
    sLabel10->setFont(f);
    duzen->addWidget(sLabel9);
    duzen->addWidget(sLabel10);

    DBGrid1 = new QTableWidget(0, 6, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral("Giriş"),
                                        QStringLiteral("Çıkış"), QStringLiteral("Bakiye"), QStringLiteral("Ekleyen")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    duzen->addWidget(DBGrid1);
}

// stok is shown as the caller passes it, not worked out from the movements.
void UrunHareketListesi::urunuGoster(qlonglong urunNo, const QString &urunAdi, const QString &stok)
{
    sLabel9->setText(QStringLiteral("Ürün Adı : ") + urunAdi);
    sLabel10->setText(QStringLiteral("Stok Miktarı : ") + stok);
    const QList<UrunHareketi> hareketler = UrunKaydi(m_baglanti).hareketler(urunNo);
    // A repeated call replaces the earlier list: surplus rows go here, and setItem deletes the
    // item it replaces in the others.
    DBGrid1->setRowCount(int(hareketler.size()));
    for (int i = 0; i < hareketler.size(); ++i) {
        const UrunHareketi &h = hareketler.at(i);
        // Same order as the header labels set in the constructor; a column added here needs its
        // label and the column count there.
        const QStringList hucreler = {Texts::date(h.tarih), Texts::time(h.saat), Texts::money(h.giris),
                                      Texts::money(h.cikis), Texts::money(h.bakiye), h.ekleyen};
        for (int c = 0; c < hucreler.size(); ++c) {
            auto *oge = new QTableWidgetItem(hucreler.at(c));
            // Columns 2 to 4 are the amounts (Giriş, Çıkış, Bakiye).
            if (c >= 2 && c <= 4)
                oge->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(i, c, oge);
        }
    }
    DBGrid1->resizeColumnsToContents();
}
