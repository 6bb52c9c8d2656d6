#include "platform/excel/ExcelOkuyucu.h"
#include "platform/excel/XlsxFixture.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Baglanti.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "products/AktarimEtiketleri.h"
#include "products/ExcelUrunAktarimi.h"
#include "products/UrunListesi.h"
#include "platform/VeldHata.h"
#include "platform/text/Texts.h"
#include "support/SatanKasa.h"
#include "support/SunucuDeposu.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QDir>
#include <QThread>

namespace {

ExcelSayfasi sayfa(const QList<QStringList> &satirlar)
{
    ExcelSayfasi s;
    s.basliklar = {"Ürün Adı", "Barkod", "Alış", "Satış", "Stok", "Not"};
    for (QStringList r : satirlar) {
        r.resize(6);
        s.satirlar.append(r);
    }
    return s;
}

const QDateTime Zaman(QDate(2026, 12, 14), QTime(9, 30, 15));

} // namespace

class TestExcelUrunAktarimi : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void yeniVeBilinenUrunler();
    void bosHucreSutunuDegistirmez();
    void yuklemeKontrolleri_data();
    void yuklemeKontrolleri();
    void cevrilmeyenSatirlarReddedilir();
    void cevrilmeyenUzunMetinBasiylaAlintilanir_data();
    void cevrilmeyenUzunMetinBasiylaAlintilanir();
    void denetimKarakterliSatirlarReddedilir_data();
    void denetimKarakterliSatirlarReddedilir();
    void kayitHatasiSatiriGeriAlir();
    void ayniBarkodTekrarlanirsa();
    void adlarButunHarflerleKesilir_data();
    void adlarButunHarflerleKesilir();
    void ayrikHarflerBirlesikSaklanir_data();
    void ayrikHarflerBirlesikSaklanir();
    void etiketler();
    void etiketSablonu();
    void cokKayitAzIfadeyleYazilir_data();
    void cokKayitAzIfadeyleYazilir();
    void ayniSayfadaBarkodlarDepoGibiKarsilastirilir_data();
    void ayniSayfadaBarkodlarDepoGibiKarsilastirilir();
    void denetimKarakterleriTopluYazilir_data();
    void denetimKarakterleriTopluYazilir();
    void yavasKasaSatisYaninda_data();
    void yavasKasaSatisYaninda();
    void hucreBosluklariKesimeSayilmaz_data();
    void hucreBosluklariKesimeSayilmaz();
    void uzunHucreler_data();
    void uzunHucreler();

private:
    void urunEkle(const QString &ad, const QString &barkod, const QString &alis, const QString &satis,
                  const QString &stok, int kategori = 3)
    {
        Sorgu(m_veri->baglanti, "INSERT INTO Urunler (UrunAdi, SeriNumarasi, BirimAlisFiyati, BirimSatisFiyati, "
                                "StoktakiBirimMiktari, KategoriNo, GrupAdi, BirimSatisFiyati2) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
            .bind(ad)
            .bind(barkod)
            .bind(QVariant::fromValue(*Money::parse(alis)))
            .bind(QVariant::fromValue(*Money::parse(satis)))
            .bind(QVariant::fromValue(*Money::parse(stok)))
            .bind(kategori)
            .bind(QStringLiteral("MANAV"))
            .bind(QVariant::fromValue(Money::fromWhole(9)))
            .exec();
    }
    // Columns of the first product with the barcode, as texts ("" for none).
    QStringList urun(const QString &barkod)
    {
        Sorgu q(m_veri->baglanti, "SELECT UrunAdi, BirimAlisFiyati, BirimSatisFiyati, StoktakiBirimMiktari, KategoriNo, "
                                  "GrupAdi, BirimSatisFiyati2, UrunNo FROM Urunler WHERE SeriNumarasi = ? ORDER BY UrunNo");
        q.bind(barkod).exec();
        QStringList s;
        if (q.next()) {
            s << q.text(0);
            for (int i = 1; i <= 3; ++i)
                s << (q.value(i).isNull() ? QString() : q.money(i).toText());
            s << q.text(4) << q.text(5) << (q.value(6).isNull() ? QString() : q.money(6).toText()) << q.text(7);
        }
        while (q.next()) {
        }
        return s;
    }
    qlonglong sayi(const QString &sql, const QVariant &deger = {})
    {
        Sorgu q(m_veri->baglanti, sql);
        if (deger.isValid())
            q.bind(deger);
        return q.scalar().toLongLong();
    }
    QList<QStringList> tablo2()
    {
        Sorgu q(m_veri->baglanti2, "SELECT Alan1, Alan2, Alan3, Alan4, Alan5, Alan6 FROM Tablo2 ORDER BY Kimlik");
        q.exec();
        QList<QStringList> s;
        while (q.next())
            s.append({q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5)});
        return s;
    }

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<SunucuDeposu> m_sunucu;
    std::unique_ptr<VeriModulu> m_veri;
};

void TestExcelUrunAktarimi::init()
{
    m_env = std::make_unique<TestEnv>();
    DeliveredStore::create(QDir::currentPath());
    m_veri = std::make_unique<VeriModulu>();
}

void TestExcelUrunAktarimi::cleanup()
{
    m_veri.reset();
    m_sunucu.reset();
    m_env.reset();
}

void TestExcelUrunAktarimi::yeniVeBilinenUrunler()
{
    urunEkle("Eski Çay", "111", "1", "2", "12");
    ExcelUrunAktarimi a(*m_veri);
    const QString uzun = QString(60, QChar(u'Ş'));
    QCOMPARE(a.yukle(sayfa({{"Yeni Çay", "111", "3,5", "4,25", "5"},
                            {uzun, "8690000000001", "1", "1250,5", "10"},
                            {"Sıfır Stok", "333", "1", "2", "0"}}),
                     false),
             QString());
    const auto sonuc = a.yaz("KASİYER", Zaman);
    QCOMPARE(sonuc.yeni, 2);
    QCOMPARE(sonuc.guncellenen, 1);
    QVERIFY(sonuc.redler.isEmpty());

    // Known: name, prices and stock replaced; its group and second price kept.
    QCOMPARE(urun("111").mid(0, 7), QStringList({"Yeni Çay", "3,50", "4,25", "5,00", "3", "MANAV", "9,00"}));
    // New: group 1 "GENEL", no second price, the name cut to the column's 50.
    QCOMPARE(urun("8690000000001").mid(0, 7), QStringList({QString(50, QChar(u'Ş')), "1,00", "1.250,50", "10,00", "1", "GENEL", ""}));

    // Every stock change is a movement, so movements add up to the stock.
    Sorgu h(m_veri->baglanti, "SELECT UrunAdi, Giris, Cikis, Bakiye, Ekleyen, Tarih, Saat, SatisFiyati FROM UrunHareketleri "
                              "ORDER BY No");
    h.exec();
    QList<QStringList> hareketler;
    while (h.next())
        hareketler.append({h.text(0), h.money(1).toText(), h.money(2).toText(), h.money(3).toText(), h.text(4),
                           h.dateTime(5).toString("dd.MM.yyyy"), h.dateTime(6).toString("HH:mm:ss"), h.money(7).toText()});
    QCOMPARE(hareketler, QList<QStringList>({
                             {"Yeni Çay", "0,00", "7,00", "5,00", "KASİYER", "14.12.2026", "09:30:15", "4,25"},
                             {QString(50, QChar(u'Ş')), "10,00", "0,00", "10,00", "KASİYER", "14.12.2026", "09:30:15", "1.250,50"},
                         }));
}

