/*
 * Feeds filter texts of growing depth and length to FiltreMetni::parse and checks that each one
 * either yields SQL with at least one value or is refused with VeriHatasi. The parser runs alone,
 * without a store: the one column a text may name comes from a small resolver.
 */
#include "platform/store/FiltreMetni.h"
#include "platform/store/VeriHatasi.h"
#include "support/TestProgram.h"

#include <QtTest>

// The bounds of filter texts: a damaged or hostile text (from a setting, a
// template, a typed search) ends in a message, not in a crash.
class TestFiltreMetni : public QObject
{
    Q_OBJECT

private:
    static FiltreMetni::ColumnResolver sutunlar()
    {
        return [](const QString &ad, FiltreMetni::ColumnRef &out) {
            if (ad.compare(QLatin1String("SatisNo"), Qt::CaseInsensitive) != 0)
                return false;
            out.name = QStringLiteral("SatisNo");
            return true;
        };
    }

private slots:
    void limits_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("kabul");
        const QString kosul = QStringLiteral("[SatisNo]=7000001");
        const auto ic = [&](int n) { return QString(n, QLatin1Char('(')) + kosul + QString(n, QLatin1Char(')')); };
        QTest::newRow("8,000 nested brackets") << ic(8000) << false;
        QTest::newRow("100,000 unclosed brackets") << QString(100000, QLatin1Char('(')) << false;
        QTest::newRow("10,000 NOTs") << QStringLiteral("NOT ").repeated(10000) + kosul << false;
        // At 147 characters this row is far below the length bound, so its refusal comes from the
        // nesting alone; together with the 60 that pass it brackets the depth limit.
        QTest::newRow("65 nested brackets") << ic(65) << false;
        QTest::newRow("60 nested brackets") << ic(60) << true;
        QStringList cok;
        for (int i = 0; i < 600; ++i)
            cok << kosul;
        // A condition has 17 characters and each joint 4: 600 of them make 12,596, over the bound,
        // while the 400 below make 8,396.
        QTest::newRow("beyond 10,000 characters") << cok.join(QStringLiteral(" OR ")) << false;
        QTest::newRow("400 conditions") << cok.mid(0, 400).join(QStringLiteral(" OR ")) << true;
    }

    void limits()
    {
        QFETCH(QString, metin);
        QFETCH(bool, kabul);
        if (kabul) {
            const auto c = FiltreMetni::parse(metin, sutunlar(), Dialect::Sqlite);
            QVERIFY(!c.sql.isEmpty());
            QVERIFY(!c.values.isEmpty());
        } else {
            QVERIFY_THROWS_EXCEPTION(VeriHatasi, FiltreMetni::parse(metin, sutunlar(), Dialect::Sqlite));
        }
    }
};

VELD_TEST_GUILESS(TestFiltreMetni)
#include "tst_filtremetni.moc"
