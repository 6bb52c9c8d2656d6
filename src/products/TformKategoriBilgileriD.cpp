#include "products/TformKategoriBilgileriD.h"

#include "platform/text/Texts.h"
#include "platform/ui/IzgaraBasligi.h"
#include "platform/ui/Pencere.h"

#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableView>

TformKategoriBilgileriD::TformKategoriBilgileriD(QWidget *sahibi, VeriModulu &veri, QSize ekran)
    : AdListesiPenceresi(sahibi, veri, AdListesiTanimi::gruplar())
{
    setObjectName(QStringLiteral("formKategoriBilgileriD"));
    setWindowTitle(QStringLiteral("GRUP EKLE - LİSTELE"));
    kur(true);
    Label1->setText(QStringLiteral("Grup Adı :"));
    Label2->setText(QStringLiteral("Grup Adı :"));
    GroupBox1->setTitle(QStringLiteral("GRUP EKLE"));
    Label5->setText(QStringLiteral("NOT: Düzenlemek için Grup Adına Çift Tıklayınız..."));
    basliklariKoy({QStringLiteral("Grup No"), QStringLiteral("Grup Adı")});

    if (!ekran.isValid() || ekran.isEmpty())
        ekran = QGuiApplication::primaryScreen()->geometry().size();
    Pencere::olcekle(this, ekran.width() / 1335.0);
    setFixedSize(size());
    move((ekran.width() - width()) / 2, (ekran.height() - height()) / 2);
    const int genislik = DBGrid1->width();
    DBGrid1->setColumnWidth(0, Texts::roundHalfEven(genislik * 0.1386));
    DBGrid1->setColumnWidth(1, Texts::roundHalfEven(genislik * 0.8158));
    QFont baslik = DBGrid1->horizontalHeader()->font();
    baslik.setPointSize(qMax(1, Texts::roundHalfEven(ekran.width() * 9 / 1000.0)));
    DBGrid1->horizontalHeader()->setFont(baslik);
    QFont hucre = DBGrid1->font();
    hucre.setPointSize(qMax(1, Texts::roundHalfEven(ekran.width() * 8 / 1000.0)));
    DBGrid1->setFont(hucre);
    IzgaraBasligi::sigdir(DBGrid1->horizontalHeader());
}

TformKategoriBilgileriD *grupPenceresiniAc(QWidget *urunKarti, VeriModulu &veri, std::function<void()> kapaninca)
{
    auto *pencere = new TformKategoriBilgileriD(urunKarti, veri);
    pencere->kapaninca(std::move(kapaninca));
    pencere->show();
    return pencere;
}
