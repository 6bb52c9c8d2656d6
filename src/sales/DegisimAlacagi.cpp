/*
 * Keeps in the till's file the values that exchanges left for the open sale and for the held
 * carts, in two tables with the same value columns. deger() adds up the open sale's rows by kind
 * of payment and collects their keys, by which the store's rows are found. ekle(), sil() and the
 * two slot moves open no transaction, so a caller that needs them to stand or fall with other
 * writes must open one. iptalEt() drops the open sale's values and then the store's rows for them.
 */
#include "sales/DegisimAlacagi.h"

#include "platform/store/Baglanti.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/text/Texts.h"
#include "sales/BekleyenDegisimler.h"
#include "sales/SatisKaydedici.h"

#include <QList>

#include <array>
#include <optional>

DegisimAlacagi::DegisimAlacagi(Baglanti &terminal)
    : m_b(terminal)
{
}

QString DegisimAlacagi::tablo()
{
    return QStringLiteral("DegisimAlacagi");
}

QString DegisimAlacagi::beklemeTablosu()
{
    return QStringLiteral("BeklemeDegisimi");
}

namespace {

// Without a slot the whole table is summed. COALESCE turns the NULL that SUM gives for no rows
// into 0, so an empty table reads as zero.
Money tutarToplami(Baglanti &b, const QString &tablo, std::optional<int> slot = std::nullopt)
{
    Sorgu s(b, QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2").arg(b.quote(QStringLiteral("Tutar")), b.quote(tablo))
                   + (slot ? QStringLiteral(" WHERE %1 = ?").arg(b.quote(QStringLiteral("Slot"))) : QString()));
    if (slot)
        s.bind(*slot);
    s.exec();
    const Money m = s.next() ? s.money(0) : Money();
    s.drain();
    return m;
}

} // namespace

Money DegisimAlacagi::toplam()
{
    return tutarToplami(m_b, tablo());
}

DegisimAlacagi::Deger DegisimAlacagi::deger(Baglanti &is)
{
    Baglanti &b = m_b;
    auto q = [&b](const char *ad) { return b.quote(QLatin1String(ad)); };
    struct Satir
    {
        qint64 satisNo;
        Deger deger;
        // True only when all three parts are NULL; a row with even one part filled is taken as it
        // stands.
        bool parcasiz;
        QString anahtar;
    };
    // Read to the end before the loop below, as eskiDeger() runs queries of its own for some of
    // the rows.
    QList<Satir> satirlar;
    {
        Sorgu s(b, QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 ORDER BY %8")
                       .arg(q("SatisNo"), q("Tutar"), q("Nakit"), q("Kart"), q("Internet"), q("Anahtar"),
                            b.quote(tablo()), q("Kimlik")));
        s.exec();
        while (s.next())
            satirlar.append({s.integer(0), {s.money(1), s.money(2), s.money(3), s.money(4), {}},
                             s.isNull(2) && s.isNull(3) && s.isNull(4), s.text(5)});
    }
    Deger d;
    for (const Satir &s : std::as_const(satirlar)) {
        const Deger p = s.parcasiz ? eskiDeger(is, s.satisNo, s.deger.tutar) : s.deger;
        d.tutar += p.tutar;
        d.nakit += p.nakit;
        d.kart += p.kart;
        d.internet += p.internet;
        // A row without a key still counts in the amounts; it just names no row in the store.
        if (!s.anahtar.isEmpty())
            d.anahtarlar << s.anahtar;
    }
    return d;
}

// Gives the whole amount to one kind of payment, found from the sale itself. For an amount of 50
// and a first movement row with cash 0 and card 120, all 50 goes to card.
DegisimAlacagi::Deger DegisimAlacagi::eskiDeger(Baglanti &is, qint64 satisNo, Money tutar)
{
    auto q = [&is](const char *ad) { return is.quote(QLatin1String(ad)); };
    // The order is that of the selected columns and of the array at the end, so one number serves
    // as index in both. Yok lies outside that array and must be replaced before it is used.
    enum Parca { Nakit, Kart, Internet, Yok };
    Parca parca = Yok;
    {
        Sorgu o(is, QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ? ORDER BY %6")
                        .arg(q("nakit"), q("kart"), q("internet"), q("satisHareketleri"), q("satisNo"), q("no")));
        // The sale number is bound as text for this table but as a number for Satislar below.
        o.bind(QString::number(satisNo)).exec();
        if (o.next()) {
            for (const Parca p : {Nakit, Kart, Internet}) {
                const Money kalan = o.money(p);
                // A part counts only if its sign is that of the amount: for -50, a card part of
                // 120 is passed over.
                if (!kalan.isZero() && kalan.isNegative() == tutar.isNegative()) {
                    parca = p;
                    break;
                }
            }
        }
        o.drain();
    }
    if (parca == Yok) {
        const QString tur = Sorgu(is, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                          .arg(q("SatisTipi"), q("Satislar"), q("SatisNo")))
                                .bind(satisNo)
                                .scalar()
                                .toString();
        // Every other type, and a sale that is not found, counts as cash.
        parca = tur == QLatin1String("KART") ? Kart : tur == QLatin1String("INTERNET") ? Internet : Nakit;
    }
    Deger d{tutar, {}, {}, {}, {}};
    std::array<Money *, 3> parcalar{&d.nakit, &d.kart, &d.internet};
    *parcalar.at(parca) = tutar;
    return d;
}

