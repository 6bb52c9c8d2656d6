#include "platform/excel/ExcelAktarimi.h"
#include "platform/excel/ExcelOkuyucu.h"
#include "platform/excel/XlsxFixture.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/AktarimDongusu.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "products/TFormExcelAktar.h"
#include "support/MessageRecorder.h"
#include "support/SurecBellegi.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"
#include "support/XlsxIcerigi.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>

namespace {

const QString Kontrol = QStringLiteral("Ürün Alış Fiyatı Boş Ürün ya da Ürünler mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.");
const QString Basarili = QStringLiteral("İşleminiz Başarılı bir şekilde gerçekleştirilmiştir.");

} // namespace

class TestTFormExcelAktar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void etiketliYuklemeVeYazma();
    void ikinciYuklemeReddedilir();
    void basarisizKontrolPencereyiBosaltir();
    void okunamayanDosya();
    void sayfaYokkenYazma();
    void secimYapilmadanYazilmaz();
    void redlerAktarilir();
    void redlerKitabaYazilir();
    void duzeltilenRedlerAynenYuklenir();
    void kodluVeGorunmeyenKarakterler_data();
    void kodluVeGorunmeyenKarakterler();
    void uzunRedlerKisaAlintilanir();
    void kutularBirbiriniTemizler();
    void etiketDugmeleri();
    void kapaninca();
    void okurkenYazDokunusuAtilir();
    void dolarkenYazDokunusuAtilir();
    void libreOfficeListesiYuklenir();
    void yardim();

private:
    // Writes Sayfa1 with these records (after a title row) and makes it the
    // file the dialog chooses.
    void dosya(const QList<XlsxFixture::Satir> &kayitlar)
    {
        QList<XlsxFixture::Satir> satirlar = {{"Ürün Adı", "Barkod", "Alış", "Satış", "Stok"}};
        satirlar += kayitlar;
        m_yol = m_env->filePath(QStringLiteral("urunler%1.xlsx").arg(++m_dosyaNo));
        QVERIFY(XlsxFixture::yaz(m_yol, {{"Sayfa1", satirlar}}));
    }
    void urunEkle(const QString &ad, const QString &barkod, int satis)
    {
        Sorgu(m_veri->baglanti, "INSERT INTO Urunler (UrunAdi, SeriNumarasi, BirimSatisFiyati) VALUES (?, ?, ?)")
            .bind(ad)
            .bind(barkod)
            .bind(Money::fromWhole(satis))
            .exec();
    }
    qlonglong urunSayisi() { return Sorgu(m_veri->baglanti, "SELECT COUNT(*) FROM Urunler").scalar().toLongLong(); }

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<VeriModulu> m_veri;
    std::unique_ptr<MessageRecorder> m_mesajlar;
    QString m_yol;
    int m_dosyaNo = 0;
    QList<QStringList> m_basilan; // one entry per print call: the barcodes
    QList<QList<QStringList>> m_aktarilan;
    QWidget *m_tarayici = nullptr;
    TFormExcelAktar *m_pencere = nullptr;
};

void TestTFormExcelAktar::init()
{
    m_env = std::make_unique<TestEnv>();
    DeliveredStore::create(QDir::currentPath());
    m_veri = std::make_unique<VeriModulu>();
    m_mesajlar = std::make_unique<MessageRecorder>();
    m_basilan.clear();
    m_aktarilan.clear();
    TFormExcelAktar::setDosyaSecici([this](QWidget *, const QString &) { return m_yol; });
    TFormExcelAktar::setEtiketBasici([this](const QList<AktarimEtiketi> &l, const AktarimEtiketleri::Secim &, QString *) {
        QStringList b;
        for (const auto &e : l)
            b << e.barkod();
        m_basilan.append(b);
        return true;
    });
    TFormExcelAktar::setRedAktarici([this](const QStringList &basliklar, const QList<QStringList> &satirlar, QWidget *) {
        m_aktarilan.append(QList<QStringList>{basliklar} + satirlar);
    });
    m_tarayici = new QWidget;
    m_pencere = excelAktarimiAc(m_tarayici, *m_veri, QStringLiteral("YÖNETİCİ"));
}

void TestTFormExcelAktar::cleanup()
{
    if (m_pencere)
        m_pencere->close();
    delete m_tarayici;
    TFormExcelAktar::setDosyaSecici({});
    TFormExcelAktar::setEtiketBasici({});
    TFormExcelAktar::setRedAktarici({});
    m_mesajlar.reset();
    m_veri.reset();
    m_env.reset();
}

