#include "backoffice/KasaDefteri.h"
#include "backoffice/MasrafDefteri.h"
#include "core/GenelAyarlar.h"
#include "core/KullaniciHesaplari.h"
#include "customers/CariDefteri.h"
#include "customers/SmsAyarlari.h"
#include "platform/VeldHata.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Schema.h"
#include "platform/store/Sorgu.h"
#include "products/AdListesi.h"
#include "products/KdvBirimSatiri.h"
#include "products/UrunKaydi.h"
#include "quickbuttons/HizliButonDolgusu.h"
#include "sales/Sepet.h"
#include "sales/SepetGirisi.h"

#include "backoffice/GunTestDeposu.h"
#include "support/TestProgram.h"

#include <QtTest>

#include <functional>

namespace {

const CariDefteri::Kullanici kasiyerMetinSiniri{QStringLiteral("AYŞE"), QStringLiteral("Kullanıcı 1")};

QString uzunMesaj(const char *alan, int enCok, int girilen)
{
    return MetinSiniri::mesaj(QString::fromUtf8(alan), enCok, girilen);
}

// Texts that hold a character no scan or reader sees, and whether a text of
// several lines keeps them.
struct Metin
{
    const char *ne;
    QString metin;
    bool satirliKalir;
};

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
    std::function<void(GunTestDeposu &, const QString &)> yaz;
    std::function<QString(GunTestDeposu &)> oku;
    std::function<void(GunTestDeposu &)> hazirla = {};
};

