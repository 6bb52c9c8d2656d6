#pragma once

#include <QString>

class Baglanti;

// One of the catalogue's name lists that products refer to: the groups
// (by number, Urunler.KategoriNo), the sizes and the colours (by text,
// Urunler.beden and Urunler.renk), with their messages.
struct AdListesiTanimi
{
    QString tablo;
    QString noSutunu;
    QString adSutunu;
    QString urunSutunu;      // the product column that refers to an entry
    bool urunNumarayla;      // the product holds the entry's number (else its name)
    QString korunanAd;       // an entry of this name is neither renamed nor deleted; empty: none
    QString bosAdMesaji;
    QString adVarMesaji;
    QString eklendiMesaji;
    QString guncellendiMesaji;
    QString kullanimdaMesaji;
    QString korunanMesaji;        // rename of the protected entry
    QString korunanSilMesaji;     // deletion of the protected entry
    // Written with every add and rename (the groups' VAT rate, always 0).
    QString sifirSutunu;
    // The word the windows show for an entry: the OzelKodAdlari column
    // that renames it in this shop, and the word when that is empty.
    QString gorunenAdSutunu;
    QString varsayilanGorunenAd;

    static const AdListesiTanimi &gruplar();
    static const AdListesiTanimi &bedenler();
    static const AdListesiTanimi &renkler();
};

// Adds, renames and deletes the entries of one name list with the checks the
// shop relies on: no empty name, no second entry of a name (adding or
// renaming, compared as the store compares texts), the protected group kept,
// and no entry deleted while a product refers to it. Each command is one
// transaction, so a check and its write see the same rows.
class AdListesi
{
public:
    enum class Sonuc { Tamam, BosAd, AdVar, CokUzun, Korunan, KorunanSilinmez, Kullanimda, Yok };

    // Names are as long as the column allows, in letters as the column and
    // the name field count them.
    static constexpr int EnUzunAd = 50;

    AdListesi(Baglanti &baglanti, const AdListesiTanimi &tanim);

    const AdListesiTanimi &tanim() const { return m_tanim; }

    // The name is stored exactly as typed (blanks kept). A name holding a tab,
    // a line break or an invisible character throws, with the store layer's
    // message that names the field.
    Sonuc ekle(const QString &ad);
    Sonuc yenidenAdlandir(qlonglong no, const QString &yeniAd);
    Sonuc sil(qlonglong no);

    // The message a result shows (Tamam of an add: "added"; use guncellendi()
    // for a rename). Empty for a deletion that went through.
    QString mesaj(Sonuc sonuc) const;
    QString eklendi() const { return m_tanim.eklendiMesaji; }
    QString guncellendi() const { return m_tanim.guncellendiMesaji; }

    // The list's statement: the entries whose names begin with `basi`
    // ("%" and "_" typed there act as wildcards), sorted by name; its one
    // parameter is aramaDegeri(basi), which takes out what a field refuses
    // (MetinSiniri::aranan).
    QString aramaSorgusu() const;
    // The shop's word for an entry ("Beden", or what the settings call it).
    QString gorunenAd();
    static QString aramaDegeri(const QString &basi);

private:
    Sonuc adKontrolu(const QString &ad, qlonglong haricNo);
    QString adi(qlonglong no, bool &var);

    Baglanti &m_baglanti;
    const AdListesiTanimi &m_tanim;
};