void TestTFormExcelAktar::etiketliYuklemeVeYazma()
{
    urunEkle("Un", "111", 2);
    urunEkle("Tuz", "333", 3);
    dosya({{"Un", "111", 1.0, 2.5, 4.0}, {"Tuz", "333", 1.0, 3.0, 4.0}, {"Çay", 8690000000001.0, 1.0, 1250.5, 4.0}});
    QVERIFY(!m_tarayici->isEnabled());
    QVERIFY(m_pencere->isVisible());
    QCOMPARE(m_pencere->size(), QSize(959, 543));
    QVERIFY(m_pencere->windowFlags() & Qt::WindowStaysOnTopHint);

    m_mesajlar->answerNext(Mesaj::Cevap::Evet);
    m_pencere->BitBtn18->click();
    QCOMPARE(m_mesajlar->messages().size(), 1);
    QCOMPARE(m_mesajlar->messages().first().baslik, " HIZLI BARKOD BASIM");
    QCOMPARE(m_mesajlar->messages().first().metin, "\r      Barkod Basacak misiniz?      ");
    QVERIFY(m_pencere->barkodbasilacak->isChecked());
    QCOMPARE(m_pencere->Label29->text(), "Toplam Ürün Sayısı :3");
    QCOMPARE(m_pencere->DBGrid1->model()->rowCount(), 3);
    QCOMPARE(m_pencere->DBGrid1->model()->headerData(0, Qt::Horizontal), "Ürün Adı");
    QCOMPARE(m_pencere->DBGrid1->columnWidth(0), 118);
    QVERIFY(m_pencere->GuncelBARKOD->isVisibleTo(m_pencere));
    QVERIFY(m_pencere->BitBtn23->isHidden());

    m_mesajlar->clear();
    m_pencere->TumBARKOD->click();
    m_pencere->BitBtn16->click();
    QCOMPARE(m_mesajlar->texts(), QStringList({Basarili + " Şimdi Tüm Barkodlar basılmaya başlanacaktır. "}));
    QCOMPARE(m_basilan, QList<QStringList>({{"111", "8690000000001"}}));
    QVERIFY(!m_pencere->BitBtn23->isHidden());
    QVERIFY(!m_pencere->BitBtn24->isHidden());
    QCOMPARE(urunSayisi(), 3);
    QVERIFY(m_aktarilan.isEmpty());
    QVERIFY(m_pencere->ilerlemeCubugu->isHidden());

    // "Güncellenecekler" prints the re-priced product only.
    m_mesajlar->clear();
    m_basilan.clear();
    m_pencere->GuncelBARKOD->click();
    QVERIFY(!m_pencere->TumBARKOD->isChecked());
    m_pencere->BitBtn16->click();
    QCOMPARE(m_mesajlar->texts(), QStringList({Basarili + " Şimdi Güncellenen Barkodlar basılmaya başlanacaktır."}));
    // The second write finds the products of the first: nothing is re-priced now,
    // but the labels noted at the load are what is printed.
    QCOMPARE(m_basilan, QList<QStringList>({{"111"}}));
    QCOMPARE(urunSayisi(), 3);
}

void TestTFormExcelAktar::ikinciYuklemeReddedilir()
{
    dosya({{"Çay", "222", 1.0, 2.0, 4.0}});
    m_mesajlar->answerNext(Mesaj::Cevap::Hayir);
    m_pencere->BitBtn14->click();
    QVERIFY(!m_pencere->barkodbasilacak->isChecked());
    QCOMPARE(m_pencere->DBGrid1->model()->rowCount(), 1);
    m_mesajlar->clear();
    m_pencere->BitBtn18->click();
    QCOMPARE(m_mesajlar->texts(), QStringList({"Aktif Bir işleminiz bulunmktadır."}));
}

void TestTFormExcelAktar::basarisizKontrolPencereyiBosaltir()
{
    dosya({{"Çay", "222", 1.0, 2.0}, {"Şeker", "223", 1.0, 2.0}, {"Tuz", "224", QVariant(), 2.0}});
    m_pencere->BitBtn18->click();
    QCOMPARE(m_mesajlar->last(), Kontrol);
    QCOMPARE(m_pencere->DBGrid1->model()->rowCount(), 0);
    QVERIFY(m_pencere->aktarim().etiketler().isEmpty());
    QVERIFY(!m_pencere->aktarim().yuklu());
    // A new load is accepted.
    dosya({{"Çay", "222", 1.0, 2.0}});
    m_pencere->BitBtn18->click();
    QCOMPARE(m_pencere->DBGrid1->model()->rowCount(), 1);
}

