/*
 * Checks how the program treats typed texts. One that is too long, holds a control or invisible
 * character or ends in half a character is refused with nothing written, and a search drops such
 * characters before it matches. The lookup functions alan(), eskiKayit() and arama() turn a test
 * row's name into lambdas that write, read, save or search through the program's own classes. The
 * test slots that need a store build a GunTestDeposu, run those lambdas on it and compare the
 * stored value and the text of the VeldHata thrown; the others call MetinSiniri directly. Rows and
 * lookup functions are tied by the Turkish names alone, so a name has to change in both places.
 */
#include "backoffice/KasaDefteri.h"
#include "backoffice/MasrafDefteri.h"
#include "core/GenelAyarlar.h"
#include "core/KullaniciHesaplari.h"
#include "customers/CariDefteri.h"
#include "customers/CariListesi.h"
#include "customers/SmsAyarlari.h"
#include "platform/VeldHata.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Schema.h"
#include "platform/store/Gorunum.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "products/AdListesi.h"
#include "products/KdvBirimSatiri.h"
#include "products/StokListesi.h"
#include "products/UrunKaydi.h"
#include "products/UrunListesi.h"
#include "quickbuttons/HizliButonDolgusu.h"
#include "sales/IadeFisAramasi.h"
#include "sales/KlavyeKurallari.h"
#include "sales/Sepet.h"
#include "sales/SepetGirisi.h"
#include "sales/SerbestSatis.h"
#include "sales/UrunAdlari.h"

#include "backoffice/GunTestDeposu.h"
#include "support/TestProgram.h"

#include <QtTest>

#include <functional>

