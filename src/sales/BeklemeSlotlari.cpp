/*
 * Moves the lines of the open cart into numbered tables on the till and back, and sums what a
 * table holds. Each public call that takes a slot and runs a query gets its table name from
 * tablo(), which refuses a slot out of range. The lines are kept as text, so beklemeyeAl() formats
 * numbers and cagir() parses them again through saklananTutar(). Both movers write inside one
 * transaction and, when something throws, reload the cart with yenile() before passing the error
 * on.
 */
#include "sales/BeklemeSlotlari.h"

#include "platform/VeldHata.h"
#include "platform/store/Baglanti.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/text/Texts.h"
#include "sales/DegisimAlacagi.h"
#include "sales/Sepet.h"

#include <QStringList>

#include <utility>

namespace {

// Amounts are kept as plain numbers with "," decimals, to the ten-thousandth.
std::optional<Money> saklananTutar(const QString &metin)
{
    const QString t = metin.trimmed();
    // Blank text gives no value rather than zero: toplam() counts it as zero, while cagir() leaves
    // the price of the line unset.
    if (t.isEmpty())
        return std::nullopt;
    if (const std::optional<double> d = Texts::parseNumber(t))
        return Money::fromDouble(*d);
    return Money::parse(t);
}

} // namespace

BeklemeSlotlari::BeklemeSlotlari(Baglanti &terminal)
    : m_terminal(terminal)
{
}

QString BeklemeSlotlari::tablo(int slot) const
{
    // The number becomes part of a table name, which cannot be bound as a value, so 0 or 4 has to
    // stop here.
    if (slot < 1 || slot > SlotSayisi)
        throw VeriHatasi(QStringLiteral("Geçersiz bekleme yeri: %1").arg(slot));
    return m_terminal.quote(QStringLiteral("BeklemeTablo%1").arg(slot));
}

bool BeklemeSlotlari::dolu(int slot)
{
    // A value without any line fills a slot too; it is only asked for when the table has no row.
    return !Sorgu(m_terminal, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(tablo(slot))).scalar().isNull()
           || !DegisimAlacagi(m_terminal).beklemede(slot).isZero();
}

bool BeklemeSlotlari::hepsiBos()
{
    for (int slot = 1; slot <= SlotSayisi; ++slot) {
        if (dolu(slot))
            return false;
    }
    return true;
}

Money BeklemeSlotlari::toplam(int slot)
{
    // Alan8 is text, so the sum is made here in Money and not by the database.
    Sorgu q(m_terminal, QStringLiteral("SELECT Alan8 FROM %1 ORDER BY Kimlik").arg(tablo(slot)));
    q.exec();
    Money toplam;
    while (q.next())
        toplam += saklananTutar(q.text(0)).value_or(Money());
    // Lines of 30 and 20 with a held value of 15 come to 35.
    return toplam - DegisimAlacagi(m_terminal).beklemede(slot);
}

QString BeklemeSlotlari::toplamMetni(int slot, Money toplam)
{
    return (slot == 3 ? QStringLiteral("Tutar : ") : QStringLiteral("Tutar :")) + Texts::money(toplam);
}

