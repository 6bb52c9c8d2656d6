#include "sales/UrunAdlari.h"

#include "platform/store/TurkishFold.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <array>
#include <future>
#include <optional>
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

QStringList sirali(const QSqlDatabase &db, const QString &tablo, const QString &sutun, QString *hata)
{
    QStringList adlar;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL").arg(sutun, tablo))) {
        if (hata)
            *hata = q.lastError().text();
        return adlar;
    }
    while (q.next())
        adlar.append(q.value(0).toString());
    turkceSirala(adlar);
    return adlar;
}

namespace {
using Sonuc = std::pair<QList<QStringList>, QString>;

// The store's text columns compare with its Turkish folding, which every
// SQLite connection has to be given before it reads them.
bool metinKarsilastirmasiniKur(const QSqlDatabase &db)
{
    if (db.driverName() != QLatin1String("QSQLITE"))
        return true;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *raw = *static_cast<sqlite3 *const *>(handle.constData());
    return raw && TurkishFold::registerWithSqlite(raw);
}

Sonuc oku(const QSqlDatabase &db, const QList<ArkaPlanda::Istek> &istekler)
{
    Sonuc sonuc;
    for (const auto &i : istekler) {
        QString hata;
        sonuc.first.append(sirali(db, i.tablo, i.sutun, &hata));
        if (sonuc.second.isEmpty())
            sonuc.second = hata;
    }
    return sonuc;
}
} // namespace

struct ArkaPlanda::Durum
{
    QSqlDatabase db;
    QList<Istek> istekler;
    std::future<std::optional<Sonuc>> gelecek;
};

ArkaPlanda::ArkaPlanda(const QSqlDatabase &db, const QList<Istek> &istekler)
    : d(std::make_unique<Durum>())
{
    d->db = db;
    d->istekler = istekler;
    const QString dosya = db.databaseName();
    if (!db.isOpen() || dosya.isEmpty() || dosya.contains(QLatin1String(":memory:")))
        return;
    const QString kaynak = db.connectionName();
    d->gelecek = std::async(std::launch::async, [kaynak, istekler]() -> std::optional<Sonuc> {
        // A connection is used on the thread that opened it.
        const QString kopya = QStringLiteral("%1-adlar-%2").arg(kaynak).arg(quintptr(QThread::currentThreadId()));
        std::optional<Sonuc> sonuc;
        {
            QSqlDatabase ikinci = QSqlDatabase::cloneDatabase(kaynak, kopya);
            if (ikinci.open() && metinKarsilastirmasiniKur(ikinci))
                sonuc = oku(ikinci, istekler);
            ikinci.close();
        }
        QSqlDatabase::removeDatabase(kopya);
        return sonuc;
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
        sonuc = oku(d->db, d->istekler);
    if (hata)
        *hata = sonuc->second;
    return sonuc->first;
}

} // namespace UrunAdlari
