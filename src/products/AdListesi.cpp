/*
 * Runs the same add, rename and delete commands over the groups, the sizes and the colours; what
 * differs between the lists sits in a definition record. Each command opens a transaction, makes
 * its checks, writes, and commits last. A refused check returns its result before anything is
 * written, and a separate method turns results into text for the user. For searching, the class
 * only builds the statement and its parameter, which the caller runs.
 */
#include "products/AdListesi.h"

#include "platform/store/Baglanti.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/Islem.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Sorgu.h"

namespace {

// Shared by the protection check and the two messages that quote the name, so they cannot drift
// apart.
const QString Terazili = QStringLiteral("Terazili Ürün Grubu");

// An entry's columns as added or renamed. Written through the store layer,
// which checks the name as it checks every typed text.
Sorgu::Sutunlar sutunlar(const AdListesiTanimi &t, const QString &ad)
{
    Sorgu::Sutunlar s{{t.adSutunu, ad}};
    // Groups write two columns, the name and a zero; sizes and colours leave sifirSutunu empty and
    // write the name alone.
    if (!t.sifirSutunu.isEmpty())
        s.append({t.sifirSutunu, DegerDonusumu::fromMoney(Money())});
    return s;
}

} // namespace

const AdListesiTanimi &AdListesiTanimi::gruplar()
{
    // Values go to the fields by position: a field inserted into AdListesiTanimi needs its value
    // at the same place in all three definitions. The object is built on the first call and lasts
    // until the program ends, so an AdListesi can hold a reference to it.
    static const AdListesiTanimi t{
        QStringLiteral("Kategoriler"),
        QStringLiteral("KategoriNo"),
        QStringLiteral("KategoriAdi"),
        QStringLiteral("KategoriNo"),
        true,
        Terazili,
        QStringLiteral("Lütfen Grup Adını Giriniz."),
        QStringLiteral("Bu İsimde Bir Grup Zaten Mevcut Lütfen Farklı bir şekilde tekrar deneyiniz."),
        QStringLiteral("Yeni Grup Kaydedildi."),
        QStringLiteral("Grup Başarıyla Güncellendi."),
        QStringLiteral("Bu Grubun Ürünleri Olduğundan Kayıtlardan Silmenize İzin Verilmedi."),
        QStringLiteral("Grup Adı \"%1\" olan grup düzenlenemez.").arg(Terazili),
        QStringLiteral("Grup Adı \"%1\" olan grup silinemez.").arg(Terazili),
        QStringLiteral("KategoriKDVorani"),
        QString(),
        QStringLiteral("Grup"),
    };
    return t;
}

const AdListesiTanimi &AdListesiTanimi::bedenler()
{
    // Products hold a size by its name, hence false. The empty korunanAd switches the protection
    // checks off, so the two messages about a protected entry stay empty too.
    static const AdListesiTanimi t{
        QStringLiteral("Bedenler"),
        QStringLiteral("Beden_No"),
        QStringLiteral("BedenAdi"),
        QStringLiteral("beden"),
        false,
        QString(),
        QStringLiteral("Lütfen Beden Adını Giriniz."),
        QStringLiteral("Bu İsimde Bir Beden Zaten Mevcut Lütfen Farklı bir şekilde tekrar deneyiniz."),
        QStringLiteral("Yeni Beden Kaydedildi."),
        QStringLiteral("Beden Başarıyla Güncellendi."),
        QStringLiteral("Bu Bedenden Ürünler Olduğundan Kayıtlardan Silmenize İzin Verilmedi."),
        QString(),
        QString(),
        QString(),
        QStringLiteral("OzelKod1Adi"),
        QStringLiteral("Beden"),
    };
    return t;
}