void TestExcelUrunAktarimi::bosHucreSutunuDegistirmez()
{
    urunEkle("Un", "111", "1", "2", "12");
    ExcelUrunAktarimi a(*m_veri);
    // A four-column sheet, as the help text describes one, and an empty stock cell.
    ExcelSayfasi s;
    s.basliklar = {"Ad", "Barkod", "Alış", "Satış"};
    s.satirlar = {{"Un", "111", "1", "3"}, {"Yeni", "222", "1", "2"}};
    QCOMPARE(a.yukle(s, false), QString());
    QVERIFY(a.yaz("K", Zaman).redler.isEmpty());
    QCOMPARE(urun("111").mid(0, 4), QStringList({"Un", "1,00", "3,00", "12,00"}));
    QCOMPARE(urun("222").mid(0, 4), QStringList({"Yeni", "1,00", "2,00", ""}));
    QCOMPARE(sayi("SELECT COUNT(*) FROM UrunHareketleri"), 0);
}

void TestExcelUrunAktarimi::yuklemeKontrolleri_data()
{
    QTest::addColumn<QStringList>("satir");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("no name") << QStringList{" ", "222", "1", "2"} << ExcelUrunAktarimi::urunAdiBosMesaji();
    QTest::newRow("no barcode") << QStringList{"Tuz", "", "1", "2"} << ExcelUrunAktarimi::barkodBosMesaji();
    QTest::newRow("no purchase price") << QStringList{"Tuz", "222", "", "2"} << ExcelUrunAktarimi::alisFiyatiBosMesaji();
    QTest::newRow("known product, no purchase price") << QStringList{"Un", "111", "", "2"} << ExcelUrunAktarimi::alisFiyatiBosMesaji();
    QTest::newRow("no sale price") << QStringList{"Tuz", "222", "1", ""} << ExcelUrunAktarimi::satisFiyatiBosMesaji();
    QTest::newRow("barcode 0") << QStringList{"Tuz", "000", "1", "2"} << ExcelUrunAktarimi::barkodSifirMesaji();
    QTest::newRow("negative barcode") << QStringList{"Tuz", "-5", "1", "2"} << ExcelUrunAktarimi::barkodSifirMesaji();
    QTest::newRow("alphanumeric barcode") << QStringList{"Tuz", "ABC-123", "1", "2"} << QString();
    QTest::newRow("barcode with leading zeros") << QStringList{"Tuz", "0042", "1", "2"} << QString();
}

void TestExcelUrunAktarimi::yuklemeKontrolleri()
{
    QFETCH(QStringList, satir);
    QFETCH(QString, mesaj);
    urunEkle("Un", "111", "1", "2", "12");
    // The failing record is the third; the same checks hold with and without labels.
    for (bool etiket : {false, true}) {
        ExcelUrunAktarimi a(*m_veri);
        QCOMPARE(a.yukle(sayfa({{"Çay", "1001", "1", "2"}, {"Şeker", "1002", "1", "2"}, satir}), etiket), mesaj);
        QCOMPARE(a.yuklu(), mesaj.isEmpty());
        QCOMPARE(a.etiketler().isEmpty(), !etiket || !mesaj.isEmpty());
    }
}

void TestExcelUrunAktarimi::cevrilmeyenSatirlarReddedilir()
{
    urunEkle("Un", "111", "1", "2", "12");
    ExcelUrunAktarimi a(*m_veri);
    QCOMPARE(a.yukle(sayfa({{"Un", "111", "1", "12.50", "5"},
                            {"Çay", "222", "1", "2", "3"},
                            {"Tuz", "333", "1.250,00", "2", "1"},
                            {"Şeker", "444", "1", "2", "on"},
                            {"Uzun", QString(256, '7'), "1", "2", "1"}}),
                     false),
             QString());
    const auto sonuc = a.yaz("K", Zaman);
    QCOMPARE(sonuc.yeni, 1);
    QCOMPARE(sonuc.redler.size(), 4);
    // The rejected known product is untouched and has no movement.
    QCOMPARE(urun("111").mid(0, 4), QStringList({"Un", "1,00", "2,00", "12,00"}));
    QVERIFY(urun("333").isEmpty());
    QVERIFY(urun("444").isEmpty());
    QCOMPARE(sayi("SELECT COUNT(*) FROM UrunHareketleri"), 1);
    const QList<QStringList> beklenen = {{"111", "Un", "1", "12.50", "5", ""},
                                         {"333", "Tuz", "1.250,00", "2", "1", ""},
                                         {"444", "Şeker", "1", "2", "on", ""},
                                         {QString(255, '7'), "Uzun", "1", "2", "1", ""}};
    QCOMPARE(tablo2(), beklenen);
    // A second write holds only its own rejects.
    QCOMPARE(a.yaz("K", Zaman).redler.size(), 4);
    QCOMPARE(tablo2(), beklenen);
    // The reasons the user reads are in Turkish and name the column.
    QStringList nedenler;
    for (const AktarimReddi &r : sonuc.redler)
        nedenler.append(r.neden);
    QCOMPARE(nedenler.mid(0, 3), QStringList({"Birim Satış Fiyatı geçerli bir sayı değil: '12.50'",
                                              "Birim Alış Fiyatı geçerli bir sayı değil: '1.250,00'",
                                              "Stok Birim Miktarı geçerli bir sayı değil: 'on'"}));
    QVERIFY(!nedenler.at(3).isEmpty());
}

// A number cell no number is read from is quoted in its reason as every
// message quotes a text: its start, on one line, a line break or an
// invisible character shown as "\uFFFD". The list of refused records the
// import's box shows stays a line a record, its button on the screen.
void TestExcelUrunAktarimi::cevrilmeyenUzunMetinBasiylaAlintilanir_data()
{
    QTest::addColumn<QStringList>("kayit");
    QTest::addColumn<QString>("neden");
    QTest::newRow("long price")
        << QStringList{"Çay", "222", "1", QStringLiteral("12,50 TL ") + QString(200, u'Ş'), "3"}
        << QStringLiteral("Birim Satış Fiyatı geçerli bir sayı değil: '12,50 TL %1…'").arg(QString(21, u'Ş'));
    QTest::newRow("stock of several lines")
        << QStringList{"Tuz", "333", "1", "2", QStringLiteral("ON\nBEŞ\nYİRMİ")}
        << QStringLiteral("Stok Birim Miktarı geçerli bir sayı değil: 'ON\uFFFDBEŞ\uFFFDYİRMİ'");
    QTest::newRow("purchase price with a zero-width space")
        << QStringList{"Un", "444", QStringLiteral("1,50") + QChar(0x200B) + QStringLiteral("X"), "2", "3"}
        << QStringLiteral("Birim Alış Fiyatı geçerli bir sayı değil: '1,50\uFFFDX'");
}