void TestTFormExcelAktar::okunamayanDosya()
{
    m_yol = m_env->filePath("sayfa2.xlsx");
    QVERIFY(XlsxFixture::yaz(m_yol, {{"Sayfa2", {{"a"}, {"b"}}}}));
    m_pencere->BitBtn18->click();
    QCOMPARE(m_mesajlar->last(), "Çalışma kitabında \"Sayfa1\" adlı sayfa bulunamadı.");
    QCOMPARE(m_mesajlar->messages().last().simge, Mesaj::Simge::Hata);
    QVERIFY(!m_pencere->aktarim().yuklu());
    // Cancelling the dialog loads nothing and says nothing more.
    m_yol.clear();
    m_mesajlar->clear();
    m_pencere->BitBtn18->click();
    QCOMPARE(m_mesajlar->messages().size(), 1); // the label question only
}

void TestTFormExcelAktar::sayfaYokkenYazma()
{
    m_pencere->BitBtn16->click();
    QCOMPARE(m_mesajlar->texts(), QStringList({"Lütfen önce excel verisi ekleyiniz."}));
}

void TestTFormExcelAktar::secimYapilmadanYazilmaz()
{
    dosya({{"Çay", "222", 1.0, 2.0}});
    m_pencere->BitBtn18->click();
    m_mesajlar->clear();
    m_pencere->BitBtn16->click();
    QCOMPARE(m_mesajlar->texts(),
             QStringList({"Lütfen Hangi barkodların basılacağını seçin. Örneğin Tümü ya da Güncellenecekler."}));
    QCOMPARE(urunSayisi(), 0);
    QVERIFY(m_pencere->BitBtn23->isHidden());
}

void TestTFormExcelAktar::redlerAktarilir()
{
    urunEkle("Un", "111", 2);
    dosya({{"Un", "111", 1.0, "12.50", 5.0}, {"Çay", "222", 1.0, 2.0, 3.0}});
    m_mesajlar->answerNext(Mesaj::Cevap::Hayir);
    m_pencere->BitBtn18->click();
    m_mesajlar->clear();
    m_pencere->BitBtn16->click();
    QCOMPARE(m_mesajlar->messages().size(), 1);
    QVERIFY2(m_mesajlar->last().startsWith(Basarili + "\nFAKAT SORUN TEŞKİL EDİP KAYDEDİLMEYEN ÜRÜNLER TESPİT ETTİK. "
                                                      "İŞLEM SONRASI EXCEL DOSYASI OLARAK SİZE SUNACAĞIZ.\n"
                                                      "DÜZENLEYİP TEKRAR YÜKLEYİNİZ."),
             qPrintable(m_mesajlar->last()));
    QVERIFY(m_mesajlar->last().contains("111 Un: "));
    QCOMPARE(m_aktarilan.size(), 1);
    QCOMPARE(m_aktarilan.first(), QList<QStringList>({{"Ürün Adı", "Barkod", "Birim Alış Fiyatı", "Birim Satış Fiyatı",
                                                       "Stok Birim Miktarı"},
                                                      {"Un", "111", "1", "12.50", "5"}}));
    QCOMPARE(urunSayisi(), 2);
}