const AdListesiTanimi &AdListesiTanimi::renkler()
{
    static const AdListesiTanimi t{
        QStringLiteral("Renkler"),
        QStringLiteral("Renk_No"),
        QStringLiteral("RenkAdi"),
        QStringLiteral("renk"),
        false,
        QString(),
        QStringLiteral("Lütfen Renk Adını Giriniz."),
        QStringLiteral("Bu İsimde Bir Renk Zaten Mevcut Lütfen Farklı bir şekilde tekrar deneyiniz."),
        QStringLiteral("Yeni Renk Kaydedildi."),
        QStringLiteral("Renk Başarıyla Güncellendi."),
        QStringLiteral("Bu Renkten Ürünler Olduğundan Kayıtlardan Silmenize İzin Verilmedi."),
        QString(),
        QString(),
        QString(),
        QStringLiteral("OzelKod2Adi"),
        QStringLiteral("Renk"),
    };
    return t;
}

// Both arguments are kept as references and must outlive this object.
AdListesi::AdListesi(Baglanti &baglanti, const AdListesiTanimi &tanim)
    : m_baglanti(baglanti)
    , m_tanim(tanim)
{
}

// Checks a name for adding or renaming, cheapest test first: the store is asked only about a name
// of 1 to 50 letters. `haricNo` is the entry left out of the search for duplicates.
AdListesi::Sonuc AdListesi::adKontrolu(const QString &ad, qlonglong haricNo)
{
    if (ad.isEmpty())
        return Sonuc::BosAd;
    // Letters as the name field counts them: an emoji is one.
    if (MetinSiniri::karakterSayisi(ad) > EnUzunAd)
        return Sonuc::CokUzun;
    // The name column compares as shop staff expect (letter case ignored,
    // Turkish letters folded), so "elma" is refused beside "ELMA".
    const int ayni = Sorgu(m_baglanti, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 <> ?")
                                           .arg(m_baglanti.quote(m_tanim.tablo), m_baglanti.quote(m_tanim.adSutunu),
                                                m_baglanti.quote(m_tanim.noSutunu)))
                         .bind(ad)
                         .bind(haricNo)
                         .scalar()
                         .toInt();
    return ayni > 0 ? Sonuc::AdVar : Sonuc::Tamam;
}

// `var` tells a missing entry from one whose name is empty, since both give an empty text.
QString AdListesi::adi(qlonglong no, bool &var)
{
    Sorgu q(m_baglanti, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(m_baglanti.quote(m_tanim.adSutunu), m_baglanti.quote(m_tanim.tablo),
                                 m_baglanti.quote(m_tanim.noSutunu)));
    q.bind(no).exec();
    var = q.next();
    // The name is taken before the second next() moves off the row.
    const QString ad = var ? q.text(0) : QString();
    if (var)
        q.next();
    return ad;
}

AdListesi::Sonuc AdListesi::ekle(const QString &ad)
{
    Islem islem(m_baglanti);
    // -1 stands for no entry, so the new name is compared with the whole list.
    const Sonuc kontrol = adKontrolu(ad, -1);
    if (kontrol != Sonuc::Tamam)
        return kontrol;
    Sorgu::insert(m_baglanti, m_tanim.tablo, sutunlar(m_tanim, ad)).exec();
    islem.commit();
    return Sonuc::Tamam;
}

AdListesi::Sonuc AdListesi::yenidenAdlandir(qlonglong no, const QString &yeniAd)
{
    Islem islem(m_baglanti);
    bool var = false;
    // The stored name decides first: renaming the protected group gives Korunan even when the new
    // name is empty or taken.
    const QString eskiAd = adi(no, var);
    if (!var)
        return Sonuc::Yok;
    // This comparison is exact, letter case included, unlike the name column's own.
    if (!m_tanim.korunanAd.isEmpty() && eskiAd == m_tanim.korunanAd)
        return Sonuc::Korunan;
    // Passing the entry's own number lets it change only its letter case: renaming entry 7 from
    // "elma" to "ELMA" does not collide with itself.
    const Sonuc kontrol = adKontrolu(yeniAd, no);
    if (kontrol != Sonuc::Tamam)
        return kontrol;
    Sorgu::update(m_baglanti, m_tanim.tablo, sutunlar(m_tanim, yeniAd),
                  QStringLiteral("WHERE %1 = ?").arg(m_baglanti.quote(m_tanim.noSutunu)))
        .bind(no)
        .exec();
    islem.commit();
    return Sonuc::Tamam;
}

