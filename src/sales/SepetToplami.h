#pragma once

#include "platform/text/Money.h"
#include "platform/text/Quantity.h"

#include <QString>

#include <optional>

// The running total of the open cart and the line counter of its lines.
// Every command that adds, re-prices or removes a line moves the total by
// the change of that line's total, so the label always shows the cart's sum.
class SepetToplami
{
public:
    Money toplam() const { return m_toplam; }
    void ayarla(Money toplam) { m_toplam = toplam; }
    void ekle(Money tutar) { m_toplam += tutar; }
    void cikar(Money tutar) { m_toplam -= tutar; }
    void sifirla() { m_toplam = Money(); m_siraNo = 0; }

    // The line counter ("S.No" of the next line is siraNo() + 1 after ilerle()).
    int siraNo() const { return m_siraNo; }
    int ilerle() { return ++m_siraNo; }
    void geriAl() { --m_siraNo; }
    void siraNoAyarla(int siraNo) { m_siraNo = siraNo; }

    // A posted line: the running total moves by the change of its total,
    // the amount the cart worked out for it (Sepet::satirDuzenle), which a
    // line's discount is part of. Returns the line's new total.
    Money satirKaydedildi(Money eskiSatirTutari, Money yeniSatirTutari);

    // The total as the big label shows it: "1.234,50".
    QString metin() const;

    // Font size of the total label for a caption of the given length on a
    // screen of the given width; nullopt when the size is to stay as it is.
    static std::optional<int> fontBoyutu(int ekranGenisligi, qsizetype metinUzunlugu);

private:
    Money m_toplam;
    int m_siraNo = 0;
};
