#pragma once

#include <QString>

// What the shared label report keeps until the program ends: the design last
// loaded into it (a ".fr3" file name of the working directory; empty for the
// built-in label) and the copy count last given to it. The product record
// window's label printing sets both; the stock browser's labels of selected
// products load a design when one is chosen and print with the copy count as
// it was left.
namespace EtiketRaporuDurumu {

QString tasarim();
void setTasarim(const QString &dosyaAdi);

int kopya();
void setKopya(int adet);

} // namespace EtiketRaporuDurumu