// Without a replacement the rejects go into the workbook the user saves:
// headers in row 1, each reject from row 2, every cell the sheet's text.
void TestTFormExcelAktar::redlerKitabaYazilir()
{
    TFormExcelAktar::setRedAktarici({});
    const QString hedef = m_env->filePath(QStringLiteral("redler.xlsx"));
    QString onerilen;
    ExcelAktarimi::setYerSecici([&](QWidget *, const QString &ad) {
        onerilen = ad;
        return hedef;
    });
    urunEkle("Un", "0111", 2);
    dosya({{"Un", "0111", 1.0, "12.50", 5.0}, {"Çay", "222", 1.0, 2.0, 3.0}, {"Tuz", "0333", 1.0, "7.25", 1.0}});
    m_mesajlar->answerNext(Mesaj::Cevap::Hayir);
    m_pencere->BitBtn18->click();
    m_pencere->BitBtn16->click();
    ExcelAktarimi::setYerSecici({});
    QCOMPARE(onerilen, QStringLiteral("Kaydedilmeyen Ürünler.xlsx"));
    const XlsxIcerigi x = XlsxIcerigi::oku(hedef);
    QVERIFY2(x.hata.isEmpty(), qPrintable(x.hata));
    const QStringList sutunlar{"A", "B", "C", "D", "E"};
    const QList<QStringList> beklenen{
        {"Ürün Adı", "Barkod", "Birim Alış Fiyatı", "Birim Satış Fiyatı", "Stok Birim Miktarı"},
        {"Un", "0111", "1", "12.50", "5"},
        {"Tuz", "0333", "1", "7.25", "1"}};
    for (int r = 0; r < beklenen.size(); ++r)
        for (int c = 0; c < sutunlar.size(); ++c) {
            const XlsxIcerigi::Hucre h = x.hucreler.value(sutunlar[c] + QString::number(r + 1));
            QCOMPARE(h.deger, beklenen[r][c]);
            QCOMPARE(h.tur, XlsxIcerigi::Tur::Metin);
        }
    QVERIFY(!x.hucreler.contains(QStringLiteral("A4")));
}

// The workbook of rejects is what the user corrects and loads again: with
// only the prices corrected, every record is stored as the sheet meant it.
void TestTFormExcelAktar::duzeltilenRedlerAynenYuklenir()
{
    TFormExcelAktar::setRedAktarici({});
    const QString redler = m_env->filePath(QStringLiteral("redler.xlsx"));
    ExcelAktarimi::setYerSecici([&](QWidget *, const QString &) { return redler; });
    dosya({{"Çay", "222", 1.0, 2.0, 3.0},
           {"KÖTÜ FİYAT Ğ", "0086900000215", "1,5", "12.50", 5.0},
           {"Tuz", "0333", 1.0, "7.25", 1.0}});
    m_mesajlar->answerNext(Mesaj::Cevap::Hayir);
    m_pencere->BitBtn18->click();
    m_pencere->BitBtn16->click();
    ExcelAktarimi::setYerSecici({});
    QCOMPARE(urunSayisi(), 1);

    // The user's correction: the workbook as the import reads it, with the
    // sale prices written the Turkish way.
    const ExcelSayfasi okunan = ExcelOkuyucu::oku(redler, QStringLiteral("Sayfa1"));
    QCOMPARE(okunan.satirlar.size(), 2);
    QList<XlsxFixture::Satir> duzeltilen{{}};
    for (const QString &b : okunan.basliklar)
        duzeltilen.first().append(b);
    for (QStringList satir : okunan.satirlar) {
        satir[3].replace(QLatin1Char('.'), QLatin1Char(','));
        XlsxFixture::Satir hucreler;
        for (const QString &h : satir)
            hucreler.append(h);
        duzeltilen.append(hucreler);
    }
    m_yol = m_env->filePath(QStringLiteral("duzeltilen.xlsx"));
    QVERIFY(XlsxFixture::yaz(m_yol, {{"Sayfa1", duzeltilen}}));
    m_pencere->close();
    m_pencere = excelAktarimiAc(m_tarayici, *m_veri, QStringLiteral("YÖNETİCİ"));
    m_mesajlar->clear();
    m_mesajlar->answerNext(Mesaj::Cevap::Hayir);
    m_pencere->BitBtn18->click();
    m_pencere->BitBtn16->click();
    QCOMPARE(m_mesajlar->texts().last(), Basarili);

    Sorgu s(m_veri->baglanti, "SELECT SeriNumarasi, UrunAdi, BirimAlisFiyati, BirimSatisFiyati, StoktakiBirimMiktari "
                              "FROM Urunler ORDER BY SeriNumarasi");
    s.exec();
    QList<QStringList> urunler;
    while (s.next())
        urunler.append({s.text(0), s.text(1), Texts::money(s.money(2)), Texts::money(s.money(3)), Texts::money(s.money(4))});
    QCOMPARE(urunler, QList<QStringList>({{"0086900000215", "KÖTÜ FİYAT Ğ", "1,50", "12,50", "5,00"},
                                         {"0333", "Tuz", "1,00", "7,25", "1,00"},
                                         {"222", "Çay", "1,00", "2,00", "3,00"}}));
}

