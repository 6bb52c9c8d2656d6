/*
 * Checks number entry at the till, from single key presses to the discount calculated from them.
 * The same comma rule is tried through SayiTuslari::tusaBas() and through a validator on a real
 * line edit, then through the three keypad windows. For TFormTUTARGIR the tests also follow the
 * text to its caller: yaz receives it while it is typed, teslim receives it on TAMAM and decides
 * by its return value whether the window may close. The last tests cover the percentage, step and
 * limit arithmetic of IndirimHesabi.
 */
#include "platform/settings/AyarDeposu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"
#include "sales/IndirimHesabi.h"
#include "sales/SayiTuslari.h"
#include "sales/TFormFiyatlaSat.h"
#include "sales/TFormINDIRIMLER.h"
#include "sales/TFormTUTARGIR.h"
#include "sales/TutarGirHedefi.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/Tutar.h"
#include "support/VeldTestMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using Kural = SayiTuslari::Kural;
// QTest::addColumn and QFETCH carry values in a QVariant, which needs these enums declared as
// metatypes. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Kural)
Q_DECLARE_METATYPE(TutarGirHedefi)

namespace {

// Lets windows closed with WA_DeleteOnClose go.
void silinenleriBirak()
{
    // A window closed with WA_DeleteOnClose is only scheduled for deletion. The tests do not
    // return to an event loop in between, so without this call a QPointer to the window would
    // still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Types the characters of `tus` into a field holding `metin` and gives what it holds then.
QString klavyeyle(Kural kural, const QString &metin, const QString &tus)
{
    QLineEdit alan;
    // The field is the validator's parent and deletes it along with itself.
    alan.setValidator(SayiTuslari::dogrulayici(kural, &alan));
    alan.setText(metin);
    alan.setCursorPosition(int(metin.size()));
    // Sends one key press per character, so "00" passes the validator twice, while tusaBas() gets
    // it as a single key.
    QTest::keyClicks(&alan, tus);
    return alan.text();
}

} // namespace

class TestSayiTuslari : public QObject
{
    Q_OBJECT

private slots:
    void commaRuleSameForTouchAndKeyboard_data();
    void commaRuleSameForTouchAndKeyboard();
    void everyKeypadKeepsTheRule();
    void keypadTargetsTable_data();
    void keypadTargetsTable();
    void keypadHandsOverOrStaysOpen();
    void keypadHandsOverOnlyThousandsPoints_data();
    void keypadHandsOverOnlyThousandsPoints();
    void discountArithmetic_data();
    void discountArithmetic();
    void discountBounds_data();
    void discountBounds();
};

void TestSayiTuslari::commaRuleSameForTouchAndKeyboard_data()
{
    // One sonuc column serves both ways of typing, so a row fails as soon as touch and keyboard
    // disagree.
    QTest::addColumn<Kural>("kural");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("tus");
    QTest::addColumn<QString>("sonuc");
    QTest::newRow("digit on empty") << Kural::Ondalik << "" << "7" << "7";
    QTest::newRow("leading comma dropped") << Kural::Ondalik << "" << "," << "";
    // A trailing comma has to be accepted although the number is unfinished, otherwise "12,5"
    // could never be typed.
    QTest::newRow("comma after digits") << Kural::Ondalik << "12" << "," << "12,";
    QTest::newRow("second comma dropped") << Kural::Ondalik << "1,5" << "," << "1,5";
    QTest::newRow("digits after comma") << Kural::Ondalik << "1," << "5" << "1,5";
    QTest::newRow("double zero") << Kural::Ondalik << "" << "00" << "00";
    QTest::newRow("letter dropped") << Kural::Ondalik << "3" << "a" << "3";
    QTest::newRow("point dropped") << Kural::Ondalik << "3" << "." << "3";
    QTest::newRow("barcode digits") << Kural::Rakam << "869" << "1" << "8691";
    QTest::newRow("barcode no comma") << Kural::Rakam << "869" << "," << "869";
}

void TestSayiTuslari::commaRuleSameForTouchAndKeyboard()
{
    QFETCH(Kural, kural);
    QFETCH(QString, metin);
    QFETCH(QString, tus);
    QFETCH(QString, sonuc);
    QCOMPARE(SayiTuslari::tusaBas(metin, tus, kural), sonuc);
    QCOMPARE(klavyeyle(kural, metin, tus), sonuc);
}

void TestSayiTuslari::everyKeypadKeepsTheRule()
{
    TestDeposu deposu;
    VeriModulu &veri = *deposu.veri;
    // Set up before the first keypad opens, so that the check at the end covers messages from all
    // three windows.
    MessageRecorder mesajlar;
    // The first comma is dropped because no digit precedes it and the third because one is already
    // there, so the keys add up to "1,50".
    const QStringList tuslar = {",", "1", ",", "5", ",", "0"};

    auto *tt = new TFormTUTARGIR(nullptr, TutarGirHedefi::Fiyattangeldi, {}, QSize(1366, 768));
    for (const QString &t : tuslar)
        tt->tusClick(t);
    QCOMPARE(tt->metin(), QString("1,50"));
    tt->tusClick("SİL");
    QCOMPARE(tt->metin(), QString("1,5"));
    tt->close();

    // The discount is typed against a total of 50, and sEdit4 follows it without a confirming key:
    // 50 less 1,50 leaves 48,50.
    auto *ind = new TFormINDIRIMLER(nullptr, tl("50"), QString(), {}, QSize(1366, 768));
    for (const QString &t : tuslar)
        ind->tusClick(t);
    QCOMPARE(ind->findChild<QLineEdit *>("sEdit1")->text(), QString("1,50"));
    QCOMPARE(ind->findChild<QLineEdit *>("sEdit4")->text(), QString("48,50"));
    ind->close();

    auto *fs = new TFormFiyatlaSat(nullptr, veri.baglanti, {}, QSize(1366, 768));
    for (const QString &t : tuslar)
        fs->tusClick(t);
    QCOMPARE(fs->tutar(), QString("1,50"));
    // A key that carries a whole amount replaces the text instead of adding to it: "1,50" becomes
    // "0,5", and the single "5" after it gives "0,55".
    fs->tusClick("0,5");
    fs->tusClick("5");
    QCOMPARE(fs->tutar(), QString("0,55"));
    fs->tusClick("7");
    fs->tusClick("1,5");
    QCOMPARE(fs->tutar(), QString("1,5"));
    // SİL empties the whole amount in this window, whereas in TFormTUTARGIR it removed just the
    // last character.
    fs->tusClick("SİL");
    QCOMPARE(fs->tutar(), QString());
    fs->close();
    QCOMPARE(mesajlar.texts(), QStringList());
}

// Quantity and price reach the caller on TAMAM only, and the two barcode targets both while typing
// and on TAMAM. The stock targets are written while typing, so TAMAM has nothing left to hand
// over.
void TestSayiTuslari::keypadTargetsTable_data()
{
    QTest::addColumn<TutarGirHedefi>("hedef");
    QTest::addColumn<bool>("virgul");
    QTest::addColumn<bool>("canli");
    QTest::addColumn<QString>("teslim"); // what TAMAM hands over; "-" for nothing
    QTest::newRow("quantity") << TutarGirHedefi::Miktardangeldi << true << false << "1012,5";
    QTest::newRow("price") << TutarGirHedefi::Fiyattangeldi << true << false << "1012,5";
    QTest::newRow("sale barcode") << TutarGirHedefi::UrunSatisBARKOD << false << true << "125";
    QTest::newRow("product barcode") << TutarGirHedefi::UrunKayit2BARKOD << false << true << "125";
    QTest::newRow("stock in") << TutarGirHedefi::UrunKayit2MIKTAR << true << true << "-";
    QTest::newRow("low-stock limit") << TutarGirHedefi::UrunKayit2LIMIT << true << true << "-";
}

void TestSayiTuslari::keypadTargetsTable()
{
    QFETCH(TutarGirHedefi, hedef);
    QFETCH(bool, virgul);
    QFETCH(bool, canli);
    QFETCH(QString, teslim);
    QWidget cagiran;
    QStringList yazilan, teslimEdilen;
    // The callbacks hold references to the lists above, so those lists have to outlive the keypad.
    TFormTUTARGIR::Hedef islem;
    islem.yaz = [&](const QString &m) { yazilan << m; };
    islem.teslim = [&](const QString &m) {
        teslimEdilen << m;
        return true;
    };
    QPointer<TFormTUTARGIR> tt = new TFormTUTARGIR(&cagiran, hedef, islem, QSize(1366, 768));
    QVERIFY(!cagiran.isEnabled());
    // Tus10 is the comma key, which is switched off for targets that take digits only.
    QCOMPARE(tt->findChild<QPushButton *>("Tus10")->isEnabled(), virgul);
    tt->tusClick("1");
    tt->tusClick("2");
    // Calling tusClick() directly bypasses the disabled button, so the text must refuse the comma
    // by itself: 1, 2, comma, 5 gives "125" for a barcode.
    tt->tusClick(",");
    tt->tusClick("5");
    QCOMPARE(tt->metin(), QString(virgul ? "12,5" : "125"));
    // A pasted thousands point is dropped from what is handed over.
    if (virgul)
        tt->findChild<QLineEdit *>("sEdit1")->setText("1.012,5");
    // A live target has already received text before TAMAM is pressed; for the others yaz must not
    // have been called at all.
    QCOMPARE(yazilan.isEmpty(), !canli);
    tt->TAMAMClick();
    silinenleriBirak();
    // The keypad must be gone and its caller usable again, including for the targets where TAMAM
    // hands over nothing.
    QVERIFY(!tt);
    QVERIFY(cagiran.isEnabled());
    QCOMPARE(teslimEdilen, teslim == "-" ? QStringList() : QStringList{teslim});
}

void TestSayiTuslari::keypadHandsOverOrStaysOpen()
{
    MessageRecorder mesajlar;
    QWidget cagiran;
    // Stays false throughout, so teslim refuses whatever it is given. The accepting case is in
    // keypadTargetsTable().
    bool kabul = false;
    int teslimler = 0;
    TFormTUTARGIR::Hedef islem;
    islem.teslim = [&](const QString &) {
        ++teslimler;
        return kabul;
    };
    QPointer<TFormTUTARGIR> tt = new TFormTUTARGIR(&cagiran, TutarGirHedefi::Miktardangeldi, islem, QSize(1366, 768));
    tt->TAMAMClick();
    QCOMPARE(mesajlar.texts(), QStringList{"Değer Boş Gönderemezsiniz. Lütfen Değer giriniz."});
    QCOMPARE(teslimler, 0);
    // Carries out any deletion that TAMAM might have scheduled. Without it the next check would
    // pass even if the window had wrongly closed.
    silinenleriBirak();
    QVERIFY(tt && !cagiran.isEnabled());
    tt->tusClick("3");
    // Saves a picture of the keypad when VELD_SHOT_DIR names a folder. The checks do not depend on
    // it.
    if (!qEnvironmentVariableIsEmpty("VELD_SHOT_DIR"))
        tt->grab().save(qEnvironmentVariable("VELD_SHOT_DIR") + "/tutargir.png");
    tt->TAMAMClick(); // refused by the caller: still open, caller still waiting
    QCOMPARE(teslimler, 1);
    silinenleriBirak();
    QVERIFY(tt && !cagiran.isEnabled());
    // Cancelling closes the window and frees the caller without handing anything over, so the
    // count stays at the one refused attempt.
    tt->VAZGECClick();
    silinenleriBirak();
    QVERIFY(!tt);
    QVERIFY(cagiran.isEnabled());
    QCOMPARE(teslimler, 1);
}

// A pasted "1234.56" reaches the field as it is, for the field to refuse,
// and is never handed over as 123456.
void TestSayiTuslari::keypadHandsOverOnlyThousandsPoints_data()
{
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("teslim");
    // The point goes because three digits and then the decimal comma follow it. In "1234.56" only
    // two digits follow, and in "1,234.56" the comma comes before the point, so both stay
    // untouched.
    QTest::newRow("grouped") << "1.234,56" << "1234,56";
    QTest::newRow("plain") << "12,5" << "12,5";
    QTest::newRow("point as decimal") << "1234.56" << "1234.56";
    QTest::newRow("english grouping") << "1,234.56" << "1,234.56";
}

void TestSayiTuslari::keypadHandsOverOnlyThousandsPoints()
{
    QFETCH(QString, metin);
    QFETCH(QString, teslim);
    QCOMPARE(TutarGir::teslimMetni(metin), teslim);
}

void TestSayiTuslari::discountArithmetic_data()
{
    // The last two columns come from three calls of artir() and one of azalt(), which move the
    // value by 1 and keep its fraction: 2,5 becomes 5,5 or 1,5.
    QTest::addColumn<QString>("deger");
    QTest::addColumn<QString>("yuzde"); // of 35,00
    QTest::addColumn<QString>("arti3");
    QTest::addColumn<QString>("eksi");
    // An empty field has no percentage, yet it can be stepped: artir() counts from zero to 3, and
    // azalt() gives 0 instead of -1.
    QTest::newRow("empty") << "" << "-" << "3" << "0";
    QTest::newRow("ten") << "10" << "3,5" << "13" << "9";
    // 2,5 percent of 35 is 0,875, which is shown rounded to 0,88.
    QTest::newRow("fraction") << "2,5" << "0,88" << "5,5" << "1,5";
    // Stepping and percentage do not stop at zero. Negative discounts are refused by
    // sinirHatasi(), which discountBounds() covers.
    QTest::newRow("negative") << "-1" << "-0,35" << "2" << "-2";
}

void TestSayiTuslari::discountArithmetic()
{
    QFETCH(QString, deger);
    QFETCH(QString, yuzde);
    QFETCH(QString, arti3);
    QFETCH(QString, eksi);
    const auto y = IndirimHesabi::yuzde(deger, tl("35"));
    // An empty result is compared as "-", so a missing percentage cannot be confused with one of
    // zero.
    QCOMPARE(y ? Texts::number(y->toDouble()) : QString("-"), yuzde);
    QString d = deger;
    for (int i = 0; i < 3; ++i)
        d = IndirimHesabi::artir(d);
    QCOMPARE(d, arti3);
    QCOMPARE(IndirimHesabi::azalt(deger), eksi);
    // An empty discount counts as none and leaves the total at 35,00. Totals keep two decimals,
    // while the percentage above drops trailing zeros.
    QCOMPARE(IndirimHesabi::genelToplam(tl("35"), ""), QString("35,00"));
    QCOMPARE(IndirimHesabi::genelToplam(tl("35"), "3,5"), QString("31,50"));
}

void TestSayiTuslari::discountBounds_data()
{
    QTest::addColumn<QString>("indirim");
    QTest::addColumn<QString>("hata");
    // An empty hata means the discount is accepted. Both ends belong to the range: 0 and the full
    // 50 pass, and 50,01 is the first amount refused above it.
    QTest::newRow("inside") << "7,5" << "";
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("all of it") << "50" << "";
    QTest::newRow("above") << "50,01" << "İndirim 0,00 ile 50,00 arasında olmalıdır.";
    QTest::newRow("below zero") << "-1" << "İndirim 0,00 ile 50,00 arasında olmalıdır.";
    // A lone comma can be pasted even though the keys refuse it, and it gets its own message
    // because there is no amount to compare with the limits.
    QTest::newRow("lone comma") << "," << "',' geçerli bir indirim tutarı değil.";
    QTest::newRow("empty") << "" << "İndirim Boş Olamaz.";
}

void TestSayiTuslari::discountBounds()
{
    QFETCH(QString, indirim);
    QFETCH(QString, hata);
    QCOMPARE(IndirimHesabi::sinirHatasi(indirim, tl("50")), hata);
}

// The screen has the same 1366 by 768 size that the tests pass to the keypad windows.
VELD_TEST_WITH_SCREEN(TestSayiTuslari, 1366, 768)
#include "tst_sayituslari.moc"