void TestExcelUrunAktarimi::cevrilmeyenUzunMetinBasiylaAlintilanir()
{
    QFETCH(QStringList, kayit);
    QFETCH(QString, neden);
    ExcelUrunAktarimi a(*m_veri);
    QCOMPARE(a.yukle(sayfa({kayit}), false), QString());
    const auto sonuc = a.yaz("K", Zaman);
    QCOMPARE(sonuc.yeni, 0);
    QCOMPARE(sonuc.redler.size(), 1);
    QCOMPARE(sonuc.redler.first().neden, neden);
}

// A record whose name or barcode holds a control character or another one
// no one sees is refused with the sentence a typed field gives, listed with
// the other refusals, and leaves a known product as it was; the sheet's
// other records are stored. A tab or blank around a cell is trimmed away
// and stores nothing invisible; the joiner of emoji is no such character.
void TestExcelUrunAktarimi::denetimKarakterliSatirlarReddedilir_data()
{
    QTest::addColumn<bool>("sunucuda");
    QTest::addColumn<QStringList>("kayit"); // name, barcode, prices, stock
    QTest::addColumn<QString>("neden");     // empty: stored

    const QString ad = MetinSiniri::denetimKarakteriMesaji(QStringLiteral("Ürün Adı"), false);
    const QString barkod = MetinSiniri::denetimKarakteriMesaji(QStringLiteral("Barkod"), false);
    const struct
    {
        const char *ad;
        QStringList kayit;
        QString neden;
    } kayitlar[] = {
        {"tab in the name", {"ÇAY\tİÇİM", "333", "1", "2", "3"}, ad},
        {"line break in the name", {"ÇAY İÇİM\n500 GR", "333", "1", "2", "3"}, ad},
        {"CR LF in a known product's name", {"UN\r\n1 KG", "111", "1", "2", "3"}, ad},
        {"\\x01 in the barcode", {"ÇAY İÇİM", "869\x01" "123", "1", "2", "3"}, barkod},
        {"\\x7f in the name", {"ÇAY\x7fİÇİM 500", "333", "1", "2", "3"}, ad},
        {"clean", {"ÇAY İÇİM 500 GR", "333", "1", "2", "3"}, {}},
        {"tab around the cells", {"\tÇAY İÇİM 500 GR\t", "\t333\n", "1", "2", "3"}, {}},
        // Characters no one sees: such a barcode is never found by a scan.
        {"zero-width space after the barcode", {"ÇAY İÇİM", "2300000000008\u200B", "1", "2", "3"}, barkod},
        {"right-to-left override in the name", {"ÇAY\u202EİÇİM", "333", "1", "2", "3"}, ad},
        {"line separator in the name", {"ÇAY\u2028İÇİM", "333", "1", "2", "3"}, ad},
        {"joined emoji in the name", {"ÇAY \U0001F468\u200D\U0001F469\u200D\U0001F467", "333", "1", "2", "3"}, {}},
    };
    for (const bool sunucuda : {false, true}) {
        for (const auto &k : kayitlar)
            QTest::addRow("%s, %s", sunucuda ? "server" : "file", k.ad) << sunucuda << k.kayit << k.neden;
    }
}

void TestExcelUrunAktarimi::denetimKarakterliSatirlarReddedilir()
{
    QFETCH(bool, sunucuda);
    QFETCH(QStringList, kayit);
    QFETCH(QString, neden);
    if (sunucuda) {
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        m_sunucu = std::make_unique<SunucuDeposu>();
        QVERIFY(m_veri->uzakVeritabaniBagla(m_sunucu->uri()).basarili);
    }
    urunEkle("Un", "111", "5", "6", "4");
    ExcelUrunAktarimi a(*m_veri);
    QCOMPARE(a.yukle(sayfa({{"Tuz", "222", "1", "2", "3"}, kayit}), false), QString());
    const auto sonuc = a.yaz("K", Zaman);
    QCOMPARE(urun("222").mid(0, 4), QStringList({"Tuz", "1,00", "2,00", "3,00"}));
    if (neden.isEmpty()) {
        QVERIFY(sonuc.redler.isEmpty());
        QCOMPARE(urun(kayit.at(1).trimmed()).mid(0, 4), QStringList({kayit.at(0).trimmed(), "1,00", "2,00", "3,00"}));
    } else {
        QCOMPARE(sonuc.redler.size(), 1);
        QCOMPARE(sonuc.redler.first().satir, 1);
        QCOMPARE(sonuc.redler.first().neden, neden);
        // Listed for the workbook of refused records as the sheet held it.
        QCOMPARE(tablo2(), QList<QStringList>({{kayit.at(1), kayit.at(0), "1", "2", "3", ""}}));
        QCOMPARE(urun("111").mid(0, 4), QStringList({"Un", "5,00", "6,00", "4,00"}));
        QCOMPARE(sayi("SELECT COUNT(*) FROM Urunler"), 2);
    }
    // Nothing stored holds a control character, the movements' names neither.
    Sorgu q(m_veri->baglanti, "SELECT UrunAdi, SeriNumarasi FROM Urunler UNION ALL "
                              "SELECT UrunAdi, '' FROM UrunHareketleri");
    q.exec();
    while (q.next()) {
        QVERIFY2(!MetinSiniri::denetimKarakteriVar(q.text(0), false), qPrintable(q.text(0)));
        QVERIFY2(!MetinSiniri::denetimKarakteriVar(q.text(1), false), qPrintable(q.text(1)));
    }
}

void TestExcelUrunAktarimi::kayitHatasiSatiriGeriAlir()
{
    urunEkle("Un", "111", "1", "2", "12");
    // The store refuses the movement of one product: its update must go with it.
    Sorgu(m_veri->baglanti, "CREATE TRIGGER ret BEFORE INSERT ON UrunHareketleri WHEN NEW.UrunAdi = 'Bozuk' "
                            "BEGIN SELECT RAISE(ABORT, 'hareket reddedildi'); END")
        .exec();
    ExcelUrunAktarimi a(*m_veri);
    QCOMPARE(a.yukle(sayfa({{"Bozuk", "111", "5", "6", "1"}, {"Çay", "222", "1", "2", "3"}}), false), QString());
    const auto sonuc = a.yaz("K", Zaman);
    QCOMPARE(sonuc.redler.size(), 1);
    QVERIFY(sonuc.redler.first().neden.contains("hareket reddedildi"));
    QCOMPARE(urun("111").mid(0, 4), QStringList({"Un", "1,00", "2,00", "12,00"}));
    QCOMPARE(urun("222").mid(0, 4), QStringList({"Çay", "1,00", "2,00", "3,00"}));
}