namespace {

// The user the tahsilat() and odeme() calls below are made under; finansDuzenle() takes no user.
const CariDefteri::Kullanici kasiyerMetinSiniri{QStringLiteral("AYŞE"), QStringLiteral("Kullanıcı 1")};

// Takes the expected sentence from MetinSiniri itself, so rows built with it pin the field's name
// and the two figures, not the wording. The rows pass enCok + 1 as girilen because alanlar() first
// writes a text of exactly that length.
QString uzunMesaj(const char *alan, int enCok, int girilen)
{
    return MetinSiniri::mesaj(QString::fromUtf8(alan), enCok, girilen);
}

// Texts that hold a character no scan or reader sees, and whether a text of
// several lines keeps them.
struct Metin
{
    // Goes into the test row's name and the failure message, so it is plain ASCII with the escapes
    // spelled out.
    const char *ne;
    QString metin;
    // Counts only together with the field: the rows expect a text to stay when the field is of
    // several lines and this is true. The line feed is therefore stored in a customer's address
    // and refused in a customer's name.
    bool satirliKalir;
};

// Written through the listed fields by denetimKarakterleri() and run against the schema's text
// columns by herMetinSutunuDenetlenir(), so an entry added here widens both. The line feed alone
// is marked as kept in texts of several lines. The entry with a carriage return before the line
// feed is refused there too, on account of the carriage return.
QList<Metin> reddedilenler()
{
    const QString cay = QStringLiteral("ÇAY");
    const QString icim = QStringLiteral("İÇİM");
    return {
        {"tab", QStringLiteral("ÇAY\tİÇİM"), false},
        {"line break", QStringLiteral("ÇAY İÇİM\n500 GR"), true},
        {"carriage return", QStringLiteral("ÇAY İÇİM\r\n500 GR"), false},
        {"\\x01", cay + QChar(0x01) + icim, false},
        {"\\x7f", QStringLiteral("ÇAY İÇİM") + QChar(0x7F) + QStringLiteral("500"), false},
        {"\\x85", cay + QChar(0x85) + icim, false},
        // Format characters: nothing shows them, but a scan of the barcode
        // without them finds nothing, and a name with them is not the name
        // typed on the till.
        {"zero-width space", QStringLiteral("8690000000998") + QChar(0x200B), false},
        {"byte order mark", QChar(0xFEFF) + QStringLiteral("2300000000009"), false},
        {"right-to-left override", cay + QChar(0x202E) + icim, false},
        {"soft hyphen", cay + QChar(0x00AD) + icim, false},
        {"word joiner", cay + QChar(0x2060) + icim, false},
        {"a tag without a flag", cay + QString::fromUtf8("\U000E0030"), false},
        // Line breaks no grid or receipt shows as such; a box of several
        // lines makes them line breaks before they get here.
        {"line separator", cay + QChar(0x2028) + icim, false},
        {"paragraph separator", cay + QChar(0x2029) + icim, false},
    };
}

// Texts whose joiners and tags are parts of letters a reader sees.
QList<QPair<const char *, QString>> kalanlar()
{
    // The counterpart of reddedilenler(): a check by code point alone cannot satisfy both lists.
    // The tags after the black flag U+1F3F4, closed by U+E007F, have to pass, while the tag
    // U+E0030 straight after a letter is refused there.
    return {
        {"joined emoji", QString::fromUtf8("ÇAY \U0001F468\u200D\U0001F469\u200D\U0001F467")},
        {"non-joiner", QString::fromUtf8("\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645")},
        {"Scotland's flag",
         QString::fromUtf8("\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F VİSKİ")},
        {"emoji presentation", QString::fromUtf8("\u2764\uFE0F ÇAY")},
    };
}

// One field that writes a text column: how a window writes a text into it,
// and how many rows of its table there are afterwards.
struct Alan
{
    // Has to end in a VeldHata when the text is refused, since the test slots look at nothing
    // else. Where a class reports a refusal in its result, the lambda throws the message itself.
    std::function<void(GunTestDeposu &, const QString &)> yaz;
    // Reads the column back with SQL and not through the class that wrote it. It is also called
    // before the first write, so it has to cope with a table that has no row yet.
    std::function<QString(GunTestDeposu &)> oku;
    // Empty for a field that needs nothing beforehand, which is why the callers test it before the
    // call. The fields that change an existing entry or basket line create it here.
    std::function<void(GunTestDeposu &)> hazirla = {};
};

// Finds a field's writer and reader by its test name. The writers go through the classes of the
// program, so the checks met are the ones those classes make, and the arguments around m are texts
// that pass, so a refusal points at m. The account and customer fields write to customer 1, which
// the caller must have inserted before.
Alan alan(const QString &ad)
{
    // Builds a reader for one value in d.b(); fields kept in d.veri->baglanti2 bring their own.
    // The lambda stores the bare pointer, so give it string literals alone: they outlive the
    // lambda, a temporary buffer would not.
    auto tek = [](const char *sql) {
        return [sql](GunTestDeposu &d) { return Sorgu(d.b(), QString::fromLatin1(sql)).scalar().toString(); };
    };
    if (ad == QString::fromUtf8("tahsilat notu"))
        return {[](GunTestDeposu &d, const QString &m) {
                    CariDefteri(d.b()).tahsilat(1, tl(10), Money(), QStringLiteral("Nakit"), m, kasiyerMetinSiniri,
                                                QDateTime::currentDateTime());
                },
                tek("SELECT Aciklama FROM Finans")};
    // The discount of 5 puts "İndirim:5,00TL " before the note in the same column. Those are 15
    // characters, so of the column's 255 the typed note may take 255 - 15 = 240, the limit its row
    // in alanlar_data() gives.
    if (ad == QString::fromUtf8("indirimli tahsilat notu"))
        return {[](GunTestDeposu &d, const QString &m) {
                    CariDefteri(d.b()).tahsilat(1, tl(10), tl(5), QStringLiteral("Nakit"), m, kasiyerMetinSiniri,
                                                QDateTime::currentDateTime());
                },
                tek("SELECT Aciklama FROM Finans")};
    // Here the text under test is the payment type, the argument that is "Nakit" in the rows
    // above, and the note stays empty. It lands in islemTipi, and the refusal names that field,
    // not the note.
    if (ad == QString::fromUtf8("ödeme türü"))
        return {[](GunTestDeposu &d, const QString &m) {
                    CariDefteri(d.b()).odeme(1, tl(10), m, QString(), kasiyerMetinSiniri, QDateTime::currentDateTime());
                },
                tek("SELECT islemTipi FROM Finans")};
    // An edit needs an entry to work on, so the third lambda first collects 10 with the note
    // "ilk". The result is read from cariHareketleri and not from Finans as in the collection rows
    // above, so the note is checked in the other table that holds it.
    if (ad == QString::fromUtf8("tahsilat düzeltmesi"))
        return {[](GunTestDeposu &d, const QString &m) {
                    CariDefteri(d.b()).finansDuzenle(1, tl(12), Money(), QStringLiteral("Nakit"), m,
                                                     QDateTime::currentDateTime());
                },
                tek("SELECT Aciklama FROM cariHareketleri"),
                [](GunTestDeposu &d) {
                    CariDefteri(d.b()).tahsilat(1, tl(10), Money(), QStringLiteral("Nakit"), QStringLiteral("ilk"),
                                                kasiyerMetinSiniri, QDateTime::currentDateTime());
                }};
    if (ad == QString::fromUtf8("gider adı"))
        return {[](GunTestDeposu &d, const QString &m) {
                    MasrafDefteri(d.b()).ekle(m, QString(), tl(5), d.bugun);
                },
                tek("SELECT GiderAdi FROM MasrafGiderler")};
    // The same call as for the expense's name, with the text moved to the second argument. KİRA
    // fills the name so that the note alone is under test.
    if (ad == QString::fromUtf8("gider notu"))
        return {[](GunTestDeposu &d, const QString &m) {
                    MasrafDefteri(d.b()).ekle(QStringLiteral("KİRA"), m, tl(5), d.bugun);
                },
                tek("SELECT GiderAciklamasi FROM MasrafGiderler")};
    // The record is filled by position: three amounts, the description, then the user's name and
    // type. A member added before the description would send m to another column.
    if (ad == QString::fromUtf8("kasa açıklaması"))
        return {[](GunTestDeposu &d, const QString &m) {
                    KasaDefteri(d.b()).ekle({tl(5), Money(), Money(), m, QStringLiteral("AYŞE"), QStringLiteral("Kullanıcı 1")},
                                            QDateTime::currentDateTime());
                },
                tek("SELECT ACIKLAMA FROM KASA_GIRDI_CIKTI")};
    // A list of one value writes the first rate, and the message numbers the field by its place in
    // the list: "KDV Oranı 1". The row with ID 1 is the one eskiKayit() damages too.
    if (ad == QString::fromUtf8("KDV oranı"))
        return {[](GunTestDeposu &d, const QString &m) {
                    KdvBirimSatiri(d.b(), KdvBirimSatiri::Tur::Kdv).yaz({m});
                },
                tek("SELECT DEGER1 FROM KDVBIRIM WHERE ID = 1")};
    // Page names are kept in d.veri->baglanti2, so tek() cannot read them, and the field's rows
    // are not run on the shared server.
    if (ad == QString::fromUtf8("sayfa adı"))
        return {[](GunTestDeposu &d, const QString &m) {
                    HizliButonDolgusu::sayfaAdlariniYaz(d.veri->baglanti2, {m}, std::nullopt);
                },
                [](GunTestDeposu &d) {
                    return Sorgu(d.veri->baglanti2, QStringLiteral("SELECT PLU1 FROM PLUBASLIKTUSLARI WHERE no = 1"))
                        .scalar()
                        .toString();
                }};
    // The shop's details travel as a list by position: 0 is the name, 2 the telephone number and 3
    // the address, as "mağaza adresi" and eskiKayit() use it. A list shorter than that is
    // accepted, as here.
    if (ad == QString::fromUtf8("mağaza adı"))
        return {[](GunTestDeposu &d, const QString &m) {
                    GenelAyarlar::magazaKimligiKaydet(*d.veri, {m});
                },
                tek("SELECT UreticiAdi FROM Ureticiler")};
    // Again a list by position: the first entry goes into OzelKod1Adi, and the refusal calls it
    // "Özel Kod 1 Adı".
    if (ad == QString::fromUtf8("özel kod adı"))
        return {[](GunTestDeposu &d, const QString &m) {
                    GenelAyarlar::ozelKodAdlariKaydet(d.veri->tableOzelKodlar, {m});
                },
                tek("SELECT OzelKod1Adi FROM OzelKodAdlari")};
    // The braced record goes by position: name, code, type, telephone, address, note. The customer
    // entries that use musteriGuncelle() move m from slot to slot and keep AHMET and a plain
    // telephone number in the others.
    if (ad == QString::fromUtf8("cari adı"))
        return {[](GunTestDeposu &d, const QString &m) {
                    CariDefteri(d.b()).musteriGuncelle(1, {m, QString(), QStringLiteral("Şahıs"),
                                                           QStringLiteral("05321112233"), QString(), QString()});
                },
                tek("SELECT AdiSoyadi FROM Musteriler WHERE MusteriNo = 1")};
    if (ad == QString::fromUtf8("cari adresi") || ad == QString::fromUtf8("cari notu")) {
        // Address and note share one writer and differ in the slot that gets m and in the column
        // read back. The flag is captured by value because the lambdas run after alan() has
        // returned.
        const bool adres = ad == QString::fromUtf8("cari adresi");
        return {[adres](GunTestDeposu &d, const QString &m) {
                    CariDefteri(d.b()).musteriGuncelle(1, {QStringLiteral("AHMET"), QString(), QStringLiteral("Şahıs"),
                                                           QStringLiteral("05321112233"), adres ? m : QString(),
                                                           adres ? QString() : m});
                },
                adres ? tek("SELECT FaturaAdresi FROM Musteriler WHERE MusteriNo = 1")
                      : tek("SELECT Aciklama FROM Musteriler WHERE MusteriNo = 1")};
    }
    // Three fields of one product form. The form is created anew through olustur() at each write,
    // so after a refusal the table still has no product and the reader gives what it gave before.
    if (ad == QString::fromUtf8("ürün adı") || ad == QString::fromUtf8("barkod") || ad == QString::fromUtf8("marka")) {
        const QString hangisi = ad;
        return {[hangisi](GunTestDeposu &d, const QString &m) {
                    // The field named in hangisi takes m, and the other two get a barcode, a name
                    // or an empty brand that passes. If they were left out, a refusal could come
                    // from a field that is not under test.
                    UrunFormu f;
                    f.seriNumarasi = hangisi == QString::fromUtf8("barkod") ? m : QStringLiteral("8690001");
                    f.urunAdi = hangisi == QString::fromUtf8("ürün adı") ? m : QStringLiteral("AYRAN");
                    f.marka = hangisi == QString::fromUtf8("marka") ? m : QString();
                    f.kategoriNo = 1;
                    f.grupAdi = QStringLiteral("GENEL");
                    // Prices enter the form as typed text, with a comma before the decimals.
                    f.alisFiyati = QStringLiteral("3");
                    f.satisFiyati = QStringLiteral("4,5");
                    UrunKaydi(d.b()).olustur(f, QStringLiteral("AHMET"), QDateTime::currentDateTime());
                },
                hangisi == QString::fromUtf8("barkod")     ? tek("SELECT SeriNumarasi FROM Urunler")
                : hangisi == QString::fromUtf8("ürün adı") ? tek("SELECT UrunAdi FROM Urunler")
                                                           : tek("SELECT marka FROM Urunler")};
    }
    // The customer's code is stored in the column SirketAdi, whatever that name suggests. The
    // company name typed in the detail window goes to FirmaAdi instead.
    if (ad == QString::fromUtf8("cari kodu"))
        return {[](GunTestDeposu &d, const QString &m) {
                    CariDefteri(d.b()).musteriGuncelle(1, {QStringLiteral("AHMET"), m, QStringLiteral("Şahıs"),
                                                           QStringLiteral("05321112233"), QString(), QString()});
                },
                tek("SELECT SirketAdi FROM Musteriler WHERE MusteriNo = 1")};
    // The customer detail window's full record.
    if (ad == QString::fromUtf8("firma adı") || ad == QString::fromUtf8("vergi dairesi")
        || ad == QString::fromUtf8("e-posta")) {
        // The column's name does two jobs: it picks the member of the record that takes m, and the
        // reader puts it into its SELECT. A fourth field needs a branch here and one in the
        // assignment below, where an unknown name falls through to VergiDairesi.
        const QString sutun = ad == QString::fromUtf8("firma adı")       ? QStringLiteral("FirmaAdi")
                              : ad == QString::fromUtf8("vergi dairesi") ? QStringLiteral("VergiDairesi")
                                                                         : QStringLiteral("mail");
        return {[sutun](GunTestDeposu &d, const QString &m) {
                    // The record is filled by hand and not read from the store first. MusteriNo
                    // points at the customer the test slot inserted, the row the reader looks at.
                    CariDefteri::MusteriKaydi k;
                    k.MusteriNo = 1;
                    k.AdiSoyadi = QStringLiteral("AHMET");
                    k.TelefonNumarasi = QStringLiteral("05321112233");
                    k.MusteriTipi = QStringLiteral("Şahıs");
                    (sutun == QStringLiteral("FirmaAdi") ? k.FirmaAdi : sutun == QStringLiteral("mail") ? k.mail
                                                                                                        : k.VergiDairesi) = m;
                    CariDefteri(d.b()).kaydet(k);
                },
                [sutun](GunTestDeposu &d) {
                    return Sorgu(d.b(), QStringLiteral("SELECT %1 FROM Musteriler WHERE MusteriNo = 1").arg(sutun))
                        .scalar()
                        .toString();
                }};
    }
    if (ad == QString::fromUtf8("sepet satırı adı"))
        return {[](GunTestDeposu &d, const QString &m) {
                    Sepet sepet(d.veri->baglanti2);
                    // The line's number is given when hazirla adds it, so it is looked up here.
                    // The basket holds that one line, and the reader counts on the same when it
                    // selects without a WHERE.
                    const qint64 no = Sorgu(d.veri->baglanti2, QStringLiteral("SELECT MAX(UrunSatisNo) FROM GeciciSatilanUrunler"))
                                          .scalar()
                                          .toLongLong();
                    sepet.satirDuzenle(no, Sepet::SatirAlani::UrunAdi, m);
                },
                [](GunTestDeposu &d) {
                    return Sorgu(d.veri->baglanti2, QStringLiteral("SELECT UrunAdi FROM GeciciSatilanUrunler"))
                        .scalar()
                        .toString();
                },
                [](GunTestDeposu &d) {
                    // Fills the product's data by hand, so the basket line needs no row in
                    // Urunler. The name ÇAY is what the reader returns before the write and has to
                    // return again after a refusal.
                    GirisUrunu u;
                    u.UrunAdi = QStringLiteral("ÇAY");
                    u.BirimSatisFiyati = Money::fromWhole(3);
                    Sepet(d.veri->baglanti2)
                        .ekle(SepetGirisi::satirHazirla(u, 7000001, 1, false, Quantity::fromWhole(1),
                                                        QDateTime::currentDateTime()));
                }};
    // The groups, sizes and colours windows.
    for (const AdListesiTanimi *t : {&AdListesiTanimi::gruplar(), &AdListesiTanimi::bedenler(), &AdListesiTanimi::renkler()}) {
        // The test name is built from the definition's own display name in small letters, with "
        // adı" after it: Grup answers to "grup adı". A display name changed in the definition
        // leaves its rows without a match, and they end in the qFatal below.
        if (ad != t->varsayilanGorunenAd.toLower() + QStringLiteral(" adı"))
            continue;
        // The lambdas keep the pointer and not a copy of the definition, so gruplar(), bedenler()
        // and renkler() must return references to objects that live on after this loop.
        return {[t](GunTestDeposu &d, const QString &m) {
                    AdListesi l(d.b(), *t);
                    // ekle() reports a refusal as a result code. It becomes a VeldHata with the
                    // sentence mesaj() gives for that code, so the test slots can treat this field
                    // like the ones that throw by themselves.
                    const AdListesi::Sonuc s = l.ekle(m);
                    if (s != AdListesi::Sonuc::Tamam)
                        throw VeldHata(l.mesaj(s));
                },
                [t](GunTestDeposu &d) {
                    // The newest row comes first through the descending number, and scalar() takes
                    // that one. After a refusal it is still the row that was last before, if the
                    // table had any, so the comparison with the earlier value holds for a table
                    // that starts with rows.
                    return Sorgu(d.b(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 DESC")
                                            .arg(d.b().quote(t->adSutunu), d.b().quote(t->tablo), d.b().quote(t->noSutunu)))
                        .scalar()
                        .toString();
                }};
    }
    if (ad == QString::fromUtf8("kullanıcı adı"))
        return {[](GunTestDeposu &d, const QString &m) {
                    // Everything but the name is filled in, with the password and its repetition
                    // alike, so an account that is not saved can be put down to m. The type 2 is
                    // the account the reader finds under "Kullanıcı 2".
                    KullaniciHesaplari::Giris g;
                    g.tur = 2;
                    g.ad = m;
                    g.yeniSifre = g.tekrar = QStringLiteral("4826");
                    g.soru = KullaniciHesaplari::sorular().first();
                    g.cevap = QStringLiteral("ANKARA");
                    const KullaniciHesaplari::Sonuc s = KullaniciHesaplari(d.veri->tableKullanicilar).tamam(g);
                    // tamam() puts its refusal in the result. Without this throw the test slots
                    // would go on as if the name had been stored.
                    if (!s.kaydedildi)
                        throw VeldHata(s.mesaj);
                },
                [](GunTestDeposu &d) {
                    return Sorgu(d.veri->baglanti2,
                                 QStringLiteral("SELECT KullaniciAdi FROM Kullanicilar WHERE KullaniciTipi = ?"))
                        .bind(QStringLiteral("Kullanıcı 2"))
                        .scalar()
                        .toString();
                }};
    // Takes the three names that begin with SMS. A further one needs its own branch in the writer
    // and in the reader: it would not reach the qFatal below, but write the default texts and read
    // the template's column.
    if (ad.startsWith(QString::fromUtf8("SMS"))) {
        const QString hangisi = ad;
        return {[hangisi](GunTestDeposu &d, const QString &m) {
                    SmsHesabi h;
                    h.kullaniciNo = QStringLiteral("1");
                    h.kullaniciAdi = hangisi == QString::fromUtf8("SMS hesabı") ? m : QStringLiteral("dukkan");
                    h.gonderen = hangisi == QString::fromUtf8("SMS göndereni") ? m : QStringLiteral("DUKKAN");
                    h.sablon = hangisi == QString::fromUtf8("SMS şablonu") ? m : QStringLiteral("Borcunuz");
                    SmsAyarlari::yaz(d.b(), h);
                },
                [hangisi](GunTestDeposu &d) {
                    // The same choice as in the writer, from field name to column. The two have to
                    // stay in step, or the test would read a column that m never reached.
                    const QString sutun = hangisi == QString::fromUtf8("SMS hesabı")     ? QStringLiteral("API_KUL_ADI")
                                          : hangisi == QString::fromUtf8("SMS göndereni") ? QStringLiteral("ORGINATOR")
                                                                                        : QStringLiteral(
                                                                                              "SMS_MESAJ_BORC_BILGILENDIRME");
                    return Sorgu(d.b(), QStringLiteral("SELECT %1 FROM SMS_AYARI").arg(sutun)).scalar().toString();
                }};
    }
    // The fourth entry of the list that "mağaza adı" uses with one. Unlike a customer's address,
    // the shop's is a field of one line, so its row expects a line break to be refused.
    if (ad == QString::fromUtf8("mağaza adresi"))
        return {[](GunTestDeposu &d, const QString &m) {
                    GenelAyarlar::magazaKimligiKaydet(*d.veri, {QStringLiteral("DÜKKAN"), QString(), QString(), m});
                },
                tek("SELECT Adres FROM Ureticiler")};
    // A name no branch knows ends the whole program, not just one row, so a misspelt name in a
    // _data slot cannot pass for a test that ran.
    qFatal("unknown field %s", qPrintable(ad));
}

// A record as an older version or an outside tool stored it, with a
// character a field refuses in several of its fields, and how its window
// saves it after a change of another field: read, changed, written.
struct EskiKayit
{
    // Writes with plain SQL, past the classes whose checks would refuse these texts. That is the
    // one way a test can get such a record into the store.
    std::function<void(GunTestDeposu &)> sakla;
    // Called twice by the test: first with false, when the texts go back as they were read and the
    // save has to fail, then with true, when duzelt() has gone over them and the save has to work.
    std::function<void(GunTestDeposu &, bool duzeltilmis)> kaydet;
    std::function<QString(GunTestDeposu &)> oku; // what the save changed, as stored
};

// These four and the tab are what the old records are damaged with. They do not show in an editor,
// so the names are used in the texts below.
const QString sifirGenislik(QChar(0x200B));
const QString yumusakTire(QChar(0x00AD));
const QString bom(QChar(0xFEFF));
const QString sagdanSola(QChar(0x202E));

// The text without the characters the older version let in.
QString duzelt(QString metin)
{
    // The list has to cover every character the sakla lambdas put in, or the second save would be
    // refused as well. The line feed is left alone on purpose of the test: the customer's address
    // holds one next to its tab and has to be accepted with it.
    for (const QString &c : {sifirGenislik, yumusakTire, bom, sagdanSola, QStringLiteral("\t")})
        metin.remove(c);
    return metin;
}

// Gives the three steps for one kind of record. The save reads the record with the program's own
// reader, changes one field that was in order and writes the whole record back, so the damaged
// texts nobody touched go through the check again. oku returns that one changed field, which shows
// whether anything of a refused save was written.
EskiKayit eskiKayit(const QString &ad)
{
    if (ad == QString::fromUtf8("ürün")) {
        return {[](GunTestDeposu &d) {
                    // The group's own row gets the same character as the product's copy of the
                    // name in GrupAdi, so the two names agree in the stored data.
                    d.calistir(QStringLiteral("UPDATE Kategoriler SET KategoriAdi = ? WHERE KategoriNo = 1"),
                               {QStringLiteral("GENEL") + sagdanSola});
                    // Four texts hold four different characters: a byte order mark after the
                    // barcode, a zero-width space in the name, a direction mark after the group
                    // and a soft hyphen in the brand. The message expected for them still names
                    // one cause, with the four fields together in front of it.
                    d.calistir(QStringLiteral("INSERT INTO Urunler (UrunNo, SeriNumarasi, UrunAdi, KategoriNo, GrupAdi, "
                                              "marka, BirimAlisFiyati, BirimSatisFiyati, BirimSatisFiyati2, "
                                              "StoktakiBirimMiktari) VALUES (1, ?, ?, 1, ?, ?, ?, ?, ?, ?)"),
                               {QStringLiteral("8690001") + bom, QStringLiteral("ÇAY") + sifirGenislik + QStringLiteral(" İÇİM"),
                                QStringLiteral("GENEL") + sagdanSola, QStringLiteral("DO") + yumusakTire + QStringLiteral("ĞUŞ"),
                                GunTestDeposu::para(3), GunTestDeposu::para(4), GunTestDeposu::para(4), GunTestDeposu::para(0)});
                },
                [](GunTestDeposu &d, bool duzeltilmis) {
                    UrunKaydi kayit(d.b());
                    // Product 1 is read without a test for its absence, so sakla must have run
                    // before.
                    const UrunVerisi v = *kayit.numarayla(1);
                    UrunFormu f;
                    // Passes a text on as it was read or mended, depending on the try. The prices
                    // do not go through it, since sakla damages the texts alone.
                    const auto metin = [&](const QString &m) { return duzeltilmis ? duzelt(m) : m; };
                    f.seriNumarasi = metin(v.seriNumarasi);
                    f.urunAdi = metin(v.urunAdi);
                    f.kategoriNo = 1;
                    f.grupAdi = metin(v.grupAdi);
                    f.marka = metin(v.marka);
                    f.alisFiyati = v.alisFiyati;
                    // The one real change: sakla stored 4, and a save that works makes the reader
                    // return "5,00". A refused one leaves "4,00".
                    f.satisFiyati = QStringLiteral("5");
                    kayit.guncelle(1, f, QStringLiteral("AHMET"), QDateTime::currentDateTime());
                },
                [](GunTestDeposu &d) {
                    // The price is read as money and turned into text, which gives the two
                    // decimals the test expects. An empty text means that the product is not
                    // there.
                    Sorgu q(d.b(), QStringLiteral("SELECT BirimSatisFiyati FROM Urunler WHERE UrunNo = 1"));
                    q.exec();
                    const QString fiyat = q.next() ? q.money(0).toText() : QString();
                    q.drain();
                    return fiyat;
                }};
    }
    if (ad == QString::fromUtf8("cari")) {
        return {[](GunTestDeposu &d) {
                    // Telephone, company, tax office and e-mail get an invisible character each,
                    // and the address gets a tab beside its line break. Name and Tel2 stay in
                    // order. The message therefore has two parts: the four fields of one line
                    // together, and the address apart, because its sentence does not count a line
                    // break among the refused characters.
                    d.calistir(QStringLiteral("UPDATE Musteriler SET TelefonNumarasi = ?, FaturaAdresi = ?, MusteriTipi = ?, "
                                              "FirmaAdi = ?, VergiDairesi = ?, mail = ?, Tel2 = ? WHERE MusteriNo = 1"),
                               {QStringLiteral("0532123456") + sifirGenislik + QStringLiteral("7"),
                                QStringLiteral("MODA CAD.\t12\nKADIKÖY"), QStringLiteral("Şahıs"),
                                QStringLiteral("AHMET") + yumusakTire + QStringLiteral(" LTD"), QStringLiteral("KADI") + bom + QStringLiteral("KÖY"),
                                QStringLiteral("ahmet@ornek.com") + sifirGenislik, QStringLiteral("05320000000")});
                },
                [](GunTestDeposu &d, bool duzeltilmis) {
                    CariDefteri defter(d.b());
                    // Customer 1 comes from the test slot, not from sakla, which only updates the
                    // row. Without the slot's INSERT there would be no record to take here.
                    CariDefteri::MusteriKaydi k = *defter.kayitOku(1);
                    if (duzeltilmis) {
                        // Has to list the fields sakla damaged, five of them. One left out would
                        // keep its character and have the second save refused.
                        for (QString *m : {&k.TelefonNumarasi, &k.FaturaAdresi, &k.FirmaAdi, &k.VergiDairesi, &k.mail})
                            *m = duzelt(*m);
                    }
                    // The change the save is made for: Tel2 was stored in order, so it is not
                    // named in the refusal, yet it must not be written while another field is
                    // refused.
                    k.Tel2 = QStringLiteral("05331112233");
                    defter.kaydet(k);
                },
                [](GunTestDeposu &d) {
                    return Sorgu(d.b(), QStringLiteral("SELECT Tel2 FROM Musteriler WHERE MusteriNo = 1")).scalar().toString();
                }};
    }
    if (ad == QString::fromUtf8("KDV oranları")) {
        return {[](GunTestDeposu &d) {
                    // The first and third rates are damaged and the second is in order, so the
                    // message has to skip a number: "KDV Oranı 1 ve KDV Oranı 3". Being an UPDATE,
                    // it relies on the store having the row with ID 1 from the start.
                    d.calistir(QStringLiteral("UPDATE KDVBIRIM SET DEGER1 = ?, DEGER2 = ?, DEGER3 = ? WHERE ID = 1"),
                               {QStringLiteral("1") + sifirGenislik, QStringLiteral("10"), QStringLiteral("2") + bom + QStringLiteral("0")});
                },
                [](GunTestDeposu &d, bool duzeltilmis) {
                    KdvBirimSatiri satir(d.b(), KdvBirimSatiri::Tur::Kdv);
                    QStringList degerler = *satir.oku();
                    if (duzeltilmis)
                        for (QString &m : degerler)
                            m = duzelt(m);
                    // The list counts from 0 and the columns from 1, so entry 3 is DEGER4, the
                    // column the reader selects. oku() has to return at least four entries for
                    // this.
                    degerler[3] = QStringLiteral("8");
                    satir.yaz(degerler);
                },
                [](GunTestDeposu &d) {
                    return Sorgu(d.b(), QStringLiteral("SELECT DEGER4 FROM KDVBIRIM WHERE ID = 1")).scalar().toString();
                }};
    }
    if (ad == QString::fromUtf8("mağaza bilgileri")) {
        return {[](GunTestDeposu &d) {
                    // Name and address are damaged, the first and fourth entries of the list the
                    // save passes on. As with the rates, the row with number 1 has to be in the
                    // store already.
                    d.calistir(QStringLiteral("UPDATE Ureticiler SET UreticiAdi = ?, Adres = ? WHERE UreticiNo = 1"),
                               {QStringLiteral("DÜKKAN") + sifirGenislik, QStringLiteral("MODA") + sagdanSola});
                },
                [](GunTestDeposu &d, bool duzeltilmis) {
                    QStringList degerler = GenelAyarlar::magazaKimligi(d.veri->tableUreticiler);
                    if (duzeltilmis)
                        for (QString &m : degerler)
                            m = duzelt(m);
                    // Entry 2 is the telephone number, which sakla leaves alone and the reader
                    // selects.
                    degerler[2] = QStringLiteral("02160000000");
                    GenelAyarlar::magazaKimligiKaydet(*d.veri, degerler);
                },
                [](GunTestDeposu &d) {
                    return Sorgu(d.b(), QStringLiteral("SELECT TelefonNumarasi FROM Ureticiler WHERE UreticiNo = 1"))
                        .scalar()
                        .toString();
                }};
    }
    qFatal("unknown record %s", qPrintable(ad));
}

// A search road of a window, given the text typed: the names it finds.
using Arama = std::function<QStringList(GunTestDeposu &, const QString &)>;

// Finds a search by its test name. The lambdas boil the different results down to a list of names,
// empty when nothing is found, so that one test slot can compare them all. They pass the typed
// text on untouched: dropping what nobody sees is the work of the classes under test.
Arama arama(const QString &ad)
{
    if (ad == QString::fromUtf8("STOK DETAY, Stok Adı"))
        return [](GunTestDeposu &d, const QString &t) {
            StokListesi l(d.b());
            l.adaGore(t);
            QStringList adlar;
            // The view is walked like a cursor, from first() until eof(), and the names are read
            // from its current row.
            for (l.gorunum().first(); !l.gorunum().eof(); l.gorunum().next())
                adlar << l.gorunum().text(QStringLiteral("UrunAdi"));
            return adlar;
        };
    if (ad == QString::fromUtf8("STOK DETAY, Marka"))
        return [](GunTestDeposu &d, const QString &t) {
            StokListesi l(d.b());
            StokListesi::Kriterler k;
            k.marka = t;
            QStringList adlar;
            // A filter that was not applied counts as nothing found. The test would then fail on
            // the plain text already, where it asks for at least one name.
            if (!l.filtrele(k))
                return adlar;
            for (l.gorunum().first(); !l.gorunum().eof(); l.gorunum().next())
                adlar << l.gorunum().text(QStringLiteral("UrunAdi"));
            return adlar;
        };
    if (ad == QString::fromUtf8("satış ekranı, ad tamamlama"))
        return [](GunTestDeposu &d, const QString &t) {
            UrunAdlari::AdListesi l(d.b(), QStringLiteral("Urunler"), QStringLiteral("UrunAdi"));
            l.setOnEk(t);
            // Completion offers a single name, so the list has one entry or none.
            return l.ilkEslesen().isEmpty() ? QStringList() : QStringList{l.ilkEslesen()};
        };
    if (ad == QString::fromUtf8("ekran klavyesi"))
        return [](GunTestDeposu &d, const QString &t) {
            const QString bulunan = KlavyeKurallari::urunAdiBul(d.b(), t);
            // An answer equal to the typed text is read as nothing found. The row therefore types
            // "ÇAY" to find "ÇAY İÇİM"; a product named exactly as typed would be taken for a
            // miss.
            return bulunan == t ? QStringList() : QStringList{bulunan};
        };
    if (ad == QString::fromUtf8("ürün listesi"))
        return [](GunTestDeposu &d, const QString &t) {
            UrunListesi l(d.b());
            l.ara(t);
            QStringList adlar;
            // One page is fetched. With the two products the test stores, 100 is more than enough,
            // but a test with a larger stock would have to ask for further pages.
            for (const UrunListesiSatiri &s : l.sonrakiSayfa(100))
                adlar << s.UrunAdi;
            return adlar;
        };
    if (ad == QString::fromUtf8("ürün kartı araması"))
        return [](GunTestDeposu &d, const QString &t) {
            QStringList adlar;
            for (const UrunOzeti &u : UrunKaydi(d.b()).ara(UrunKaydi::AramaAlani::UrunAdi, t, 10))
                adlar << u.urunAdi;
            return adlar;
        };
    if (ad == QString::fromUtf8("cari listesi"))
        return [](GunTestDeposu &d, const QString &t) {
            QStringList adlar;
            for (const CariSatiri &c : CariListesi::ara(d.b(), t))
                adlar << c.AdiSoyadi;
            return adlar;
        };
    if (ad == QString::fromUtf8("iade, cari"))
        return [](GunTestDeposu &d, const QString &t) {
            QStringList adlar;
            for (const IadeMusterisi &c : IadeFisAramasi(d.b()).musteriler(t))
                adlar << c.AdiSoyadi;
            return adlar;
        };
    if (ad == QString::fromUtf8("serbest satış, grup"))
        return [](GunTestDeposu &d, const QString &t) {
            QStringList adlar;
            // Looks for groups and not for products, so the list holds the names of groups such as
            // ÇAYLAR.
            for (const SerbestSatis::Slotlar::Grup &g : SerbestSatis::Slotlar(d.b()).gruplar(t))
                adlar << g.kategoriAdi;
            return adlar;
        };
    if (ad == QString::fromUtf8("grup listesi"))
        return [](GunTestDeposu &d, const QString &t) {
            // The list hands out its search in two parts, the SQL from aramaSorgusu() and the
            // value from aramaDegeri(), and they belong together: binding the typed text directly
            // would go past what aramaDegeri() does to it.
            AdListesi l(d.b(), AdListesiTanimi::gruplar());
            Sorgu q(d.b(), l.aramaSorgusu());
            q.bind(AdListesi::aramaDegeri(t)).exec();
            QStringList adlar;
            while (q.next())
                adlar << q.text(1);
            return adlar;
        };
    qFatal("unknown search %s", qPrintable(ad));
}

} // namespace

// Qt Test runs a slot once for each row of the _data slot with the same name;
// herMetinSutunuDenetlenir() has no such partner and runs once. A slot that needs a store builds
// its own for the row, so the rows do not build on one another.
class TestMetinSiniri : public QObject
{
    Q_OBJECT

private slots:
    // A text longer than its column is refused before anything is written,
    // with the field's name and the length it takes; the longest text that
    // fits is stored whole. A character outside the basic plane (an emoji)
    // counts once, in the window's check as in the store's.
    void alanlar_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<int>("enCok");    // the longest text the field takes
        QTest::addColumn<QString>("mesaj"); // for one character more
        // The texts are made of one repeated letter with this put at the end. A text cut short by
        // the store would lose it, so the comparison at the end of alanlar() would notice.
        QTest::addColumn<QString>("son");   // the texts' last character
        QTest::addColumn<bool>("sunucuda");
        struct Satir
        {
            const char *alan;
            int enCok;
            QString mesaj;
            bool isTablosu; // a business table, also run on the shared server
        };
        // U+015F, a Turkish letter that takes one QChar but two bytes in UTF-8. A column of 50
        // filled with it is 100 bytes long, so a limit counted in bytes would refuse a text that
        // fits.
        const QString ss(QChar(0x15F));
        const QString emoji = QString::fromUtf8("\U0001F600");
        // The limits are the same as without the emoji. U+1F600 takes two QChars, so 49 letters
        // and the emoji are 50 characters in 51 QChars: a check that went by QString::size() would
        // refuse a text that has to be stored.
        const QList<Satir> emojiyle{
            {"cari adı", 50, uzunMesaj("Cari Adı Soyadı", 50, 51), true},
            {"mağaza adı", 50, uzunMesaj("Mağaza Adı", 50, 51), true},
            {"tahsilat notu", 255, uzunMesaj("Açıklama", 255, 256), true},
            {"indirimli tahsilat notu", 240, uzunMesaj("Açıklama", 240, 241), true},
        };
        for (const Satir &s : emojiyle) {
            QTest::addRow("%s ending in an emoji", s.alan) << QString::fromUtf8(s.alan) << s.enCok << s.mesaj << emoji << false;
            if (s.isTablosu)
                QTest::addRow("%s ending in an emoji, shared server", s.alan)
                    << QString::fromUtf8(s.alan) << s.enCok << s.mesaj << emoji << true;
        }
        // The limits belong to the typed text, not always to the column, as the discount's row
        // shows. "sayfa adı" is the one entry that gets no row for the shared server.
        const QList<Satir> satirlar{
            {"tahsilat notu", 255, uzunMesaj("Açıklama", 255, 256), true},
            // "İndirim:5,00TL " goes before the note.
            {"indirimli tahsilat notu", 240, uzunMesaj("Açıklama", 240, 241), true},
            {"ödeme türü", 255, uzunMesaj("İşlem Tipi", 255, 256), true},
            {"tahsilat düzeltmesi", 255, uzunMesaj("Açıklama", 255, 256), true},
            {"gider adı", 255, uzunMesaj("Gider", 255, 256), true},
            {"gider notu", 255, uzunMesaj("Not", 255, 256), true},
            {"kasa açıklaması", 255, uzunMesaj("AÇIKLAMA", 255, 256), true},
            {"KDV oranı", 255, uzunMesaj("KDV Oranı 1", 255, 256), true},
            {"mağaza adı", 50, uzunMesaj("Mağaza Adı", 50, 51), true},
            {"özel kod adı", 255, uzunMesaj("Özel Kod 1 Adı", 255, 256), true},
            {"sayfa adı", 255, uzunMesaj("Sayfa 1 Adı", 255, 256), false},
        };
        for (const Satir &s : satirlar) {
            QTest::addRow("%s", s.alan) << QString::fromUtf8(s.alan) << s.enCok << s.mesaj << ss << false;
            if (s.isTablosu)
                QTest::addRow("%s, shared server", s.alan) << QString::fromUtf8(s.alan) << s.enCok << s.mesaj << ss << true;
        }
    }
    void alanlar()
    {
        QFETCH(QString, alan);
        QFETCH(int, enCok);
        QFETCH(QString, mesaj);
        QFETCH(QString, son);
        QFETCH(bool, sunucuda);
        // Without a server the row fails and is not skipped, so a run that never reached it cannot
        // look complete.
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        GunTestDeposu d(false, sunucuda);
        // The account and customer fields write to this customer. It has to be there before
        // hazirla runs, since the preparation of "tahsilat düzeltmesi" already collects from it.
        d.calistir(QStringLiteral("INSERT INTO Musteriler (MusteriNo, AdiSoyadi, ToplamBorc) VALUES (1, 'AHMET', 0)"));
        // QFETCH has made a local variable called alan, which hides the function, so the call
        // needs the leading colons.
        const Alan a = ::alan(alan);
        if (a.hazirla)
            a.hazirla(d);
        // Taken after hazirla, so that a value put there by the preparation counts as the state a
        // refusal has to leave behind.
        const QString once = a.oku(d);

        // Turkish letters count as one character each, as the column counts them.
        const QString uzun = QString(enCok, QChar(0x15F)) + son;
        // uzun has enCok letters and then son, one character too many: 256 for a limit of 255. If
        // the write returns, QFAIL ends the row; otherwise the message has to match in full, with
        // field name, limit and length.
        try {
            a.yaz(d, uzun);
            QFAIL("the long text was stored");
        } catch (const VeldHata &e) {
            QCOMPARE(e.metin(), mesaj);
        }
        // The refusal must come before the write. A text that was cut to fit, or a row added
        // before the check, would show here.
        QCOMPARE(a.oku(d), once);

        // One letter fewer brings the text to exactly enCok characters, the longest that is taken.
        // With the test above this checks the limit from both sides.
        const QString sigan = QString(enCok - 1, QChar(0x15F)) + son;
        try {
            a.yaz(d, sigan);
        } catch (const VeldHata &e) {
            QFAIL(qPrintable(QStringLiteral("the text that fits was refused: ") + e.metin()));
        }
        // Compares the end and not the whole, because a collection with a discount stores its own
        // 15 characters before the note. The failure message shows the first 40 characters and not
        // all 255.
        QVERIFY2(a.oku(d).endsWith(sigan), qPrintable(a.oku(d).left(40)));
    }

