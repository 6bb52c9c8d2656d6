/*
 * Decides what text the on-screen keyboard puts into a field. A caller finds the field's row with
 * hedef, takes the rule from it and passes each typed line to canliMetin, which returns the line
 * itself, a padded telephone number or a name looked up in the store. The letter lists and the
 * target table are built on first use and stay unchanged afterwards.
 */
#include "sales/KlavyeKurallari.h"

#include "platform/store/Baglanti.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Sorgu.h"

namespace KlavyeKurallari {

const QStringList &buyukHarfler()
{
    // Position ties this list to kucukHarfler: kucult and buyult look a letter up in one list and
    // take the same index from the other. A key added, removed or moved here must change there
    // too, or letters turn into their neighbours.
    static const QStringList harfler = QString::fromUtf8("Q W E R T Y U I O P Ğ Ü A S D F G H J K L Ş İ Z X C V B N M Ö Ç")
                                           .split(QLatin1Char(' '));
    return harfler;
}

const QStringList &kucukHarfler()
{
    static const QStringList harfler = QString::fromUtf8("q w e r t y u ı o p ğ ü a s d f g h j k l ş i z x c v b n m ö ç")
                                           .split(QLatin1Char(' '));
    return harfler;
}

QString kucult(const QString &harf)
{
    // The lists are used instead of a general case conversion so that the Turkish pairs hold: "I"
    // is at index 7, where the lower list has "ı", and "İ" at 22, where it has "i". A text that is
    // not one of the keys comes back unchanged.
    const qsizetype i = buyukHarfler().indexOf(harf);
    return i < 0 ? harf : kucukHarfler().at(i);
}

QString buyult(const QString &harf)
{
    const qsizetype i = kucukHarfler().indexOf(harf);
    return i < 0 ? harf : buyukHarfler().at(i);
}

const QList<Hedef> &hedefler()
{
    using K = CanliKural;
    using C = Kapanis;
    const QString cariEkle = QStringLiteral("FormCariEkle");
    const QString finans = QStringLiteral("formAylikOdemeler3");
    const QString urunKayit = QStringLiteral("FormUrunKayit2");
    const QString satis = QStringLiteral("FormUrunSatis");
    // The values of a row follow the field order of Hedef: name, window, field, rule, closing
    // action, digits only. The rows with the telephone rule are also the ones limited to digits,
    // since telefonMetni does not check what it is given.
    static const QList<Hedef> tablo = {
        {QStringLiteral("CARIKODU2"), cariEkle, QStringLiteral("Edit4"), K::Duz, C::Ortala, false},
        {QStringLiteral("CARIADI2"), cariEkle, QStringLiteral("Edit2"), K::Duz, C::Ortala, false},
        {QStringLiteral("CARITEL2"), cariEkle, QStringLiteral("Edit3"), K::Telefon, C::Ortala, true},
        {QStringLiteral("CARIADRES2"), cariEkle, QStringLiteral("Memo1"), K::Duz, C::Ortala, false},
        {QStringLiteral("CARINOT2"), cariEkle, QStringLiteral("Memo2"), K::Duz, C::Ortala, false},
        {QStringLiteral("CARIKODU"), finans, QStringLiteral("Edit4"), K::Duz, C::Yok, false},
        {QStringLiteral("CARIADI"), finans, QStringLiteral("Edit2"), K::Duz, C::Yok, false},
        {QStringLiteral("CARITEL"), finans, QStringLiteral("Edit3"), K::Telefon, C::Yok, true},
        {QStringLiteral("CARIADRES"), finans, QStringLiteral("Memo1"), K::Duz, C::Yok, false},
        {QStringLiteral("CARINOT"), finans, QStringLiteral("Memo2"), K::Duz, C::Yok, false},
        {QStringLiteral("CARIKODUARAMA"), finans, QStringLiteral("Edit5"), K::Duz, C::Enter, false},
        {QStringLiteral("CARIADIARAMA"), finans, QStringLiteral("musteriAdi"), K::Duz, C::Enter, false},
        {QStringLiteral("DiyalogNot"), QStringLiteral("FormDialog"), QStringLiteral("sEdit1"), K::Duz, C::Yok, false},
        {QStringLiteral("KASA"), QStringLiteral("FormKASA"), QStringLiteral("Memo1"), K::Duz, C::Yok, false},
        {QStringLiteral("CARI_LISTESI"), QStringLiteral("FormCARI_LISTESI"), QStringLiteral("Edit1"), K::Duz, C::Enter,
         false},
        {QStringLiteral("URUN_LISTESI"), QStringLiteral("FormURUN_LISTESI"), QStringLiteral("urunAdi"), K::Duz,
         C::Enter, false},
        {QStringLiteral("UrunKayit2MODEL"), urunKayit, QStringLiteral("Edit4"), K::Duz, C::Yok, false},
        {QStringLiteral("UrunKayit2MARKA"), urunKayit, QStringLiteral("Edit3"), K::Duz, C::Yok, false},
        {QStringLiteral("UrunKayit2STOKADI"), urunKayit, QStringLiteral("urunAdi"), K::Duz, C::Yok, false},
        {QStringLiteral("UrunKayit2ARA"), urunKayit, QStringLiteral("sEdit1"), K::Duz, C::Yok, false},
        {QStringLiteral("UrunSatisCARIADI"), satis, QStringLiteral("comboMusteriAdi"), K::MusteriArama, C::Enter,
         false},
        {QStringLiteral("UrunSatisSTOKADI"), satis, QStringLiteral("urunAdi"), K::UrunArama, C::Enter, false},
        // The till's own keyboard standing in for the outside program: it
        // types into whichever field of the window had the focus.
        {OdaktakiAlan, QString(), QString(), K::Duz, C::Yok, false},
    };
    return tablo;
}

const Hedef *hedef(const QString &bayrak)
{
    for (const Hedef &h : hedefler()) {
        // The comparison is exact, case included. The pointer given back refers to the static
        // table, so it stays valid and the caller must not delete it.
        if (h.bayrak == bayrak)
            return &h;
    }
    return nullptr;
}

QString telefonMetni(const QString &yazilan)
{
    if (yazilan.isEmpty())
        return {};
    QString metin = QStringLiteral("05") + yazilan;
    // "532" becomes "05532" and gets six "_" to reach 11 characters. A line of more than nine
    // digits is not cut, so the result can be longer than 11.
    if (metin.size() < 11)
        metin += QString(11 - metin.size(), QLatin1Char('_'));
    return metin;
}

namespace {

QString ilkAd(Baglanti &baglanti, const QString &tablo, const QString &sutun, const QString &yazilan)
{
    // "%" and "_" typed on the keyboard are letters of the name, not wildcards.
    QString desen = MetinSiniri::aranan(yazilan);
    // With an empty pattern the query would search for "%%" and bring up the first name of the
    // table.
    if (desen.isEmpty())
        return yazilan;
    // The backslash must be doubled first; done later, it would also double the ones placed before
    // "%" and "_". A typed "50%" ends up as "50\%", which matches the percent sign itself.
    desen.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    // Table and column names cannot be bound as values, so they are quoted into the statement; the
    // callers below pass fixed names, and only the typed text is bound.
    const QString ad = baglanti.quote(sutun);
    Sorgu sorgu(baglanti, QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE ? ESCAPE '\\' ORDER BY %1")
                              .arg(ad, baglanti.quote(tablo)));
    sorgu.bind(QStringLiteral("%") + desen + QStringLiteral("%"));
    sorgu.exec();
    // Only the first row is read; the ordering in the query makes it the first name.
    if (sorgu.next())
        return sorgu.text(0);
    return yazilan;
}

} // namespace

QString urunAdiBul(Baglanti &baglanti, const QString &yazilan)
{
    return ilkAd(baglanti, QStringLiteral("Urunler"), QStringLiteral("UrunAdi"), yazilan);
}

QString musteriAdiBul(Baglanti &baglanti, const QString &yazilan)
{
    return ilkAd(baglanti, QStringLiteral("Musteriler"), QStringLiteral("AdiSoyadi"), yazilan);
}

// Without a connection the two look-up rules act like Duz and return the line as typed, so
// `baglanti` may be null. A failing query is not caught here and reaches the caller.
QString canliMetin(CanliKural kural, const QString &yazilan, Baglanti *baglanti)
{
    switch (kural) {
    case CanliKural::Duz: return yazilan;
    case CanliKural::Telefon: return telefonMetni(yazilan);
    // An emptied line empties the field; it does not bring up the first name of all.
    case CanliKural::UrunArama: return baglanti && !yazilan.isEmpty() ? urunAdiBul(*baglanti, yazilan) : yazilan;
    case CanliKural::MusteriArama:
        return baglanti && !yazilan.isEmpty() ? musteriAdiBul(*baglanti, yazilan) : yazilan;
    }
    // Reached only with a value outside the enum; the line is then kept as typed.
    return yazilan;
}

} // namespace KlavyeKurallari