void TestExcelUrunAktarimi::ayniBarkodTekrarlanirsa()
{
    {
        // The later record takes the earlier's place at the end; one that
        // leaves the price as stored takes the earlier's label away.
        urunEkle("Tuz", "333", "1", "3", "12");
        ExcelUrunAktarimi b(*m_veri);
        QCOMPARE(b.yukle(sayfa({{"Çay", "222", "1", "2", "3"},
                                {"Tuz", "333", "1", "5", "1"},
                                {"Şeker", "444", "1", "4", "1"},
                                {"Çay 2", "222", "1", "5", "4"},
                                {"Tuz", "333", "1", "3", "1"}}),
                         true),
                 QString());
        QCOMPARE(b.etiketler().size(), 2);
        QCOMPARE(b.etiketler().at(0).ad(), "Şeker");
        QCOMPARE(b.etiketler().at(1).ad(), "Çay 2");
    }
    ExcelUrunAktarimi a(*m_veri);
    QCOMPARE(a.yukle(sayfa({{"Çay", "222", "1", "2", "3"}, {"Çay 2", "222", "1", "5", "4"}}), true), QString());
    QCOMPARE(a.etiketler().size(), 1);
    QCOMPARE(a.etiketler().first().ad(), "Çay 2");
    const auto sonuc = a.yaz("K", Zaman);
    QCOMPARE(sonuc.yeni, 1);
    QCOMPARE(sonuc.guncellenen, 1);
    QCOMPARE(sayi("SELECT COUNT(*) FROM Urunler WHERE SeriNumarasi = '222'"), 1);
    QCOMPARE(urun("222").mid(0, 4), QStringList({"Çay 2", "1,00", "5,00", "4,00"}));
    // Movements 3 in, then 1 more: they add up to the stock of 4.
    QCOMPARE(sayi("SELECT SUM(Giris) - SUM(Cikis) FROM UrunHareketleri"), 4 * Money::Scale);
}

// A name longer than its column is cut to the column's 50 characters as the
// store counts them, and the names of refused records to the reject list's
// 255, between whole letters as a reader sees them: never half of an emoji
// (which no store takes), nor an accent, a joined emoji or a flag in part.
void TestExcelUrunAktarimi::adlarButunHarflerleKesilir_data()
{
    QTest::addColumn<bool>("sunucuda");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("saklanan"); // empty: the record is refused
    QTest::addColumn<QString>("reddedilen"); // the name in the reject list

    const QString emoji = QString::fromUtf8("\U0001F600");
    // No letter holds "x" and an acute accent together: composed, they stay two.
    const QString aksanli = QStringLiteral("x") + QChar(0x0301);
    const QString aile = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString bayrak = QString::fromUtf8("\U0001F1F9\U0001F1F7");
    const QString elliEmojili = QStringLiteral("EMOJİ ÜRÜN ") + QString(38, 'A') + emoji;
    const QString kirkDokuzC = QString(49, 'C') + emoji;
    const QString otuzEmoji = QString(20, 'A') + emoji.repeated(30);
    const QString uzun = QString(254, 'A') + emoji + QStringLiteral("B");
    // One letter as a reader sees it, of 61 code points: a man joined to 30
    // women (a letter keeps at most 30 marks, so marks cannot make one).
    const QString tekHarf = QString::fromUtf8("\U0001F468") + QString::fromUtf8("\u200D\U0001F469").repeated(30);
    const struct
    {
        const char *ad;
        QString metin, saklanan, reddedilen;
    } adlar[] = {
        {"50 characters, an emoji last", elliEmojili, elliEmojili, elliEmojili},
        {"55 characters, an emoji 50th", kirkDokuzC + QStringLiteral("DDDDD"), kirkDokuzC,
         kirkDokuzC + QStringLiteral("DDDDD")},
        {"50 characters, 30 of them emoji", otuzEmoji, otuzEmoji, otuzEmoji},
        {"an accented letter across the limit", QString(49, 'x') + aksanli, QString(49, 'x'), QString(49, 'x') + aksanli},
        {"joined emoji across the limit", QString(46, 'A') + aile, QString(46, 'A'), QString(46, 'A') + aile},
        {"a flag across the limit", QString(49, 'A') + bayrak, QString(49, 'A'), QString(49, 'A') + bayrak},
        {"an emoji across the reject list's limit", uzun, QString(50, 'A'), QString(254, 'A') + emoji},
        {"one letter longer than the column", tekHarf, QString(), tekHarf},
    };
    for (const auto &a : adlar) {
        QTest::addRow("file, %s", a.ad) << false << a.metin << a.saklanan << a.reddedilen;
        QTest::addRow("server, %s", a.ad) << true << a.metin << a.saklanan << a.reddedilen;
    }
}

void TestExcelUrunAktarimi::adlarButunHarflerleKesilir()
{
    QFETCH(bool, sunucuda);
    QFETCH(QString, ad);
    QFETCH(QString, saklanan);
    QFETCH(QString, reddedilen);
    if (sunucuda) {
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        m_sunucu = std::make_unique<SunucuDeposu>();
        QVERIFY(m_veri->uzakVeritabaniBagla(m_sunucu->uri()).basarili);
    }
    ExcelUrunAktarimi a(*m_veri);
    // The second record's price does not convert: it is refused and listed.
    QCOMPARE(a.yukle(sayfa({{ad, "111", "1", "2", "3"}, {ad, "222", "1", "12.50", "3"}}), false), QString());
    const auto sonuc = a.yaz("K", Zaman);
    if (saklanan.isEmpty()) {
        // Never a product without a name.
        QCOMPARE(sonuc.yeni, 0);
        QCOMPARE(sonuc.redler.size(), 2);
        QCOMPARE(sonuc.redler.first().neden, QStringLiteral("Ürün Adı en çok 50 karakter olabilir; girilen 61 karakter. "
                                                            "Lütfen kısaltıp tekrar deneyiniz."));
        QCOMPARE(sayi("SELECT COUNT(*) FROM Urunler WHERE SeriNumarasi = '111'"), 0);
    } else {
        QCOMPARE(sonuc.yeni, 1);
        QCOMPARE(sonuc.redler.size(), 1);
        QCOMPARE(urun("111").value(0), saklanan);
        QCOMPARE(sayi("SELECT length(UrunAdi) FROM Urunler WHERE SeriNumarasi = '111'"),
                 MetinSiniri::karakterSayisi(saklanan));
    }
    QCOMPARE(tablo2().value(0).value(1), reddedilen);
}

// A name of 30 letters kept as 60 code points, each "S" and a cedilla, as
// some programs write "Ş": stored as the 30 letters, composed, whole, and
// found by the letter typed on the till; from a sheet handed over as it is
// and from a workbook file.
void TestExcelUrunAktarimi::ayrikHarflerBirlesikSaklanir_data()
{
    QTest::addColumn<bool>("dosyadan");
    QTest::newRow("sheet") << false;
    QTest::newRow("workbook file") << true;
}