AdListesi::Sonuc AdListesi::sil(qlonglong no)
{
    Islem islem(m_baglanti);
    bool var = false;
    const QString ad = adi(no, var);
    if (!var)
        return Sonuc::Yok;
    if (!m_tanim.korunanAd.isEmpty() && ad == m_tanim.korunanAd)
        return Sonuc::KorunanSilinmez;
    // Counts the products by what they hold: for group 5, KategoriNo = 5; for a size named "XL",
    // beden = "XL". The name bound is the stored one, read above in the same transaction.
    const int kullanan = Sorgu(m_baglanti, QStringLiteral("SELECT COUNT(*) FROM Urunler WHERE %1 = ?")
                                               .arg(m_baglanti.quote(m_tanim.urunSutunu)))
                             .bind(m_tanim.urunNumarayla ? QVariant(no) : QVariant(ad))
                             .scalar()
                             .toInt();
    if (kullanan > 0)
        return Sonuc::Kullanimda;
    Sorgu(m_baglanti, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                          .arg(m_baglanti.quote(m_tanim.tablo), m_baglanti.quote(m_tanim.noSutunu)))
        .bind(no)
        .exec();
    islem.commit();
    return Sonuc::Tamam;
}

QString AdListesi::mesaj(Sonuc sonuc) const
{
    // There is no default case, so a compiler can warn when a new Sonuc value has no message here.
    switch (sonuc) {
    case Sonuc::Tamam:
        return m_tanim.eklendiMesaji;
    case Sonuc::BosAd:
        return m_tanim.bosAdMesaji;
    case Sonuc::AdVar:
        return m_tanim.adVarMesaji;
    case Sonuc::CokUzun:
        return QStringLiteral("Ad en fazla %1 karakter olabilir.").arg(EnUzunAd);
    case Sonuc::Korunan:
        return m_tanim.korunanMesaji;
    case Sonuc::KorunanSilinmez:
        return m_tanim.korunanSilMesaji;
    case Sonuc::Kullanimda:
        return m_tanim.kullanimdaMesaji;
    case Sonuc::Yok:
        return QStringLiteral("Kayıt bulunamadı; başka bir yerden silinmiş olabilir.");
    }
    return QString();
}

QString AdListesi::aramaSorgusu() const
{
    // %2, the name column, is filled in at three places: selected, filtered and sorted by. The
    // number comes first in each row, the name second.
    return QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 LIKE ? ORDER BY %2")
        .arg(m_baglanti.quote(m_tanim.noSutunu), m_baglanti.quote(m_tanim.adSutunu), m_baglanti.quote(m_tanim.tablo));
}

QString AdListesi::aramaDegeri(const QString &basi)
{
    // "el" becomes "el%", names that begin with it; an empty text becomes "%", which matches every
    // name that is not null.
    return MetinSiniri::aranan(basi) + QLatin1Char('%');
}

QString AdListesi::gorunenAd()
{
    if (m_tanim.gorunenAdSutunu.isEmpty())
        return m_tanim.varsayilanGorunenAd;
    // The row with the lowest ID supplies the word. A null or empty value falls back to the
    // built-in one.
    const QString ad = Sorgu(m_baglanti, QStringLiteral("SELECT %1 FROM OzelKodAdlari ORDER BY ID LIMIT 1")
                                             .arg(m_baglanti.quote(m_tanim.gorunenAdSutunu)))
                           .scalar()
                           .toString();
    return ad.isEmpty() ? m_tanim.varsayilanGorunenAd : ad;
}
