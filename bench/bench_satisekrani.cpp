// Opening the sales window on a busy shop's store: 200,000 products, all
// 448 quick-sale buttons bound, each with a picture of about 1 MB.
#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/TFormUrunSatis.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// A photo-like picture of about 1 MB: noise does not compress.
QByteArray buyukResim()
{
    QImage resim(2000, 1500, QImage::Format_RGB32);
    auto *rng = QRandomGenerator::global();
    for (int y = 0; y < resim.height(); ++y) {
        // The cast holds because Format_RGB32 keeps each pixel as one 32-bit QRgb. Red and green
        // are plain ramps; the random blue is what keeps the JPG large over the 3,000,000 pixels.
        auto *satir = reinterpret_cast<QRgb *>(resim.scanLine(y));
        for (int x = 0; x < resim.width(); ++x)
            satir[x] = qRgb(x % 256, y % 256, int(rng->bounded(256)));
    }
    QByteArray veri;
    QBuffer tampon(&veri);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "JPG", 85);
    return veri;
}

struct Depo
{
    // Declared before veri and so destroyed after it: the store is closed before its folder is
    // removed.
    QTemporaryDir klasor;
    std::unique_ptr<VeriModulu> veri;

    Depo()
    {
        DeliveredStore::create(klasor.path());
        // VeriModulu gets no path here, so the store's folder has to be the current one before it
        // is made.
        QDir::setCurrent(klasor.path());
        veri = std::make_unique<VeriModulu>();
        const QByteArray resim = buyukResim();
        QDir(klasor.path()).mkpath(QStringLiteral("RESIMLER"));
        Islem islem(veri->baglanti);
        for (int i = 0; i < 200000; ++i) {
            // True for i = 7, 407 and so on up to 178807: the 200,000 rows make 500 groups of 400,
            // and the second test stops after 448 of them. For these rows n runs from 2 to 449.
            const bool bagli = i % 400 == 7 && i / 400 < 448;
            const int n = i / 400 + 2;
            QString yol;
            if (bagli) {
                yol = klasor.filePath(QStringLiteral("RESIMLER/buton%1.jpg").arg(n));
                QFile f(yol);
                f.open(QIODevice::WriteOnly);
                f.write(resim);
            }
            // 7919 shares no factor with 200,000, so the names are unique yet not in insertion
            // order: row 1 is ÜRÜN 7919 and row 26 is ÜRÜN 5894. The largest product, about 1.58
            // billion, still fits an int.
            Sorgu(veri->baglanti, QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, BirimSatisFiyati, "
                                                 "BirimSatisFiyati2, URUN_RESIM, HIZLIBUTON_NO, BUTON_RENK) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"))
                .bind(QStringLiteral("ÜRÜN %1").arg(i * 7919 % 200000))
                .bind(QString::number(8690000000000LL + i))
                .bind(Money::fromUnits(10000 + i))
                .bind(Money::fromUnits(20000 + i))
                .bind(bagli ? QVariant(yol) : QVariant())
                .bind(bagli ? QVariant(QString::number(n)) : QVariant())
                .bind(bagli && n % 3 == 0 ? QVariant(QStringLiteral("clGreen")) : QVariant())
                .exec();
        }
        for (int i = 0; i < 2000; ++i)
            Sorgu(veri->baglanti, QStringLiteral("INSERT INTO Musteriler (AdiSoyadi) VALUES (?)"))
                .bind(QStringLiteral("MÜŞTERİ %1").arg(i))
                .exec();
        islem.commit();
    }
};

Depo &depo()
{
    static Depo d;
    return d;
}

} // namespace

static void BM_SatisEkraniniAc(benchmark::State &state)
{
    Depo &d = depo();
    SatisOturumu o;
    o.veriModulu = d.veri.get();
    o.kullaniciAdi = QStringLiteral("YÖNETİCİ");
    o.kullaniciTipi = QStringLiteral("Yönetici");
    for (auto _ : state) {
        TFormUrunSatis *w = satisEkraniniAc(nullptr, o, QSize(1366, 768));
        // Kept on the clock, so that work the window has posted to the event loop counts as part
        // of opening it.
        QCoreApplication::processEvents();
        state.PauseTiming();
        w->close();
        // processEvents leaves deferred deletes alone when no event loop runs, so they are
        // delivered here by hand; otherwise closed windows could pile up over the five openings.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SatisEkraniniAc)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The store is made once, before the first measured opening.
    depo();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
