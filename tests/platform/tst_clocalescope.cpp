// A writer's C library calls run in the plain C locale only while its scope
// lives: afterwards the thread formats again as it did before, whether its
// locale was its own or the process's, after a nested scope, and after an
// exception left the writer.

#include "platform/text/CLocaleScope.h"
#include "support/MakineDili.h"
#include "support/TestProgram.h"

#include <QtTest>

#include <clocale>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// What the C library does with a number on this thread right now.
struct CGorunusu
{
    QByteArray ondalik; // localeconv()'s decimal point
    QByteArray yazilan; // 12.5 as printf writes it
    locale_t yerel = locale_t(0);
};

CGorunusu cKutuphanesineBak()
{
    char sayi[32];
    std::snprintf(sayi, sizeof sayi, "%.1f", 12.5);
    return {QByteArray(std::localeconv()->decimal_point), QByteArray(sayi), uselocale(locale_t(0))};
}

// The thread's locale as a test set it, taken back to the process's plain
// one when the test ends, however it ends.
class IsParcacigiYereli
{
public:
    IsParcacigiYereli(const QByteArray &ad, bool kendi)
    {
        m_tamam = std::setlocale(LC_ALL, ad.constData()) != nullptr;
        if (kendi && m_tamam) {
            // A copy of the process's, which then goes back to "C": the
            // thread's own locale differs from the one a thread without
            // its own follows. (newlocale would load it again and, with
            // LOCPATH set, keep the search path it made.)
            m_kendi = duplocale(LC_GLOBAL_LOCALE);
            m_tamam = m_kendi != locale_t(0) && std::setlocale(LC_ALL, "C") != nullptr
                      && uselocale(m_kendi) != locale_t(0);
        }
    }
    ~IsParcacigiYereli()
    {
        uselocale(LC_GLOBAL_LOCALE);
        std::setlocale(LC_ALL, "C");
        if (m_kendi != locale_t(0))
            freelocale(m_kendi);
    }
    IsParcacigiYereli(const IsParcacigiYereli &) = delete;
    IsParcacigiYereli &operator=(const IsParcacigiYereli &) = delete;
    bool tamam() const { return m_tamam; }

private:
    locale_t m_kendi = locale_t(0);
    bool m_tamam = false;
};

} // namespace

class TestCLocaleScope : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_makine = std::make_unique<MakineDili>(QByteArrayLiteral("tr_TR.UTF-8"));
        QVERIFY2(m_makine->cKutuphanesiBilsin({"tr_TR.UTF-8", "de_DE.UTF-8"}),
                 "localedef (package locales) made no tr_TR.UTF-8 or de_DE.UTF-8");
    }

    void cleanupTestCase() { m_makine.reset(); }

    void theThreadGetsItsLocaleBack_data()
    {
        QTest::addColumn<QByteArray>("yerel");
        QTest::addColumn<bool>("kendi"); // the thread's own locale (else it follows the process's)
        QTest::addColumn<QString>("bitis");
        struct Yerel
        {
            const char *ad;
            const char *yerel;
            bool kendi;
        };
        const Yerel yereller[] = {{"Turkish, the thread's own", "tr_TR.UTF-8", true},
                                  {"German, the thread's own", "de_DE.UTF-8", true},
                                  {"Turkish, the process's", "tr_TR.UTF-8", false}};
        const char *const bitisler[] = {"at its end", "nested", "by an exception"};
        for (const Yerel &y : yereller) {
            for (const char *b : bitisler)
                QTest::addRow("%s, %s", y.ad, b) << QByteArray(y.yerel) << y.kendi << QString::fromLatin1(b);
        }
    }

    // A thread that followed the process's locale follows it again (a later
    // change of the process's reaches it); one with its own has that back.
    void theThreadGetsItsLocaleBack()
    {
        QFETCH(QByteArray, yerel);
        QFETCH(bool, kendi);
        QFETCH(QString, bitis);
        const IsParcacigiYereli is(yerel, kendi);
        QVERIFY2(is.tamam(), yerel.constData());
        const CGorunusu once = cKutuphanesineBak();
        QCOMPARE(once.ondalik, QByteArray(","));
        QCOMPARE(once.yazilan, QByteArray("12,5"));
        QCOMPARE(once.yerel == LC_GLOBAL_LOCALE, !kendi);

        CGorunusu icinde;
        if (bitis == QLatin1String("at its end")) {
            const CLocaleScope c;
            icinde = cKutuphanesineBak();
        } else if (bitis == QLatin1String("nested")) {
            const CLocaleScope dis;
            {
                const CLocaleScope ic;
            }
            // The inner scope's end leaves the outer one's C locale.
            icinde = cKutuphanesineBak();
        } else {
            try {
                const CLocaleScope c;
                icinde = cKutuphanesineBak();
                throw std::runtime_error("the workbook could not be written");
            } catch (const std::runtime_error &) {
            }
        }
        QCOMPARE(icinde.ondalik, QByteArray("."));
        QCOMPARE(icinde.yazilan, QByteArray("12.5"));

        const CGorunusu sonra = cKutuphanesineBak();
        QCOMPARE(sonra.ondalik, QByteArray(","));
        QCOMPARE(sonra.yazilan, QByteArray("12,5"));
        QVERIFY2(sonra.yerel == once.yerel, "the thread's locale is another object than before the scope");
    }

private:
    std::unique_ptr<MakineDili> m_makine;
};

VELD_TEST_GUILESS(TestCLocaleScope)
#include "tst_clocalescope.moc"
