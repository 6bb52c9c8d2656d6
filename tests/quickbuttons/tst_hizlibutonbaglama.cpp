/*
 * Tests how products are tied to numbered quick buttons and how their pictures are stored. The
 * link lives in three columns of the product row (number, picture path, colour), while the picture
 * is a file in a folder named after the button, so column and file have to change together.
 * HizliButonBaglama assigns and frees numbers and moves pictures along; ButonResmi adds, encodes
 * and removes them. Each test that touches the store builds its own Ortam, makes one call or a
 * short chain, then reads the columns and the folder back.
 */
#include "sales/GirisTestDeposu.h"

#include "platform/store/Sorgu.h"
#include "quickbuttons/ButonResmi.h"
#include "quickbuttons/HizliButonBaglama.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QtTest>

namespace {

// A store with a pictures folder in the test's directory.
struct Ortam
{
    Ortam()
    {
        // Runs after the members are initialised, so klasor already has its path.
        QDir().mkpath(klasor);
    }

    // Writes the button columns with plain SQL, past the code under test, so a test can set up
    // states that code might not produce, such as "012" as a number or a path with no file behind
    // it. The binds must follow the order of the question marks. Returns the new product's number.
    qlonglong urun(const QString &ad, const QString &buton = {}, const QString &resim = {}, const QString &renk = {})
    {
        const qlonglong no = depo.urunEkle(ad, QString(), Money::fromWhole(5), Money::fromWhole(4));
        Sorgu(depo.baglanti, QStringLiteral("UPDATE Urunler SET HIZLIBUTON_NO = ?, URUN_RESIM = ?, BUTON_RENK = ? "
                                            "WHERE UrunNo = ?"))
            .bind(buton)
            .bind(resim)
            .bind(renk)
            .bind(no)
            .exec();
        return no;
    }
    QString sutun(qlonglong no, const char *ad)
    {
        // A column name cannot be bound as a value, so it is put into the text; callers pass fixed
        // names. NULL and an empty string both come back as an empty QString, so the tests do not
        // tell them apart.
        return Sorgu(depo.baglanti, QStringLiteral("SELECT %1 FROM Urunler WHERE UrunNo = ?").arg(QLatin1String(ad)))
            .bind(no)
            .scalar()
            .toString();
    }
    // A picture file of the given size and kind.
    QString resim(const QString &yol, QSize boyut = {40, 30}, const char *bicim = nullptr)
    {
        // Half transparent, so that resimEkle() can see the alpha channel being dropped.
        QImage r(boyut, QImage::Format_ARGB32);
        r.fill(QColor(200, 30, 30, 128));
        // With no format given, Qt chooses one from the file extension. A given format wins over
        // the name, so a .jpg file can hold PNG data.
        r.save(yol, bicim);
        return yol;
    }
    QString dosya(const QString &ad) const { return QDir(klasor).filePath(ad); }

    TestEnv env;
    GirisTestDeposu depo;
    // Members are initialised from top to bottom, so the current directory is read only after env
    // and depo have been built.
    QString klasor = QDir::current().filePath(QStringLiteral("RESIMLER"));
};

} // namespace

class TestHizliButonBaglama : public QObject
{
    Q_OBJECT

private slots:
    // Several products may carry the same number; ÇAY was added first and wins. A number nobody
    // carries gives an empty result, not an error.
    void bagliUrunEnKucukNumaraliUrundur()
    {
        Ortam o;
        const qlonglong a = o.urun("ÇAY", "12");
        o.urun("KAHVE", "12");
        o.urun("SU", "012");
        QCOMPARE(HizliButonBaglama::bagliUrun(o.depo.baglanti, 12)->urunNo, a);
        QVERIFY(!HizliButonBaglama::bagliUrun(o.depo.baglanti, 13));
    }

    // The plain case: the button was free and the product had none, so there is no old button to
    // report and nobody to take it from. A product without a picture does not gain one.
    void bosButonaBaglama()
    {
        Ortam o;
        const qlonglong a = o.urun("ÇAY");
        const auto atama = HizliButonBaglama::urunuAta(o.depo.baglanti, a, 12, o.klasor);
        QVERIFY(!atama.eskiButon);
        QVERIFY(!atama.baskasindanAlindi);
        QCOMPARE(o.sutun(a, "HIZLIBUTON_NO"), QStringLiteral("12"));
        QCOMPARE(o.sutun(a, "URUN_RESIM"), QString());
        QCOMPARE(atama.urun.urunAdi, QStringLiteral("ÇAY"));
    }

