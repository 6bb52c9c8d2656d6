/*
 * Creates the store file once and opens it twice, so a test can write through one connection and
 * look at the result through the other. The inserting helpers use baglanti and hand back the new
 * row's number, while sayi() reads through baglanti2.
 */
#pragma once

// The delivered store in the test's working directory, opened on the two
// connections the sales window works through, with helpers that put
// products and customers into it.

#include "platform/store/Baglanti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Money.h"

#include <QDir>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

class GirisTestDeposu
{
public:
    GirisTestDeposu()
        : baglanti(QStringLiteral("baglanti"))
        , baglanti2(QStringLiteral("baglanti2"))
    {
        // The file has to exist before either connection opens it. Both open it by a relative
        // name, so the working directory must still be the one create() was given.
        DeliveredStore::create(QDir::currentPath());
        baglanti.openFile(QStringLiteral("veritabani.mdb"));
        baglanti2.openFile(QStringLiteral("veritabani.mdb"));
    }

    QSqlDatabase is() const { return baglanti.database(); }
    QSqlDatabase yerel() const { return baglanti2.database(); }

    // An absent amount becomes an invalid QVariant, which is bound as NULL and so stays distinct
    // from a price of zero.
    static QVariant para(const std::optional<Money> &m)
    {
        return m ? QVariant::fromValue(*m) : QVariant();
    }

    qlonglong urunEkle(const QString &ad, const QString &barkod, const std::optional<Money> &fiyat,
                       const std::optional<Money> &fiyat2 = std::nullopt, const QString &grup = QStringLiteral("GENEL"),
                       const std::optional<Money> &stok = Money::fromWhole(10),
                       const std::optional<Money> &alis = Money::fromWhole(1))
    {
        Sorgu q(baglanti, QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, BirimSatisFiyati, "
                                         "BirimSatisFiyati2, GrupAdi, StoktakiBirimMiktari, BirimAlisFiyati) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?)"));
        q.bind(ad).bind(barkod).bind(para(fiyat)).bind(para(fiyat2)).bind(grup).bind(para(stok)).bind(para(alis));
        q.exec();
        return q.lastInsertId();
    }

    qlonglong musteriEkle(const QString &ad, const QString &babaAdi = QString())
    {
        Sorgu q(baglanti, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, BabaAdi) VALUES (?, ?)"));
        // Only a null babaAdi is stored as NULL; an empty but non-null string goes in as text.
        q.bind(ad).bind(babaAdi.isNull() ? QVariant() : QVariant(babaAdi));
        q.exec();
        return q.lastInsertId();
    }

    qlonglong sayi(const QString &sql)
    {
        return Sorgu(baglanti2, sql).scalar().toLongLong();
    }

    Baglanti baglanti;
    Baglanti baglanti2;
};