void TestExcelUrunAktarimi::ayrikHarflerBirlesikSaklanir()
{
    QFETCH(bool, dosyadan);
    const QString ayrik = (QStringLiteral("S") + QChar(0x0327)).repeated(30);
    const QString birlesik(30, QChar(0x015E));
    ExcelSayfasi s = sayfa({{ayrik, "111", "1", "2", "3"}});
    if (dosyadan) {
        const QString yol = QDir::current().filePath(QStringLiteral("ayrik.xlsx"));
        QVERIFY(XlsxFixture::yaz(yol, {{"Sayfa1", {{"Ürün Adı", "Barkod", "Alış", "Satış", "Stok"},
                                                   {ayrik, "111", "1", "2", "3"}}}}));
        s = ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1"));
    }
    ExcelUrunAktarimi a(*m_veri);
    QCOMPARE(a.yukle(s, false), QString());
    const auto sonuc = a.yaz("K", Zaman);
    QCOMPARE(sonuc.yeni, 1);
    QCOMPARE(urun("111").value(0), birlesik);
    QCOMPARE(sayi("SELECT length(UrunAdi) FROM Urunler WHERE SeriNumarasi = '111'"), 30);
    for (const QString &yazilan : {QStringLiteral("Ş"), QStringLiteral("şşş")}) {
        UrunListesi liste(m_veri->baglanti);
        liste.ara(yazilan);
        const QList<UrunListesiSatiri> bulunan = liste.sonrakiSayfa(10);
        QCOMPARE(bulunan.size(), 1);
        QCOMPARE(bulunan.first().UrunAdi, birlesik);
    }
}

void TestExcelUrunAktarimi::etiketler()
{
    urunEkle("Un", "111", "1", "2", "12");
    urunEkle("Tuz", "333", "1", "3", "12");
    ExcelUrunAktarimi a(*m_veri);
    QCOMPARE(a.yukle(sayfa({{"Un", "111", "1", "2,5", "1"},      // re-priced
                            {"Tuz", "333", "1", "3,00", "1"},    // same price: no label
                            {"Çay", "222", "x", "2", "1", "yerli"}, // new, rejected at the write
                            {"Şeker", "444", "1", "4", "1"}}),   // new
                     true),
             QString());
    QVERIFY(a.bilinenUrunVar());
    QCOMPARE(a.etiketler().size(), 3);
    QCOMPARE(a.etiketler().at(0).fiyatDegisti, true);
    QCOMPARE(a.etiketler().at(1).alanlar, QStringList({"Çay", "222", "x", "2", "1", "yerli"}));
    QCOMPARE(a.etiketler().at(1).fiyatDegisti, false);
    QCOMPARE(a.yaz("K", Zaman).redler.size(), 1);
    auto barkodlar = [](const QList<AktarimEtiketi> &l) {
        QStringList s;
        for (const auto &e : l)
            s << e.barkod();
        return s;
    };
    // A rejected record gets no label.
    QCOMPARE(barkodlar(a.basilacaklar(false)), QStringList({"111", "444"}));
    QCOMPARE(barkodlar(a.basilacaklar(true)), QStringList({"111"}));
}

void TestExcelUrunAktarimi::etiketSablonu()
{
    AktarimEtiketi e;
    e.alanlar = {"Çay Bardağı", "8690000000001", "1", "1250,5", "3", ""};
    const RenderedReport r = AktarimEtiketleri::hazirla(AktarimEtiketleri::yerlesik().sablon, e);
    QCOMPARE(r.pages.size(), 1);
    QCOMPARE(r.pages.first().size, QSizeF(78, 33));
    QCOMPARE(r.pages.first().item("Fiyat")->text, "1.250,50");
    QCOMPARE(r.pages.first().item("UrunAdi")->text, "Çay Bardağı");
    QCOMPARE(r.pages.first().item("BarCode1")->text, "8690000000001");
    QVERIFY(!r.pages.first().item("Picture1")->picture.isNull());

    // Without the older key's BarkodTasarim the boxes are ignored.
    AktarimEtiketleri::Secim s = AktarimEtiketleri::yerlesik();
    QString sorun;
    s = AktarimEtiketleri::uygula(s, "yok.fr3", "Etiket", &sorun);
    QVERIFY(s.yazici.isEmpty());
    QVERIFY(sorun.isEmpty());
}

// Barcodes that differ only in case, as the store compares them with
// Turkish rules (ı and I, i and İ are one letter's two cases; i and I are
// not), are one product within the same sheet too, as the record-by-record
// write finds the product the earlier record added.
void TestExcelUrunAktarimi::ayniSayfadaBarkodlarDepoGibiKarsilastirilir_data()
{
    QTest::addColumn<bool>("sunucuda");
    QTest::addColumn<QString>("ilk");
    QTest::addColumn<QString>("sonraki");
    QTest::addColumn<int>("urunSayisi");
    for (const bool sunucuda : {false, true}) {
        const char *yer = sunucuda ? "postgresql" : "sqlite";
        QTest::addRow("%s: case", yer) << sunucuda << "abc-x" << "ABC-X" << 1;
        QTest::addRow("%s: dotless ı and I", yer) << sunucuda << "abc-ı" << "ABC-I" << 1;
        QTest::addRow("%s: i and dotted İ", yer) << sunucuda << "abc-i" << "ABC-İ" << 1;
        QTest::addRow("%s: i and I apart", yer) << sunucuda << "abc-i" << "ABC-I" << 2;
    }
}

void TestExcelUrunAktarimi::ayniSayfadaBarkodlarDepoGibiKarsilastirilir()
{
    QFETCH(bool, sunucuda);
    QFETCH(QString, ilk);
    QFETCH(QString, sonraki);
    QFETCH(int, urunSayisi);
    if (sunucuda) {
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        m_sunucu = std::make_unique<SunucuDeposu>();
        QVERIFY(m_veri->uzakVeritabaniBagla(m_sunucu->uri()).basarili);
    }
    const qlonglong once = sayi("SELECT COUNT(*) FROM Urunler");
    ExcelUrunAktarimi a(*m_veri);
    QCOMPARE(a.yukle(sayfa({{"Kalem", ilk, "1", "2", "3"}, {"Kalem 2", sonraki, "1", "2", "5"}}), false), QString());
    const auto sonuc = a.yaz("K", Zaman);
    QCOMPARE(sonuc.yeni, urunSayisi);
    QCOMPARE(sonuc.guncellenen, 2 - urunSayisi);
    QCOMPARE(sayi("SELECT COUNT(*) FROM Urunler") - once, urunSayisi);
    QCOMPARE(urun(ilk).mid(0, 4), urunSayisi == 1 ? QStringList({"Kalem 2", "1,00", "2,00", "5,00"})
                                                  : QStringList({"Kalem", "1,00", "2,00", "3,00"}));
}

// Records whose names hold a tab or a line break are refused before the
// write, with no statement of their own: the sheet goes in as few statements
// as one whose records are refused for their price.
void TestExcelUrunAktarimi::denetimKarakterleriTopluYazilir_data()
{
    cokKayitAzIfadeyleYazilir_data();
}