    // The picture follows the product to the name of its new button; the colour stays.
    void resimYeniButonaTasinir_data()
    {
        QTest::addColumn<QString>("eskiAd");
        QTest::addColumn<int>("eskiButon");
        QTest::addColumn<int>("yeniButon");
        QTest::addColumn<QString>("yeniAd");
        QTest::newRow("jpg 5 → 37") << "buton5.jpg" << 5 << 37 << "buton37.jpg";
        QTest::newRow("jpeg 7 → 449") << "buton7.jpeg" << 7 << 449 << "buton449.jpeg";
        // The extension keeps its spelling: buton300.PNG becomes buton2.PNG, not buton2.png.
        QTest::newRow("PNG 300 → 2") << "buton300.PNG" << 300 << 2 << "buton2.PNG";
    }
    void resimYeniButonaTasinir()
    {
        QFETCH(QString, eskiAd);
        QFETCH(int, eskiButon);
        QFETCH(int, yeniButon);
        QFETCH(QString, yeniAd);
        Ortam o;
        // The content is PNG even under a .jpg name; this test follows names and paths, not the
        // encoding.
        const QString eski = o.resim(o.dosya(eskiAd), {40, 30}, "PNG");
        const qlonglong a = o.urun("ÇAY", QString::number(eskiButon), eski, "clRed");
        const auto atama = HizliButonBaglama::urunuAta(o.depo.baglanti, a, yeniButon, o.klasor);
        QCOMPARE(atama.eskiButon, std::optional<int>(eskiButon));
        // The old file gone, the new one present and the column naming it belong together: a miss
        // in any of them would leave a path without a file or a file without an owner.
        QVERIFY(!QFile::exists(eski));
        QVERIFY(QFile::exists(o.dosya(yeniAd)));
        QCOMPARE(o.sutun(a, "URUN_RESIM"), o.dosya(yeniAd));
        QCOMPARE(o.sutun(a, "BUTON_RENK"), QStringLiteral("clRed"));
        QCOMPARE(o.sutun(a, "HIZLIBUTON_NO"), QString::number(yeniButon));
    }

    // The row names a file that was never made. Moving the product still works, and the dead path
    // is cleared instead of being rewritten to buton37.jpg.
    void silinmisResimUnutulur()
    {
        Ortam o;
        const qlonglong a = o.urun("ÇAY", "5", o.dosya("buton5.jpg"));
        HizliButonBaglama::urunuAta(o.depo.baglanti, a, 37, o.klasor);
        QCOMPARE(o.sutun(a, "URUN_RESIM"), QString());
        QVERIFY(!QFile::exists(o.dosya("buton37.jpg")));
    }

    // A picture outside the folder is neither moved nor copied, and the product goes on naming it
    // where it is.
    void klasorDisindakiResimeDokunulmaz()
    {
        Ortam o;
        const QString disarida = o.resim(QDir::current().filePath("kola.png"));
        const qlonglong a = o.urun("KOLA", "5", disarida);
        HizliButonBaglama::urunuAta(o.depo.baglanti, a, 9, o.klasor);
        QVERIFY(QFile::exists(disarida));
        QCOMPARE(o.sutun(a, "URUN_RESIM"), disarida);
        QVERIFY(!QFile::exists(o.dosya("buton9.png")));
    }

    // A product taken off button 5 keeps naming buton5.jpg; another product
    // moved onto button 5 takes that name for its own picture.
    void ikiUrunBirDosya()
    {
        Ortam o;
        // The two pictures differ in size, 10 × 10 and 20 × 20, so the size alone later tells
        // whose picture the file holds.
        const qlonglong a = o.urun("ÇAY", "5", o.resim(o.dosya("buton5.jpg"), {10, 10}, "JPEG"));
        const qlonglong b = o.urun("KAHVE", "9", o.resim(o.dosya("buton9.jpg"), {20, 20}, "JPEG"));
        // The result is the number of products freed.
        QCOMPARE(HizliButonBaglama::numarayiBosalt(o.depo.baglanti, 5), 1);
        QCOMPARE(o.sutun(a, "URUN_RESIM"), o.dosya("buton5.jpg"));

        HizliButonBaglama::urunuAta(o.depo.baglanti, b, 5, o.klasor);
        QCOMPARE(o.sutun(b, "URUN_RESIM"), o.dosya("buton5.jpg"));
        // buton5.jpg now shows KAHVE, so ÇAY must stop naming it or it would display the wrong
        // picture.
        QCOMPARE(o.sutun(a, "URUN_RESIM"), QString());
        QCOMPARE(QImageReader(o.dosya("buton5.jpg")).size(), QSize(20, 20));
    }

