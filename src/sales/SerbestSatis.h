#pragma once

#include "platform/text/Money.h"
#include "sales/Sepet.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class Baglanti;

// A free sale: an amount sold without a product record, booked under a
// product group bound to one of twelve slots (71 … 82) of the free-sale
// keypad. The slot fixes the share of the amount booked as profit.
namespace SerbestSatis {

constexpr int IlkSlot = 71;
constexpr int SonSlot = 82;

// The slot's profit share in percent: 0, 1, 3, 5, 10, 15, 20, 25, 30, 50, 75, 100.
int yuzde(int slot);
// "(%10)" for slot 75.
QString yuzdeEtiketi(int slot);
// The slot's caption: the group's name, a line break and the tag.
QString etiket(const QString &grupAdi, int slot);
// The setting that keeps the slot's colour: "serbestsatis1" … "serbestsatis12".
QString renkAyari(int slot);

// The profit share the caption's tag names; nullopt without a tag.
std::optional<int> marj(const QString &etiket);

// The free-sale line for `tutarMetni` under a slot caption, or the message
// it is refused with: the amount must be a number above 0 and the caption
// must carry a slot's tag.
struct Sonuc
{
    std::optional<SepetSatiri> satir;
    QString red;
};
Sonuc satir(const QString &tutarMetni, const QString &etiket, qint64 satisNo, const QDateTime &zaman);

// The groups bound to the slots, in the business store's Kategoriler.FiyatlaSat.
// Store failures throw VeriHatasi.
class Slotlar
{
public:
    explicit Slotlar(Baglanti &baglanti);

    // The caption of every slot that holds a group.
    QMap<int, QString> etiketler();
    // Binds the group to the slot; another group on that slot is released,
    // so a slot shows one group. Gives the slot the group held before (0 for none).
    int bagla(qint64 kategoriNo, int slot);
    // Releases whatever group the slot holds.
    void birak(int slot);

    // The groups by name, those whose name contains `ara` when it is not empty.
    struct Grup
    {
        qint64 kategoriNo = 0;
        QString kategoriAdi;
    };
    QList<Grup> gruplar(const QString &ara = {});

private:
    Baglanti &m_baglanti;
};

} // namespace SerbestSatis