void TestExcelUrunAktarimi::denetimKarakterleriTopluYazilir()
{
    QFETCH(bool, sunucuda);
    if (sunucuda) {
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        m_sunucu = std::make_unique<SunucuDeposu>();
        QVERIFY(m_veri->uzakVeritabaniBagla(m_sunucu->uri()).basarili);
    }
    Baglanti &b = m_veri->baglanti;
    int reddedilen = 0;
    auto yaz = [&](const QString &ek, const QString &fiyat, int bas) {
        QList<QStringList> satirlar;
        for (int i = 0; i < 20; ++i)
            satirlar.append({QStringLiteral("Ürün%1 %2").arg(i % 2 ? QString() : ek).arg(i), QString::number(bas + i),
                             "1", i % 2 ? QStringLiteral("2") : fiyat, "3"});
        ExcelUrunAktarimi a(*m_veri);
        if (!a.yukle(sayfa(satirlar), false).isEmpty())
            return quint64(0);
        const quint64 once = b.statementsSent();
        reddedilen = int(a.yaz("K", Zaman).redler.size());
        return b.statementsSent() - once;
    };
    // The first import prepares the statements the next ones reuse.
    yaz(QString(), "2", 100);
    const quint64 fiyatli = yaz(QString(), "12.50", 200);
    QCOMPARE(reddedilen, 10);
    const QString ek = QStringLiteral("\tsekme\nsatır\r\nsatır");
    const quint64 denetimli = yaz(ek, "2", 300);
    QCOMPARE(reddedilen, 10);
    QVERIFY(urun("300").isEmpty());
    QCOMPARE(urun("319").value(0), QStringLiteral("Ürün 19"));
    QCOMPARE(denetimli, fiyatli);
}

// On a shared server, a till slow at its own work (a loaded machine: here
// the window's progress takes longer than the server lets a session sit
// idle in a transaction) and another till selling a product being imported
// meanwhile: the import is stored whole in its few statements, without a
// word about the connection, the sale is stored too, each product has the
// sheet's stock (the sale came before the import wrote it) and its
// movements still add up to its stock. A sale after the import lowers it.
void TestExcelUrunAktarimi::yavasKasaSatisYaninda_data()
{
    QTest::addColumn<bool>("yavas");
    QTest::addColumn<bool>("satis");
    QTest::newRow("slow till") << true << false;
    QTest::newRow("sale meanwhile") << false << true;
    QTest::newRow("slow till, sale meanwhile") << true << true;
}

void TestExcelUrunAktarimi::yavasKasaSatisYaninda()
{
    QFETCH(bool, yavas);
    QFETCH(bool, satis);
    if (!SunucuDeposu::available())
        QFAIL(qPrintable(SunucuDeposu::missingReason()));
    m_sunucu = std::make_unique<SunucuDeposu>();
    QVERIFY(m_veri->uzakVeritabaniBagla(m_sunucu->uri()).basarili);
    Baglanti &b = m_veri->baglanti;
    constexpr int Bilinen = 1200;
    Sorgu(b, "INSERT INTO Urunler (UrunAdi, SeriNumarasi, BirimAlisFiyati, BirimSatisFiyati, StoktakiBirimMiktari, "
             "KategoriNo, GrupAdi) SELECT 'Eski ' || i, CAST(7000000 + i AS TEXT), 1, 2, 20, 1, 'GENEL' "
             "FROM generate_series(0, ?) AS i")
        .bind(Bilinen - 1)
        .exec();
    Sorgu(b, "INSERT INTO UrunHareketleri (UrunNo, UrunAdi, Giris, Cikis, Bakiye) "
             "SELECT UrunNo, UrunAdi, StoktakiBirimMiktari, 0, StoktakiBirimMiktari FROM Urunler")
        .exec();
    const qlonglong satilan = sayi("SELECT UrunNo FROM Urunler WHERE SeriNumarasi = '7000003'");
    QList<QStringList> satirlar;
    for (int i = 0; i < Bilinen + 10; ++i)
        satirlar.append({QStringLiteral("Ürün %1").arg(i), QString::number(7000000 + i), "1", "3", "30"});
    if (yavas)
        Sorgu(b, "SELECT set_config('idle_in_transaction_session_timeout', '1s', false)").scalar();

    SatanKasa kasa(m_sunucu->uri());
    bool ilk = true;
    auto ilerleme = [&](int, int) {
        if (!ilk)
            return;
        ilk = false;
        if (satis)
            kasa.sat(satilan, 2000);
        if (yavas)
            QThread::msleep(1500);
    };
    ExcelUrunAktarimi a(*m_veri);
    QCOMPARE(a.yukle(sayfa(satirlar), false), QString());
    const quint64 once = b.statementsSent();
    QString hata;
    ExcelUrunAktarimi::Sonuc sonuc;
    try {
        sonuc = a.yaz("K", Zaman, ilerleme);
    } catch (const VeldHata &e) {
        hata = e.metin();
    }
    const quint64 ifade = b.statementsSent() - once;
    QCOMPARE(hata, QString());
    QCOMPARE(kasa.bitir(), QString());
    QCOMPARE(sonuc.yeni, 10);
    QCOMPARE(sonuc.guncellenen, Bilinen);
    QVERIFY(sonuc.redler.isEmpty());
    QVERIFY2(ifade <= 40, qPrintable(QStringLiteral("%1 statements").arg(ifade)));
    const QString tutmayan = "SELECT COUNT(*) FROM Urunler u WHERE StoktakiBirimMiktari <> (SELECT SUM(Giris) - "
                             "SUM(Cikis) FROM UrunHareketleri h WHERE h.UrunNo = u.UrunNo)";
    QCOMPARE(sayi("SELECT COUNT(*) FROM Urunler WHERE StoktakiBirimMiktari = 30"), Bilinen + 10);
    QCOMPARE(sayi(tutmayan), 0);
    if (satis)
        QCOMPARE(sayi("SELECT COUNT(*) FROM UrunHareketleri WHERE Cikis = 1 AND UrunNo = ?", satilan), 1);

    kasa.sat(satilan, 0);
    QCOMPARE(kasa.bitir(), QString());
    QCOMPARE(urun("7000003").value(3), "29,00");
    QCOMPARE(sayi(tutmayan), 0);
}

VELD_TEST(TestExcelUrunAktarimi)
#include "tst_excelurunaktarimi.moc"

// On a server another till waits for the products an import changes until
// it ends: many records are written by a few statements, not some per
// record, and come out as the record-by-record write leaves them (a barcode
// found as the store compares it, a barcode that comes again, the stock
// movements).
void TestExcelUrunAktarimi::cokKayitAzIfadeyleYazilir_data()
{
    QTest::addColumn<bool>("sunucuda");
    QTest::newRow("sqlite") << false;
    QTest::newRow("postgresql") << true;
}

