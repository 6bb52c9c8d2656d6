/*
 * Keeps the recipients as copies of customer rows, so a later change to a customer does not reach
 * an entry already made. Bulk adds go through ekle(), the one place that appends, and bulk removal
 * goes through cikar(). gorunen() filters and sorts a copy, while durumYaz() writes outcomes into
 * the stored entries, so a list taken earlier does not show them.
 */
#include "customers/SmsAlicilari.h"

#include "platform/store/TurkishFold.h"
#include "platform/text/Texts.h"

#include <algorithm>

bool SmsAlicilari::iceriyor(qint64 musteriNo) const
{
    return std::any_of(m_alicilar.cbegin(), m_alicilar.cend(),
                       [musteriNo](const Alici &a) { return a.musteriNo == musteriNo; });
}

bool SmsAlicilari::ekle(const CariSatiri &m)
{
    // Numbers of zero or below are refused like duplicates, so every entry has a positive key of
    // its own for iceriyor(), cikar() and durumYaz() to match on.
    if (m.MusteriNo <= 0 || iceriyor(m.MusteriNo))
        return false;
    Alici a;
    a.musteriNo = m.MusteriNo;
    a.ad = m.AdiSoyadi;
    a.telefon = m.TelefonNumarasi;
    a.karaListe = m.karaListede;
    a.borc = m.ToplamBorc;
    m_alicilar.append(a);
    return true;
}

int SmsAlicilari::ekleHepsi(const QList<CariSatiri> &musteriler, bool karaListeHaric)
{
    int yeni = 0;
    for (const CariSatiri &m : musteriler)
        if (!(karaListeHaric && m.karaListede) && ekle(m))
            ++yeni;
    return yeni;
}

std::optional<int> SmsAlicilari::tutarAraligi(const QList<CariSatiri> &musteriler, const QString &alt,
                                              const QString &ust, QString *hata)
{
    const auto altSinir = Texts::parseMoney(alt.trimmed());
    const auto ustSinir = Texts::parseMoney(ust.trimmed());
    // Emptiness is tested separately, so the refusal does not depend on what parseMoney() makes of
    // an empty text. Nothing has been added yet when the command is refused.
    if (alt.trimmed().isEmpty() || ust.trimmed().isEmpty() || !altSinir || !ustSinir) {
        if (hata)
            *hata = QStringLiteral("Lütfen TUTAR BAŞLANGIÇ ve TUTAR BİTİŞ alanlarına geçerli bir tutar giriniz.");
        return std::nullopt;
    }
    // Bounds in the wrong order, say 100 and 50, match no balance: the result is 0, not nullopt.
    int yeni = 0;
    for (const CariSatiri &m : musteriler)
        if (m.ToplamBorc >= *altSinir && m.ToplamBorc <= *ustSinir && ekle(m))
            ++yeni;
    return yeni;
}

void SmsAlicilari::cikar(qint64 musteriNo)
{
    m_alicilar.removeIf([musteriNo](const Alici &a) { return a.musteriNo == musteriNo; });
}

int SmsAlicilari::cikarHepsi(const QList<Alici> &gorunenler, bool yalnizKaraListe)
{
    int cikan = 0;
    for (const Alici &g : gorunenler) {
        if (yalnizKaraListe && !g.karaListe)
            continue;
        // The list given may be older than m_alicilar; a recipient already gone is not counted.
        if (iceriyor(g.musteriNo)) {
            cikar(g.musteriNo);
            ++cikan;
        }
    }
    return cikan;
}

QList<SmsAlicilari::Alici> SmsAlicilari::gorunen(const QString &arama) const
{
    const QString aranan = TurkishFold::fold(arama);
    QList<Alici> out;
    for (const Alici &a : m_alicilar)
        if (aranan.isEmpty() || TurkishFold::fold(a.ad).contains(aranan))
            out.append(a);
    // The stable sort keeps namesakes in the order they were added.
    std::stable_sort(out.begin(), out.end(), [](const Alici &x, const Alici &y) {
        return TurkishFold::compare(x.ad, y.ad) < 0;
    });
    return out;
}

void SmsAlicilari::durumYaz(qint64 musteriNo, SmsDurumu durum, const QString &neden)
{
    for (Alici &a : m_alicilar)
        if (a.musteriNo == musteriNo) {
            a.durum = durum;
            a.neden = neden;
        }
}