    // Assigning a taken button frees its old holder within the same call: the number and colour
    // are cleared, and baskasindanAlindi reports it.
    void baglamaEskiUrunuAyniIslemdeBosaltir()
    {
        Ortam o;
        const qlonglong a = o.urun("ÇAY", "5", QString(), "clRed");
        const qlonglong b = o.urun("KAHVE");
        const auto atama = HizliButonBaglama::urunuAta(o.depo.baglanti, b, 5, o.klasor);
        QVERIFY(atama.baskasindanAlindi);
        QCOMPARE(o.sutun(a, "HIZLIBUTON_NO"), QString());
        QCOMPARE(o.sutun(a, "BUTON_RENK"), QString());
        // ÇAY has the lower product number and would still be found here if it had kept the
        // button.
        QCOMPARE(HizliButonBaglama::bagliUrun(o.depo.baglanti, 5)->urunNo, b);
    }

    // Freeing a button clears the number and colour but keeps the picture, both the path and the
    // file. That is how a product without a button can still name a buton file, the state
    // ikiUrunBirDosya() and eskiSahibiTemizlenir() deal with.
    void bosaltmaResmiBirakir()
    {
        Ortam o;
        const QString r = o.resim(o.dosya("buton9.png"));
        const qlonglong a = o.urun("ÇAY", "9", r, "clRed");
        HizliButonBaglama::numarayiBosalt(o.depo.baglanti, 9);
        QCOMPARE(o.sutun(a, "HIZLIBUTON_NO"), QString());
        QCOMPARE(o.sutun(a, "BUTON_RENK"), QString());
        QCOMPARE(o.sutun(a, "URUN_RESIM"), r);
        QVERIFY(QFile::exists(r));
    }

    // The size grows with the screen figure, but not in strict proportion: scaling 179 from 768 to
    // 1024 would give about 239, while 236 is expected.
    void boyut_data()
    {
        QTest::addColumn<int>("ekran");
        QTest::addColumn<QSize>("beklenen");
        QTest::newRow("768") << 768 << QSize(179, 89);
        QTest::newRow("1024") << 1024 << QSize(236, 117);
        QTest::newRow("1080") << 1080 << QSize(248, 123);
    }
    void boyut()
    {
        QFETCH(int, ekran);
        QFETCH(QSize, beklenen);
        QCOMPARE(ButonResmi::boyut(ekran), beklenen);
    }

