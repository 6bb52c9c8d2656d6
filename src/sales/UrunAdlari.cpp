#include "sales/UrunAdlari.h"

#include "platform/Paralel.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/text/Texts.h"

#include <QThread>

#include <algorithm>
#include <future>
#include <optional>
#include <vector>

namespace UrunAdlari {

namespace {

using Sira = std::vector<std::pair<QString, qsizetype>>;

// Sorts parts of the list on several cores and merges them: a shop's
// catalogue can hold hundreds of thousands of names.
void paralelSirala(Sira &s)
{
    const std::size_t parca = std::max<std::size_t>(1, std::min<std::size_t>(8, s.size() / 20000));
    std::vector<std::size_t> sinirlar;
    for (std::size_t i = 0; i <= parca; ++i)
        sinirlar.push_back(s.size() * i / parca);
    Paralel::herBiri(qsizetype(parca), [&](qsizetype i) {
        std::sort(s.begin() + sinirlar[std::size_t(i)], s.begin() + sinirlar[std::size_t(i) + 1]);
    });
    for (std::size_t genislik = 1; genislik < parca; genislik *= 2)
        for (std::size_t i = 0; i + genislik < parca; i += 2 * genislik)
            std::inplace_merge(s.begin() + sinirlar[i], s.begin() + sinirlar[i + genislik],
                               s.begin() + sinirlar[std::min(parca, i + 2 * genislik)]);
}

} // namespace

void turkceSirala(QStringList &adlar)
{
    Sira anahtarlar;
    anahtarlar.reserve(std::size_t(adlar.size()));
    for (qsizetype i = 0; i < adlar.size(); ++i)
        anahtarlar.emplace_back(Texts::turkishSortKey(adlar.at(i)), i);
    paralelSirala(anahtarlar);
    QStringList sonuc;
    sonuc.reserve(adlar.size());
    for (const auto &a : anahtarlar)
        sonuc.append(adlar.at(a.second));
    adlar = std::move(sonuc);
}

QStringList sirali(Baglanti &baglanti, const QString &tablo, const QString &sutun)
{
    QStringList adlar;
    const QString s = baglanti.quote(sutun);
    Sorgu q(baglanti, QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL").arg(s, baglanti.quote(tablo)));
    q.exec();
    while (q.next())
        adlar.append(q.text(0));
    turkceSirala(adlar);
    return adlar;
}

namespace {
using Sonuc = std::pair<QList<QStringList>, QString>;

Sonuc oku(Baglanti &baglanti, const QList<ArkaPlanda::Istek> &istekler)
{
    Sonuc sonuc;
    for (const auto &i : istekler) {
        try {
            sonuc.first.append(sirali(baglanti, i.tablo, i.sutun));
        } catch (const VeriHatasi &hata) {
            sonuc.first.append(QStringList());
            if (sonuc.second.isEmpty())
                sonuc.second = hata.metin();
        }
    }
    return sonuc;
}
} // namespace

struct ArkaPlanda::Durum
{
    Baglanti &baglanti;
    QList<Istek> istekler;
    std::future<std::optional<Sonuc>> gelecek;
};

ArkaPlanda::ArkaPlanda(Baglanti &baglanti, const QList<Istek> &istekler)
    : d(std::make_unique<Durum>(Durum{baglanti, istekler, {}}))
{
    const QString dosya = baglanti.isOpen() ? baglanti.filePath() : QString();
    if (dosya.isEmpty())
        return;
    // The worker's connection keeps the journal the store already uses.
    const Baglanti::Journal gunluk = baglanti.journalMode() == QLatin1String("wal") ? Baglanti::Journal::WriteAhead
                                                                                    : Baglanti::Journal::Rollback;
    d->gelecek = std::async(std::launch::async, [dosya, gunluk, istekler]() -> std::optional<Sonuc> {
        // A connection is used on the thread that opened it.
        try {
            Baglanti ikinci(QStringLiteral("adlar-%1").arg(quintptr(QThread::currentThreadId())));
            ikinci.openFile(dosya, gunluk);
            return oku(ikinci, istekler);
        } catch (const VeriHatasi &) {
            return std::nullopt; // read on the caller's connection instead
        }
    });
}

ArkaPlanda::~ArkaPlanda()
{
    if (d->gelecek.valid())
        d->gelecek.wait();
}

QList<QStringList> ArkaPlanda::sonuclar(QString *hata)
{
    std::optional<Sonuc> sonuc;
    if (d->gelecek.valid())
        sonuc = d->gelecek.get();
    // No worker, or its connection did not open: read here.
    if (!sonuc)
        sonuc = oku(d->baglanti, d->istekler);
    if (hata)
        *hata = sonuc->second;
    return sonuc->first;
}

} // namespace UrunAdlari
