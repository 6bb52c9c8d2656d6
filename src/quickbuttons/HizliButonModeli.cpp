/*
 * Converts between a button number, its page and its grid cell, and forms the control names. Two
 * tables hold the index within the page for each cell, one for page 1 and one for all others;
 * hucredekiButon reads them directly and hucre searches them backwards.
 */
#include "quickbuttons/HizliButonModeli.h"

#include <array>

namespace HizliButonModeli {

namespace {
using Izgara = std::array<std::array<int, SutunSayisi>, SatirSayisi>;

// Index of the button within its page (0 … 31) for each row and column.
constexpr Izgara kIlkSayfa = {{
    {8, 7, 9, 10},
    {14, 11, 13, 12},
    {0, 1, 2, 3},
    {15, 6, 5, 4},
    {16, 17, 18, 19},
    {20, 21, 22, 23},
    {27, 26, 25, 24},
    {28, 29, 30, 31},
}};
constexpr Izgara kDigerSayfalar = {{
    {1, 0, 2, 3},
    {7, 4, 6, 5},
    {8, 9, 10, 11},
    {15, 14, 13, 12},
    {16, 17, 18, 19},
    {20, 21, 22, 23},
    {27, 26, 25, 24},
    {28, 29, 30, 31},
}};

const Izgara &sayfaIzgarasi(int sayfa)
{
    return sayfa == 1 ? kIlkSayfa : kDigerSayfalar;
}
} // namespace

int sayfa(int n)
{
    return (n - IlkNo) / SayfadakiButon + 1;
}

// Page 2 starts at 32 × 1 + 2 = 34, and sayfa(34) = 32 / 32 + 1 = 2 leads back.
int sayfaninIlkButonu(int s)
{
    return SayfadakiButon * (s - 1) + IlkNo;
}

// Button 34 has index 0 on page 2, which the table holds in column 1 of row 0. Each table contains
// 0 … 31 exactly once, so a valid number is found in the loop.
Hucre hucre(int n)
{
    const int s = sayfa(n);
    const int i = n - sayfaninIlkButonu(s);
    const Izgara &g = sayfaIzgarasi(s);
    for (int r = 0; r < SatirSayisi; ++r)
        for (int c = 0; c < SutunSayisi; ++c)
            if (g[r][c] == i)
                return {c, r};
    return {0, 0};
}

int hucredekiButon(int s, Hucre h)
{
    return sayfaninIlkButonu(s) + sayfaIzgarasi(s)[h.satir][h.sutun];
}

QString etiketAdi(int n)
{
    return QStringLiteral("Label%1").arg(n);
}

// The results are 9 … 12 and 21 upwards. The numbers left out, 1 … 8 and 13 … 20, are the names of
// the tab panels in HizliButonIzgarasi.
QString panelAdi(int n)
{
    int panel = n + 15;
    if (n == 2)
        panel = 25;
    else if (n <= 8)
        panel = n + 23;
    else if (n <= 12)
        panel = n;
    else if (n <= 16)
        panel = n + 8;
    return QStringLiteral("sPanel%1").arg(panel);
}

QString resimAdi(int n)
{
    int resim = n + 6;
    if (n == 2)
        resim = 8;
    else if (n <= 8)
        resim = n + 14;
    else if (n <= 16)
        resim = n;
    return QStringLiteral("Image%1").arg(resim);
}

std::optional<int> numaraOku(const QString &metin)
{
    // At most three characters also means that toInt cannot overflow.
    if (metin.isEmpty() || metin.size() > 3 || metin.at(0) == QLatin1Char('0'))
        return std::nullopt;
    for (QChar c : metin)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int n = metin.toInt();
    if (!gecerli(n))
        return std::nullopt;
    return n;
}

} // namespace HizliButonModeli