    // A text typed into a field keeps no control character: a tab, a line
    // break where the field is one line, or an invisible one is refused
    // with a sentence that names the field, and nothing is written. A box
    // of several lines (an address, a note) keeps its line breaks. A joined
    // emoji, a non-joiner and a region's flag are stored whole.
    void denetimKarakterleri_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("adi"); // the field as the message names it
        QTest::addColumn<bool>("satirli");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("kalir"); // stored as it is, not refused
        QTest::addColumn<bool>("sunucuda");
        struct Satir
        {
            const char *alan;
            const char *adi;
            bool satirli;
            bool isTablosu;
        };
        // satirli is written out per field and not asked from MetinSiniri, so a column that
        // changes from one kind to the other is noticed. Similar fields differ: a customer's
        // address and the cash description take several lines, the shop's address and an expense's
        // note take one.
        const QList<Satir> alanlar{
            {"ürün adı", "Stok Adı", false, true},
            {"barkod", "Barkod", false, true},
            {"marka", "Marka", false, true},
            {"sepet satırı adı", "Stok Adı", false, false},
            {"cari adı", "Cari Adı Soyadı", false, true},
            {"cari kodu", "Cari Kodu", false, true},
            {"cari adresi", "Adres", true, true},
            {"cari notu", "Açıklama", true, true},
            {"firma adı", "Firma Adı", false, true},
            {"vergi dairesi", "Vergi Dairesi", false, true},
            {"e-posta", "E-Posta", false, true},
            {"tahsilat notu", "Açıklama", true, true},
            {"gider adı", "Gider", false, true},
            {"gider notu", "Not", false, true},
            {"kasa açıklaması", "AÇIKLAMA", true, true},
            {"kullanıcı adı", "Kullanıcı Adı", false, false},
            {"SMS hesabı", "API KULLANICI ADI", false, true},
            {"SMS göndereni", "ORGINATOR", false, true},
            {"SMS şablonu", "Şablon SMS", true, true},
            {"mağaza adı", "Mağaza Adı", false, true},
            {"mağaza adresi", "Adres", false, true},
            {"özel kod adı", "Özel Kod 1 Adı", false, true},
            {"sayfa adı", "Sayfa 1 Adı", false, false},
            {"grup adı", "Grup Adı", false, true},
            {"beden adı", "Beden Adı", false, true},
            {"renk adı", "Renk Adı", false, true},
        };
        for (const Satir &a : alanlar) {
            // The kalir column joins the two sides. The line feed gives true for "cari adresi",
            // where field and text both allow it, and false for "cari adı"; the other texts in the
            // list give false everywhere.
            for (const Metin &m : reddedilenler()) {
                QTest::addRow("%s, %s", a.alan, m.ne) << QString::fromUtf8(a.alan) << QString::fromUtf8(a.adi) << a.satirli
                                                     << m.metin << (a.satirli && m.satirliKalir) << false;
            }
            // These texts are expected to be stored in every listed field, so a field added to the
            // list has to have room for them as well.
            for (const auto &[ne, metin] : kalanlar()) {
                QTest::addRow("%s, %s", a.alan, ne) << QString::fromUtf8(a.alan) << QString::fromUtf8(a.adi) << a.satirli
                                                   << metin << true << false;
            }
            // On the shared server a tab and a zero-width space stand for the whole list. Neither
            // is a line break, so they are refused in fields of several lines too, and the
            // expectation is false without a look at satirli.
            if (a.isTablosu) {
                QTest::addRow("%s, tab, shared server", a.alan) << QString::fromUtf8(a.alan) << QString::fromUtf8(a.adi)
                                                               << a.satirli << QStringLiteral("ÇAY\tİÇİM") << false << true;
                QTest::addRow("%s, zero-width space, shared server", a.alan)
                    << QString::fromUtf8(a.alan) << QString::fromUtf8(a.adi) << a.satirli
                    << QStringLiteral("ÇAY") + QChar(0x200B) + QStringLiteral("İÇİM")
                    << false << true;
            }
        }
    }
    void denetimKarakterleri()
    {
        QFETCH(QString, alan);
        QFETCH(QString, adi);
        QFETCH(bool, satirli);
        QFETCH(QString, metin);
        QFETCH(bool, kalir);
        QFETCH(bool, sunucuda);
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        GunTestDeposu d(false, sunucuda);
        d.calistir(QStringLiteral("INSERT INTO Musteriler (MusteriNo, AdiSoyadi, ToplamBorc) VALUES (1, 'AHMET', 0)"));
        const Alan a = ::alan(alan);
        if (a.hazirla)
            a.hazirla(d);
        const QString once = a.oku(d);
        // A kept text has to come back whole, compared in full and not by its end. This works
        // because none of these fields puts anything before the text; the discounted collection is
        // not among them.
        if (kalir) {
            try {
                a.yaz(d, metin);
            } catch (const VeldHata &e) {
                QFAIL(qPrintable(QStringLiteral("refused: ") + e.metin()));
            }
            QCOMPARE(a.oku(d), metin);
            return;
        }
        try {
            a.yaz(d, metin);
            QFAIL(qPrintable(QStringLiteral("stored: ") + a.oku(d)));
        } catch (const VeldHata &e) {
            // satirli chooses between two sentences: the one for a single line counts the line
            // break among the refused characters, the one for several lines does not. A check that
            // took the field for the wrong kind would give the wrong one.
            QCOMPARE(e.metin(), MetinSiniri::denetimKarakteriMesaji(adi, satirli));
        }
        QCOMPARE(a.oku(d), once);
    }

    // The check every window makes of a typed text before it writes it
    // refuses a control or invisible character for whatever text column of
    // the store the field writes, so a field nobody listed above keeps none
    // either; a line break only where the column is a text of several lines.
    // The joiners and tags that are parts of letters pass everywhere.
    void herMetinSutunuDenetlenir()
    {
        // Counts the columns looked at, so that the last check can tell a schema without text
        // columns from one where all of them passed.
        int sutunlar = 0;
        for (const TableDef &t : Schema::tables()) {
            for (const ColumnDef &c : t.columns) {
                // Text and Memo are the column types that take typed texts; columns of another
                // type are passed over.
                if (c.type != ColumnType::Text && c.type != ColumnType::Memo)
                    continue;
                ++sutunlar;
                const QString ad = t.name + QLatin1Char('.') + c.name;
                // Here the kind is asked from MetinSiniri, so the loop checks that denetle() and
                // its message follow it. Which fields have to be of several lines is fixed by the
                // rows of denetimKarakterleri_data().
                const bool satirli = MetinSiniri::satirli(t.name, c.name);
                const QString mesaj = MetinSiniri::denetimKarakteriMesaji(QStringLiteral("Alan"), satirli);
                // The expectation does not look at the column's size: for a text that is both too
                // long for a narrow column and holds a refused character, the character's message
                // has to come.
                for (const Metin &m : reddedilenler())
                    QVERIFY2(MetinSiniri::denetle(t.name, c.name, QStringLiteral("Alan"), m.metin)
                                 == (satirli && m.satirliKalir ? QString() : mesaj),
                             qPrintable(ad + QStringLiteral(", ") + QString::fromUtf8(m.ne)));
                // A refusal is accepted here for length alone: the flag with its tags and the word
                // after it are 13 code points, more than a narrow column takes. A size of 0 means
                // that the column has no limit, so there the text has to pass.
                for (const auto &[ne, metin] : kalanlar())
                    QVERIFY2(MetinSiniri::denetle(t.name, c.name, QStringLiteral("Alan"), metin).isEmpty()
                                 || (c.size > 0 && MetinSiniri::karakterSayisi(metin) > c.size),
                             qPrintable(ad + QStringLiteral(", ") + QString::fromUtf8(ne)));
                // An ordinary name with Turkish letters has to pass everywhere, and there is no
                // exception for length here: a text column of fewer than 8 characters added to the
                // schema would fail.
                QVERIFY2(MetinSiniri::denetle(t.name, c.name, QStringLiteral("Alan"), QStringLiteral("ÇAY İÇİM")).isEmpty(),
                         qPrintable(ad));
            }
        }
        // Without this the slot would pass if the loop found no text column at all.
        QVERIFY(sutunlar > 0);
    }

    // Half of a character (an emoji cut in two) has no UTF-8 form: whatever
    // statement carries it is refused with a message before either engine
    // sees it, and nothing is written.
    void yarimKarakterYazilmaz_data()
    {
        QTest::addColumn<bool>("sunucuda");
        QTest::newRow("file") << false;
        QTest::newRow("shared server") << true;
    }
    void yarimKarakterYazilmaz()
    {
        QFETCH(bool, sunucuda);
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        GunTestDeposu d(false, sunucuda);
        // U+D83D is the first half of a surrogate pair, such as the one that makes up U+1F600.
        // With no second half after it the text cannot be turned into UTF-8.
        const QString yarim = QStringLiteral("EMOJİ ") + QChar(0xD83D);
        // Goes straight to Sorgu, with none of the classes that check fields in between, so the
        // refusal has to come from the statement itself.
        try {
            Sorgu(d.b(), QStringLiteral("INSERT INTO Musteriler (MusteriNo, AdiSoyadi, ToplamBorc) VALUES (7, ?, 0)"))
                .bind(yarim)
                .exec();
            QFAIL("half a character was stored");
        } catch (const VeldHata &e) {
            // Looks for the telling part of the sentence and leaves the words around it open.
            QVERIFY2(e.metin().contains(QStringLiteral("geçersiz (yarım kalmış) bir karakter")), qPrintable(e.metin()));
        }
        // This slot inserts no customer beforehand, unlike the others, so any row at all would be
        // the refused one.
        QCOMPARE(Sorgu(d.b(), QStringLiteral("SELECT COUNT(*) FROM Musteriler")).scalar().toInt(), 0);
    }
    // Composing orders each run of marks, in time that grows with the
    // square of the run: a text keeps the first 30 marks of a run (as
    // Unicode's stream-safe format allows), counted as composition sees
    // them, and the cursor stays after the same letters.
    void isaretDizileriSinirlanir_data()
    {
        QTest::addColumn<QString>("metin");
        // The cursor counts QChars, not letters. It can also move forward: in the Tibetan row 20
        // vowels become 40 marks, of which 30 are kept, and the cursor behind them goes from 21 to
        // 31.
        QTest::addColumn<int>("imlec");
        QTest::addColumn<QString>("sonuc");
        QTest::addColumn<int>("sonrakiImlec");
        // Repeats one combining mark, the acute accent U+0301 unless another is given.
        const auto isaret = [](int n, char16_t c = 0x0301) { return QString(n, QChar(c)); };
        // The limit itself: one letter and 30 marks stay as they are, with the cursor at 1 + 30 =
        // 31.
        QTest::newRow("30 marks kept") << QStringLiteral("x") + isaret(30) << 31 << QStringLiteral("x") + isaret(30) << 31;
        // x, 31 marks and y are 33 QChars with the cursor at the end. One mark goes, so y and the
        // cursor behind it move back to 32.
        QTest::newRow("the 31st dropped, the cursor after it moves back")
            << QStringLiteral("x") + isaret(31) + QStringLiteral("y") << 33 << QStringLiteral("x") + isaret(30) + QStringLiteral("y")
            << 32;
        // 40 marks in all, but the letter q starts a new run, and each run of 20 is below the
        // limit. Nothing is dropped, and a cursor at 0 stays there.
        QTest::newRow("a letter between two runs")
            << QStringLiteral("x") + isaret(20) + QStringLiteral("q") + isaret(20) << 0
            << QStringLiteral("x") + isaret(20) + QStringLiteral("q") + isaret(20) << 0;
        // Of the 40 marks the last 10 go, and the cursor stood behind the 34th. It comes to rest
        // after the last mark kept, 1 + 30 = 31, before the y.
        QTest::newRow("cursor among the dropped marks")
            << QStringLiteral("x") + isaret(40) + QStringLiteral("y") << 35 << QStringLiteral("x") + isaret(30) + QStringLiteral("y")
            << 31;
        // The first 30 marks are all acute accents; the other 15,970 and the 16,000 cedillas go.
        // The first accent joins the A into U+00C1 and 29 are left, so the cursor ends at 30. The
        // cut has to come before the ordering: a cedilla sorts ahead of an acute accent, so
        // cutting afterwards would keep cedillas, and the long run would already have been sorted.
        QTest::newRow("32,000 marks of two kinds, then composed")
            << QStringLiteral("A") + isaret(16000) + isaret(16000, 0x0327) << 32001
            << QString(QChar(0x00C1)) + isaret(29) << 30;
        // U+0F73 is of class 0 but composes as two marks.
        QTest::newRow("Tibetan vowels, two marks each")
            << QStringLiteral("a") + QString(20, QChar(0x0F73)) << 21
            << QStringLiteral("a") + QString(15, QChar(0x0F71)) + QString(15, QChar(0x0F72)) << 31;
        const QString tremolo = QString::fromUtf8("\U0001D167"); // a mark outside the basic plane
        // This mark takes two QChars, so 31 of them after the x end at 63, and the 30 kept end at
        // 1 + 60 = 61. Counting QChars would cut after 15 marks.
        QTest::newRow("marks outside the basic plane")
            << QStringLiteral("x") + tremolo.repeated(31) << 63 << QStringLiteral("x") + tremolo.repeated(30) << 61;
    }
    void isaretDizileriSinirlanir()
    {
        QFETCH(QString, metin);
        QFETCH(int, imlec);
        QFETCH(QString, sonuc);
        QFETCH(int, sonrakiImlec);
        // bilesik() returns the text and moves the cursor it is given, so the cursor can be
        // compared only after this call.
        QCOMPARE(MetinSiniri::bilesik(metin, imlec), sonuc);
        QCOMPARE(imlec, sonrakiImlec);
        // What a column takes of it is cut from the bounded text too.
        QCOMPARE(MetinSiniri::kirp(metin, 100), sonuc);
    }

    // The check of a record's texts before a save names every refused field
    // in one sentence: the fields of one cause together, each cause once, in
    // the order of the fields. A single refused field keeps its own message.
    void birdenCokAlanBirCumlede_data()
    {
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QStringList>("sutunlar");
        QTest::addColumn<QStringList>("alanlar");
        QTest::addColumn<QStringList>("metinler");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("ilk"); // the first refused text, -1 for none
        const QString zw(QChar(0x200B));
        // The wording for a field of one line, written out here and not taken from MetinSiniri, so
        // these rows pin the sentence itself. The row with an address spells out the other
        // wording, which leaves out "satır sonu".
        const QString tekSatir = QStringLiteral("(sekme, satır sonu ya da başka bir denetim karakteri)");
        // The end of the sentence, said once however many causes come before it.
        const QString son = QStringLiteral("; kaydedilemez. Lütfen metinleri düzeltip tekrar deneyiniz.");
        // The columns, the field names below and the texts of a row go by the same index: the
        // second text is checked against UrunAdi and called "Stok Adı".
        const QStringList urunSutunlari{QStringLiteral("SeriNumarasi"), QStringLiteral("UrunAdi"), QStringLiteral("GrupAdi"),
                                        QStringLiteral("marka")};
        const QStringList urunAlanlari{QStringLiteral("Barkod"), QStringLiteral("Stok Adı"), QStringLiteral("Grup"),
                                       QStringLiteral("Marka")};
        // With nothing refused the message is empty and the index is -1.
        QTest::newRow("nothing refused") << "Urunler" << urunSutunlari << urunAlanlari
                                         << QStringList{"8690001", "ÇAY İÇİM", "GENEL", "DOĞUŞ"} << QString() << -1;
        // A single refused field gives the message that a check of that field alone gives, not the
        // joined sentence. Marka is the fourth text, so the index is 3.
        QTest::newRow("one field: its own message")
            << "Urunler" << urunSutunlari << urunAlanlari << QStringList{"8690001", "ÇAY İÇİM", "GENEL", "DO" + zw + "ĞUŞ"}
            << MetinSiniri::denetimKarakteriMesaji(QStringLiteral("Marka"), false) << 3;
        // Two different characters, a soft hyphen and a zero-width space, are one cause, so the
        // names are joined by "ve" before a single sentence. The index 1 is that of the name, the
        // first of the two.
        QTest::newRow("two fields")
            << "Urunler" << urunSutunlari << urunAlanlari
            << QStringList{"8690001", QStringLiteral("ÇAY") + QChar(0x00AD), "GENEL", "DO" + zw + "ĞUŞ"}
            << QStringLiteral("Stok Adı ve Marka görünmeyen bir karakter ") + tekSatir + QStringLiteral(" içeriyor") + son << 1;
        // With more than two fields, commas stand between the names and "ve" before the last.
        QTest::newRow("every field, each its own character")
            << "Urunler" << urunSutunlari << urunAlanlari
            << QStringList{QStringLiteral("8690001") + QChar(0xFEFF), QStringLiteral("ÇAY") + QChar(0x00AD),
                           QStringLiteral("GENEL") + QChar(0x202E), "DO" + zw + "ĞUŞ"}
            << QStringLiteral("Barkod, Stok Adı, Grup ve Marka görünmeyen bir karakter ") + tekSatir + QStringLiteral(" içeriyor")
                   + son
            << 0;
        // An address keeps its line breaks: its cause is said apart.
        QTest::newRow("fields of one line and of several")
            << "Musteriler" << QStringList{"AdiSoyadi", "FaturaAdresi", "Tel2"}
            << QStringList{"Müşteri Adı", "Adres", "2. Telefon"}
            << QStringList{"AHMET" + zw, "MODA\tCAD.\nKADIKÖY", QStringLiteral("0532") + QChar(0xFEFF)}
            << QStringLiteral("Müşteri Adı ve 2. Telefon görünmeyen bir karakter ") + tekSatir
                   + QStringLiteral(" içeriyor; Adres görünmeyen bir karakter (sekme ya da başka bir denetim karakteri) içeriyor")
                   + son
            << 0;
        // The address has a line break and passes, so Tel2 is the one refused field: it gets its
        // own message, and the index 2 passes over the address.
        QTest::newRow("a line break kept where it belongs, one field refused")
            << "Musteriler" << QStringList{"AdiSoyadi", "FaturaAdresi", "Tel2"}
            << QStringList{"Müşteri Adı", "Adres", "2. Telefon"}
            << QStringList{"AHMET", "MODA CAD.\nKADIKÖY", QStringLiteral("0532") + QChar(0xFEFF)}
            << MetinSiniri::denetimKarakteriMesaji(QStringLiteral("2. Telefon"), false) << 2;
        // Two causes, parted by a semicolon in the order of the fields. UrunAdi takes 50
        // characters and gets 51, so the length comes first and the brand's invisible character
        // second.
        QTest::newRow("too long and invisible")
            << "Urunler" << urunSutunlari << urunAlanlari
            << QStringList{"8690001", QString(51, QChar(0x15F)), "GENEL", "DO" + zw + "ĞUŞ"}
            << QStringLiteral("Stok Adı en çok 50 karakter olabilir, girilen 51 karakter; Marka görünmeyen bir karakter ")
                   + tekSatir + QStringLiteral(" içeriyor") + son
            << 1;
        // Two texts that are too long are not joined under one cause as invisible characters are,
        // because each has its own limit and length to name: 50 and 51, then 255 and 257.
        QTest::newRow("two too long, each with its figures")
            << "Urunler" << urunSutunlari << urunAlanlari
            << QStringList{"8690001", QString(51, QChar(0x15F)), "GENEL", QString(257, QChar(0x15F))}
            << QStringLiteral("Stok Adı en çok 50 karakter olabilir, girilen 51 karakter; Marka en çok 255 karakter olabilir, "
                              "girilen 257 karakter")
                   + son
            << 1;
        // Half a character is a cause of its own with its own words, apart from the invisible
        // ones, so the two fields are named separately.
        QTest::newRow("half a character and invisible")
            << "Urunler" << urunSutunlari << urunAlanlari
            << QStringList{"8690001", QStringLiteral("ÇAY") + QChar(0xD83D), "GENEL" + zw, "DOĞUŞ"}
            << QStringLiteral("Stok Adı geçersiz (yarım kalmış) bir karakter içeriyor; Grup görünmeyen bir karakter ") + tekSatir
                   + QStringLiteral(" içeriyor") + son
            << 1;
    }
    void birdenCokAlanBirCumlede()
    {
        QFETCH(QString, tablo);
        QFETCH(QStringList, sutunlar);
        QFETCH(QStringList, alanlar);
        QFETCH(QStringList, metinler);
        QFETCH(QString, mesaj);
        QFETCH(int, ilk);
        // Puts the three parallel lists together into the triples the check takes, in the order of
        // the fields, which is also the order of the message and the meaning of the index.
        QList<MetinSiniri::AlanMetni> liste;
        for (qsizetype i = 0; i < sutunlar.size(); ++i)
            liste.append({sutunlar.at(i), alanlar.at(i), metinler.at(i)});
        // Starts at the value expected when nothing is refused, so the comparison also holds if
        // the check leaves the index alone in that case.
        qsizetype ilkRed = -1;
        QCOMPARE(MetinSiniri::alanlariDenetle(tablo, liste, &ilkRed), mesaj);
        QCOMPARE(ilkRed, qsizetype(ilk));
    }

    // A record an older version or an outside tool stored with characters a
    // field refuses in several fields is refused once, with every such field
    // named, and saved at the next try once they are mended.
    void eskiKayitTekSeferdeDuzelir_data()
    {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("yeni"); // what the save changes, as stored after it
        QTest::addColumn<bool>("sunucuda");
        const QString tekSatir = QStringLiteral(" görünmeyen bir karakter (sekme, satır sonu ya da başka bir denetim karakteri) "
                                                "içeriyor");
        const QString son = QStringLiteral("; kaydedilemez. Lütfen metinleri düzeltip tekrar deneyiniz.");
        // One entry for each record eskiKayit() knows. The fields in a message are the ones its
        // sakla damages, so a change there has to be made here too.
        const struct
        {
            const char *kayit;
            QString mesaj;
            const char *yeni;
            bool isTablosu;
        } satirlar[] = {
            {"ürün", QStringLiteral("Barkod, Stok Adı, Grup ve Marka") + tekSatir + son, "5,00", true},
            {"cari",
             QStringLiteral("Telefon No, Firma Adı, Vergi Dairesi ve E-Posta") + tekSatir
                 + QStringLiteral("; Adres görünmeyen bir karakter (sekme ya da başka bir denetim karakteri) içeriyor") + son,
             "05331112233", true},
            {"KDV oranları", QStringLiteral("KDV Oranı 1 ve KDV Oranı 3") + tekSatir + son, "8", true},
            {"mağaza bilgileri", QStringLiteral("Mağaza Adı ve Adres") + tekSatir + son, "02160000000", true},
        };
        for (const auto &s : satirlar) {
            QTest::addRow("%s", s.kayit) << QString::fromUtf8(s.kayit) << s.mesaj << QString::fromUtf8(s.yeni) << false;
            if (s.isTablosu)
                QTest::addRow("%s, shared server", s.kayit)
                    << QString::fromUtf8(s.kayit) << s.mesaj << QString::fromUtf8(s.yeni) << true;
        }
    }
    void eskiKayitTekSeferdeDuzelir()
    {
        QFETCH(QString, kayit);
        QFETCH(QString, mesaj);
        QFETCH(QString, yeni);
        QFETCH(bool, sunucuda);
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        GunTestDeposu d(false, sunucuda);
        d.calistir(QStringLiteral("INSERT INTO Musteriler (MusteriNo, AdiSoyadi, ToplamBorc) VALUES (1, 'AHMET', 0)"));
        const EskiKayit k = eskiKayit(kayit);
        // Has to come after the customer's INSERT: the record "cari" is damaged by an UPDATE,
        // which would change nothing without the row.
        k.sakla(d);
        const QString once = k.oku(d);
        try {
            // First try, with the texts as they were read. One message has to name all damaged
            // fields, so that a user does not meet them one refusal at a time.
            k.kaydet(d, false);
            QFAIL(qPrintable(QStringLiteral("saved: ") + k.oku(d)));
        } catch (const VeldHata &e) {
            QCOMPARE(e.metin(), mesaj);
        }
        // The changed field was in order itself, and still it must not have been written: the save
        // is refused as a whole.
        QCOMPARE(k.oku(d), once);
        try {
            // Second try, from a fresh read of the record, with the characters removed. A field
            // the first message had left out would show up as another refusal here.
            k.kaydet(d, true);
        } catch (const VeldHata &e) {
            QFAIL(qPrintable(QStringLiteral("the mended record was refused: ") + e.metin()));
        }
        QCOMPARE(k.oku(d), yeni);
    }

    // Every search a window builds from a typed text takes out what a field
    // refuses (and composes the rest) before it matches: a zero-width space,
    // a soft hyphen or a byte order mark pasted with the text, anywhere in it,
    // finds what the text without them finds, on either engine.
    void aramalarGorunmeyeniAlmaz_data()
    {
        QTest::addColumn<QString>("yol");
        // The text as it reaches the search, with the invisible character or the parted marks in
        // it.
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("duz"); // the same text as the shop sees it
        QTest::addColumn<bool>("sunucuda");
        // The plain texts are the beginnings of names and not whole names where the stored name is
        // longer: "ÇAY" for "ÇAY İÇİM", "ÇAYCI" for "ÇAYCI AHMET". All of them are at least three
        // letters long, which the forms that insert a character after the first or second letter
        // need to stay inside the text.
        const struct
        {
            const char *yol;
            const char *duz;
        } yollar[] = {
            {"STOK DETAY, Stok Adı", "ÇAY"},   {"STOK DETAY, Marka", "DOĞUŞ"},  {"satış ekranı, ad tamamlama", "ÇAY"},
            {"ekran klavyesi", "ÇAY"},          {"ürün listesi", "ÇAY"},         {"ürün kartı araması", "ÇAY"},
            {"cari listesi", "ÇAYCI"},          {"iade, cari", "ÇAYCI"},         {"serbest satış, grup", "ÇAYLAR"},
            {"grup listesi", "ÇAYLAR"},
        };
        // The ways a typed text can differ from what is seen. The last one adds nothing but takes
        // letters apart: the Ç of "ÇAY" becomes C and a cedilla, so the text has four QChars and
        // finds the stored name only after it is composed again.
        const struct
        {
            const char *ne;
            std::function<QString(const QString &)> yap;
            // Marks the forms that also run on the shared server: two of the six. With ten
            // searches that makes 60 rows on the file and 20 on the server.
            bool sunucuda;
        } bicimler[] = {
            {"zero-width space at the end", [](const QString &t) { return t + QChar(0x200B); }, true},
            {"soft hyphen inside", [](const QString &t) { return t.left(1) + QChar(0x00AD) + t.mid(1); }, false},
            {"byte order mark at the end", [](const QString &t) { return t + QChar(0xFEFF); }, false},
            {"byte order mark at the start", [](const QString &t) { return QChar(0xFEFF) + t; }, true},
            {"direction mark inside", [](const QString &t) { return t.left(2) + QChar(0x202E) + t.mid(2); }, false},
            {"letters and their marks apart", [](const QString &t) { return t.normalized(QString::NormalizationForm_D); }, false},
        };
        for (const auto &y : yollar) {
            const QString duz = QString::fromUtf8(y.duz);
            for (const auto &b : bicimler) {
                // Both texts go into the row: the plain one is searched first and tells what the
                // other has to find.
                QTest::addRow("%s, %s", y.yol, b.ne) << QString::fromUtf8(y.yol) << b.yap(duz) << duz << false;
                if (b.sunucuda)
                    QTest::addRow("%s, %s, shared server", y.yol, b.ne)
                        << QString::fromUtf8(y.yol) << b.yap(duz) << duz << true;
            }
        }
    }
    void aramalarGorunmeyeniAlmaz()
    {
        QFETCH(QString, yol);
        QFETCH(QString, yazilan);
        QFETCH(QString, duz);
        QFETCH(bool, sunucuda);
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        GunTestDeposu d(false, sunucuda);
        // One product, customer and group for the searches to find. KAHVE and ZEYNEP fit none of
        // the plain texts, so a typed text that ended up matching everything would give a longer
        // list than the plain one.
        d.calistir(QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, marka, GrupAdi, KategoriNo) "
                                  "VALUES ('ÇAY İÇİM', '8690001', 'DOĞUŞ', 'GENEL', 1)"));
        d.calistir(QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, marka, GrupAdi, KategoriNo) "
                                  "VALUES ('KAHVE', '8690002', 'KURUKAHVECİ', 'GENEL', 1)"));
        d.calistir(QStringLiteral("INSERT INTO Musteriler (MusteriNo, AdiSoyadi, ToplamBorc) VALUES (1, 'ÇAYCI AHMET', 0)"));
        d.calistir(QStringLiteral("INSERT INTO Musteriler (MusteriNo, AdiSoyadi, ToplamBorc) VALUES (2, 'ZEYNEP', 0)"));
        d.calistir(QStringLiteral("INSERT INTO Kategoriler (KategoriAdi) VALUES ('ÇAYLAR')"));
        const Arama ara = arama(yol);
        // The expectation is what the same search finds for the plain text, so no list of names
        // has to be kept per search.
        const QStringList beklenen = ara(d, duz);
        // Without this a search that finds nothing for either text would pass, two empty lists
        // being equal.
        QVERIFY2(!beklenen.isEmpty(), qPrintable(duz));
        QCOMPARE(ara(d, yazilan), beklenen);
    }

    // The character a text holds that no one sees, named by its code.
    void denetimKarakteriKodu_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("kod");
        // A text in order gives an empty code, so the result also tells whether there is such a
        // character.
        QTest::newRow("none") << QStringLiteral("05300000010") << QString();
        // The code is written as U+ and at least four hexadecimal digits in capitals; the tab
        // below becomes U+0009.
        QTest::newRow("zero-width space among digits")
            << QStringLiteral("0530000001") + QChar(0x200B) + QStringLiteral("0") << QStringLiteral("U+200B");
        QTest::newRow("byte order mark first") << QChar(0xFEFF) + QStringLiteral("05300000010") << QStringLiteral("U+FEFF");
        // With two such characters, the one that stands first in the text is named.
        QTest::newRow("the first of two") << QStringLiteral("0530") + QChar(0x00AD) + QChar(0x202E) << QStringLiteral("U+00AD");
        QTest::newRow("tab") << QStringLiteral("0530\t0000010") << QStringLiteral("U+0009");
        // The tag takes two QChars but has to be named by its whole code point, U+E0030, and not
        // by half of the pair.
        QTest::newRow("a tag outside the basic plane")
            << QStringLiteral("0530") + QString::fromUtf8("\U000E0030") << QStringLiteral("U+E0030");
        // The joiner between two emoji is part of what is seen, so it is not reported, in line
        // with the texts of kalanlar().
        QTest::newRow("a joiner stays") << QString::fromUtf8("\U0001F468\u200D\U0001F469") << QString();
    }
    void denetimKarakteriKodu()
    {
        QFETCH(QString, metin);
        QFETCH(QString, kod);
        QCOMPARE(MetinSiniri::denetimKarakteriKodu(metin, false), kod);
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the code moc generates for it has to be
// included below, after the class.
VELD_TEST_GUILESS(TestMetinSiniri)
#include "tst_metinsiniri.moc"
