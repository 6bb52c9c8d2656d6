// The till's two hot paths on a shared PostgreSQL store over loopback beside
// a till's own SQLite file: a barcode scanned into the cart (lookup in the
// business tables, line into the terminal's cart) and a 3-line cash sale
// stored (its number reserved, then the sale's one transaction). Beside the
// wall time each reports `ifade`: the statements sent on the business
// connection per iteration, prepares included; on the server each is a
// round trip.
//
//   cmake -S . -B build-bench -G Ninja -DVELD_BENCH=ON ... && cmake --build build-bench --target bench_sunucudeposu
//   VELD_BENCH_PG_URI=postgresql://postgres@127.0.0.1:5432/postgres build-bench/bench/bench_sunucudeposu
//
// The URI names the server's administrative database; the benchmark makes a
// database of its own there (dropped at the end). Without it, only the SQLite
// rows run. Both stores hold 20,000 products.

#include "platform/store/Baglanti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "products/UrunListesi.h"
#include "sales/SatisKaydedici.h"
#include "sales/SatisNoAtayici.h"
#include "sales/Sepet.h"
#include "sales/SepetGirisi.h"
#include "sales/SepetToplami.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kUrunSayisi = 20000;

QString sunucuAdresi()
{
    QString uri = QString::fromLocal8Bit(qgetenv("VELD_BENCH_PG_URI"));
    if (uri.isEmpty())
        uri = QString::fromLocal8Bit(qgetenv("VELD_TEST_PG_URI"));
    return uri;
}

QString barkod(int i)
{
    return QString::number(8690000000000LL + i);
}

// A fixed walk over the catalogue, so both engines look up the same codes.
int siradaki(quint32 &tohum)
{
    tohum = tohum * 1664525u + 1013904223u;
    return 1 + int(tohum % kUrunSayisi);
}

struct Dukkan
{
    QTemporaryDir klasor;
    std::unique_ptr<VeriModulu> veri;
    QString veritabani; // on the server; empty for the SQLite file

