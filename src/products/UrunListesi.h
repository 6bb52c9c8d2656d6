#pragma once

#include "platform/text/Money.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Baglanti;

// One product as the product picker lists it and hands it back.
struct UrunListesiSatiri
{
    qint64 UrunNo = 0;
    QString SeriNumarasi;
    QString UrunAdi;
    QString UrunAciklamasi;
    QString GrupAdi;
    qint64 UreticiNo = 0;
    QDateTime SonKullanmaTarihi;
    std::optional<Money> StoktakiBirimMiktari;
    std::optional<Money> BirimAlisFiyati;
    std::optional<Money> BirimSatisFiyati;
    std::optional<Money> BirimSatisFiyati2;
    std::optional<Money> LIMIT;
    QString marka;
    QString model;
    QString renk;
    QString beden;
};

// The picker's list of products by name, read a page at a time from the
// store: every page starts after the last row of the one before (name, then
// number), so the first page of a large catalogue is read as quickly as of a
// small one. A search keeps the products whose name contains the text as
// typed: a quote, "%" or "_" are letters like any other.
//
// Store failures throw VeriHatasi.
class UrunListesi
{
public:
    explicit UrunListesi(Baglanti &is);

    // Starts the list again: every product, or those whose name contains `metin`.
    void ara(const QString &metin);
    const QString &arama() const { return m_arama; }
    // The next `boyut` rows; fewer (or none) at the end of the list.
    QList<UrunListesiSatiri> sonrakiSayfa(int boyut);
    bool bitti() const { return m_bitti; }

private:
    Baglanti &m_is;
    QString m_arama;
    bool m_bitti = false;
    bool m_basladi = false;
    QString m_sonAd;
    bool m_sonAdBos = false;
    qint64 m_sonNo = 0;
    // The trigram match of this search, when it names few enough products
    // that reading them beats walking the names in order; decided once.
    std::optional<QString> m_eslesme;
    // On a server: the word of this search that few enough names hold for
    // the trigram index to find them; empty when none does. Decided once.
    std::optional<QString> m_kelime;
};

// The picker's grid: "Barkod", "Stok Adı", "Miktar", "Grup Adı", "Satış
// Fiyatı". Rows are read as the grid scrolls towards them.
class UrunListesiModeli : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int SayfaBoyutu = 100;

    explicit UrunListesiModeli(Baglanti &is, QObject *parent = nullptr);

    // A new search ("" lists every product); reads the first page.
    void ara(const QString &metin);
    const UrunListesiSatiri &satir(int r) const { return m_satirlar.at(r); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    UrunListesi m_liste;
    QList<UrunListesiSatiri> m_satirlar;
};