void TestExcelUrunAktarimi::cokKayitAzIfadeyleYazilir()
{
    QFETCH(bool, sunucuda);
    if (sunucuda) {
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        m_sunucu = std::make_unique<SunucuDeposu>();
        QVERIFY(m_veri->uzakVeritabaniBagla(m_sunucu->uri()).basarili);
    }
    Baglanti &b = m_veri->baglanti;
    urunEkle("Un", "111", "1", "2", "12");
    urunEkle("Pil", "AB-1", "1", "2", "0");
    const QList<QStringList> ozel = {{"Un 2", "111", "1,5", "2", "15"},
                                     {"Pil \"kalın\" \\ 9V", "ab-1", "1", "3", "4"},
                                     {"Yeni", "777", "1", "2", "5"},
                                     {"Yeni 2", "777", "1", "3", "7"},
                                     {"Geçersiz", "888", "1", "on", "1"}};
    auto yaz = [&](const QList<QStringList> &satirlar, quint64 &ifade) {
        ExcelUrunAktarimi a(*m_veri);
        if (!a.yukle(sayfa(satirlar), false).isEmpty())
            return ExcelUrunAktarimi::Sonuc{-1, -1, {}};
        const quint64 once = b.statementsSent();
        const auto sonuc = a.yaz("K", Zaman);
        ifade = b.statementsSent() - once;
        return sonuc;
    };

    quint64 az = 0;
    const auto ilk = yaz(ozel, az);
    QCOMPARE(ilk.yeni, 1);
    QCOMPARE(ilk.guncellenen, 3);
    QCOMPARE(ilk.redler.size(), 1);
    QCOMPARE(ilk.redler.first().satir, 4);
    QCOMPARE(urun("111").mid(0, 4), QStringList({"Un 2", "1,50", "2,00", "15,00"}));
    QCOMPARE(urun("AB-1").mid(0, 4), QStringList({"Pil \"kalın\" \\ 9V", "1,00", "3,00", "4,00"}));
    QCOMPARE(urun("777").mid(0, 6), QStringList({"Yeni 2", "1,00", "3,00", "7,00", "1", "GENEL"}));
    QCOMPARE(sayi("SELECT COUNT(*) FROM Urunler WHERE SeriNumarasi = '777'"), 1);
    // 3 in for Un, 4 in for the battery, 5 then 2 more in for the new one,
    // each with the name and price the record left.
    Sorgu h(b, "SELECT UrunAdi, Giris, Cikis, Bakiye, SatisFiyati FROM UrunHareketleri ORDER BY No");
    h.exec();
    QList<QStringList> hareketler;
    while (h.next())
        hareketler.append({h.text(0), h.money(1).toText(), h.money(2).toText(), h.money(3).toText(), h.money(4).toText()});
    QCOMPARE(hareketler, QList<QStringList>({{"Un 2", "3,00", "0,00", "15,00", "2,00"},
                                             {"Pil \"kalın\" \\ 9V", "4,00", "0,00", "4,00", "3,00"},
                                             {"Yeni", "5,00", "0,00", "5,00", "2,00"},
                                             {"Yeni 2", "2,00", "0,00", "7,00", "3,00"}}));

    // 10,000 new products and the same records again (all known now, one
    // lowering a stock), more than one batch of the quick pass: the last
    // record finds the first product, which an earlier batch added.
    QList<QStringList> cok;
    for (int i = 0; i < 10000; ++i)
        cok.append({QStringLiteral("Ürün %1").arg(i), QString::number(5000000 + i), "1", "2", QString::number(i % 7)});
    cok += ozel;
    cok[cok.size() - 2][4] = "6";
    cok.append({"Ürün 0 yeni", "5000000", "1", "2", "9"});
    quint64 fazla = 0;
    const auto ikinci = yaz(cok, fazla);
    QCOMPARE(ikinci.yeni, 10000);
    QCOMPARE(ikinci.guncellenen, 5);
    QCOMPARE(ikinci.redler.size(), 1);
    QCOMPARE(ikinci.redler.first().satir, 10004);
    QCOMPARE(urun("5009999").mid(0, 4), QStringList({"Ürün 9999", "1,00", "2,00", "3,00"}));
    QCOMPARE(urun("5000000").mid(0, 4), QStringList({"Ürün 0 yeni", "1,00", "2,00", "9,00"}));
    QCOMPARE(sayi("SELECT COUNT(*) FROM Urunler WHERE SeriNumarasi = '5000000'"), 1);
    QCOMPARE(urun("777").mid(0, 4), QStringList({"Yeni 2", "1,00", "3,00", "6,00"}));
    // Every new product with a stock has its one movement (the first one's
    // from the last record).
    QCOMPARE(sayi("SELECT COUNT(*) FROM UrunHareketleri h JOIN Urunler u ON u.UrunNo = h.UrunNo "
                  "WHERE u.SeriNumarasi LIKE '5%' AND h.Bakiye = u.StoktakiBirimMiktari AND h.Giris = h.Bakiye"),
             10000 - 1429 + 1);
    Sorgu toplam(b, "SELECT SUM(Giris) - SUM(Cikis) FROM UrunHareketleri WHERE UrunNo = ?");
    toplam.bind(urun("777").at(7)).exec();
    QVERIFY(toplam.next());
    QCOMPARE(toplam.money(0), Money::fromWhole(6));
    toplam.drain();
    // A few statements more per batch of 10,000: against some per record.
    QVERIFY2(fazla <= az + 8, qPrintable(QStringLiteral("%1 statements for %2 records, %3 for %4")
                                             .arg(az).arg(ozel.size()).arg(fazla).arg(cok.size())));
}

// Cells with blanks before and after them, read from a workbook file: what
// is stored is what the whole cells, trimmed, would store, however many
// blanks lead them: the barcode whole, the name cut to its column, the
// prices with their decimals, the stock of a known product and its movement.
void TestExcelUrunAktarimi::hucreBosluklariKesimeSayilmaz_data()
{
    QTest::addColumn<bool>("sunucuda");
    QTest::newRow("file") << false;
    QTest::newRow("server") << true;
}