// A cell's text as spreadsheet programs read it ("_x0001_" is the control
// character, "_x000D_" Excel's carriage return of a line break, "_x005F_"
// an underscore), then held to the rule of a typed field: a record whose
// name or barcode holds a character no one sees is refused into the
// workbook of refused records, which reads back as the sheet held it, a
// text that only looks like a code too.
void TestTFormExcelAktar::kodluVeGorunmeyenKarakterler_data()
{
    QTest::addColumn<QString>("ad");       // as the workbook holds it
    QTest::addColumn<QString>("barkod");
    QTest::addColumn<QVariant>("satis");
    QTest::addColumn<QString>("okunanAd"); // as spreadsheet programs read it
    QTest::addColumn<QString>("neden");    // empty: stored

    const QString ad = MetinSiniri::denetimKarakteriMesaji(QStringLiteral("Ürün Adı"), false);
    const QString barkod = MetinSiniri::denetimKarakteriMesaji(QStringLiteral("Barkod"), false);
    QTest::newRow("zero-width space after the barcode")
        << "ÇAY" << QStringLiteral("2300000000008\u200B") << QVariant(2.0) << "ÇAY" << barkod;
    QTest::newRow("byte-order mark before the barcode")
        << "ÇAY" << QStringLiteral("\uFEFF2300000000009") << QVariant(2.0) << "ÇAY" << barkod;
    QTest::newRow("code of a control character in the name")
        << "ÇAY_x0001_" << "2300000000010" << QVariant(2.0) << QStringLiteral("ÇAY\x01") << ad;
    QTest::newRow("Excel's line break in the name")
        << "ÇAY_x000D_\nİÇİM" << "2300000000010" << QVariant(2.0) << QStringLiteral("ÇAY\r\nİÇİM") << ad;
    QTest::newRow("code in lower case") << "ÇAY_x000d_İÇİM" << "2300000000010" << QVariant(2.0)
                                       << QStringLiteral("ÇAY\rİÇİM") << ad;
    QTest::newRow("code of an underscore") << "ÇAY_x005F_x0001_" << "2300000000010" << QVariant(2.0) << "ÇAY_x0001_"
                                           << QString();
    QTest::newRow("incomplete code") << "ÇAY_x00_" << "2300000000010" << QVariant(2.0) << "ÇAY_x00_" << QString();
    QTest::newRow("text like a code, refused for its price")
        << "ÇAY_x005F_x0041_" << "2300000000010" << QVariant("12.50") << "ÇAY_x0041_"
        << "Birim Satış Fiyatı geçerli bir sayı değil: '12.50'";
}

void TestTFormExcelAktar::kodluVeGorunmeyenKarakterler()
{
    QFETCH(QString, ad);
    QFETCH(QString, barkod);
    QFETCH(QVariant, satis);
    QFETCH(QString, okunanAd);
    QFETCH(QString, neden);
    TFormExcelAktar::setRedAktarici({});
    const QString redler = m_env->filePath(QStringLiteral("redler.xlsx"));
    ExcelAktarimi::setYerSecici([&](QWidget *, const QString &) { return redler; });
    dosya({{"TUZ", "2300000000001", 1.0, 2.0, 3.0}, {ad, barkod, 1.0, satis, 3.0}});
    m_mesajlar->answerNext(Mesaj::Cevap::Hayir);
    m_pencere->BitBtn18->click();
    m_mesajlar->clear();
    m_pencere->BitBtn16->click();
    ExcelAktarimi::setYerSecici({});
    QVERIFY(!m_mesajlar->texts().isEmpty());
    const QString kutu = m_mesajlar->texts().first();

    Sorgu q(m_veri->baglanti, "SELECT UrunAdi, SeriNumarasi FROM Urunler ORDER BY UrunNo");
    q.exec();
    QList<QStringList> urunler;
    while (q.next())
        urunler.append({q.text(0), q.text(1)});
    if (neden.isEmpty()) {
        QCOMPARE(urunler, QList<QStringList>({{"TUZ", "2300000000001"}, {okunanAd, barkod}}));
        QCOMPARE(kutu, Basarili);
        QVERIFY(!QFile::exists(redler));
        return;
    }
    QCOMPARE(urunler, QList<QStringList>({{"TUZ", "2300000000001"}}));
    QVERIFY2(kutu.endsWith(QStringLiteral("\n%1 %2: %3")
                               .arg(AktarimDongusu::alinti(barkod), AktarimDongusu::alinti(okunanAd), neden)),
             qPrintable(kutu));
    // The refused record, by the imports' reader and by another.
    const QStringList red{okunanAd, barkod, "1", satis.toString(), "3"};
    const ExcelSayfasi okunan = ExcelOkuyucu::oku(redler, QStringLiteral("Sayfa1"));
    QCOMPARE(okunan.satirlar, QList<QStringList>{red});
    const XlsxIcerigi x = XlsxIcerigi::oku(redler);
    QVERIFY2(x.hata.isEmpty(), qPrintable(x.hata));
    QCOMPARE(x.hucreler.value(QStringLiteral("A2")).deger, okunanAd);
    QCOMPARE(x.hucreler.value(QStringLiteral("B2")).deger, barkod);
}

