/*
 * Sells an amount without a product record, through buttons that each stand for a product group
 * and a margin. The label is the link between the parts: etiket() writes the margin at its end,
 * and satir() reads it back through marj() to work out the cost. The form "(%N)" must therefore
 * stay the same in yuzdeEtiketi() and marj(). Slotlar keeps which group sits on which button in
 * Kategoriler.FiyatlaSat.
 */
#include "sales/SerbestSatis.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"

#include <QRegularExpression>

namespace SerbestSatis {

namespace {

// Indexed by slot - IlkSlot, so the slot range must not span more than these twelve entries.
// Values above 100 would be refused by marj().
constexpr int kYuzdeler[12] = {0, 1, 3, 5, 10, 15, 20, 25, 30, 50, 75, 100};

bool slotMu(int slot)
{
    return slot >= IlkSlot && slot <= SonSlot;
}

} // namespace

// A slot out of range also gives 0, the same as the first slot, so 0 does not signal an error.
int yuzde(int slot)
{
    return slotMu(slot) ? kYuzdeler[slot - IlkSlot] : 0;
}

QString yuzdeEtiketi(int slot)
{
    // arg() replaces only "%1" and leaves the first percent sign, so 15 gives "(%15)".
    return QStringLiteral("(%%1)").arg(yuzde(slot));
}

QString etiket(const QString &grupAdi, int slot)
{
    return grupAdi + QStringLiteral("\r\n") + yuzdeEtiketi(slot);
}

QString renkAyari(int slot)
{
    return QStringLiteral("serbestsatis%1").arg(slot - IlkSlot + 1);
}

std::optional<int> marj(const QString &etiket)
{
    // Anchored at the end, so a group name that itself contains "(%5)" does not disturb the
    // reading.
    static const QRegularExpression etiketDeseni(QStringLiteral("\\(%([0-9]{1,3})\\)$"));
    const QRegularExpressionMatch m = etiketDeseni.match(etiket);
    if (!m.hasMatch())
        return std::nullopt;
    const int p = m.captured(1).toInt();
    // Three digits allow up to 999, and a margin over 100 would make the cost negative.
    if (p > 100)
        return std::nullopt;
    return p;
}

// The margin is checked first, so a button without a group is reported whatever amount was typed.
// The cost is the amount less the margin: 12,50 is 125000 units, 15 percent of it 18750, leaving
// 106250, or 10,625. The multiplication comes before the division, which would otherwise cut off
// the units below 100.
Sonuc satir(const QString &tutarMetni, const QString &etiket, qint64 satisNo, const QDateTime &zaman)
{
    const std::optional<int> p = marj(etiket);
    if (!p)
        return {std::nullopt, QStringLiteral("Bu düğmeye bağlı bir grup yok. Sağ tıklayıp bir grup ekleyin.")};
    const std::optional<Money> tutar = Money::parse(tutarMetni);
    if (!tutar || *tutar <= Money())
        return {std::nullopt, QStringLiteral("'%1' geçerli bir tutar değil.").arg(Texts::quoted(tutarMetni))};
    SepetSatiri s;
    s.SatisNo = satisNo;
    s.UrunNo = 0;
    s.UrunAdi = etiket;
    s.UrunAciklamasi = Texts::generalDateTime(zaman);
    s.BirimAdedi = Quantity::fromWhole(1);
    s.BirimSatisFiyati = *tutar;
    s.UrunSatisTutari = Sepet::satirTutari(*tutar, s.BirimAdedi);
    // Whole percents of a ten-thousandth amount: exact in integers.
    s.AlisFiyati = Money::fromUnits(tutar->units() - tutar->units() * *p / 100);
    s.barkod = QStringLiteral("000000000");
    return {s, {}};
}

Slotlar::Slotlar(Baglanti &baglanti)
    : m_baglanti(baglanti)
{
}

QMap<int, QString> Slotlar::etiketler()
{
    QMap<int, QString> sonuc;
    Sorgu q(m_baglanti, QStringLiteral("SELECT FiyatlaSat, KategoriAdi FROM Kategoriler "
                                       "WHERE FiyatlaSat BETWEEN ? AND ? ORDER BY KategoriNo"));
    q.bind(IlkSlot).bind(SonSlot).exec();
    while (q.next()) {
        const int slot = int(q.integer(0));
        // Rows come by KategoriNo, so if two groups share a slot the lowest number keeps it.
        if (!sonuc.contains(slot))
            sonuc.insert(slot, etiket(q.text(1), slot));
    }
    return sonuc;
}

// Moves a group to a slot and returns the slot it had, or 0 if it had none in range. Another group
// in the target slot is released first, so that a slot has one group. The new slot is stored
// unchecked, so the caller passes one from IlkSlot to SonSlot.
int Slotlar::bagla(qint64 kategoriNo, int slot)
{
    int onceki = 0;
    Islem islem(m_baglanti);
    Sorgu oku(m_baglanti, QStringLiteral("SELECT FiyatlaSat FROM Kategoriler WHERE KategoriNo = ?"));
    oku.bind(kategoriNo).exec();
    if (oku.next() && !oku.isNull(0) && slotMu(int(oku.integer(0))))
        onceki = int(oku.integer(0));
    // Reads the select to its end before the updates touch the same table.
    while (oku.next()) {
    }
    Sorgu(m_baglanti, QStringLiteral("UPDATE Kategoriler SET FiyatlaSat = NULL WHERE FiyatlaSat = ? AND KategoriNo <> ?"))
        .bind(slot)
        .bind(kategoriNo)
        .exec();
    Sorgu(m_baglanti, QStringLiteral("UPDATE Kategoriler SET FiyatlaSat = ? WHERE KategoriNo = ?"))
        .bind(slot)
        .bind(kategoriNo)
        .exec();
    islem.commit();
    return onceki;
}

void Slotlar::birak(int slot)
{
    Sorgu(m_baglanti, QStringLiteral("UPDATE Kategoriler SET FiyatlaSat = NULL WHERE FiyatlaSat = ?")).bind(slot).exec();
}

QList<Slotlar::Grup> Slotlar::gruplar(const QString &ara)
{
    QString sql = QStringLiteral("SELECT KategoriNo, KategoriAdi FROM Kategoriler");
    if (!ara.isEmpty())
        sql += QStringLiteral(" WHERE KategoriAdi LIKE ? ESCAPE '\\'");
    sql += QStringLiteral(" ORDER BY KategoriAdi");
    Sorgu q(m_baglanti, sql);
    if (!ara.isEmpty()) {
        QString desen = MetinSiniri::aranan(ara);
        // The backslash is doubled first; done last, it would also double the ones added for "%"
        // and "_". A search for "5%" becomes "5\%" and finds a literal percent sign.
        desen.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        q.bind(QLatin1Char('%') + desen + QLatin1Char('%'));
    }
    q.exec();
    QList<Grup> sonuc;
    while (q.next())
        sonuc.append({q.integer(0), q.text(1)});
    return sonuc;
}

} // namespace SerbestSatis
