/*
 * Checks the fixed-width product and price lines that TeraziDosyasi produces, first as bytes built
 * from one product and then as a file exported from a test store. The row test compares icerik
 * with bytes put together by hand, which pins padding, cutting, number format and character set.
 * The export test covers which products go in, the refusal when none qualify and the replacement
 * of an older file.
 */
#include "core/TeraziDosyasi.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// QTest moves data columns through QVariant, so a type used with addColumn and QFETCH has to be
// known to the meta-type system.
Q_DECLARE_METATYPE(std::optional<Money>)

namespace {
QByteArray bos(int n)
{
    return QByteArray(n, ' ');
}
// A file that cannot be opened gives an empty array, so a missing export fails the byte comparison
// instead of needing a check of its own.
QByteArray dosya(const QString &yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
} // namespace

class TestTeraziDosyasi : public QObject
{
    Q_OBJECT

private slots:
    void satir_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<std::optional<Money>>("fiyat");
        QTest::addColumn<QByteArray>("satir");
        // Money counts ten-thousandths: 125000 units print as 12,5, with a decimal comma and no
        // trailing zeros. The barcode is padded to 17 characters, and name and price share 30
        // more, with 2 blanks between them: 17 + (7 + 19) + 2 + 4 = 49.
        QTest::newRow("ornek") << "2700001" << "DOMATES" << std::optional(Money::fromUnits(125000))
                               << "2700001" + bos(10) + "DOMATES" + bos(19) + bos(2) + "12,5";
        QTest::newRow("fiyat 0") << "2700002" << "SU" << std::optional(Money())
                                 << "2700002" + bos(10) + "SU" + bos(27) + bos(2) + "0";
        QTest::newRow("dort ondalik") << "2700003" << "BIBER" << std::optional(Money::fromUnits(12345678))
                                      << "2700003" + bos(10) + "BIBER" + bos(16) + bos(2) + "1234,5678";
        QTest::newRow("7,10") << "2700004" << "ELMA" << std::optional(Money::fromUnits(71000))
                              << "2700004" + bos(10) + "ELMA" + bos(23) + bos(2) + "7,1";
        QTest::newRow("eksi") << "2700005" << "IADE" << std::optional(-Money::fromUnits(25000))
                              << "2700005" + bos(10) + "IADE" + bos(22) + bos(2) + "-2,5";
        // No price at all leaves the price part empty and gives its room to the name: 3 + 27 = 30.
        // A price of zero is something else and prints "0".
        QTest::newRow("fiyatsiz") << "2700006" << "TUZ" << std::optional<Money>()
                                  << "2700006" + bos(10) + "TUZ" + bos(27) + bos(2);
        // A barcode longer than 17 is neither cut nor padded; the line grows instead, here to 20 +
        // 4 + 25 + 2 + 1 = 52 characters.
        QTest::newRow("20 karakter barkod") << "27000070000000000001" << "UZUM" << std::optional(Money::fromWhole(5))
                                            << "27000070000000000001UZUM" + bos(25) + bos(2) + "5";
        // 30 - 4 = 26 characters: whole, and one more is cut.
        QTest::newRow("tam yer") << "2700008" << "ABCDEFGHIJKLMNOPQRSTUVWXYZ" << std::optional(Money::fromUnits(125000))
                                 << "2700008" + bos(10) + "ABCDEFGHIJKLMNOPQRSTUVWXYZ" + bos(2) + "12,5";
        QTest::newRow("bir fazla") << "2700009" << "ABCDEFGHIJKLMNOPQRSTUVWXYZ1" << std::optional(Money::fromUnits(125000))
                                   << "2700009" + bos(10) + "ABCDEFGHIJKLMNOPQRSTUVWXYZ" + bos(2) + "12,5";
        // Each character takes one byte: Ş is 0xDE, and the tick, which has no code in that set,
        // becomes a question mark. The literal is split because the E after 0xDE is itself a hex
        // digit and would be read into the escape.
        QTest::newRow("turkce ve disi") << "2700010" << "ŞEKER ✓" << std::optional(Money::fromWhole(1))
                                        << "2700010" + bos(10) + "\xDE" "EKER ?" + bos(22) + bos(2) + "1";
    }
    void satir()
    {
        QFETCH(QString, barkod);
        QFETCH(QString, ad);
        QFETCH(std::optional<Money>, fiyat);
        QFETCH(QByteArray, satir);
        const QByteArray baytlar = TeraziDosyasi::icerik({{barkod, ad, fiyat}});
        QCOMPARE(baytlar, satir + "\r\n");
        // The fixed length of 49 plus the line end holds just for barcodes that fit their 17
        // characters.
        if (barkod.size() <= 17)
            QCOMPARE(baytlar.size(), 49 + 2);
    }

