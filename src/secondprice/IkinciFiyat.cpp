#include "secondprice/IkinciFiyat.h"

#include "sales/Sepet.h"

#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"

#include <QHash>
#include <QList>

namespace IkinciFiyat {

std::optional<Money> sepetiFiyatla(Baglanti &terminal, Baglanti &is, bool ikinciFiyat)
{
    struct Satir
    {
        qint64 no;
        qint64 urunNo;
        Quantity miktar;
        Money tutar;
    };
    QList<Satir> satirlar;
    {
        Sorgu q(terminal, QStringLiteral("SELECT UrunSatisNo, UrunNo, BirimAdedi, UrunSatisTutari "
                                         "FROM GeciciSatilanUrunler ORDER BY UrunSatisNo"));
        q.exec();
        while (q.next())
            satirlar.append({q.integer(0), q.integer(1), Quantity::fromDouble(q.number(2)), q.money(3)});
    }
    if (satirlar.isEmpty())
        return std::nullopt;

    // Prices first, each statement finished before the cart is written:
    // the two stores may be one file.
    const QString secim = ikinciFiyat ? QStringLiteral("SELECT BirimSatisFiyati2 FROM Urunler WHERE UrunNo = ?")
                                      : QStringLiteral("SELECT BirimSatisFiyati FROM Urunler WHERE UrunNo = ?");
    QHash<qint64, std::optional<Money>> fiyatlar;
    for (const Satir &s : std::as_const(satirlar)) {
        if (s.urunNo == 0 || fiyatlar.contains(s.urunNo))
            continue;
        std::optional<Money> f;
        Sorgu q(is, secim);
        q.bind(s.urunNo).exec();
        if (q.next() && !q.isNull(0))
            f = q.money(0);
        fiyatlar.insert(s.urunNo, f);
    }

    Money toplam;
    Islem islem(terminal);
    Sorgu yaz(terminal, QStringLiteral("UPDATE GeciciSatilanUrunler SET BirimSatisFiyati = ?, UrunSatisTutari = ? "
                                       "WHERE UrunSatisNo = ?"));
    for (const Satir &s : std::as_const(satirlar)) {
        if (s.urunNo == 0) {
            toplam += s.tutar;
            continue;
        }
        const std::optional<Money> f = fiyatlar.value(s.urunNo);
        const Money tutar = Sepet::satirTutari(f, s.miktar);
        yaz.bind(f ? QVariant::fromValue(*f) : QVariant()).bind(tutar).bind(s.no).exec();
        toplam += tutar;
    }
    // Each product line's amount is its price again: a discount given to
    // one has ended, and a later quantity has nothing of it to share.
    Sepet::satirIndirimleriniBitir(terminal);
    islem.commit();
    return toplam;
}

} // namespace IkinciFiyat