bool BeklemeSlotlari::beklemeyeAl(int slot, Sepet &sepet)
{
    // Taken first, so that a wrong slot number throws before the cart is touched.
    const QString hedef = tablo(slot);
    sepet.yenile();
    DegisimAlacagi degisim(m_terminal);
    if (sepet.satirlar().isEmpty() && degisim.toplam().isZero())
        return false;
    // Without this test the lines of two customers would end up in one table, where nothing tells
    // them apart.
    if (dolu(slot))
        throw VeriHatasi(QStringLiteral("%1. bekleme yeri dolu.").arg(slot));
    try {
        Islem islem(m_terminal);
        // Nine values are bound for ten columns, as Alan2 is a fixed empty text. The binds below
        // must keep the order of the columns, and cagir() reads the same columns back.
        const QString sql = QStringLiteral("INSERT INTO %1 (Alan1, Alan2, Alan3, Alan4, Alan5, Alan6, Alan7, Alan8, "
                                           "Alan9, Alan10) VALUES (?, '', ?, ?, ?, ?, ?, ?, ?, ?)")
                                .arg(hedef);
        for (const SepetSatiri &s : sepet.satirlar()) {
            Sorgu(m_terminal, sql)
                .bind(QString::number(s.UrunNo))
                .bind(QString::number(s.SatisNo))
                .bind(s.UrunAdi)
                .bind(s.BirimAdedi.toText())
                .bind(s.UrunAciklamasi)
                .bind(DegerDonusumu::moneyNumberText(s.BirimSatisFiyati))
                .bind(DegerDonusumu::moneyNumberText(s.UrunSatisTutari))
                .bind(DegerDonusumu::moneyNumberText(s.AlisFiyati))
                // The barcode goes with the line, so the sale stored after a recall keeps it.
                .bind(s.barkod)
                .exec();
        }
        // Has to run before the commit: it moves the value on the same connection as the lines.
        degisim.beklemeyeAl(slot);
        sepet.bosalt();
        islem.commit();
    } catch (...) {
        // The rolled-back cart is the one in the store again.
        sepet.yenile();
        throw;
    }
    return true;
}

bool BeklemeSlotlari::cagir(int slot, Sepet &sepet)
{
    const QString kaynak = tablo(slot);
    QList<SepetSatiri> satirlar;
    {
        // Alan8 comes last in this list, so the line total is column 8 and Alan9 and Alan10 are
        // columns 6 and 7.
        Sorgu q(m_terminal, QStringLiteral("SELECT Alan1, Alan3, Alan4, Alan5, Alan6, Alan7, Alan9, Alan10, Alan8 "
                                           "FROM %1 ORDER BY Kimlik")
                                .arg(kaynak));
        q.exec();
        while (q.next()) {
            SepetSatiri s;
            s.UrunNo = q.text(0).trimmed().toLongLong();
            s.SatisNo = q.text(1).trimmed().toLongLong();
            s.UrunAdi = q.text(2);
            // A quantity that cannot be read becomes 0, and the line is still recalled.
            s.BirimAdedi = Quantity::fromDouble(Texts::parseNumber(q.text(3)).value_or(0.0));
            s.UrunAciklamasi = q.text(4);
            s.BirimSatisFiyati = saklananTutar(q.text(5));
            s.AlisFiyati = saklananTutar(q.text(6));
            s.barkod = q.text(7); // empty for carts held before barcodes were kept
            // Needs the price and the quantity set above, so it stays after them.
            s.UrunSatisTutari = Sepet::kayitliTutar(saklananTutar(q.text(8)), s.BirimSatisFiyati, s.BirimAdedi);
            satirlar.append(std::move(s));
        }
    }
    DegisimAlacagi degisim(m_terminal);
    if (satirlar.isEmpty() && degisim.beklemede(slot).isZero())
        return false;
    try {
        Islem islem(m_terminal);
        // Asked before the cart is emptied, so a refusal leaves both the cart's lines and the slot
        // in place.
        cagrilabilir();
        sepet.bosalt();
        for (const SepetSatiri &s : std::as_const(satirlar))
            sepet.ekle(s);
        Sorgu(m_terminal, QStringLiteral("DELETE FROM %1").arg(kaynak)).exec();
        degisim.beklemedenAl(slot);
        islem.commit();
    } catch (...) {
        sepet.yenile();
        throw;
    }
    return true;
}

void BeklemeSlotlari::cagrilabilir()
{
    // Counts the open sale's value only; values held in the slots do not block a recall.
    const Money bekleyen = DegisimAlacagi(m_terminal).toplam();
    if (!bekleyen.isZero())
        throw VeldHata(QStringLiteral("Satışta %1 TL değişim tutarı bekliyor. Bekleyen satışı çağırmadan önce bu "
                                      "satışı tamamlayınız ya da beklemeye alınız.")
                           .arg(Texts::money(bekleyen)));
}
