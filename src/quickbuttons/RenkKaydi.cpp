/*
 * Writes a colour text to one of three places: a product's row, a dashboard tile's column or a
 * free-sale setting. Each write function checks its number first and returns false without
 * touching the store when it is out of range.
 */
#include "quickbuttons/RenkKaydi.h"

#include "platform/VeldHata.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "quickbuttons/HizliButonModeli.h"

namespace RenkKaydi {

bool karoVar(int n)
{
    switch (n) {
    case 0: case 1: case 2: case 5: case 7: case 8: case 10: case 11: case 15:
        return true;
    default:
        return false;
    }
}

bool slotVar(int slot)
{
    return slot >= 71 && slot <= 82;
}

bool hizliButonRengiYaz(Baglanti &is, int n, const QString &renkMetni)
{
    if (!HizliButonModeli::gecerli(n))
        return false;
    // If several products carry the number, only the one with the lowest UrunNo is changed. With
    // none, MIN yields NULL, which equals no row, so nothing is affected and the result is false.
    Sorgu q(is, QStringLiteral("UPDATE Urunler SET BUTON_RENK = ? WHERE UrunNo = "
                               "(SELECT MIN(UrunNo) FROM Urunler WHERE HIZLIBUTON_NO = ?)"));
    q.bind(renkMetni).bind(QString::number(n)).exec();
    return q.rowsAffected() > 0;
}

bool karoRengiYaz(Baglanti &yerel, int n, const QString &renkMetni)
{
    if (n < 0 || n > 15)
        return false;
    // The column is named by the tile number alone, never by typed text.
    const QString sutun = QStringLiteral("BUTON%1").arg(n);
    // The update and the insert that replaces it when row 1 is missing belong to one transaction,
    // committed only after both steps.
    Islem islem(yerel);
    Sorgu q(yerel, QStringLiteral("UPDATE ANASAYFABUTONLAR SET %1 = ? WHERE no = 1").arg(yerel.quote(sutun)));
    q.bind(renkMetni).exec();
    if (q.rowsAffected() == 0)
        Sorgu(yerel, QStringLiteral("INSERT INTO ANASAYFABUTONLAR (no, %1) VALUES (1, ?)").arg(yerel.quote(sutun)))
            .bind(renkMetni)
            .exec();
    islem.commit();
    return true;
}

bool slotRengiYaz(int slot, const QString &renkMetni)
{
    if (!slotVar(slot))
        return false;
    QString hata;
    // Slots 71 … 82 become settings 1 … 12.
    if (!Ayarlar::serbestSatisRengiYaz(slot - 70, renkMetni, &hata))
        throw VeldHata(hata);
    return true;
}

} // namespace RenkKaydi