// The box after a write quotes the start of each refused record's texts,
// on one line each, as every message quotes a text: ten records of long
// names and names of many lines leave a box of a few lines, its button on
// the screen of a till.
void TestTFormExcelAktar::uzunRedlerKisaAlintilanir()
{
    QList<XlsxFixture::Satir> kayitlar;
    QStringList beklenen;
    const QString fiyat = QStringLiteral("Birim Satış Fiyatı geçerli bir sayı değil: '12.50'");
    const QString satirli = MetinSiniri::denetimKarakteriMesaji(QStringLiteral("Ürün Adı"), false);
    for (int i = 0; i < 12; ++i) {
        const QString barkod = QString::number(2300000000100LL + i);
        if (i % 2 == 0) {
            kayitlar.append({QStringLiteral("UZUN %1 ").arg(i, 2, 10, QLatin1Char('0')) + QString(3000, u'Ş'), barkod,
                             1.0, "12.50", 3.0});
            beklenen.append(QStringLiteral("%1 UZUN %2 %3…: %4")
                                .arg(barkod, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), QString(22, u'Ş'),
                                     fiyat));
        } else {
            kayitlar.append({QStringLiteral("SATIR\n").repeated(200), barkod, 1.0, 2.0, 3.0});
            beklenen.append(QStringLiteral("%1 %2…: %3")
                                .arg(barkod, QStringLiteral("SATIR\uFFFD").repeated(5), satirli));
        }
    }
    dosya(kayitlar);
    m_mesajlar->answerNext(Mesaj::Cevap::Hayir);
    m_pencere->BitBtn18->click();
    m_mesajlar->clear();
    m_pencere->BitBtn16->click();
    QCOMPARE(urunSayisi(), 0);
    QVERIFY(!m_mesajlar->texts().isEmpty());
    const QStringList satirlar = m_mesajlar->texts().first().split(QLatin1Char('\n'));
    const qsizetype bas = satirlar.indexOf(QStringLiteral("Kaydedilmeyen ürünler (12):"));
    QVERIFY2(bas > 0, qPrintable(m_mesajlar->texts().first()));
    QCOMPARE(satirlar.mid(bas + 1), beklenen.mid(0, 10) + QStringList{QStringLiteral("…")});
}

void TestTFormExcelAktar::kutularBirbiriniTemizler()
{
    QVERIFY(!m_pencere->TumBARKOD->isChecked());
    QVERIFY(!m_pencere->GuncelBARKOD->isChecked());
    m_pencere->TumBARKOD->click();
    m_pencere->GuncelBARKOD->click();
    QVERIFY(m_pencere->GuncelBARKOD->isChecked());
    QVERIFY(!m_pencere->TumBARKOD->isChecked());
    m_pencere->GuncelBARKOD->click();
    QVERIFY(!m_pencere->GuncelBARKOD->isChecked());
    QVERIFY(!m_pencere->TumBARKOD->isChecked());
}

