/*
 * Exercises the on-screen keyboard at three levels: the rule functions called directly, a keyboard
 * window standing alone that writes into a captured string, and the keyboard opened from the sales
 * window over a test store. Keys are found by the text they show and pressed with mouse clicks, so
 * the case key, which changes those texts, decides which lookups succeed afterwards. A keyboard
 * that stands alone is shown and bound to a target with hedefle before anything is typed. The
 * tests with a sales window end by running deferred deletions while their store still exists.
 */
#include "SatisTestDeposu.h"

#include "sales/KlavyeKurallari.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/Sepet.h"
#include "sales/TFormDialog.h"
#include "sales/TFormKlavye.h"
#include "sales/TFormUrunSatis.h"
#include "support/EkranBoyutlari.h"
#include "support/MessageRecorder.h"
#include "support/OffscreenScreens.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// The on-screen keyboard: its letters, the rules by which it fills its
// target field, and its keys on the sales window.
class TestKlavye : public QObject
{
    Q_OBJECT

private:
    // The match is exact and case-sensitive, so "I" and "ı" are different keys. Null means that no
    // button shows this text at the moment, which tests use to prove that a letter has left the
    // keyboard.
    static QPushButton *tus(QWidget *klavye, const QString &metin)
    {
        for (QPushButton *t : klavye->findChildren<QPushButton *>()) {
            if (t->text() == metin)
                return t;
        }
        return nullptr;
    }

    // Looks each key up just before its click, because an earlier press may have changed the
    // texts. A key that is not found fails the test with its text as the message.
    static void yaz(QWidget *klavye, const QStringList &tuslar)
    {
        for (const QString &t : tuslar) {
            QPushButton *b = tus(klavye, t);
            QVERIFY2(b, qPrintable(t));
            QTest::mouseClick(b, Qt::LeftButton);
        }
    }

    // The administrator AYŞE at the till of the store.
    static SatisOturumu oturum(SatisTestDeposu &depo)
    {
        SatisOturumu o;
        // The session only points at the store's data module, so depo must outlive the sales
        // window opened with it.
        o.veriModulu = &depo.veri();
        o.kullaniciAdi = QStringLiteral("AYŞE");
        o.kullaniciTipi = QStringLiteral("Yönetici");
        return o;
    }

    // Searches the top-level windows, which include a keyboard that has a parent window. Hidden
    // ones are passed over, so null means that no keyboard is on show, even if a closed one still
    // waits to be deleted.
    static TFormKlavye *acikKlavye()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *k = qobject_cast<TFormKlavye *>(w); k && k->isVisible())
                return k;
        }
        return nullptr;
    }

