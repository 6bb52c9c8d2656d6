#pragma once

#include "platform/text/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class Baglanti;
class MemoryDataSource;
class ReportDataSource;
class Sorgu;

// The period a report of the reports window covers: the open day account
// (rows still carrying deger = 1) or the days from `ilk` to `son`, both included.
struct RaporDonemi
{
    bool acikGun = false;
    QDate ilk;
    QDate son;

    static RaporDonemi gun(QDate ilk, QDate son) { return {false, ilk, son}; }
    static RaporDonemi acikGunHesabi() { return {true, {}, {}}; }

    // The open day account when the range box is not ticked and the last day
    // close is on or before today; the pickers' range in every other case.
    static RaporDonemi sec(bool tarihAraligi, std::optional<QDate> gunSonuTarihi, QDate bugun, QDate ilk, QDate son);

    // "<column> >= ? AND <column> < ?" or "deger = 1", for the statement's
    // WHERE; bagla() binds its values in the same order.
    QString kosul(const QString &tarihSutunu) const;
    void bagla(Sorgu &sorgu) const;
};

// The figures of the reports window's A4 reports, each one grouped query.
class RaporVerileri
{
public:
    explicit RaporVerileri(Baglanti &baglanti) : m_baglanti(baglanti) {}

    // One row per catalogue product with sold lines in the period (stock
    // movement), or per such product of an existing category (group turnover).
    struct UrunSatiri
    {
        QString barkod;
        QString urunAdi;
        QString adet;      // quantity in the general number format: "3", "2,5"
        QString sonTarih;  // date of the product's last line of the period
        Money ciro;
        Money kar;
        QString grup;      // category name, group turnover only
    };

    // Catalogue order.
    QList<UrunSatiri> stokHareket(const RaporDonemi &donem) const;
    // Category order, then catalogue order inside a category.
    QList<UrunSatiri> grupCiro(const RaporDonemi &donem) const;
    bool satisVarMi() const;
    bool urunVarMi() const;

    // The datasets of the templates, rows in table order.
    std::shared_ptr<MemoryDataSource> stokHareketVerisi(const QList<UrunSatiri> &satirlar) const;
    std::shared_ptr<MemoryDataSource> iadeler(QDate ilk, QDate son) const; // IADE
    // Read as the report walks it, never all at once.
    std::shared_ptr<ReportDataSource> envanter() const;                    // frxDBDatasetURUNLER
    std::shared_ptr<MemoryDataSource> musteriler() const;                  // frxDBDatasetMusteriler

    // The day of a stored date-time, read without a trip through local time
    // (which costs a look at the time zone file per row on a long list).
    static QDate gunu(const QVariant &deger);

    // The shop's identity as the templates read it (frxDBDatasetureticiler).
    static std::shared_ptr<MemoryDataSource> dukkanKimligi(Baglanti &baglanti);

private:
    QList<UrunSatiri> urunSatirlari(const RaporDonemi &donem, bool gruplu) const;

    Baglanti &m_baglanti;
};