void TestTFormExcelAktar::etiketDugmeleri()
{
    urunEkle("Un", "111", 2);
    dosya({{"Un", "111", 1.0, 3.0}, {"Çay", "222", 1.0, 2.0}, {"Tuz", "333", 1.0, 2.0}});
    m_pencere->BitBtn18->click();
    m_pencere->TumBARKOD->click();
    m_pencere->BitBtn16->click();
    m_basilan.clear();
    m_mesajlar->clear();
    // "Güncellenecek" with "Tümü" ticked: nothing, silently.
    m_pencere->BitBtn24->click();
    QVERIFY(m_basilan.isEmpty());
    QVERIFY(m_mesajlar->messages().isEmpty());
    m_pencere->BitBtn23->click();
    QCOMPARE(m_basilan, QList<QStringList>({{"111", "222", "333"}}));
    m_pencere->GuncelBARKOD->click();
    m_pencere->BitBtn24->click();
    QCOMPARE(m_basilan.last(), QStringList({"111"}));
    m_pencere->GuncelBARKOD->click(); // neither ticked now
    m_pencere->BitBtn23->click();
    QCOMPARE(m_mesajlar->last(), "Lütfen Hangi barkodların basılacağını seçin. Örneğin Tümü ya da Güncellenecekler.");

    // With the older key's BarkodTasarim set, the boxes choose; "BOŞ" chooses nothing.
    AyarDeposu eski(AyarDeposu::Anahtar::Eski);
    QVERIFY(eski.yaz("BarkodTasarim", "1"));
    m_pencere->ComboBox18->setText("Etiketci");
    m_pencere->TumBARKOD->click();
    m_pencere->BitBtn23->click();
    QCOMPARE(m_pencere->etiketSecimi().yazici, "Etiketci");
    QVERIFY(m_pencere->etiketSecimi().sablon.object("Fiyat"));
}