    void disaAktar()
    {
        TestDeposu deposu;
        VeriModulu &veri = *deposu.veri;
        const QString yol = QDir::current().filePath(TeraziDosyasi::DosyaAdi);

        // The store has no product in the group yet, so the export must refuse with a message and
        // leave no file behind.
        TeraziDosyasi::Sonuc s = TeraziDosyasi::disaAktar(veri.baglanti, QDir::currentPath());
        QVERIFY(!s.yazildi);
        QCOMPARE(s.mesaj, QStringLiteral("Lütfen Önce \"Terazili Ürün Grubu\" Adlı bir grup ya da Terazili Ürün "
                                         "Ekleyiniz."));
        QVERIFY(!QFile::exists(yol));

        {
            // 500 bytes are more than the new content, so any leftover of the old file would show
            // in the comparison below. The inner scope closes the file before the export replaces
            // it.
            QFile eski(yol);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            eski.write(QByteArray(500, 'x'));
        }
        auto ekle = [&](const QString &barkod, const QString &ad, const QString &grup, const QVariant &fiyat) {
            Sorgu(veri.baglanti, QStringLiteral("INSERT INTO Urunler (SeriNumarasi, UrunAdi, GrupAdi, BirimSatisFiyati) "
                                                "VALUES (?, ?, ?, ?)"))
                .bind(barkod)
                .bind(ad)
                .bind(grup)
                .bind(fiyat)
                .exec();
        };
        ekle(QStringLiteral("2700001"), QStringLiteral("DOMATES"), QStringLiteral("Terazili Ürün Grubu"),
             QVariant::fromValue(Money::fromUnits(125000)));
        ekle(QStringLiteral("869000"), QStringLiteral("KALEM"), QStringLiteral("Kırtasiye"),
             QVariant::fromValue(Money::fromWhole(3)));
        // The empty QVariant stores a NULL price, which must come out as a line without a price,
        // not as a zero.
        ekle(QStringLiteral("2700002"), QStringLiteral("BİBER"), QStringLiteral("Terazili Ürün Grubu"), QVariant());
        s = TeraziDosyasi::disaAktar(veri.baglanti, QDir::currentPath());
        QVERIFY2(s.yazildi, qPrintable(s.mesaj));
        // The older file was readable by all; the new one is the owner's only.
        QCOMPARE(QFile::permissions(yol) & QFileDevice::Permissions(0x7077),
                 QFileDevice::Permissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // The product of the other group is left out. Both lines have 30 + 2 characters after the
        // barcode: 7 + 21 + 4 and 5 + 25 + 2.
        QCOMPARE(dosya(yol), "2700001" + bos(10) + "DOMATES" + bos(21) + "12,5\r\n" + "2700002" + bos(10)
                                 + "B\xDD" "BER" + bos(25) + bos(2) + "\r\n");
        QVERIFY(s.mesaj.startsWith(QStringLiteral("TERAZI.TXT dosyası başarılı bir şekilde ")));
    }
};

VELD_TEST(TestTeraziDosyasi)
#include "tst_terazidosyasi.moc"
