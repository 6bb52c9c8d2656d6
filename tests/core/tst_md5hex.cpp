/*
 * Checks Md5Hex against known digests and pins down how text becomes bytes before hashing. The
 * rows cover published vectors, lengths around the block boundary and Turkish letters; a separate
 * test shows that spaces and letter case count.
 */
#include "core/Md5Hex.h"
#include "support/TestProgram.h"

#include <QtTest>

class TestMd5Hex : public QObject
{
    Q_OBJECT

private slots:
    void digest_data()
    {
        // The column holds characters, so the conversion to bytes is tested too: the ten
        // characters of the Turkish row make ten bytes in windows-1254 but fifteen in UTF-8.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The test suite of RFC 1321.
        QTest::newRow("empty") << "" << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("a") << "a" << "0cc175b9c0f1b6a831c399e269772661";
        QTest::newRow("abc") << "abc" << "900150983cd24fb0d6963f7d28e17f72";
        QTest::newRow("message digest") << "message digest" << "f96b697d7cb7938d525a2f31aaf161d0";
        QTest::newRow("alphabet") << "abcdefghijklmnopqrstuvwxyz" << "c3fcd3d76192e4007dfb496cca67e13b";
        QTest::newRow("alphanumeric")
            << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
            << "d174ab98d277d9f5a5611c2c9f419d9f";
        QTest::newRow("eighty digits")
            << "12345678901234567890123456789012345678901234567890123456789012345678901234567890"
            << "57edf4a22be3c955ac49da2e2107b67a";
        // Where the padded message grows from one block to two.
        QTest::newRow("55 bytes") << QString(55, u'a') << "ef1772b6dff9a122358552954ad0df65";
        // Padding adds one marker byte and an eight-byte length: 55 + 1 + 8 = 64 fills one block
        // exactly, while 56 + 1 + 8 = 65 needs a second.
        QTest::newRow("56 bytes") << QString(56, u'a') << "3b0c8ac703f828b04c6c197006d17218";
        QTest::newRow("63 bytes") << QString(63, u'a') << "b06521f39153d618550606be297466d5";
        QTest::newRow("64 bytes") << QString(64, u'a') << "014842d480b571495a4a0363793f7367";
        QTest::newRow("65 bytes") << QString(65, u'a') << "c743a45e0d2e6a95cb859adae0248435";
        // The delivered administrator password.
        QTest::newRow("delivered password") << "1" << "c451ce71928e4d11d6dff6b94218fea5";
        // One byte per Turkish letter (windows-1254); the UTF-8 bytes would
        // give 04a570459bbe7a187b49931a429b7ebc.
        QTest::newRow("turkish letters as windows-1254")
            << QStringLiteral("Şifre ğüİı") << "b39f65db9ac298c1096c883b301aa9e9";
    }
    void digest()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The comparison is exact, so the digest must come in lower-case hex.
        QCOMPARE(Md5Hex(text), expected);
    }

    void nothingTrimmedOrFolded()
    {
        const QString plain = Md5Hex(QStringLiteral("admin"));
        QVERIFY(plain != Md5Hex(QStringLiteral("admin ")));
        QVERIFY(plain != Md5Hex(QStringLiteral("Admin")));
        // Inequality alone would accept a wrong digest, so the one with the trailing space is
        // fixed as well.
        QCOMPARE(Md5Hex(QStringLiteral("admin ")), QStringLiteral("f89f124c0b230be9557c714912ee3320"));
    }
};

VELD_TEST_GUILESS(TestMd5Hex)
#include "tst_md5hex.moc"