    // The stored file: its name, kind, size and encoding.
    void resimEkle_data()
    {
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<QByteArray>("bicim");
        QTest::addColumn<QString>("kayitli");
        QTest::addColumn<QByteArray>("okunanBicim");
        // The stored name takes its number from the button and its extension, capitals included,
        // from the chosen file.
        QTest::newRow("KOLA.JPG") << "KOLA.JPG" << QByteArray("JPEG") << "buton5.JPG" << QByteArray("jpeg");
        // Just the part after the last dot counts as the extension.
        QTest::newRow("kola.kutu.png") << "kola.kutu.png" << QByteArray("PNG") << "buton5.png" << QByteArray("png");
        QTest::newRow("kola.bmp") << "kola.bmp" << QByteArray("BMP") << "buton5.bmp" << QByteArray("bmp");
        QTest::newRow("kola.jpeg") << "kola.jpeg" << QByteArray("JPEG") << "buton5.jpeg" << QByteArray("jpeg");
    }
    void resimEkle()
    {
        QFETCH(QString, secilen);
        QFETCH(QByteArray, bicim);
        QFETCH(QString, kayitli);
        QFETCH(QByteArray, okunanBicim);
        Ortam o;
        const qlonglong a = o.urun("KOLA", "5");
        // The source is square, so the 179 × 89 result also shows that the picture is stretched to
        // the button's shape and its proportions are not kept.
        const QString kaynak = o.resim(QDir::current().filePath(secilen), {1000, 1000}, bicim.constData());
        const auto s = ButonResmi::ekle(o.depo.baglanti, a, 5, kaynak, 768, o.klasor);
        QVERIFY2(s.tamam, qPrintable(s.mesaj));
        QCOMPARE(s.yol, o.dosya(kayitli));
        // The mask keeps Qt's owner, group and other bits and leaves out the user bits, which
        // describe whoever runs the test. What remains must be read and write for the owner and
        // nothing for anybody else.
        QCOMPARE(QFile::permissions(s.yol) & QFileDevice::Permissions(0x7077), QFileDevice::Permissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(o.sutun(a, "URUN_RESIM"), o.dosya(kayitli));
        QImageReader okuyucu(o.dosya(kayitli));
        QCOMPARE(okuyucu.format(), okunanBicim);
        const QImage r = okuyucu.read();
        QCOMPARE(r.size(), QSize(179, 89));
        // This matters for the PNG row, whose source really has transparency; JPEG cannot store
        // any.
        QVERIFY(!r.hasAlphaChannel());
        QVERIFY(QFile::exists(kaynak));
        // Nothing is left beside the chosen file.
        QCOMPARE(QDir::current().entryList({QStringLiteral("*_thumb*")}, QDir::Files), QStringList());
    }

    // Encodes the same pixels with Qt's own writer at a known quality and compares the bytes,
    // since a JPEG file does not state its quality outright.
    void jpegKalitesi70()
    {
        QImage r(179, 89, QImage::Format_RGB888);
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                r.setPixelColor(x, y, QColor((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
        // Passing the picture's own size leaves nothing to scale, so only the encoding is
        // compared.
        const QByteArray veri = ButonResmi::kodla(r, ButonResmi::Tur::Jpeg, r.size());
        QByteArray q70, q90;
        for (auto [k, hedef] : {std::pair{70, &q70}, std::pair{90, &q90}}) {
            QBuffer b(hedef);
            b.open(QIODevice::WriteOnly);
            QImageWriter w(&b, "JPEG");
            w.setQuality(k);
            w.write(r.convertToFormat(QImage::Format_RGB888));
        }
        QCOMPARE(veri, q70);
        // Guards the check above: if the quality setting had no effect, both references would be
        // equal and the first comparison would prove nothing.
        QVERIFY(veri != q90);
    }

    // A refused picture changes nothing: the column, the old file, other products.
    void gecersizResim_data()
    {
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("gif") << "kola.gif" << QByteArray("GIF89a") << ButonResmi::GecersizUzantiMesaji;
        QTest::newRow("no extension") << "kola" << QByteArray("x") << ButonResmi::GecersizUzantiMesaji;
        // The extension is accepted here, so it is the content that gets refused, with the other
        // message.
        QTest::newRow("text as jpg") << "kola.jpg" << QByteArray("not a picture") << ButonResmi::GecersizResimMesaji;
        QTest::newRow("missing") << "yok.png" << QByteArray() << ButonResmi::GecersizResimMesaji;
    }
    void gecersizResim()
    {
        QFETCH(QString, secilen);
        QFETCH(QByteArray, icerik);
        QFETCH(QString, mesaj);
        Ortam o;
        const QString eski = o.resim(o.dosya("buton5.png"));
        const qlonglong a = o.urun("KOLA", "5", eski);
        const QString kaynak = QDir::current().filePath(secilen);
        // Empty content stands for a missing file: nothing is written, and the path leads nowhere.
        if (!icerik.isEmpty()) {
            // f closes at the end of the block, which flushes the bytes to disk before ekle()
            // reads them.
            QFile f(kaynak);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(icerik);
        }
        const auto s = ButonResmi::ekle(o.depo.baglanti, a, 5, kaynak, 768, o.klasor);
        QVERIFY(!s.tamam);
        QCOMPARE(s.mesaj, mesaj);
        QCOMPARE(o.sutun(a, "URUN_RESIM"), eski);
        QVERIFY(QFile::exists(eski));
        // The exact listing also catches a half-written or temporary file left in the folder.
        QCOMPARE(QDir(o.klasor).entryList(QDir::Files), QStringList{QStringLiteral("buton5.png")});
    }

    // The folder cannot take the file (here its path runs through a file, which
    // stops even the administrator): nothing changes and the user is told.
    void klasoreYazilamaz()
    {
        Ortam o;
        const QString eski = o.resim(o.dosya("buton5.png"));
        const qlonglong a = o.urun("KOLA", "5", eski);
        // engel is an ordinary file, so a folder engel/RESIMLER cannot be created below it.
        QFile engel(QDir::current().filePath("engel"));
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();
        const QString yazilamaz = QDir::current().filePath("engel/RESIMLER");
        const QString kaynak = o.resim(QDir::current().filePath("kola.jpg"), {50, 50}, "JPEG");
        const auto s = ButonResmi::ekle(o.depo.baglanti, a, 5, kaynak, 768, yazilamaz);
        QVERIFY(!s.tamam);
        // Only the start is compared, so the rest of the message may change freely.
        QVERIFY(s.mesaj.startsWith(QStringLiteral("HATA!")));
        QCOMPARE(o.sutun(a, "URUN_RESIM"), eski);
        QVERIFY(QFile::exists(eski));
    }

    // A new picture of the same kind would simply overwrite the old one, but buton5.jpg does not
    // replace buton5.png, so the old file has to be deleted separately.
    void baskaTurResimEskisiniSiler()
    {
        Ortam o;
        const QString eski = o.resim(o.dosya("buton5.png"));
        const qlonglong a = o.urun("KOLA", "5", eski);
        const QString kaynak = o.resim(QDir::current().filePath("kola.jpg"), {50, 50}, "JPEG");
        QVERIFY(ButonResmi::ekle(o.depo.baglanti, a, 5, kaynak, 768, o.klasor).tamam);
        QVERIFY(!QFile::exists(eski));
        QVERIFY(QFile::exists(o.dosya("buton5.jpg")));
        QCOMPARE(o.sutun(a, "URUN_RESIM"), o.dosya("buton5.jpg"));
    }

    // A new picture on button 5 replaces the file a freed product still
    // named: that product stops naming it.
    void eskiSahibiTemizlenir()
    {
        Ortam o;
        const QString dosya5 = o.resim(o.dosya("buton5.jpg"), {10, 10}, "JPEG");
        // ÇAY has no button any more but still names the file, as it would after numarayiBosalt().
        const qlonglong a = o.urun("ÇAY", QString(), dosya5);
        const qlonglong b = o.urun("KAHVE", "5");
        const QString kaynak = o.resim(QDir::current().filePath("kahve.jpg"), {50, 50}, "JPEG");
        QVERIFY(ButonResmi::ekle(o.depo.baglanti, b, 5, kaynak, 768, o.klasor).tamam);
        QCOMPARE(o.sutun(a, "URUN_RESIM"), QString());
        // The path is the same as before; only its owner has changed.
        QCOMPARE(o.sutun(b, "URUN_RESIM"), dosya5);
    }

    // Removing deletes the file only when it is in the folder and no other product names it.
    void resimKaldir_data()
    {
        QTest::addColumn<bool>("klasorde");
        QTest::addColumn<bool>("baskasiAdlandiriyor");
        QTest::addColumn<bool>("dosyaKalir");
        QTest::newRow("own file") << true << false << false;
        QTest::newRow("shared file") << true << true << true;
        QTest::newRow("outside the folder") << false << false << true;
    }
    void resimKaldir()
    {
        QFETCH(bool, klasorde);
        QFETCH(bool, baskasiAdlandiriyor);
        QFETCH(bool, dosyaKalir);
        Ortam o;
        // Both places use the name buton5.png, so it is the folder, not the file name, that
        // decides whether the file may be deleted.
        const QString r = o.resim(klasorde ? o.dosya("buton5.png") : QDir::current().filePath("buton5.png"));
        const qlonglong a = o.urun("KOLA", "5", r);
        // The second product has no button; naming the file is enough to keep it.
        if (baskasiAdlandiriyor)
            o.urun("ESKİ KOLA", QString(), r);
        ButonResmi::kaldir(o.depo.baglanti, a, o.klasor);
        // The product's own column is emptied in all three cases, whether or not the file stays.
        QCOMPARE(o.sutun(a, "URUN_RESIM"), QString());
        QCOMPARE(QFile::exists(r), dosyaKalir);
    }

    // The file was never created, so there is nothing to delete. The removal must still clear the
    // column, so that a dead path can be got rid of.
    void eksikResimKaldirmaHataDegildir()
    {
        Ortam o;
        const qlonglong a = o.urun("KOLA", "5", o.dosya("buton5.png"));
        ButonResmi::kaldir(o.depo.baglanti, a, o.klasor);
        QCOMPARE(o.sutun(a, "URUN_RESIM"), QString());
    }
};

VELD_TEST_GUILESS(TestHizliButonBaglama)
#include "tst_hizlibutonbaglama.moc"