private slots:
    // Runs before every test and every data row, so a row that sets another screen size does not
    // affect the next one.
    void init() { QVERIFY(OffscreenScreens::set(1366, 768)); }

    // Turkish has two pairs, I/ı and İ/i, where the default Unicode mapping would turn "I" into
    // "i". The "7" row requires that a key without case passes through unchanged.
    void harfBuyuklugu_data()
    {
        QTest::addColumn<QString>("buyuk");
        QTest::addColumn<QString>("kucuk");
        QTest::newRow("dotless I") << "I" << "ı";
        QTest::newRow("dotted İ") << "İ" << "i";
        QTest::newRow("Ş") << "Ş" << "ş";
        QTest::newRow("Ğ") << "Ğ" << "ğ";
        QTest::newRow("Q") << "Q" << "q";
        QTest::newRow("not a letter key") << "7" << "7";
    }

    // Checks both directions on each row, so the two functions must undo each other for these
    // keys.
    void harfBuyuklugu()
    {
        QFETCH(QString, buyuk);
        QFETCH(QString, kucuk);
        QCOMPARE(KlavyeKurallari::kucult(buyuk), kucuk);
        QCOMPARE(KlavyeKurallari::buyult(kucuk), buyuk);
    }

    // The case key switches what the letter keys type; twice gives back "I" and "İ".
    void harfTusuYazilaniDegistirir()
    {
        TestEnv env;
        QWidget sahip;
        auto *klavye = new TFormKlavye(&sahip, QSize(1000, 700));
        klavye->show();
        QString alan;
        // The callback receives the whole line after a change, not the single letter, hence the
        // plain assignment. It holds alan by reference, so the keyboard is deleted before alan
        // goes out of scope.
        QVERIFY(klavye->hedefle(QStringLiteral("DiyalogNot"), [&](const QString &m) { alan = m; }));
        yaz(klavye, {"I", "İ"});
        QTest::mouseClick(klavye->findChild<QPushButton *>(QStringLiteral("sBitBtn52")), Qt::LeftButton);
        QCOMPARE(klavye->findChild<QPushButton *>(QStringLiteral("sBitBtn52"))->text(), QStringLiteral("Harfleri\nBüyüt"));
        yaz(klavye, {"ı", "i", "ş"});
        // The case key relabels the letter keys themselves, so the capital can no longer be found.
        QVERIFY(!tus(klavye, QStringLiteral("I")));
        QTest::mouseClick(klavye->findChild<QPushButton *>(QStringLiteral("sBitBtn52")), Qt::LeftButton);
        yaz(klavye, {"I", "İ", "BOŞLUK", "7"});
        // Switching case affects later presses only: "Iİ" stays as typed, "ıiş" follows, then
        // "Iİ", the space from "BOŞLUK" and "7".
        QCOMPARE(alan, QStringLiteral("IİıişIİ 7"));
        QVERIFY(!tus(klavye, QStringLiteral("ı")));
        delete klavye;
    }

    // "SİL" removes the last character of the keyboard's own line and passes the rest to the
    // field. The line starts empty even if the field held text, so the first press has nothing to
    // remove.
    void silTusu()
    {
        TestEnv env;
        auto *klavye = new TFormKlavye(nullptr, QSize(1000, 700));
        klavye->show();
        QString alan = QStringLiteral("önceki");
        QVERIFY(klavye->hedefle(QStringLiteral("KASA"), [&](const QString &m) { alan = m; }));
        yaz(klavye, {"SİL"});
        QCOMPARE(klavye->sEdit1()->text(), QString());
        yaz(klavye, {"A", "B", "SİL"});
        QCOMPARE(alan, QStringLiteral("A"));
        // Typed or pasted into the keyboard's own line: a letter of several
        // code points goes whole, never leaving half of it for the field.
        klavye->sEdit1()->setText(QStringLiteral("A\U0001F468\u200D\U0001F469e\u0301\U0001F1F9\U0001F1F7"));
        // The last character is a flag built from two code points; one press removes both.
        yaz(klavye, {"SİL"});
        QCOMPARE(alan, QStringLiteral("A\U0001F468\u200D\U0001F469e\u0301"));
        // Removes the "e" together with its combining accent.
        yaz(klavye, {"SİL"});
        QCOMPARE(alan, QStringLiteral("A\U0001F468\u200D\U0001F469"));
        // Two emoji linked by a zero-width joiner count as one character, so all three code points
        // go and "A" remains.
        yaz(klavye, {"SİL"});
        QCOMPARE(alan, QStringLiteral("A"));
        delete klavye;
    }

    // The rule puts "05" before the digits and pads with underscores to eleven characters: "53"
    // becomes "05" + "53" + seven underscores. Nine digits fill the eleven exactly, ten give
    // twelve since nothing is cut, and an empty line gives an empty text without the prefix.
    void telefonKurali_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("alan");
        QTest::newRow("empty line") << "" << "";
        QTest::newRow("two digits") << "53" << "0553_______";
        QTest::newRow("nine digits") << "532123456" << "05532123456";
        QTest::newRow("ten digits") << "5321234567" << "055321234567";
    }

    void telefonKurali()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, alan);
        QCOMPARE(KlavyeKurallari::telefonMetni(yazilan), alan);
    }

    // Telephone fields take digits only; emptying the line leaves the field as it was.
    void telefonAlaniSadeceRakam()
    {
        TestEnv env;
        auto *klavye = new TFormKlavye(nullptr, QSize(1000, 700));
        klavye->show();
        QString alan;
        QVERIFY(klavye->hedefle(QStringLiteral("CARITEL2"), [&](const QString &m) { alan = m; }));
        for (const char *kapali : {"A", "Ş", "İ", ",", ".", "@", "_", "-", "+", "BOŞLUK"})
            QVERIFY2(!tus(klavye, QString::fromUtf8(kapali))->isEnabled(), kapali);
        for (const char *acik : {"0", "5", "SİL", "KAPAT"})
            QVERIFY2(tus(klavye, QString::fromUtf8(acik))->isEnabled(), acik);
        // The case key stays enabled even though the letters are not.
        QVERIFY(klavye->findChild<QPushButton *>(QStringLiteral("sBitBtn52"))->isEnabled());
        yaz(klavye, {"5", "3"});
        QCOMPARE(alan, QStringLiteral("0553_______"));
        // The first press leaves "5", shown as "055" and eight underscores. The second empties the
        // line, and the keyboard then withholds the update, although telefonMetni would return an
        // empty text.
        yaz(klavye, {"SİL", "SİL"});
        QCOMPARE(alan, QStringLiteral("055________"));
        delete klavye;
    }

    // Checks rules across the whole target table: names are unique, digits-only goes with the
    // telephone rule and no other, and targets in FormCariEkle close with Ortala.
    void hedefTablosu()
    {
        QSet<QString> adlar;
        for (const KlavyeKurallari::Hedef &h : KlavyeKurallari::hedefler()) {
            QVERIFY2(!adlar.contains(h.bayrak), qPrintable(h.bayrak));
            adlar.insert(h.bayrak);
            QCOMPARE(h.sadeceRakam, h.kural == KlavyeKurallari::CanliKural::Telefon);
            if (h.pencere == QLatin1String("FormCariEkle"))
                QCOMPARE(h.kapanis, KlavyeKurallari::Kapanis::Ortala);
        }
        // The number of targets is fixed here, so adding or removing one means changing this line
        // too.
        QCOMPARE(adlar.size(), 23);
        using K = KlavyeKurallari::CanliKural;
        using C = KlavyeKurallari::Kapanis;
        const struct { const char *ad; K kural; C kapanis; } beklenen[] = {
            {"UrunSatisSTOKADI", K::UrunArama, C::Enter}, {"UrunSatisCARIADI", K::MusteriArama, C::Enter},
            {"CARI_LISTESI", K::Duz, C::Enter},          {"URUN_LISTESI", K::Duz, C::Enter},
            {"CARIADIARAMA", K::Duz, C::Enter},          {"CARITEL", K::Telefon, C::Yok},
            {"DiyalogNot", K::Duz, C::Yok},
        };
        for (const auto &b : beklenen) {
            const KlavyeKurallari::Hedef *h = KlavyeKurallari::hedef(QLatin1String(b.ad));
            QVERIFY2(h, b.ad);
            QCOMPARE(h->kural, b.kural);
            QCOMPARE(h->kapanis, b.kapanis);
        }
        QVERIFY(!KlavyeKurallari::hedef(QStringLiteral("YOK")));
    }

    // Text that matches no product comes back as typed, so rows with equal columns expect no
    // match. A match may start anywhere in the name, as "N P" shows. If "_" were a wildcard,
    // "EL_A" would find ELMA; if "%" were one, it would find ARMUT.
    void urunArama_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("bulunan");
        QTest::newRow("first in name order") << "A" << "ARMUT";
        QTest::newRow("lower case, Turkish i") << "peyni" << "D'ARTAGNAN PEYNİR";
        QTest::newRow("a quote") << "'" << "D'ARTAGNAN PEYNİR";
        QTest::newRow("a quote and more") << "N P" << "D'ARTAGNAN PEYNİR";
        QTest::newRow("injection attempt") << "x' OR '1'='1" << "x' OR '1'='1";
        QTest::newRow("percent is a letter") << "%" << "%";
        QTest::newRow("underscore is a letter") << "EL_A" << "EL_A";
        QTest::newRow("none") << "KİRAZ" << "KİRAZ";
        QTest::newRow("empty line") << "" << "";
    }

    void urunArama()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, bulunan);
        TestEnv env;
        SatisTestDeposu depo;
        // Added in reverse name order, so finding ARMUT for "A" cannot come from the order of
        // insertion.
        for (const char *ad : {"ELMA", "D'ARTAGNAN PEYNİR", "ARMUT"})
            depo.urunEkle(QString::fromUtf8(ad), Money::fromUnits(10000));
        QCOMPARE(KlavyeKurallari::canliMetin(KlavyeKurallari::CanliKural::UrunArama, yazilan, &depo.baglanti()),
                 bulunan);
    }

    // The product-name key: each letter shows the first matching product;
    // "KAPAT" sells it and empties the field.
    void satisEkranindaUrunAdi()
    {
        TestEnv env;
        SatisTestDeposu depo;
        for (const char *ad : {"ELMA", "ERİK"})
            depo.urunEkle(QString::fromUtf8(ad), Money::fromUnits(20000));
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> satis = satisEkraniniAc(nullptr, oturum(depo));
        satis->findChild<QToolButton *>(QStringLiteral("sSpeedButton20"))->click();
        TFormKlavye *klavye = acikKlavye();
        QVERIFY(klavye);
        // The keyboard spans the screen's width and sits flush with its bottom edge.
        QCOMPARE(klavye->geometry(), QRect(0, 768 - klavye->height(), 1366, klavye->height()));
        // The sales window takes no input while its keyboard is open.
        QCOMPARE(klavye->windowModality(), Qt::WindowModal);
        // Window modality blocks the parent window, so the parent has to be the sales window.
        QCOMPARE(klavye->parentWidget(), satis.data());
        auto *urunAdi = satis->findChild<QComboBox *>(QStringLiteral("urunAdi"));
        yaz(klavye, {"E"});
        QCOMPARE(urunAdi->currentText(), QStringLiteral("ELMA"));
        // The search uses the letters typed, "ER", not the product shown: "ELMAR" would match
        // nothing.
        yaz(klavye, {"R"});
        QCOMPARE(urunAdi->currentText(), QStringLiteral("ERİK"));
        yaz(klavye, {"KAPAT"});
        QCOMPARE(kayit.texts(), QStringList{});
        QCOMPARE(satis->sepet().satirSayisi(), 1);
        QCOMPARE(urunAdi->currentText(), QString());
        QVERIFY(!acikKlavye());
        satis->close();
        // Runs postponed deletions now, while the store is still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void satisNotuKlavyesi_data()
    {
        ekranSatirlari();
    }

    // The key beside the sale note opens the keyboard over the print
    // question, which is itself modal over the sales window: the keyboard
    // takes touches, the question none until the keyboard closes, and the
    // note typed by touch alone is stored with the sale.
    void satisNotuKlavyesi()
    {
        QFETCH(QSize, ekran);
        // Must come before the sales window opens, as init has already set another size.
        QVERIFY(OffscreenScreens::set(ekran.width(), ekran.height()));
        TestEnv env;
        SatisTestDeposu depo;
        depo.urunEkle(QStringLiteral("ELMA"), Money::fromUnits(20000));
        depo.sepetSatiriEkle(QStringLiteral("ELMA"), Money::fromUnits(20000), 1);
        MessageRecorder kayit;
        QPointer<TFormUrunSatis> satis = satisEkraniniAc(nullptr, oturum(depo));
        QVERIFY(QTest::qWaitForWindowExposed(satis));
        // No receipt mode set: the payment asks.
        QVERIFY(WindowInput::click(satis->findChild<QToolButton *>(QStringLiteral("NakitSatis"))));
        QPointer<TFormDialog> soru = satis->findChild<TFormDialog *>();
        QVERIFY(soru && soru->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(soru));
        auto *not_ = soru->findChild<QLineEdit *>(QStringLiteral("sEdit1"));
        not_->setText(QStringLiteral("YARIN"));

        QVERIFY(WindowInput::click(soru->findChild<QPushButton *>(QStringLiteral("BitBtn18"))));
        QPointer<TFormKlavye> klavye = acikKlavye();
        QVERIFY(klavye && klavye->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(klavye));
        // The same placement has to hold on each screen size of the data rows.
        QCOMPARE(klavye->geometry(),
                 QRect(0, ekran.height() - klavye->height(), ekran.width(), klavye->height()));
        QVERIFY(WindowInput::blocked(soru));
        QVERIFY(!WindowInput::blocked(klavye));
        for (const char *t : {"BOŞLUK", "Ö"}) {
            QVERIFY2(WindowInput::click(tus(klavye, QString::fromUtf8(t))), t);
        }
        QVERIFY(WindowInput::click(klavye->findChild<QPushButton *>(QStringLiteral("sBitBtn52"))));
        for (const char *t : {"d", "e", "r", "s"}) {
            QVERIFY2(WindowInput::click(tus(klavye, QString::fromUtf8(t))), t);
        }
        QVERIFY(WindowInput::click(tus(klavye, QStringLiteral("SİL"))));
        // The keyboard continues the text already in the note: "YARIN", then a space and "Ö", then
        // "ders" after the case key, less the "s" that "SİL" removes.
        QCOMPARE(not_->text(), QStringLiteral("YARIN Öder"));
        QVERIFY(WindowInput::click(tus(klavye, QStringLiteral("KAPAT"))));
        // Waits until the keyboard object is destroyed, not merely hidden, since a QPointer clears
        // only then.
        QTRY_VERIFY(!klavye);
        QVERIFY(!WindowInput::blocked(soru));

        QVERIFY(WindowInput::click(soru->findChild<QPushButton *>(QStringLiteral("BitBtn1")))); // "HAYIR"
        QTRY_VERIFY(!soru);
        QCOMPARE(kayit.texts(), QStringList{});
        // The note is stored in the MusteriAdi column of the sale.
        QCOMPARE(Sorgu(depo.baglanti(), "SELECT MusteriAdi FROM Satislar").scalar().toString(),
                 QStringLiteral("YARIN Öder"));
        satis->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

VELD_TEST(TestKlavye)
#include "tst_klavye.moc"
