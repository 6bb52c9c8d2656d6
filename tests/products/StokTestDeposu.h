#pragma once

// The delivered store in the test's working directory, opened by the data
// module, with a helper that adds products as the stock browser tests need them.

#include "platform/store/Sorgu.h"
#include "platform/text/Money.h"
#include "support/TestDeposu.h"

#include <QString>
#include <QVariant>

class StokTestDeposu : public TestDeposu
{
public:
    using TestDeposu::TestDeposu;

    struct Urun
    {
        QString ad;
        QString barkod;
        QString grup;
        int kategoriNo = 1;
        Money stok;
        Money alis;
        Money satis;
        QString beden, renk, marka, model;
    };

    static QVariant metin(const QString &s) { return s.isNull() ? QVariant() : QVariant(s); }

    qlonglong ekle(const Urun &u)
    {
        Sorgu q(b(),
                QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, GrupAdi, KategoriNo, StoktakiBirimMiktari, "
                               "BirimAlisFiyati, BirimSatisFiyati, beden, renk, marka, model) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        q.bind(metin(u.ad)).bind(metin(u.barkod)).bind(metin(u.grup)).bind(u.kategoriNo).bind(u.stok).bind(u.alis)
            .bind(u.satis).bind(metin(u.beden)).bind(metin(u.renk)).bind(metin(u.marka)).bind(metin(u.model)).exec();
        return q.lastInsertId();
    }

    qlonglong urun(const QString &ad, const QString &barkod, const QString &grup, Money stok = Money::fromWhole(10))
    {
        Urun u;
        u.ad = ad;
        u.barkod = barkod;
        u.grup = grup;
        u.stok = stok;
        return ekle(u);
    }

    Money stok(qlonglong urunNo)
    {
        Sorgu q(b(), QStringLiteral("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?"));
        q.bind(urunNo).exec();
        return q.next() ? q.money(0) : Money();
    }

    qlonglong sayi(const QString &sql) { return Sorgu(b(), sql).scalar().toLongLong(); }
};
