/*
 * Sets up the window for product groups by giving the shared name-list window, AdListesiPenceresi,
 * the group definition, its own texts and two column titles, and then fitting it to the screen.
 */
#include "products/TformKategoriBilgileriD.h"


#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>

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

    // An empty size means the caller gave none, so the primary screen decides the scale.
    if (!ekran.isValid() || ekran.isEmpty())
        ekran = QGuiApplication::primaryScreen()->geometry().size();
    ekranaUydur(ekran, ekran.width() / OlcekGenisligi, 0.1386, 0.8158);
}

TformKategoriBilgileriD *grupPenceresiniAc(QWidget *urunKarti, VeriModulu &veri, std::function<void()> kapaninca)
{
    auto *pencere = new TformKategoriBilgileriD(urunKarti, veri);
    // The callback is handed over before the window is shown, so it is in place before the user
    // can close the window.
    pencere->kapaninca(std::move(kapaninca));
    pencere->show();
    return pencere;
}
