/*
 * Reads and writes one row of KDVBIRIM, whose ID is the numeric value of Tur. The three statements
 * take their columns from one helper, so slot n sits at position n - 1 whether it is read, checked
 * or saved. Saving checks the texts first, then updates the row, and inserts it when there was
 * none to update.
 */
#include "products/KdvBirimSatiri.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/MetinSiniri.h"
#include "platform/VeldHata.h"
#include "platform/store/Sorgu.h"

namespace {

QStringList sutunlar()
{
    QStringList s;
    for (int n = 1; n <= KdvBirimSatiri::SlotSayisi; ++n)
        s << QStringLiteral("DEGER%1").arg(n);
    return s;
}

} // namespace

KdvBirimSatiri::KdvBirimSatiri(Baglanti &baglanti, Tur tur)
    : m_baglanti(baglanti)
    , m_tur(tur)
{
}

std::optional<QStringList> KdvBirimSatiri::oku()
{
    Sorgu q(m_baglanti, QStringLiteral("SELECT %1 FROM KDVBIRIM WHERE ID = ?").arg(sutunlar().join(QStringLiteral(", "))));
    q.bind(int(m_tur)).exec();
    if (!q.next())
        return std::nullopt;
    QStringList degerler;
    for (int i = 0; i < SlotSayisi; ++i)
        degerler << q.text(i);
    q.next();
    return degerler;
}

void KdvBirimSatiri::yaz(const QStringList &degerler)
{
    const QStringList s = sutunlar();
    QList<MetinSiniri::AlanMetni> metinler;
    for (int i = 0; i < SlotSayisi; ++i)
        metinler.append({s.at(i), (m_tur == Tur::Kdv ? QStringLiteral("KDV Oranı %1") : QStringLiteral("Birim %1")).arg(i + 1),
                         degerler.value(i)});
    // Checked before the transaction starts, so a refused text leaves the stored row as it was.
    // The labels count from 1, as the window does.
    if (const QString hata = MetinSiniri::alanlariDenetle(QStringLiteral("KDVBIRIM"), metinler); !hata.isEmpty())
        throw VeldHata(hata);
    Islem islem(m_baglanti);
    // The join puts " = ?" between the names and the pattern adds the last one, giving DEGER1 = ?
    // … DEGER12 = ?. The twelve texts are therefore bound first and the ID last.
    Sorgu guncelle(m_baglanti, QStringLiteral("UPDATE KDVBIRIM SET %1 = ? WHERE ID = ?").arg(s.join(QStringLiteral(" = ?, "))));
    for (int i = 0; i < SlotSayisi; ++i)
        guncelle.bind(degerler.value(i));
    guncelle.bind(int(m_tur)).exec();
    if (guncelle.rowsAffected() == 0) {
        // One "?" for the ID and twelve repeated ones make thirteen placeholders, bound in that
        // order.
        Sorgu ekle(m_baglanti, QStringLiteral("INSERT INTO KDVBIRIM (ID, %1) VALUES (?%2)")
                                   .arg(s.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(SlotSayisi)));
        ekle.bind(int(m_tur));
        for (int i = 0; i < SlotSayisi; ++i)
            ekle.bind(degerler.value(i));
        ekle.exec();
    }
    islem.commit();
}

// Unlike oku(), this skips empty slots. A row that exists but has all slots empty gives an empty
// list, not the "YOK" entry.
QStringList KdvBirimSatiri::listeMetinleri()
{
    const std::optional<QStringList> degerler = oku();
    if (!degerler)
        return {m_tur == Tur::Kdv ? QStringLiteral("KDV YOK.") : QStringLiteral("BİRİM YOK.")};
    QStringList liste;
    for (const QString &d : *degerler)
        if (!d.isEmpty())
            liste << (m_tur == Tur::Kdv ? QStringLiteral("%") + d : d);
    return liste;
}