void TestExcelUrunAktarimi::hucreBosluklariKesimeSayilmaz()
{
    QFETCH(bool, sunucuda);
    if (sunucuda) {
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        m_sunucu = std::make_unique<SunucuDeposu>();
        QVERIFY(m_veri->uzakVeritabaniBagla(m_sunucu->uri()).basarili);
    }
    urunEkle("Un", "111", "1", "2", "4");
    auto bos = [](qsizetype n) { return QString(n, QLatin1Char(' ')); };
    const QString barkod(240, QLatin1Char('9'));
    const QString yol = QDir::current().filePath(QStringLiteral("bosluklu.xlsx"));
    QVERIFY(XlsxFixture::yaz(yol, {{"Sayfa1",
                                    {{"Ürün Adı", "Barkod", "Alış", "Satış", "Stok"},
                                     {bos(230) + QString(60, QChar(u'Ş')), bos(30) + barkod, bos(255) + "12,50",
                                      bos(256) + "17,75" + bos(40), bos(300) + "7"},
                                     {bos(200) + "Un" + bos(300), bos(250) + "111", bos(255) + "1,25", "2",
                                      bos(300) + "9"}}}}));
    ExcelUrunAktarimi a(*m_veri);
    QCOMPARE(a.yukle(ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1")), false), QString());
    const auto sonuc = a.yaz("K", Zaman);
    QVERIFY(sonuc.redler.isEmpty());
    QCOMPARE(sonuc.yeni, 1);
    QCOMPARE(sonuc.guncellenen, 1);
    const QStringList un = urun(QStringLiteral("111"));
    QCOMPARE(un.mid(0, 4), QStringList({"Un", "1,25", "2,00", "9,00"}));
    QCOMPARE(urun(barkod).mid(0, 4), QStringList({QString(50, QChar(u'Ş')), "12,50", "17,75", "7,00"}));
    Sorgu q(m_veri->baglanti, "SELECT Giris, Cikis FROM UrunHareketleri WHERE UrunNo = ?");
    q.bind(un.value(7).toLongLong()).exec();
    QVERIFY(q.next());
    QCOMPARE(q.money(0).toText(), QStringLiteral("5,00"));
    QCOMPARE(q.money(1).toText(), QStringLiteral("0,00"));
    QVERIFY(!q.next());
}

// Cells far longer than the reader holds of a text, from a workbook of each
// kind, on each store: a number whose leading zeros make it long is stored
// as the whole cell reads; a cell held only in part is never read as a
// number, and a refusal names the whole cell's length; a name with a long
// run of blanks inside is stored as the whole cell gives it.
void TestExcelUrunAktarimi::uzunHucreler_data()
{
    QTest::addColumn<QString>("bicim");
    QTest::addColumn<bool>("sunucuda");
    QTest::addColumn<QStringList>("kayit"); // name, barcode, prices, stock
    QTest::addColumn<QStringList>("saklanan"); // name, prices, stock; empty: refused
    QTest::addColumn<QString>("neden"); // of the refusal

    const QString sifirlar = QString(300, QLatin1Char('0'));
    const QString rakamlar = QString(300, QLatin1Char('9'));
    auto barkodUzun = [](int n) {
        return QStringLiteral("'SeriNumarasi' alanına en çok 255 karakter yazılabilir; yazılmak istenen metin %1 karakter.")
            .arg(n);
    };
    const struct
    {
        const char *ad;
        QStringList kayit, saklanan;
        QString neden;
    } kayitlar[] = {
        {"sale price of 260 zeros and 12,5",
         {"Çay", "111", "1", QString(260, QLatin1Char('0')) + "12,5", "3"},
         {"Çay", "1,00", "12,50", "3,00"},
         {}},
        {"stock of 300 zeros and 7", {"Çay", "111", "1", "2", sifirlar + "7"}, {"Çay", "1,00", "2,00", "7,00"}, {}},
        {"purchase price of 300 zeros, then a letter",
         {"Çay", "111", sifirlar + "x", "2", "3"},
         {},
         "Birim Alış Fiyatı geçerli bir sayı değil: 301 karakterlik bir metin."},
        {"stock of 300 zeros, then a blank and 7",
         {"Çay", "111", "1", "2", sifirlar + " 7"},
         {},
         "Stok Birim Miktarı geçerli bir sayı değil: 302 karakterlik bir metin."},
        {"sale price of 300 digits", {"Çay", "111", "1", rakamlar, "3"}, {}, Texts::tooLargeText(rakamlar)},
        {"barcode of 300 digits", {"Çay", rakamlar, "1", "2", "3"}, {}, barkodUzun(300)},
        {"barcode of 300 zeros, then a letter", {"Çay", sifirlar + "A", "1", "2", "3"}, {}, barkodUzun(301)},
        {"barcode of 2,000 letters", {"Çay", QString(2000, QChar(u'Ş')), "1", "2", "3"}, {}, barkodUzun(2000)},
        // The whole name cut to the column keeps 47 of the blanks.
        {"name with 600 blanks inside",
         {"Çay" + QString(600, QLatin1Char(' ')) + "x", "111", "1", "2", "3"},
         {"Çay" + QString(47, QLatin1Char(' ')), "1,00", "2,00", "3,00"},
         {}},
        {"name with 1,000 blanks inside",
         {"Şeker" + QString(1000, QLatin1Char(' ')) + "ş", "111", "1", "2", "3"},
         {"Şeker" + QString(45, QLatin1Char(' ')), "1,00", "2,00", "3,00"},
         {}},
    };
    for (const char *bicim : {"xlsx", "xls"}) {
        for (const bool sunucuda : {false, true}) {
            for (const auto &k : kayitlar)
                QTest::addRow("%s, %s, %s", bicim, sunucuda ? "server" : "file", k.ad)
                    << bicim << sunucuda << k.kayit << k.saklanan << k.neden;
        }
    }
}

void TestExcelUrunAktarimi::uzunHucreler()
{
    QFETCH(QString, bicim);
    QFETCH(bool, sunucuda);
    QFETCH(QStringList, kayit);
    QFETCH(QStringList, saklanan);
    QFETCH(QString, neden);
    if (sunucuda) {
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        m_sunucu = std::make_unique<SunucuDeposu>();
        QVERIFY(m_veri->uzakVeritabaniBagla(m_sunucu->uri()).basarili);
    }
    // A known product: a refused record leaves it as it was.
    urunEkle("Un", "111", "5", "6", "4");
    const QString yol = QDir::current().filePath(QStringLiteral("uzun.") + bicim);
    QVERIFY(XlsxFixture::metinKitabi(yol, bicim,
                                     {{"Ürün Adı", "Barkod", "Alış", "Satış", "Stok"}, {"Tuz", "222", "1", "2", "3"}, kayit}));
    ExcelUrunAktarimi a(*m_veri);
    QCOMPARE(a.yukle(ExcelOkuyucu::oku(yol, QStringLiteral("Sayfa1")), false), QString());
    const auto sonuc = a.yaz("K", Zaman);
    QCOMPARE(urun("222").mid(0, 4), QStringList({"Tuz", "1,00", "2,00", "3,00"}));
    if (saklanan.isEmpty()) {
        QCOMPARE(sonuc.redler.size(), 1);
        QCOMPARE(sonuc.redler.first().satir, 1);
        QCOMPARE(sonuc.redler.first().neden, neden);
        QCOMPARE(urun("111").mid(0, 4), QStringList({"Un", "5,00", "6,00", "4,00"}));
        QCOMPARE(sayi("SELECT COUNT(*) FROM Urunler"), 2);
        // Loaded again as the sheet of refused records holds it, the record
        // is refused again: the start of a cell is never read as a number.
        const AktarimReddi &r = sonuc.redler.first();
        ExcelUrunAktarimi geri(*m_veri);
        QCOMPARE(geri.yukle(sayfa({{r.ad, r.barkod, r.alisFiyati, r.satisFiyati, r.miktar}}), false), QString());
        QCOMPARE(geri.yaz("K", Zaman).redler.size(), 1);
        QCOMPARE(urun("111").mid(0, 4), QStringList({"Un", "5,00", "6,00", "4,00"}));
    } else {
        QVERIFY(sonuc.redler.isEmpty());
        QCOMPARE(urun("111").mid(0, 4), saklanan);
    }
}
