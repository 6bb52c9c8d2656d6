#pragma once

// A delivered store in the test's own working directory, opened by the data
// module, with a helper that puts products into it.

#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Money.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/Tutar.h"

#include <QDir>

#include <memory>
#include <optional>

struct UrunTestDeposu : TestDeposu
{
    // Gives the new product's number.
    qlonglong urunEkle(const QString &ad, const QString &barkod, std::optional<Money> stok = Money(),
                       const QString &grup = QStringLiteral("GENEL"))
    {
        Sorgu q(b(), QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, StoktakiBirimMiktari, "
                                    "BirimAlisFiyati, BirimSatisFiyati, KategoriNo, GrupAdi) VALUES (?, ?, ?, ?, ?, 1, ?)"));
        q.bind(ad).bind(barkod).bind(stok ? QVariant::fromValue(*stok) : QVariant()).bind(tl("1")).bind(tl("2"))
            .bind(grup).exec();
        return q.lastInsertId();
    }

    qlonglong sayi(const QString &sql, const QVariantList &degerler = {})
    {
        Sorgu q(b(), sql);
        for (const QVariant &d : degerler)
            q.bind(d);
        return q.scalar().toLongLong();
    }
};
