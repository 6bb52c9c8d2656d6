#include "sales/SepetToplami.h"

#include "platform/text/Texts.h"

Money SepetToplami::satirKaydedildi(Money eskiSatirTutari, Money yeniSatirTutari)
{
    m_toplam -= eskiSatirTutari;
    m_toplam += yeniSatirTutari;
    return yeniSatirTutari;
}

QString SepetToplami::metin() const
{
    return Texts::money(m_toplam);
}

std::optional<int> SepetToplami::fontBoyutu(int ekranGenisligi, qsizetype metinUzunlugu)
{
    // At 1024 pixels the size chosen when the window opened stays; the label
    // draws a total too long for it smaller (RakamGosterimi).
    if (ekranGenisligi == 1024)
        return std::nullopt;
    int k = 0;
    switch (metinUzunlugu) {
    case 4: k = 57; break;
    case 6: k = 49; break;
    case 8: k = 35; break;
    case 9: k = 31; break;
    case 10: k = 28; break;
    case 12: k = 24; break;
    default: return std::nullopt;
    }
    return Texts::roundHalfEven(ekranGenisligi * k / 1000.0);
}