void TestTFormExcelAktar::kapaninca()
{
    QSignalSpy kapandi(m_pencere, &TFormExcelAktar::kapandi);
    dosya({{"Çay", "222", 1.0, 2.0}});
    m_pencere->BitBtn18->click();
    QVERIFY(!m_pencere->aktarim().etiketler().isEmpty());
    m_pencere->TumBARKOD->click();
    m_pencere->BitBtn16->click();
    QPointer<TFormExcelAktar> p = m_pencere;
    m_pencere->BitBtn21->click();
    QCOMPARE(kapandi.count(), 1);
    QVERIFY(m_tarayici->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(p.isNull());
    m_pencere = nullptr;
    // The shared product table shows the imported product.
    Gorunum &u = m_veri->tableUrunler;
    u.setFiltered(false);
    QCOMPARE(u.lookup("SeriNumarasi", "222", "UrunAdi").toString(), "Çay");
}

// A tap on "Excel'i Veritabanına Yükle / Güncelle", which writes without
// asking, given while a slow sheet is read: dropped, so nothing is written
// before the user has seen the sheet.
void TestTFormExcelAktar::okurkenYazDokunusuAtilir()
{
    const QString betik = m_env->filePath(QStringLiteral("yavas.sh"));
    {
        QFile f(betik);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nsleep 1\n"
                "printf 'VELDXLS 2\\nB\\tÜrün Adı\\tBarkod\\tAlış\\tSatış\\tStok\\nS\\tÇay\\t222\\t1\\t2\\t3\\nSON\\n'\n");
    }
    QVERIFY(QFile::setPermissions(betik, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString onceki = ExcelOkuyucu::setXlsOkuyucu(betik);
    m_yol = qEnvironmentVariable("VELD_SOURCE_DIR") + QStringLiteral("/tests/platform/excel/urunler.xls");
    QVERIFY(QTest::qWaitForWindowExposed(m_pencere));
    const std::function<void()> dokun = WindowInput::queuedClick(m_pencere->BitBtn16);
    QVERIFY(dokun);

    // The finger comes down as soon as the window takes events again after
    // the file was chosen: during the read.
    bool dokundu = false;
    QTimer parmak;
    parmak.setSingleShot(true);
    QObject::connect(&parmak, &QTimer::timeout, [&] {
        dokun();
        dokundu = true;
    });
    TFormExcelAktar::setDosyaSecici([&](QWidget *, const QString &) {
        parmak.start(0);
        return m_yol;
    });
    m_mesajlar->answerNext(Mesaj::Cevap::Hayir);
    m_pencere->BitBtn14->click();
    ExcelOkuyucu::setXlsOkuyucu(onceki);
    QVERIFY(dokundu);
    QCOMPARE(m_pencere->DBGrid1->model()->rowCount(), 1);
    QTest::qWait(200);
    QCOMPARE(m_mesajlar->messages().size(), 1); // the label question only
    QCOMPARE(urunSayisi(), 0);
}

// A tap on "Excel'i Veritabanına Yükle / Güncelle" that reaches the window
// while its thread fills the grid after the read (seconds for a large
// sheet): dropped, then and afterwards, as during the read itself.
void TestTFormExcelAktar::dolarkenYazDokunusuAtilir()
{
    dosya({{"Çay", "222", 1.0, 2.0, 3.0}});
    QVERIFY(QTest::qWaitForWindowExposed(m_pencere));
    const std::function<void()> dokun = WindowInput::queuedClick(m_pencere->BitBtn16);
    QVERIFY(dokun);
    int dokunus = 0;
    // The grid takes the sheet: the finger comes down then.
    QObject::connect(m_pencere->DBGrid1->model(), &QAbstractItemModel::modelReset, m_pencere, [&] {
        if (m_pencere->DBGrid1->model()->rowCount() > 0 && dokunus++ == 0)
            dokun();
    });
    m_mesajlar->answerNext(Mesaj::Cevap::Hayir);
    m_pencere->BitBtn18->click();
    QCOMPARE(dokunus, 1);
    QCOMPARE(m_pencere->DBGrid1->model()->rowCount(), 1);
    QTest::qWait(200);
    QCOMPARE(urunSayisi(), 0);
    QCOMPARE(m_mesajlar->texts(), QStringList{"\r      Barkod Basacak misiniz?      "});
    // A tap once the sheet is on screen writes it.
    dokun();
    QTRY_COMPARE(urunSayisi(), 1);
}

// A product list of the 200,000 records an import takes, as LibreOffice
// saves it: read, checked and shown within what a workbook may cost, stored
// whole, and its memory given back when the window closes.
void TestTFormExcelAktar::libreOfficeListesiYuklenir()
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers make the read about ten times slower, past the read's
    // time bound of 60 s, and they take memory of their own, so nothing is
    // measured there: a quarter of the list shows the same road.
    constexpr int Kayit = 50000;
#else
    constexpr int Kayit = 200000;
#endif
    const QString son = QString::number(Kayit);
    m_yol = m_env->filePath(QStringLiteral("liste.xlsx"));
    QVERIFY(XlsxFixture::libreOfficeListesi(m_yol, Kayit));
    QVERIFY(SurecBellegi::tepeyiSifirla());
    const qint64 once = SurecBellegi::simdi();
    m_mesajlar->answerNext(Mesaj::Cevap::Hayir);
    m_pencere->BitBtn18->click();
    const qint64 yukleme = SurecBellegi::tepe() - once;
    qInfo("read, checked and shown: peak +%s", qPrintable(SurecBellegi::mb(yukleme)));
    QCOMPARE(m_mesajlar->messages().size(), 1);
    QCOMPARE(m_pencere->Label29->text(), "Toplam Ürün Sayısı :" + son);
    QCOMPARE(m_pencere->DBGrid1->model()->rowCount(), Kayit);
    QCOMPARE(m_pencere->DBGrid1->model()->index(Kayit - 1, 0).data().toString(), "ÜRÜN " + son + " ÇAY");
    m_pencere->BitBtn16->click();
    QCOMPARE(m_mesajlar->texts().last(), Basarili);
    QCOMPARE(urunSayisi(), Kayit);
    QCOMPARE(Sorgu(m_veri->baglanti, "SELECT UrunAdi FROM Urunler WHERE SeriNumarasi = '" + QString::number(8690000000000LL + Kayit) + "'")
                 .scalar()
                 .toString(),
             "ÜRÜN " + son + " ÇAY");
    m_pencere->close();
    m_pencere = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint64 kalan = SurecBellegi::simdi() - once;
    qInfo("after the window closed: +%s", qPrintable(SurecBellegi::mb(kalan)));
    if (SurecBellegi::olculur) {
        QVERIFY2(yukleme < (qint64(256) << 20), qPrintable(SurecBellegi::mb(yukleme)));
        // What stays is the store's own caches after 200,000 products.
        QVERIFY2(kalan < (qint64(32) << 20), qPrintable(SurecBellegi::mb(kalan)));
    }
}

void TestTFormExcelAktar::yardim()
{
    m_pencere->BitBtn15->click();
    const QStringList satirlar = m_mesajlar->last().split('\n');
    QCOMPARE(satirlar.size(), 12);
    QCOMPARE(satirlar.at(5), "EXCEL SAYFANIZIN ADI \"Sayfa1\" OLARAK BELİRLEMENİZ GEREKİR.  ");
}

VELD_TEST(TestTFormExcelAktar)
#include "tst_tformexcelaktar.moc"
