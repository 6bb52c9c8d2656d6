/*
 * Carries the quick-sale grid's data between the store and plain values, and decodes its pictures
 * from disk. Both store readers run inside one wrapper that either reports a store error as text
 * or lets it through. Both writers first make sure that row 1 of PLUBASLIKTUSLARI exists and then
 * update it, within one transaction. Pictures are decoded apart from the store, from paths and
 * sizes alone.
 */
#include "quickbuttons/HizliButonDolgusu.h"

#include "platform/Paralel.h"
#include "platform/VeldHata.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/text/Texts.h"
#include "quickbuttons/HizliButonModeli.h"

#include <QImageReader>

#include <vector>

namespace HizliButonDolgusu {

namespace {
// Runs `oku`; a store error goes to `hata` when the caller gave one, else on to the caller.
template<typename Sonuc, typename Oku>
Sonuc hataIle(QString *hata, Oku oku)
{
    if (!hata)
        return oku();
    // Only VeriHatasi becomes text; an exception of another type still reaches the caller.
    try {
        return oku();
    } catch (const VeriHatasi &e) {
        *hata = e.metin();
        // An empty value stands for the failed read, so a caller that promises more has to fill it
        // in, as sayfaBasliklariniOku does with its 14 names.
        return Sonuc();
    }
}
} // namespace

SayfaBasliklari sayfaBasliklariniOku(Baglanti &baglanti, QString *hata)
{
    auto bos = [] {
        SayfaBasliklari s;
        for (int k = 0; k < 14; ++k)
            s.adlar.append(QString());
        return s;
    };
    SayfaBasliklari s = hataIle<SayfaBasliklari>(hata, [&] {
        SayfaBasliklari s = bos();
        Sorgu q(baglanti, QStringLiteral("SELECT PLU1, PLU2, PLU3, PLU4, PLU5, PLU6, PLU7, PLU8, PLU9, PLU10, "
                                         "PLU11, PLU12, PLU13, PLU14, PLURENK, PULUHIZLITUSLAR "
                                         "FROM PLUBASLIKTUSLARI WHERE no = ?"));
        q.bind(1).exec();
        if (!q.next())
            return s;
        s.bulundu = true;
        // Positions follow the SELECT list: 0 to 13 are the page names, 14 and 15 the two colours.
        for (int k = 0; k < 14; ++k)
            s.adlar[k] = q.text(k);
        s.sekmeRengi = q.text(14);
        s.butonRengi = q.text(15);
        return s;
    });
    // Happens only after a caught store error, since the other paths start from bos(); it restores
    // the 14 entries that users of `adlar` may index.
    if (s.adlar.isEmpty())
        s = bos();
    return s;
}

namespace {
// Row 1 holds the page names; a store that lost it gets it back.
void satirBirVar(Baglanti &b)
{
    // Relies on the caller's open transaction, so a row added here does not remain if the update
    // after it fails.
    if (Sorgu(b, QStringLiteral("SELECT COUNT(*) FROM PLUBASLIKTUSLARI WHERE no = 1")).scalar().toLongLong() == 0)
        Sorgu(b, QStringLiteral("INSERT INTO PLUBASLIKTUSLARI (no) VALUES (1)")).exec();
}
} // namespace

void sayfaAdlariniYaz(Baglanti &b, const QStringList &adlar, const std::optional<QString> &sekmeRengi)
{
    QList<MetinSiniri::AlanMetni> metinler;
    // value() gives an empty text past the end of the list, so a list shorter than 14 clears the
    // remaining names.
    for (int k = 1; k <= 14; ++k)
        metinler.append({QStringLiteral("PLU%1").arg(k), QStringLiteral("Sayfa %1 Adı").arg(k), adlar.value(k - 1)});
    // Checked before the transaction opens: a refused text throws VeldHata with nothing written.
    if (const QString hata = MetinSiniri::alanlariDenetle(QStringLiteral("PLUBASLIKTUSLARI"), metinler); !hata.isEmpty())
        throw VeldHata(hata);
    Islem islem(b);
    satirBirVar(b);
    QStringList sutunlar;
    // The placeholders must stand in the order the values are bound below: fourteen names, then
    // the colour. Without a colour PLURENK is not in the statement and keeps its value.
    for (int k = 1; k <= 14; ++k)
        sutunlar.append(QStringLiteral("PLU%1 = ?").arg(k));
    if (sekmeRengi)
        sutunlar.append(QStringLiteral("PLURENK = ?"));
    Sorgu q(b, QStringLiteral("UPDATE PLUBASLIKTUSLARI SET %1 WHERE no = 1").arg(sutunlar.join(QStringLiteral(", "))));
    for (int k = 0; k < 14; ++k)
        q.bind(adlar.value(k));
    if (sekmeRengi)
        q.bind(*sekmeRengi);
    q.exec();
    islem.commit();
}

void ortakButonRenginiYaz(Baglanti &b, const QString &renkMetni)
{
    Islem islem(b);
    satirBirVar(b);
    Sorgu(b, QStringLiteral("UPDATE PLUBASLIKTUSLARI SET PULUHIZLITUSLAR = ? WHERE no = 1")).bind(renkMetni).exec();
    islem.commit();
}

QList<BagliUrun> bagliUrunleriOku(Baglanti &baglanti, QString *hata)
{
    return hataIle<QList<BagliUrun>>(hata, [&] {
        // Button numbers are texts "2" … "449": the range of texts that start
        // with a digit is an index range, and the exact form is checked below.
        // Names sort punctuation, then digits, then letters from "a" on (so
        // does the server's collation): "a" is the range's upper end.
        Sorgu q(baglanti, QStringLiteral("SELECT HIZLIBUTON_NO, UrunNo, UrunAdi, BirimSatisFiyati, BirimSatisFiyati2, "
                                         "URUN_RESIM, BUTON_RENK FROM Urunler "
                                         "WHERE HIZLIBUTON_NO >= ? AND HIZLIBUTON_NO < ? "
                                         "ORDER BY UrunNo"));
        q.bind(QStringLiteral("1")).bind(QStringLiteral("a")).exec();
        // Holds, for each button number, the index of its product in `bulunan`, or -1 while the
        // button is free. The extra element makes SonNo itself a usable index.
        std::vector<int> konum(HizliButonModeli::SonNo + 1, -1);
        QList<BagliUrun> bulunan;
        while (q.next()) {
            const auto n = HizliButonModeli::numaraOku(q.text(0));
            // Rows arrive by rising UrunNo, so the first to claim a number keeps it: if products 3
            // and 8 both carry "12", product 8 is skipped.
            if (!n || konum[*n] >= 0)
                continue;
            BagliUrun u;
            u.butonNo = *n;
            u.urunNo = q.integer(1);
            u.urunAdi = q.text(2);
            u.fiyat = q.moneyOrNull(3);
            u.fiyat2 = q.moneyOrNull(4);
            u.resim = q.text(5);
            u.renk = q.text(6);
            konum[*n] = int(bulunan.size());
            bulunan.append(u);
        }
        QList<BagliUrun> sonuc;
        // Walking the numbers turns product order into button order without a sort: with product 3
        // on button 40 and product 8 on button 5, product 8 comes first.
        for (int n = HizliButonModeli::IlkNo; n <= HizliButonModeli::SonNo; ++n)
            if (konum[n] >= 0)
                sonuc.append(bulunan.at(konum[n]));
        return sonuc;
    });
}

QString baslik(const BagliUrun &urun, bool ikinciFiyat)
{
    // A missing second price does not fall back to the first; the caption then shows zero.
    const std::optional<Money> &f = ikinciFiyat ? urun.fiyat2 : urun.fiyat;
    return urun.urunAdi + QLatin1Char('\n') + Texts::money(f.value_or(Money()));
}

QImage resimOku(const QString &dosya, const QSize &boyut)
{
    if (dosya.isEmpty())
        return {};
    QImageReader okuyucu(dosya);
    okuyucu.setAutoTransform(true);
    // Decoding at the button's size lets JPEG skip most of the work.
    if (boyut.isValid() && !boyut.isEmpty())
        okuyucu.setScaledSize(boyut);
    return okuyucu.read();
}

QList<QImage> resimleriOku(const QList<QString> &dosyalar, const QList<QSize> &boyutlar)
{
    // Sized in advance so that each picture is written to its own slot, which keeps the given
    // order whichever finishes first.
    QList<QImage> sonuc(dosyalar.size());
    QImage *hedef = sonuc.data(); // detached once here, written by index below
    // Where `boyutlar` is shorter, value() gives an invalid size and resimOku decodes that picture
    // at its full size.
    Paralel::herBiri(dosyalar.size(), [&](qsizetype i) { hedef[i] = resimOku(dosyalar.at(i), boyutlar.value(i)); });
    return sonuc;
}

} // namespace HizliButonDolgusu
