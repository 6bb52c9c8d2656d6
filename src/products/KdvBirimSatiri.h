#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Baglanti;

// The twelve VAT rates (row 1 of KDVBIRIM) or the twelve units (row 2) that
// the product record window offers, as free texts in DEGER1 … DEGER12.
class KdvBirimSatiri
{
public:
    enum class Tur { Kdv = 1, Birim = 2 };
    static constexpr int SlotSayisi = 12;
    static constexpr int EnUzunDeger = 255;

    KdvBirimSatiri(Baglanti &baglanti, Tur tur);

    // The twelve slots in order (empty text for an empty slot); nullopt when
    // the store lacks the row.
    std::optional<QStringList> oku();
    // Stores the twelve texts exactly as typed. A missing row is made under
    // its own number, so what is saved is what the lists read afterwards.
    // Throws VeriHatasi.
    void yaz(const QStringList &degerler);

    // The entries the record window's list offers: each filled slot in slot
    // order ("%" before a VAT rate, a unit as stored); "KDV YOK." or
    // "BİRİM YOK." alone when the row is missing.
    QStringList listeMetinleri();

private:
    Baglanti &m_baglanti;
    Tur m_tur;
};
