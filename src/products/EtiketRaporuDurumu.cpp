/*
 * Keeps one design name and one copy count for the whole program in a static object made at first
 * use.
 */
#include "products/EtiketRaporuDurumu.h"

#include <algorithm>

namespace {

struct Durum
{
    QString tasarim;
    int kopya = 1;
};

Durum &durum()
{
    static Durum d;
    return d;
}

} // namespace

namespace EtiketRaporuDurumu {

QString tasarim()
{
    return durum().tasarim;
}

void setTasarim(const QString &dosyaAdi)
{
    durum().tasarim = dosyaAdi;
}

int kopya()
{
    return durum().kopya;
}

void setKopya(int adet)
{
    // Zero and negative counts become 1, so setKopya(0) still prints one label.
    durum().kopya = std::max(1, adet);
}

} // namespace EtiketRaporuDurumu