Alan alan(const QString &ad)
{
    auto tek = [](const char *sql) {
        return [sql](GunTestDeposu &d) { return Sorgu(d.b(), QString::fromLatin1(sql)).scalar().toString(); };
    };
    if (ad == QString::fromUtf8("tahsilat notu"))
        return {[](GunTestDeposu &d, const QString &m) {
                    CariDefteri(d.b()).tahsilat(1, tl(10), Money(), QStringLiteral("Nakit"), m, kasiyerMetinSiniri,
                                                QDateTime::currentDateTime());
                },
                tek("SELECT Aciklama FROM Finans")};
    if (ad == QString::fromUtf8("indirimli tahsilat notu"))
        return {[](GunTestDeposu &d, const QString &m) {
                    CariDefteri(d.b()).tahsilat(1, tl(10), tl(5), QStringLiteral("Nakit"), m, kasiyerMetinSiniri,
                                                QDateTime::currentDateTime());
                },
                tek("SELECT Aciklama FROM Finans")};
    if (ad == QString::fromUtf8("ödeme türü"))
        return {[](GunTestDeposu &d, const QString &m) {
                    CariDefteri(d.b()).odeme(1, tl(10), m, QString(), kasiyerMetinSiniri, QDateTime::currentDateTime());
                },
                tek("SELECT islemTipi FROM Finans")};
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
    if (ad == QString::fromUtf8("gider notu"))
        return {[](GunTestDeposu &d, const QString &m) {
                    MasrafDefteri(d.b()).ekle(QStringLiteral("KİRA"), m, tl(5), d.bugun);
                },
                tek("SELECT GiderAciklamasi FROM MasrafGiderler")};
    if (ad == QString::fromUtf8("kasa açıklaması"))
        return {[](GunTestDeposu &d, const QString &m) {
                    KasaDefteri(d.b()).ekle({tl(5), Money(), Money(), m, QStringLiteral("AYŞE"), QStringLiteral("Kullanıcı 1")},
                                            QDateTime::currentDateTime());
                },
                tek("SELECT ACIKLAMA FROM KASA_GIRDI_CIKTI")};
    if (ad == QString::fromUtf8("KDV oranı"))
        return {[](GunTestDeposu &d, const QString &m) {
                    KdvBirimSatiri(d.b(), KdvBirimSatiri::Tur::Kdv).yaz({m});
                },
                tek("SELECT DEGER1 FROM KDVBIRIM WHERE ID = 1")};
    if (ad == QString::fromUtf8("sayfa adı"))
        return {[](GunTestDeposu &d, const QString &m) {
                    HizliButonDolgusu::sayfaAdlariniYaz(d.veri->baglanti2, {m}, std::nullopt);
                },
                [](GunTestDeposu &d) {
                    return Sorgu(d.veri->baglanti2, QStringLiteral("SELECT PLU1 FROM PLUBASLIKTUSLARI WHERE no = 1"))
                        .scalar()
                        .toString();
                }};
    if (ad == QString::fromUtf8("mağaza adı"))
        return {[](GunTestDeposu &d, const QString &m) {
                    GenelAyarlar::magazaKimligiKaydet(*d.veri, {m});
                },
                tek("SELECT UreticiAdi FROM Ureticiler")};
    if (ad == QString::fromUtf8("özel kod adı"))
        return {[](GunTestDeposu &d, const QString &m) {
                    GenelAyarlar::ozelKodAdlariKaydet(d.veri->tableOzelKodlar, {m});
                },
                tek("SELECT OzelKod1Adi FROM OzelKodAdlari")};
    if (ad == QString::fromUtf8("cari adı"))
        return {[](GunTestDeposu &d, const QString &m) {
                    CariDefteri(d.b()).musteriGuncelle(1, {m, QString(), QStringLiteral("Şahıs"),
                                                           QStringLiteral("05321112233"), QString(), QString()});
                },
                tek("SELECT AdiSoyadi FROM Musteriler WHERE MusteriNo = 1")};
    if (ad == QString::fromUtf8("cari adresi") || ad == QString::fromUtf8("cari notu")) {
        const bool adres = ad == QString::fromUtf8("cari adresi");
        return {[adres](GunTestDeposu &d, const QString &m) {
                    CariDefteri(d.b()).musteriGuncelle(1, {QStringLiteral("AHMET"), QString(), QStringLiteral("Şahıs"),
                                                           QStringLiteral("05321112233"), adres ? m : QString(),
                                                           adres ? QString() : m});
                },
                adres ? tek("SELECT FaturaAdresi FROM Musteriler WHERE MusteriNo = 1")
                      : tek("SELECT Aciklama FROM Musteriler WHERE MusteriNo = 1")};
    }
    if (ad == QString::fromUtf8("ürün adı") || ad == QString::fromUtf8("barkod") || ad == QString::fromUtf8("marka")) {
        const QString hangisi = ad;
        return {[hangisi](GunTestDeposu &d, const QString &m) {
                    UrunFormu f;
                    f.seriNumarasi = hangisi == QString::fromUtf8("barkod") ? m : QStringLiteral("8690001");
                    f.urunAdi = hangisi == QString::fromUtf8("ürün adı") ? m : QStringLiteral("AYRAN");
                    f.marka = hangisi == QString::fromUtf8("marka") ? m : QString();
                    f.kategoriNo = 1;
                    f.grupAdi = QStringLiteral("GENEL");
                    f.alisFiyati = QStringLiteral("3");
                    f.satisFiyati = QStringLiteral("4,5");
                    UrunKaydi(d.b()).olustur(f, QStringLiteral("AHMET"), QDateTime::currentDateTime());
                },
                hangisi == QString::fromUtf8("barkod")     ? tek("SELECT SeriNumarasi FROM Urunler")
                : hangisi == QString::fromUtf8("ürün adı") ? tek("SELECT UrunAdi FROM Urunler")
                                                           : tek("SELECT marka FROM Urunler")};
    }
    if (ad == QString::fromUtf8("cari kodu"))
        return {[](GunTestDeposu &d, const QString &m) {
                    CariDefteri(d.b()).musteriGuncelle(1, {QStringLiteral("AHMET"), m, QStringLiteral("Şahıs"),
                                                           QStringLiteral("05321112233"), QString(), QString()});
                },
                tek("SELECT SirketAdi FROM Musteriler WHERE MusteriNo = 1")};
    // The customer detail window's full record.
    if (ad == QString::fromUtf8("firma adı") || ad == QString::fromUtf8("vergi dairesi")
        || ad == QString::fromUtf8("e-posta")) {
        const QString sutun = ad == QString::fromUtf8("firma adı")       ? QStringLiteral("FirmaAdi")
                              : ad == QString::fromUtf8("vergi dairesi") ? QStringLiteral("VergiDairesi")
                                                                         : QStringLiteral("mail");
        return {[sutun](GunTestDeposu &d, const QString &m) {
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
                    GirisUrunu u;
                    u.UrunAdi = QStringLiteral("ÇAY");
                    u.BirimSatisFiyati = Money::fromWhole(3);
                    Sepet(d.veri->baglanti2)
                        .ekle(SepetGirisi::satirHazirla(u, 7000001, 1, false, Quantity::fromWhole(1),
                                                        QDateTime::currentDateTime()));
                }};
    // The groups, sizes and colours windows.
    for (const AdListesiTanimi *t : {&AdListesiTanimi::gruplar(), &AdListesiTanimi::bedenler(), &AdListesiTanimi::renkler()}) {
        if (ad != t->varsayilanGorunenAd.toLower() + QStringLiteral(" adı"))
            continue;
        return {[t](GunTestDeposu &d, const QString &m) {
                    AdListesi l(d.b(), *t);
                    const AdListesi::Sonuc s = l.ekle(m);
                    if (s != AdListesi::Sonuc::Tamam)
                        throw VeldHata(l.mesaj(s));
                },
                [t](GunTestDeposu &d) {
                    return Sorgu(d.b(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 DESC")
                                            .arg(d.b().quote(t->adSutunu), d.b().quote(t->tablo), d.b().quote(t->noSutunu)))
                        .scalar()
                        .toString();
                }};
    }
    if (ad == QString::fromUtf8("kullanıcı adı"))
        return {[](GunTestDeposu &d, const QString &m) {
                    KullaniciHesaplari::Giris g;
                    g.tur = 2;
                    g.ad = m;
                    g.yeniSifre = g.tekrar = QStringLiteral("4826");
                    g.soru = KullaniciHesaplari::sorular().first();
                    g.cevap = QStringLiteral("ANKARA");
                    const KullaniciHesaplari::Sonuc s = KullaniciHesaplari(d.veri->tableKullanicilar).tamam(g);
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
                    const QString sutun = hangisi == QString::fromUtf8("SMS hesabı")     ? QStringLiteral("API_KUL_ADI")
                                          : hangisi == QString::fromUtf8("SMS göndereni") ? QStringLiteral("ORGINATOR")
                                                                                        : QStringLiteral(
                                                                                              "SMS_MESAJ_BORC_BILGILENDIRME");
                    return Sorgu(d.b(), QStringLiteral("SELECT %1 FROM SMS_AYARI").arg(sutun)).scalar().toString();
                }};
    }
    if (ad == QString::fromUtf8("mağaza adresi"))
        return {[](GunTestDeposu &d, const QString &m) {
                    GenelAyarlar::magazaKimligiKaydet(*d.veri, {QStringLiteral("DÜKKAN"), QString(), QString(), m});
                },
                tek("SELECT Adres FROM Ureticiler")};
    qFatal("unknown field %s", qPrintable(ad));
}

} // namespace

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
        QTest::addColumn<QString>("son");   // the texts' last character
        QTest::addColumn<bool>("sunucuda");
        struct Satir
        {
            const char *alan;
            int enCok;
            QString mesaj;
            bool isTablosu; // a business table, also run on the shared server
        };
        const QString ss(QChar(0x15F));
        const QString emoji = QString::fromUtf8("\U0001F600");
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
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        GunTestDeposu d(false, sunucuda);
        d.calistir(QStringLiteral("INSERT INTO Musteriler (MusteriNo, AdiSoyadi, ToplamBorc) VALUES (1, 'AHMET', 0)"));
        const Alan a = ::alan(alan);
        if (a.hazirla)
            a.hazirla(d);
        const QString once = a.oku(d);

        // Turkish letters count as one character each, as the column counts them.
        const QString uzun = QString(enCok, QChar(0x15F)) + son;
        try {
            a.yaz(d, uzun);
            QFAIL("the long text was stored");
        } catch (const VeldHata &e) {
            QCOMPARE(e.metin(), mesaj);
        }
        QCOMPARE(a.oku(d), once);

        const QString sigan = QString(enCok - 1, QChar(0x15F)) + son;
        try {
            a.yaz(d, sigan);
        } catch (const VeldHata &e) {
            QFAIL(qPrintable(QStringLiteral("the text that fits was refused: ") + e.metin()));
        }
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
            for (const Metin &m : reddedilenler()) {
                QTest::addRow("%s, %s", a.alan, m.ne) << QString::fromUtf8(a.alan) << QString::fromUtf8(a.adi) << a.satirli
                                                     << m.metin << (a.satirli && m.satirliKalir) << false;
            }
            for (const auto &[ne, metin] : kalanlar()) {
                QTest::addRow("%s, %s", a.alan, ne) << QString::fromUtf8(a.alan) << QString::fromUtf8(a.adi) << a.satirli
                                                   << metin << true << false;
            }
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
        int sutunlar = 0;
        for (const TableDef &t : Schema::tables()) {
            for (const ColumnDef &c : t.columns) {
                if (c.type != ColumnType::Text && c.type != ColumnType::Memo)
                    continue;
                ++sutunlar;
                const QString ad = t.name + QLatin1Char('.') + c.name;
                const bool satirli = MetinSiniri::satirli(t.name, c.name);
                const QString mesaj = MetinSiniri::denetimKarakteriMesaji(QStringLiteral("Alan"), satirli);
                for (const Metin &m : reddedilenler())
                    QVERIFY2(MetinSiniri::denetle(t.name, c.name, QStringLiteral("Alan"), m.metin)
                                 == (satirli && m.satirliKalir ? QString() : mesaj),
                             qPrintable(ad + QStringLiteral(", ") + QString::fromUtf8(m.ne)));
                for (const auto &[ne, metin] : kalanlar())
                    QVERIFY2(MetinSiniri::denetle(t.name, c.name, QStringLiteral("Alan"), metin).isEmpty()
                                 || (c.size > 0 && MetinSiniri::karakterSayisi(metin) > c.size),
                             qPrintable(ad + QStringLiteral(", ") + QString::fromUtf8(ne)));
                QVERIFY2(MetinSiniri::denetle(t.name, c.name, QStringLiteral("Alan"), QStringLiteral("ÇAY İÇİM")).isEmpty(),
                         qPrintable(ad));
            }
        }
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
        const QString yarim = QStringLiteral("EMOJİ ") + QChar(0xD83D);
        try {
            Sorgu(d.b(), QStringLiteral("INSERT INTO Musteriler (MusteriNo, AdiSoyadi, ToplamBorc) VALUES (7, ?, 0)"))
                .bind(yarim)
                .exec();
            QFAIL("half a character was stored");
        } catch (const VeldHata &e) {
            QVERIFY2(e.metin().contains(QStringLiteral("geçersiz (yarım kalmış) bir karakter")), qPrintable(e.metin()));
        }
        QCOMPARE(Sorgu(d.b(), QStringLiteral("SELECT COUNT(*) FROM Musteriler")).scalar().toInt(), 0);
    }
    // Composing orders each run of marks, in time that grows with the
    // square of the run: a text keeps the first 30 marks of a run (as
    // Unicode's stream-safe format allows), counted as composition sees
    // them, and the cursor stays after the same letters.
    void isaretDizileriSinirlanir_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("imlec");
        QTest::addColumn<QString>("sonuc");
        QTest::addColumn<int>("sonrakiImlec");
        const auto isaret = [](int n, char16_t c = 0x0301) { return QString(n, QChar(c)); };
        QTest::newRow("30 marks kept") << QStringLiteral("x") + isaret(30) << 31 << QStringLiteral("x") + isaret(30) << 31;
        QTest::newRow("the 31st dropped, the cursor after it moves back")
            << QStringLiteral("x") + isaret(31) + QStringLiteral("y") << 33 << QStringLiteral("x") + isaret(30) + QStringLiteral("y")
            << 32;
        QTest::newRow("a letter between two runs")
            << QStringLiteral("x") + isaret(20) + QStringLiteral("q") + isaret(20) << 0
            << QStringLiteral("x") + isaret(20) + QStringLiteral("q") + isaret(20) << 0;
        QTest::newRow("cursor among the dropped marks")
            << QStringLiteral("x") + isaret(40) + QStringLiteral("y") << 35 << QStringLiteral("x") + isaret(30) + QStringLiteral("y")
            << 31;
        QTest::newRow("32,000 marks of two kinds, then composed")
            << QStringLiteral("A") + isaret(16000) + isaret(16000, 0x0327) << 32001
            << QString(QChar(0x00C1)) + isaret(29) << 30;
        // U+0F73 is of class 0 but composes as two marks.
        QTest::newRow("Tibetan vowels, two marks each")
            << QStringLiteral("a") + QString(20, QChar(0x0F73)) << 21
            << QStringLiteral("a") + QString(15, QChar(0x0F71)) + QString(15, QChar(0x0F72)) << 31;
        const QString tremolo = QString::fromUtf8("\U0001D167"); // a mark outside the basic plane
        QTest::newRow("marks outside the basic plane")
            << QStringLiteral("x") + tremolo.repeated(31) << 63 << QStringLiteral("x") + tremolo.repeated(30) << 61;
    }
    void isaretDizileriSinirlanir()
    {
        QFETCH(QString, metin);
        QFETCH(int, imlec);
        QFETCH(QString, sonuc);
        QFETCH(int, sonrakiImlec);
        QCOMPARE(MetinSiniri::bilesik(metin, imlec), sonuc);
        QCOMPARE(imlec, sonrakiImlec);
        // What a column takes of it is cut from the bounded text too.
        QCOMPARE(MetinSiniri::kirp(metin, 100), sonuc);
    }
};

VELD_TEST_GUILESS(TestMetinSiniri)
#include "tst_metinsiniri.moc"