void DegisimAlacagi::ekle(qint64 satisNo, const Deger &deger, const QDateTime &zaman, const QString &anahtar)
{
    // An empty key is stored as NULL; esitle() later finds such a row and gives it one.
    Sorgu::insert(m_b, tablo(),
                  {
                      {QStringLiteral("SatisNo"), satisNo},
                      {QStringLiteral("Tutar"), DegerDonusumu::fromMoney(deger.tutar)},
                      {QStringLiteral("Tarih"), zaman},
                      {QStringLiteral("Nakit"), DegerDonusumu::fromMoney(deger.nakit)},
                      {QStringLiteral("Kart"), DegerDonusumu::fromMoney(deger.kart)},
                      {QStringLiteral("Internet"), DegerDonusumu::fromMoney(deger.internet)},
                      {QStringLiteral("Anahtar"), anahtar.isEmpty() ? QVariant() : QVariant(anahtar)},
                  })
        .exec();
}

// Clears the open sale's values only; those in the slots stay.
void DegisimAlacagi::sil()
{
    Sorgu(m_b, QStringLiteral("DELETE FROM %1").arg(m_b.quote(tablo()))).exec();
}

void DegisimAlacagi::iptalEt(Baglanti &is)
{
    // Read before sil(), since the keys are gone with the rows.
    QStringList anahtarlar;
    {
        Sorgu s(m_b, QStringLiteral("SELECT %1 FROM %2").arg(m_b.quote(QStringLiteral("Anahtar")), m_b.quote(tablo())));
        s.exec();
        while (s.next())
            if (!s.text(0).isEmpty())
                anahtarlar << s.text(0);
    }
    // In this case an error of either delete reaches the caller, unlike below, where most store
    // errors are only logged.
    if (SatisKaydedici::tekDosyada(is, m_b)) {
        Islem islem(m_b);
        sil();
        BekleyenDegisimler(is).sil(anahtarlar);
        islem.commit();
        return;
    }
    // The till goes first: if the store then fails, it shows a value too many, which esitle() can
    // remove later.
    sil();
    if (anahtarlar.isEmpty())
        return;
    try {
        Islem islem(is);
        BekleyenDegisimler bd(is);
        bd.yazmaKilidi();
        bd.sil(anahtarlar);
        islem.commit();
    } catch (const BozukDepoHatasi &) {
        // Has its own handler ahead of the general one, so that this error reaches the caller
        // instead of ending in the log.
        throw;
    } catch (const VeriHatasi &e) {
        // The cancel stands on the till, whose next start removes the rows;
        // until then a close on another till is refused, naming this one.
        qWarning("SATIŞ İPTAL: %s", qUtf8Printable(e.metin()));
    }
}

Money DegisimAlacagi::beklemede(int slot)
{
    return tutarToplami(m_b, beklemeTablosu(), slot);
}

namespace {

// The columns a value keeps, alike in the open sale's table and the slots';
// parts left empty by an earlier version stay empty.
QString sutunlar(Baglanti &b)
{
    // The same list names the target and the source of a copy, so the columns pair up by position.
    // Slot and Kimlik are not in it; a move into a slot adds Slot itself.
    QStringList l;
    for (const char *s : {"SatisNo", "Tutar", "Tarih", "Nakit", "Kart", "Internet", "Anahtar"})
        l << b.quote(QLatin1String(s));
    return l.join(QStringLiteral(", "));
}

} // namespace

void DegisimAlacagi::beklemeyeAl(int slot)
{
    const QString s = sutunlar(m_b);
    // The slot number is bound as the first selected value and so lands in the Slot column of each
    // copied row. The key is copied too, so the store's row still matches the value.
    Sorgu(m_b, QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ?, %3 FROM %4 ORDER BY %5")
                   .arg(m_b.quote(beklemeTablosu()), m_b.quote(QStringLiteral("Slot")), s, m_b.quote(tablo()),
                        m_b.quote(QStringLiteral("Kimlik"))))
        .bind(slot)
        .exec();
    // Copy and delete are two statements: without the caller's transaction, a failure here would
    // leave the value in both tables.
    sil();
}

void DegisimAlacagi::beklemedenAl(int slot)
{
    const QString s = sutunlar(m_b);
    const QString slotSutunu = m_b.quote(QStringLiteral("Slot"));
    Sorgu(m_b, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 = ? ORDER BY %5")
                   .arg(m_b.quote(tablo()), s, m_b.quote(beklemeTablosu()), slotSutunu,
                        m_b.quote(QStringLiteral("Kimlik"))))
        .bind(slot)
        .exec();
    // Limited to this slot, as the table is shared by all of them.
    Sorgu(m_b, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_b.quote(beklemeTablosu()), slotSutunu))
        .bind(slot)
        .exec();
}

Money DegisimAlacagi::hepsi()
{
    // No slot is passed, so the values of all held carts are added to the open sale's.
    return toplam() + tutarToplami(m_b, beklemeTablosu());
}

QString DegisimAlacagi::iptalSorusu(const Deger &d)
{
    QStringList parcalar;
    // Parts of zero are left out: with cash 50, card 0 and internet 20, the question names cash
    // and internet only.
    for (const auto &[ad, tutar] : {std::pair{QStringLiteral("Nakit"), d.nakit}, std::pair{QStringLiteral("Kart"), d.kart},
                                    std::pair{QStringLiteral("İnternet"), d.internet}})
        if (!tutar.isZero())
            parcalar << ad + QLatin1Char(' ') + Texts::money(tutar);
    return QStringLiteral("Satışta %1 TL değişim tutarı bekliyor. Satışı iptal ederseniz bu tutar müşteriye geri "
                          "ödenir ve gün hesabında öyle sayılır: %2. Emin misiniz?")
        .arg(Texts::money(d.tutar), parcalar.join(QStringLiteral(", ")));
}
