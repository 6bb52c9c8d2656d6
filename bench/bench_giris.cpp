// From the login to the sales window on the year store (200,000 products,
// 300,000 receipts): the store opened, the password checked against the
// users table and the sales window opened (offscreen) and shown once. The
// store is the one bench_store makes under $VELD_BENCH_DIR (default
// /tmp/veldkas-bench): run bench_store once first.
//
//   build/bench/bench_giris --benchmark_repetitions=5
//
// /0: the store already open, as when a cashier logs in on a running till;
// /1: the store opened first and its name indexes checked, as at the till's
// start. Each runs the whole path once off the clock first: Qt's one-time
// work (fonts, styles) is done at start before the login window shows.

#include "core/GirisKontrolu.h"
#include "platform/store/AdDizinleri.h"
#include "platform/store/VeriModulu.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/TFormUrunSatis.h"
#include "platform/text/Texts.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

QString yilDeposuGiris()
{
    const QByteArray dir = qgetenv("VELD_BENCH_DIR");
    return (dir.isEmpty() ? QStringLiteral("/tmp/veldkas-bench") : QString::fromLocal8Bit(dir))
           + QStringLiteral("/large/veritabani.mdb");
}

void BM_GiristenSatisEkranina(benchmark::State &state)
{
    const bool depoAcilir = state.range(0) != 0;
    const QString dosya = yilDeposuGiris();
    if (!QFile::exists(dosya)) {
        state.SkipWithError("no year store: run bench_store first");
        return;
    }
    // Settings of its own, so the run reads no user's.
    QTemporaryDir ayarlar;
    qputenv("XDG_CONFIG_HOME", ayarlar.path().toLocal8Bit());
    std::unique_ptr<VeriModulu> veri;
    // One login: the store (when asked), the password, the sales window.
    auto giris = [&]() -> TFormUrunSatis * {
        if (!veri) {
            veri = std::make_unique<VeriModulu>(dosya);
            AdDizinleri::denetleVeOnar(veri->baglanti);
        }
        KullanicilarGorunumu kullanicilar(veri->baglanti2, veri->tableKullanicilar);
        const GirisKontrolu::Sonuc sonuc = GirisKontrolu(kullanicilar).dene(GirisKontrolu::varsayilanSifre());
        if (sonuc.durum != GirisKontrolu::Durum::Basarili)
            return nullptr;
        SatisOturumu o;
        o.veriModulu = veri.get();
        o.baglanti = &veri->baglanti;
        o.baglanti2 = &veri->baglanti2;
        o.kullaniciAdi = sonuc.kullaniciAdi;
        o.kullaniciTipi = sonuc.kullaniciTipi;
        TFormUrunSatis *w = satisEkraniniAc(nullptr, o, QSize(1366, 768));
        QCoreApplication::processEvents();
        return w;
    };
    auto kapat = [&](TFormUrunSatis *w) {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (depoAcilir)
            veri.reset();
    };
    TFormUrunSatis *ilk = giris();
    if (!ilk) {
        state.SkipWithError("the delivered password is refused");
        return;
    }
    kapat(ilk);
    for (auto _ : state) {
        TFormUrunSatis *w = giris();
        state.PauseTiming();
        if (!w) {
            state.SkipWithError("the delivered password is refused");
            break;
        }
        kapat(w);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GiristenSatisEkranina)->Arg(0)->Arg(1)->ArgName("store_opened")->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Texts::installProcessFormats();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
