#include "sales/UrunAdlari.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace UrunAdlari {

namespace {

// Weight of a character in the Turkish alphabet, case folded; characters
// outside the alphabet keep their code point above all letters.
char32_t agirlik(char32_t c)
{
    static const char16_t alfabe[] = u"AaBbCcÇçDdEeFfGgĞğHhIıİiJjKkLlMmNnOoÖöPpQqRrSsŞşTtUuÜüVvWwXxYyZz";
    if (c >= u'0' && c <= u'9')
        return c;
    for (std::size_t i = 0; alfabe[i]; i += 2)
        if (c == alfabe[i] || c == alfabe[i + 1])
            return 0x100 + char32_t(i / 2);
    return 0x200 + c;
}

std::u32string anahtar(const QString &ad)
{
    std::u32string k;
    k.reserve(std::size_t(ad.size()));
    for (QChar c : ad)
        k.push_back(agirlik(c.unicode()));
    return k;
}

} // namespace

void turkceSirala(QStringList &adlar)
{
    std::vector<std::pair<std::u32string, qsizetype>> anahtarlar;
    anahtarlar.reserve(std::size_t(adlar.size()));
    for (qsizetype i = 0; i < adlar.size(); ++i)
        anahtarlar.emplace_back(anahtar(adlar.at(i)), i);
    std::sort(anahtarlar.begin(), anahtarlar.end());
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

} // namespace UrunAdlari
