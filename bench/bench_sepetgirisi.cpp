// Scanning a barcode into the cart on a store of 200,000 products: the
// entry path of the sales window without its widgets (pending receipt
// number, lookup, quantity, line, insert, running total and its text),
// beside the bare indexed SELECT and INSERT on the same store.

#include "platform/settings/Ayarlar.h"
#include "platform/store/Baglanti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "sales/SatisNoAtayici.h"
#include "sales/Sepet.h"
#include "sales/SepetGirisi.h"
#include "sales/SepetToplami.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kUrunSayisi = 200000;

struct Depo
{
    QTemporaryDir klasor;
    Baglanti baglanti{QStringLiteral("baglanti")};
    Baglanti baglanti2{QStringLiteral("baglanti2")};

    Depo()
    {
        QDir::setCurrent(klasor.path());
        qputenv("XDG_CONFIG_HOME", klasor.filePath(QStringLiteral("config")).toUtf8());
        DeliveredStore::create(klasor.path());
        baglanti.openFile(QStringLiteral("veritabani.mdb"));
        baglanti2.openFile(QStringLiteral("veritabani.mdb"));
        Islem islem(baglanti);
        Sorgu urun(baglanti, QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, BirimSatisFiyati, "
                                            "BirimSatisFiyati2, GrupAdi, StoktakiBirimMiktari, BirimAlisFiyati) "
                                            "VALUES (?, ?, ?, ?, 'GENEL', ?, ?)"));
        for (int i = 0; i < kUrunSayisi; ++i)
            urun.bind(QStringLiteral("ÜRÜN %1").arg(i))
                .bind(barkod(i))
                .bind(Money::fromUnits(10000 + i))
                .bind(Money::fromUnits(9000 + i))
                .bind(Money::fromWhole(50))
                .bind(Money::fromUnits(7000 + i))
                .exec();
        // A shop that has sold before: the pending number is one probe past the last.
        Sorgu satis(baglanti, QStringLiteral("INSERT INTO Satislar (SatisNo, ToplamTutar) VALUES (?, ?)"));
        for (int n = 7000001; n <= 7010000; ++n)
            satis.bind(n).bind(Money::fromWhole(1)).exec();
        islem.commit();
        if (!Ayarlar::sonSatisNoYaz(7010000))
            qFatal("settings not writable");
    }

    static QString barkod(int i) { return QString::number(8690000000000LL + i); }
};

Depo &depo()
{
    static Depo d;
    return d;
}

// A fixed walk over the catalogue, so both runs look up the same codes.
int siradaki(quint32 &tohum)
{
    tohum = tohum * 1664525u + 1013904223u;
    return int(tohum % kUrunSayisi);
}

void BM_HamSelectInsert(benchmark::State &state)
{
    Depo &d = depo();
    Sorgu(d.baglanti2, QStringLiteral("DELETE FROM GeciciSatilanUrunler")).exec();
    QSqlQuery bul(d.baglanti.database());
    bul.prepare(QStringLiteral("SELECT UrunNo, UrunAdi, BirimSatisFiyati, BirimSatisFiyati2, GrupAdi, "
                               "StoktakiBirimMiktari, BirimAlisFiyati, SeriNumarasi FROM Urunler "
                               "WHERE SeriNumarasi = ?"));
    QSqlQuery ekle(d.baglanti2.database());
    ekle.prepare(QStringLiteral("INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, "
                                "BirimSatisFiyati, UrunSatisTutari, AlisFiyati, barkod) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    quint32 tohum = 1;
    for (auto _ : state) {
        bul.bindValue(0, Depo::barkod(siradaki(tohum)));
        bul.exec();
        bul.next();
        ekle.bindValue(0, 7010001);
        ekle.bindValue(1, bul.value(0));
        ekle.bindValue(2, bul.value(1));
        ekle.bindValue(3, 1.0);
        ekle.bindValue(4, bul.value(2));
        ekle.bindValue(5, bul.value(2));
        ekle.bindValue(6, bul.value(6));
        ekle.bindValue(7, bul.value(7));
        bul.finish();
        if (!ekle.exec())
            state.SkipWithError("insert failed");
    }
}

void BM_OkutmaSepetSatiri(benchmark::State &state)
{
    Depo &d = depo();
    Sorgu(d.baglanti2, QStringLiteral("DELETE FROM GeciciSatilanUrunler")).exec();
    SepetGirisi giris(d.baglanti);
    Sepet sepet(d.baglanti2);
    SatisNoAtayici atayici(d.baglanti);
    SepetToplami toplam;
    quint32 tohum = 1;
    for (auto _ : state) {
        const auto satisNo = atayici.siradakiSatisNo().numara;
        const auto urun = giris.barkodlaBul(Depo::barkod(siradaki(tohum)));
        if (!satisNo || !urun) {
            state.SkipWithError("lookup failed");
            break;
        }
        const auto miktar = SepetGirisi::miktarBelirle(*urun, QStringLiteral("1"), std::nullopt);
        const SepetSatiri satir = SepetGirisi::satirHazirla(*urun, *satisNo, toplam.ilerle(), false, *miktar.deger,
                                                            QDateTime::currentDateTime());
        sepet.ekle(satir);
        toplam.ekle(satir.UrunSatisTutari);
        benchmark::DoNotOptimize(toplam.metin());
    }
}

BENCHMARK(BM_HamSelectInsert)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OkutmaSepetSatiri)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HamSelectInsert)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    depo();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
