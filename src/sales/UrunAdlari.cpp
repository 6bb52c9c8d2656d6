#include "sales/UrunAdlari.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/StoreError.h"

#include <algorithm>
#include <array>
#include <future>
#include <thread>
#include <vector>

namespace UrunAdlari {

namespace {

// Weight of a character in the Turkish alphabet, case folded: letters sort
// as A B C Ç D … Z, digits and punctuation before them, other characters after.
char16_t agirlik(char16_t c)
{
    static const auto tablo = [] {
        std::array<char16_t, 0x180> t{};
        static const char16_t alfabe[] = u"AaBbCcÇçDdEeFfGgĞğHhIıİiJjKkLlMmNnOoÖöPpQqRrSsŞşTtUuÜüVvWwXxYyZz";
        for (std::size_t c = 0; c < t.size(); ++c)
            t[c] = c < 0x80 ? char16_t(c) : char16_t(0xF000 + c);
        for (std::size_t i = 0; alfabe[i]; i += 2) {
            t[alfabe[i]] = char16_t(0x100 + i / 2);
            t[alfabe[i + 1]] = char16_t(0x100 + i / 2);
        }
        return t;
    }();
    return c < tablo.size() ? tablo[c] : char16_t(0xF000 | (c & 0x0FFF));
}

QString anahtar(const QString &ad)
{
    QString k(ad.size(), Qt::Uninitialized);
    char16_t *hedef = reinterpret_cast<char16_t *>(k.data());
    const char16_t *kaynak = reinterpret_cast<const char16_t *>(ad.constData());
    for (qsizetype i = 0; i < ad.size(); ++i)
        hedef[i] = agirlik(kaynak[i]);
    return k;
}

using Sira = std::vector<std::pair<QString, qsizetype>>;

// Sorts parts of the list on several cores and merges them: a shop's
// catalogue can hold hundreds of thousands of names.
void paralelSirala(Sira &s)
{
    const std::size_t parca = std::max<std::size_t>(1, std::min<std::size_t>(8, s.size() / 20000));
    std::vector<std::size_t> sinirlar;
    for (std::size_t i = 0; i <= parca; ++i)
        sinirlar.push_back(s.size() * i / parca);
    std::vector<std::thread> isciler;
    for (std::size_t i = 1; i < parca; ++i)
        isciler.emplace_back([&, i] { std::sort(s.begin() + sinirlar[i], s.begin() + sinirlar[i + 1]); });
    std::sort(s.begin(), s.begin() + sinirlar[1]);
    for (auto &t : isciler)
        t.join();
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
        anahtarlar.emplace_back(anahtar(adlar.at(i)), i);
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
    Sorgu q(baglanti, QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL")
                          .arg(baglanti.quote(sutun), baglanti.quote(tablo)));
    q.exec();
    while (q.next())
        adlar.append(q.text(0));
    turkceSirala(adlar);
    return adlar;
}

struct ArkaPlanda::Durum
{
    Baglanti *baglanti = nullptr;
    QList<Istek> istekler;
    std::future<QList<QStringList>> gelecek;
};

namespace {
QList<QStringList> oku(Baglanti &b, const QList<ArkaPlanda::Istek> &istekler)
{
    QList<QStringList> sonuc;
    for (const auto &i : istekler)
        sonuc.append(sirali(b, i.tablo, i.sutun));
    return sonuc;
}
} // namespace

ArkaPlanda::ArkaPlanda(Baglanti &baglanti, const QList<Istek> &istekler)
    : d(std::make_unique<Durum>())
{
    d->baglanti = &baglanti;
    d->istekler = istekler;
    const QString dosya = baglanti.filePath();
    if (!baglanti.isOpen() || dosya.isEmpty())
        return;
    d->gelecek = std::async(std::launch::async, [dosya, istekler] {
        // A connection lives on the thread that opened it.
        Baglanti ikinci(QStringLiteral("adlar"));
        ikinci.openFile(dosya);
        return oku(ikinci, istekler);
    });
}

ArkaPlanda::~ArkaPlanda()
{
    if (d->gelecek.valid())
        d->gelecek.wait();
}

QList<QStringList> ArkaPlanda::sonuclar()
{
    if (d->gelecek.valid()) {
        try {
            return d->gelecek.get();
        } catch (const StoreError &) {
            // The file could not be opened a second time: read it here.
        }
    }
    return oku(*d->baglanti, d->istekler);
}

} // namespace UrunAdlari