    explicit Dukkan(bool sunucuda, int urunSayisi = kUrunSayisi)
    {
        QDir::setCurrent(klasor.path());
        qputenv("XDG_CONFIG_HOME", klasor.filePath(QStringLiteral("config")).toUtf8());
        DeliveredStore::create(klasor.path());
        veri = std::make_unique<VeriModulu>();
        if (sunucuda) {
            // Each store a database of its own: the year store outlives the others.
            static int sira = 0;
            veritabani = QStringLiteral("veld_bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(++sira);
            {
                Baglanti yonetici(QStringLiteral("bench-yonetici"));
                yonetici.openUri(sunucuAdresi());
                Sorgu(yonetici, QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0")
                                    .arg(yonetici.quote(veritabani)))
                    .exec();
            }
            DeliveredStore::create(adres());
            if (!veri->uzakVeritabaniBagla(adres()).basarili)
                throw std::runtime_error("the server's store does not open");
        }
        Baglanti &b = veri->baglanti;
        if (urunSayisi != kUrunSayisi) {
            yilinUrunleri(urunSayisi);
            return;
        }
        Islem islem(b);
        Sorgu urun(b, QStringLiteral("INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi, BirimSatisFiyati, "
                                     "GrupAdi, StoktakiBirimMiktari, BirimAlisFiyati) VALUES (?, ?, ?, ?, 'GENEL', ?, ?)"));
        for (int i = 1; i <= kUrunSayisi; ++i)
            urun.bind(i)
                .bind(QStringLiteral("ÜRÜN %1").arg(i))
                .bind(barkod(i))
                .bind(Money::fromWhole(7))
                .bind(Money::fromWhole(1000000))
                .bind(Money::fromWhole(4))
                .exec();
        islem.commit();
        if (sunucuda)
            Sorgu(b, QStringLiteral("ANALYZE")).exec();
    }

    // The year store's catalogue (names as bench_store gives them), written
    // by the server itself: the picker's search reads only the products.
    void yilinUrunleri(int urunSayisi)
    {
        Baglanti &b = veri->baglanti;
        Sorgu(b, QStringLiteral("INSERT INTO Urunler (UrunNo, UrunAdi, SeriNumarasi, BirimSatisFiyati, GrupAdi, "
                                "StoktakiBirimMiktari, BirimAlisFiyati, %1) SELECT i, 'ÜRÜN ' || i || ' ŞEKER İÇECEK', "
                                "CAST(8690000000000 + i AS TEXT), 70000, 'GENEL', 1000000, 40000, 0 "
                                "FROM generate_series(1, ?) AS i")
                     .arg(b.quote(QStringLiteral("LIMIT"))))
            .bind(urunSayisi)
            .exec();
        Sorgu(b, QStringLiteral("ANALYZE")).exec();
    }

    ~Dukkan()
    {
        veri.reset();
        // VELD_BENCH_KEEP leaves the database for a look at its plans.
        if (veritabani.isEmpty() || qEnvironmentVariableIsSet("VELD_BENCH_KEEP"))
            return;
        try {
            Baglanti yonetici(QStringLiteral("bench-yonetici"));
            yonetici.openUri(sunucuAdresi());
            Sorgu(yonetici, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(yonetici.quote(veritabani)))
                .exec();
        } catch (...) {
        }
    }

    QString adres() const
    {
        QUrl url(sunucuAdresi());
        url.setPath(QLatin1Char('/') + veritabani);
        return url.toString();
    }
};

bool hazirla(benchmark::State &state)
{
    if (state.range(0) == 1 && sunucuAdresi().isEmpty()) {
        state.SkipWithError("no server: set VELD_BENCH_PG_URI");
        return false;
    }
    return true;
}

// Arg 0: SQLite file; 1: PostgreSQL over loopback.
void BM_OkutmaSepetSatiri(benchmark::State &state)
{
    if (!hazirla(state))
        return;
    Dukkan d(state.range(0) == 1);
    SepetGirisi giris(d.veri->baglanti);
    Sepet sepet(d.veri->baglanti2);
    SepetToplami toplam;
    quint32 tohum = 1;
    // The first scan prepares the lookup; a till scans all day.
    giris.barkodlaBul(barkod(1));
    const quint64 once = d.veri->baglanti.statementsSent();
    for (auto _ : state) {
        const auto urun = giris.barkodlaBul(barkod(siradaki(tohum)));
        if (!urun) {
            state.SkipWithError("lookup failed");
            break;
        }
        const auto miktar = SepetGirisi::miktarBelirle(*urun, QStringLiteral("1"), std::nullopt);
        const SepetSatiri satir = SepetGirisi::satirHazirla(*urun, 7000001, toplam.ilerle(), false, *miktar.deger,
                                                            QDateTime::currentDateTime());
        sepet.ekle(satir);
        toplam.ekle(satir.UrunSatisTutari);
    }
    state.counters["ifade"] = benchmark::Counter(double(d.veri->baglanti.statementsSent() - once) / double(state.iterations()));
}

// Arg 0 as above; arg 1: lines per sale; arg 2: 0 as the "NAKİT" key stores
// a sale without a receipt printed first (on the server the number is taken
// in the sale's own transaction), 1 with a receipt printed first (the number
// reserved apart before, as payment starts).
void BM_Satis(benchmark::State &state)
{
    if (!hazirla(state))
        return;
    Dukkan d(state.range(0) == 1);
    SatisKaydedici k(d.veri->baglanti, d.veri->baglanti2);
    SatisNoAtayici atayici(d.veri->baglanti);
    SatisGirdisi g;
    g.odeme.tur = OdemeTuru::Nakit;
    g.kullaniciAdi = QStringLiteral("AYŞE");
    g.kullaniciTipi = QStringLiteral("Kullanıcı 1");
    quint32 tohum = 7;
    auto sat = [&] {
        g.satirlar.clear();
        Money toplam;
        for (int i = 0; i < int(state.range(1)); ++i) {
            SepetSatiri s;
            s.UrunNo = siradaki(tohum);
            s.UrunAdi = QStringLiteral("ÜRÜN %1").arg(s.UrunNo);
            s.barkod = barkod(int(s.UrunNo));
            s.BirimAdedi = Quantity::fromWhole(1 + i % 3);
            s.BirimSatisFiyati = Money::fromWhole(7);
            s.UrunSatisTutari = Money::fromWhole(7).times(s.BirimAdedi);
            s.AlisFiyati = Money::fromWhole(4);
            toplam += s.UrunSatisTutari;
            g.satirlar.append(s);
        }
        g.toplam = toplam;
        if (SatisKaydedici::tekDosyada(d.veri->baglanti, d.veri->baglanti2)) {
            g.odeme.satisNo = atayici.siradaki().numara;
        } else if (state.range(2) == 1) {
            g.odeme.satisNo = atayici.ayir().numara;
            g.odeme.numaraAyrildi = true;
        }
        g.zaman = QDateTime::currentDateTime();
        k.kaydet(g);
    };
    // The first sale prepares the statements a till then keeps.
    sat();
    const quint64 once = d.veri->baglanti.statementsSent();
    for (auto _ : state)
        sat();
    state.counters["ifade"] = benchmark::Counter(double(d.veri->baglanti.statementsSent() - once) / double(state.iterations()));
}

// The product picker's search for part of a name on the server, on the year
// store's 200,000 products: a rare name (one product), one found nowhere, a
// text every name holds. `satir` is the rows of the first page.
const char *const kAranan[] = {"N 123457 Ş", "KAHVE", "ŞEKER", "ürün 99999 şeker"};

std::unique_ptr<Dukkan> yilDukkani;

Dukkan *yilinDukkani(benchmark::State &state)
{
    if (sunucuAdresi().isEmpty()) {
        state.SkipWithError("no server: set VELD_BENCH_PG_URI");
        return nullptr;
    }
    if (!yilDukkani) {
        yilDukkani = std::make_unique<Dukkan>(true, 200000);
        // Dropped while the application object still stands.
        qAddPostRoutine([] { yilDukkani.reset(); });
    }
    return yilDukkani.get();
}

void BM_AdAramasi(benchmark::State &state)
{
    Dukkan *yil = yilinDukkani(state);
    if (!yil)
        return;
    Baglanti &is = yil->veri->baglanti;
    const QString metin = QString::fromUtf8(kAranan[state.range(0)]);
    qsizetype n = 0;
    const quint64 once = is.statementsSent();
    for (auto _ : state) {
        UrunListesi liste(is);
        liste.ara(metin);
        n = liste.sonrakiSayfa(64).size();
    }
    state.counters["satir"] = double(n);
    state.counters["ifade"] = benchmark::Counter(double(is.statementsSent() - once) / double(state.iterations()));
}

// The search as one LIKE over the names, which the planner serves from the
// trigram index or by walking the names in order (the picker's search before).
void BM_AdAramasiLike(benchmark::State &state)
{
    Dukkan *yil = yilinDukkani(state);
    if (!yil)
        return;
    Baglanti &is = yil->veri->baglanti;
    const QString desen = QLatin1Char('%') + QString::fromUtf8(kAranan[state.range(0)]) + QLatin1Char('%');
    qsizetype n = 0;
    for (auto _ : state) {
        Sorgu q(is, QStringLiteral("SELECT UrunNo, UrunAdi FROM Urunler WHERE UrunAdi LIKE ? ESCAPE '\\' "
                                   "ORDER BY UrunAdi, UrunNo LIMIT 64"));
        q.bind(desen).exec();
        n = 0;
        while (q.next())
            ++n;
    }
    state.counters["satir"] = double(n);
}

BENCHMARK(BM_AdAramasiLike)->DenseRange(0, int(std::size(kAranan)) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdAramasi)->DenseRange(0, int(std::size(kAranan)) - 1)->Unit(benchmark::kMillisecond);

// The same sale as a careful programmer writes it with plain libpq calls on
// the same server and catalogue: statements prepared once, then per sale one
// transaction of 9 round trips whatever the line count (begin, the counter
// moved and read, the used-number check, the receipt, the stock of all lines
// in one UPDATE … FROM, the lines and the movements as multi-row inserts, the
// payment, commit). The lines are read from memory, as the program's are.
// `ifade` counts the round trips, as above.
void BM_SatisHamLibpq(benchmark::State &state)
{
    if (sunucuAdresi().isEmpty()) {
        state.SkipWithError("no server: set VELD_BENCH_PG_URI");
        return;
    }
    const int satirSayisi = int(state.range(0));
    Dukkan d(true);
    PGconn *pg = PQconnectdb(d.adres().toUtf8().constData());
    if (PQstatus(pg) != CONNECTION_OK) {
        state.SkipWithError(PQerrorMessage(pg));
        PQfinish(pg);
        return;
    }
    quint64 gidis = 0;
    auto bitir = [&](PGresult *r) {
        ++gidis;
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
            throw std::runtime_error(PQresultErrorMessage(r));
        return r;
    };
    auto hazirla = [&](const char *ad, const QString &sql) {
        PQclear(bitir(PQprepare(pg, ad, sql.toUtf8().constData(), 0, nullptr)));
    };
    auto satirlar = [&](int sutun, int ilk) {
        QStringList satir;
        for (int i = 0; i < satirSayisi; ++i) {
            QStringList yer;
            for (int c = 0; c < sutun; ++c)
                yer << QStringLiteral("$%1").arg(ilk + i * sutun + c);
            satir << QLatin1Char('(') + yer.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        return satir.join(QLatin1Char(','));
    };
    PQclear(bitir(PQexec(pg, "INSERT INTO sayaclar (ad, deger) VALUES ('SatisNo', 7000000) ON CONFLICT DO NOTHING")));
    hazirla("sayac", QStringLiteral("UPDATE sayaclar SET deger = deger + 1 WHERE ad = 'SatisNo' RETURNING deger"));
    hazirla("kullanilmis", QStringLiteral("SELECT 1 FROM satislar WHERE satisno = $1"));
    hazirla("fis", QStringLiteral("INSERT INTO satislar (satisno, satistarihi, satissaati, toplamtutar, alisfiyati, kazanc, "
                                  "musteriadi, musterino, satistipi, kullanicitipi, kullaniciadi) VALUES ($1, $2, $3, $4, $5, 0, "
                                  "'', 0, 'NAKIT', 'Kullanıcı 1', 'AYŞE')"));
    {
        QStringList d;
        for (int i = 0; i < satirSayisi; ++i)
            d << QStringLiteral("($%1::bigint, $%2::numeric)").arg(2 * i + 1).arg(2 * i + 2);
        hazirla("stok", QStringLiteral("WITH d (no, adet) AS (VALUES %1) UPDATE urunler SET stoktakibirimmiktari = "
                                       "COALESCE(stoktakibirimmiktari, 0) - d.adet FROM d WHERE urunler.urunno = d.no "
                                       "RETURNING urunler.urunno, urunler.stoktakibirimmiktari")
                                .arg(d.join(QLatin1Char(','))));
    }
    hazirla("satirlar", QStringLiteral("INSERT INTO satilanurunler (satisno, urunno, barkod, urunadi, birimadedi, "
                                       "urunsatistutari, birimsatisfiyati, satistarihi, musterino, musteriadi, "
                                       "birimalisfiyati) VALUES ") + satirlar(11, 1));
    hazirla("hareketler", QStringLiteral("INSERT INTO urunhareketleri (tarih, urunadi, urunno, giris, cikis, bakiye, "
                                         "ekleyen, saat, alisfiyati, satisfiyati) VALUES ") + satirlar(10, 1));
    hazirla("odeme", QStringLiteral("INSERT INTO satishareketleri (tarih, detaylitarih, deger, satisno, nakit, kart, borc, "
                                    "internet, indirim, alinanpara, paraustu, kullanicituru, kullaniciadi) VALUES ($1, $2, "
                                    "1, $3, $4, 0, 0, 0, 0, 0, 0, 'Kullanıcı 1', 'AYŞE')"));
    auto calistir = [&](const char *ad, const std::vector<QByteArray> &degerler) {
        std::vector<const char *> p;
        p.reserve(degerler.size());
        for (const QByteArray &v : degerler)
            p.push_back(v.constData());
        return bitir(PQexecPrepared(pg, ad, int(p.size()), p.data(), nullptr, nullptr, 0));
    };
    quint32 tohum = 7;
    const quint64 once = gidis;
    for (auto _ : state) {
        struct Satir { qint64 no; int adet; QByteArray ad, barkod; };
        std::vector<Satir> sepet;
        for (int i = 0; i < satirSayisi; ++i) {
            const int no = siradaki(tohum);
            sepet.push_back({no, 1 + i % 3, QStringLiteral("ÜRÜN %1").arg(no).toUtf8(), barkod(no).toUtf8()});
        }
        const QDateTime simdi = QDateTime::currentDateTime();
        const QByteArray gun = simdi.date().toString(Qt::ISODate).toUtf8() + " 00:00:00";
        const QByteArray saat = "1899-12-30 " + simdi.time().toString(QStringLiteral("HH:mm:ss")).toUtf8();
        PQclear(bitir(PQexec(pg, "BEGIN")));
        PGresult *r = calistir("sayac", {});
        const QByteArray no = PQgetvalue(r, 0, 0);
        PQclear(r);
        r = calistir("kullanilmis", {no});
        if (PQntuples(r) != 0)
            throw std::runtime_error("number used");
        PQclear(r);
        qint64 toplam = 0;
        for (const Satir &s : sepet)
            toplam += 7 * s.adet;
        PQclear(calistir("fis", {no, gun, saat, QByteArray::number(toplam), QByteArray::number(4 * toplam / 7)}));
        std::vector<QByteArray> v;
        for (const Satir &s : sepet)
            v.insert(v.end(), {QByteArray::number(s.no), QByteArray::number(s.adet)});
        r = calistir("stok", v);
        QHash<qint64, QByteArray> bakiye;
        for (int i = 0; i < PQntuples(r); ++i)
            bakiye.insert(QByteArray(PQgetvalue(r, i, 0)).toLongLong(), PQgetvalue(r, i, 1));
        PQclear(r);
        v.clear();
        for (const Satir &s : sepet)
            v.insert(v.end(), {no, QByteArray::number(s.no), s.barkod, s.ad, QByteArray::number(s.adet),
                               QByteArray::number(7 * s.adet), "7", gun, "0", "Müşteri", "4"});
        PQclear(calistir("satirlar", v));
        v.clear();
        for (const Satir &s : sepet)
            v.insert(v.end(), {gun, s.ad, QByteArray::number(s.no), "0", QByteArray::number(s.adet),
                               bakiye.value(s.no, "0"), "AYŞE", saat, "4", "7"});
        PQclear(calistir("hareketler", v));
        PQclear(calistir("odeme", {gun, saat, no, QByteArray::number(toplam)}));
        PQclear(bitir(PQexec(pg, "COMMIT")));
    }
    state.counters["ifade"] = benchmark::Counter(double(gidis - once) / double(state.iterations()));
    PQfinish(pg);
}

BENCHMARK(BM_SatisHamLibpq)->Arg(3)->Arg(20)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_OkutmaSepetSatiri)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// The CPU of the whole process: the sale writes its marker on a thread of its own.
BENCHMARK(BM_Satis)->ArgsProduct({{0, 1}, {3, 20}, {0, 1}})->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
