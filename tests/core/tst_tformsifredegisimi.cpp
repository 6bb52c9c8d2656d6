/*
 * Drives TformSifreDegisimi, the window that changes a user's name, password, security question
 * and rights, against a store filled for the purpose. SifreDukkani writes and reads the user rows,
 * Form holds one set of inputs, and doldur types it in the order a user would. The tests then
 * click save or remove and compare the message, the focus, the window state and the stored rows.
 * Further tests cover who may edit rights, the on-screen keyboard and a login with a password just
 * saved.
 */
#include "core/DisProgramlar.h"
#include "core/GuvenlikCevabi.h"
#include "core/KullaniciHesaplari.h"
#include "core/Md5Hex.h"
#include "core/TMdiForm.h"
#include "core/TformSifreDegisimi.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Gorunum.h"
#include "platform/store/Sorgu.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/store/VeriModulu.h"
#include "sales/TFormKlavye.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// The account type of whoever opens the window. The tests pass it as the third argument; with it
// the rights of a cashier can be edited, and with another type or none they cannot.
const QString Yonetici = QStringLiteral("Yönetici");
// The two questions used in the store. In the question list of the window this one has index 5 and
// the next one index 0, which is where the 5 and 0 in the forms below come from.
const QString Takim = QStringLiteral("En Sevdiğin Takımın Adı");
const QString Ogretmen = QStringLiteral("En Sevdiğin Öğretmenin Adı");

// One user row without its rights. The defaulted comparison covers every column here, so a single
// QCOMPARE shows that a refused save changed none of them.
struct Satir
{
    QString ad, sifre, soru, cevap, tarih;
    bool operator==(const Satir &o) const = default;
};

// The delivered store, with the administrator's question set, "AYŞE" as
// cashier 1 (password 3553, an answer kept as typed by an older store) and
// the other cashiers as delivered (no password).
struct SifreDukkani : TestDeposu
{
    SifreDukkani()
    {
        // The answer of row 1 is stored hashed and that of row 2 as plain text, so the tests run
        // through both forms a store may hold.
        yaz(1, QStringLiteral("YÖNETİCİ"), Md5Hex(QStringLiteral("1")), Takim, GuvenlikCevabi::ozet(QStringLiteral("QZV")));
        yaz(2, QStringLiteral("AYŞE"), Md5Hex(QStringLiteral("3553")), Ogretmen, QStringLiteral("Mavi"));
    }

    // Overwrites one user row through the view, which stays filtered to that row afterwards. The
    // window under test gets the same data module, so rows are prepared before it is built.
    void yaz(int no, const QString &ad, const QString &sifre, const QString &soru, const QString &cevap)
    {
        Gorunum &k = veri->tableKullanicilar;
        k.setFiltered(false);
        k.setFilter(QStringLiteral("[no]=%1").arg(no));
        k.setFiltered(true);
        k.edit();
        k.setText(QStringLiteral("KullaniciAdi"), ad);
        k.setText(QStringLiteral("Sifre"), sifre);
        k.setText(QStringLiteral("GuvenlikSorusu"), soru);
        k.setText(QStringLiteral("GuvenlikCevabi"), cevap);
        k.post();
    }

    // Reads one right of a user. A NULL comes back as -1, so a test can tell it from a stored 0.
    int hak(int no, const QString &sutun)
    {
        Gorunum &k = veri->tableKullanicilar;
        k.setFiltered(false);
        k.setFilter(QStringLiteral("[no]=%1").arg(no));
        k.setFiltered(true);
        return k.isNull(sutun) ? -1 : k.integer(sutun);
    }

    // Moves the filter of the shared view to the row and reads it from there, so after a save it
    // gives what the view now holds.
    Satir satir(int no)
    {
        Gorunum &k = veri->tableKullanicilar;
        k.setFiltered(false);
        k.setFilter(QStringLiteral("[no]=%1").arg(no));
        k.setFiltered(true);
        return {k.text(QStringLiteral("KullaniciAdi")), k.text(QStringLiteral("Sifre")),
                k.text(QStringLiteral("GuvenlikSorusu")), k.text(QStringLiteral("GuvenlikCevabi")),
                k.text(QStringLiteral("OlusturmaTarih"))};
    }
};

// Finds a control by its object name. The callers use the result without a check, so the warning
// is what names the missing control before a test crashes on it.
template<class T>
T *bul(QWidget &w, const char *ad)
{
    T *c = w.findChild<T *>(QLatin1String(ad));
    if (!c)
        qWarning("no control %s", ad);
    return c;
}

// QComboBox sends activated just for a choice made by the user, not for setCurrentIndex. The
// window loads the account on that signal, so the helper has to send it.
void sec(QComboBox *c, int index)
{
    c->setCurrentIndex(index);
    emit c->activated(index);
}

// What a test enters in the window. An index of -1 leaves that combo box alone, and the text
// "<row>" does the same for the name. List index 0 is the administrator in row 1, and index n is
// cashier n in row n + 1.
struct Form
{
    int tur = -1;
    QString ad = QStringLiteral("<row>"); // "<row>": keep what choosing the account put there
    QString eski, yeni, tekrar;
    int soru = -1;
    QString cevap;
};

// The account type goes first, because choosing it fills the name from the row. Set later, it
// would overwrite the name that the form asks for.
void doldur(TformSifreDegisimi &w, const Form &f)
{
    if (f.tur >= 0)
        sec(bul<QComboBox>(w, "Combotur"), f.tur);
    if (f.ad != QLatin1String("<row>"))
        bul<QLineEdit>(w, "tkAdi")->setText(f.ad);
    bul<QLineEdit>(w, "tsifre")->setText(f.eski);
    bul<QLineEdit>(w, "ysifrem")->setText(f.yeni);
    bul<QLineEdit>(w, "ysifred")->setText(f.tekrar);
    if (f.soru >= 0)
        sec(bul<QComboBox>(w, "Gsorusu"), f.soru);
    bul<QLineEdit>(w, "Gcevabi")->setText(f.cevap);
}

} // namespace

// Needed to use Form as a test data column. The macro specializes a Qt template, so it stands
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Form)

class TestSifreDegisimi : public QObject
{
    Q_OBJECT

private slots:
    void opensEmptyAndShowsRights()
    {
        SifreDukkani d;
        Gorunum &k = d.veri->tableKullanicilar;
        k.setFiltered(false);
        // Row 3 is cashier 2, chosen below with index 2. It gets a 0, a 2 and a NULL, the three
        // values that must each leave a box without a tick.
        k.setFilter(QStringLiteral("[no]=3"));
        k.setFiltered(true);
        k.edit();
        k.setInteger(QStringLiteral("IADE"), 0);
        k.setInteger(QStringLiteral("CEKMECE"), 2);
        k.clear(QStringLiteral("RAPOR"));
        k.post();

        QWidget dashboard;
        QPointer<TformSifreDegisimi> w = new TformSifreDegisimi(*d.veri, &dashboard, Yonetici);
        QVERIFY(!dashboard.isEnabled());
        // The window belongs to the dashboard it has just disabled, so it must not be disabled
        // along with it.
        QVERIFY(w->isEnabled());
        QVERIFY(!bul<QGroupBox>(*w, "GroupBox1")->isEnabled());
        QCOMPARE(w->windowTitle(), QStringLiteral("GÜVENLİK - KULLANICI"));
        QCOMPARE(bul<QComboBox>(*w, "Combotur")->currentIndex(), -1);
        QCOMPARE(bul<QComboBox>(*w, "Gsorusu")->count(), 6);
        QVERIFY(bul<QLineEdit>(*w, "tkAdi")->text().isEmpty());
        QCOMPARE(w->findChildren<QCheckBox *>().size(), 22);
        for (QCheckBox *c : w->findChildren<QCheckBox *>())
            QVERIFY(c->isChecked());
        // The window has not been shown yet, so isVisible would be false for every control.
        // isVisibleTo tells whether the button would appear together with its window.
        QVERIFY(!bul<QPushButton>(*w, "BitBtn3")->isVisibleTo(w));
        // In the text of a check box, two ampersands show as one; a single one would mark a
        // shortcut key.
        QCOMPARE(bul<QCheckBox>(*w, "CheckBox22")->text(), QStringLiteral("PLU TASARIM && DEĞİŞİKLİK"));
        // Scaled by 1366 / 1177, the keys laid left to right with 0.99 % of the screen between them.
        QCOMPARE(w->width(), qRound(684 * 1366 / 1177.0));
        // The keys stand in this order from left to right, not in the order of their numbers. The
        // loop starts at 1 because the first key has no left neighbour.
        const char *sira[] = {"BitBtn4", "BitBtn2", "BitBtn1", "BitBtn3"};
        for (int i = 1; i < 4; ++i) {
            const QPushButton *onceki = bul<QPushButton>(*w, sira[i - 1]);
            // The gap is 1366 * 0.99 / 100 = 13.52 pixels. Position and width are whole numbers,
            // so after rounding each key starts 14 pixels behind the end of the one before it.
            QCOMPARE(bul<QPushButton>(*w, sira[i])->x(), qRound(1366 * 0.99 / 100 + onceki->x() + onceki->width()));
        }
        // The delivered default answer is not given away on the window.
        for (const QLabel *l : w->findChildren<QLabel *>())
            QVERIFY2(!l->text().contains(QStringLiteral("QZV")), qPrintable(l->text()));

        sec(bul<QComboBox>(*w, "Combotur"), 2);
        QCOMPARE(bul<QLineEdit>(*w, "tkAdi")->text(), QStringLiteral("KASİYER 2"));
        QVERIFY(bul<QGroupBox>(*w, "GroupBox1")->isEnabled());
        QVERIFY(!bul<QCheckBox>(*w, "CheckBox20")->isChecked()); // IADE 0
        QVERIFY(!bul<QCheckBox>(*w, "CheckBox21")->isChecked()); // CEKMECE 2: only 1 ticks
        QVERIFY(!bul<QCheckBox>(*w, "CheckBox18")->isChecked()); // RAPOR empty
        QVERIFY(bul<QCheckBox>(*w, "CheckBox1")->isChecked());
        QVERIFY(bul<QPushButton>(*w, "BitBtn3")->isVisibleTo(w));

        // Going back from a cashier to the administrator must undo what the cashier's row did: all
        // boxes ticked again, the group locked and the remove button hidden.
        sec(bul<QComboBox>(*w, "Combotur"), 0);
        QVERIFY(!bul<QGroupBox>(*w, "GroupBox1")->isEnabled());
        // The administrator's own rights are all granted, whatever the row holds.
        for (QCheckBox *c : w->findChildren<QCheckBox *>())
            QVERIFY(c->isChecked());
        QVERIFY(!bul<QPushButton>(*w, "BitBtn3")->isVisibleTo(w));

        // Esc closes, and the dashboard comes back.
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The key goes to the focused control, as on a real screen. Esc therefore has to work from
        // inside a field, not just on the window itself.
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w.data(), Qt::Key_Escape);
        // The dashboard is usable as soon as the window closes. The deletion of the window may
        // come later from the event loop, hence the wait on the next line.
        QVERIFY(dashboard.isEnabled());
        QTRY_VERIFY(w.isNull());
    }

    void dashboardComesBackWhenDestroyed()
    {
        SifreDukkani d;
        auto *dashboard = new QWidget;
        {
            // Nothing closes this window; its destructor alone has to enable the dashboard. The
            // inner scope ends before the dashboard is deleted, because a parent would otherwise
            // delete a child that lives on the stack.
            TformSifreDegisimi w(*d.veri, dashboard);
            QVERIFY(!dashboard->isEnabled());
        }
        QVERIFY(dashboard->isEnabled());
        delete dashboard;
    }

    // Each row gives the input, the one message expected, the control that must hold the focus
    // (empty: not checked) and the row saved. The refused rows depart from a valid form in few
    // places, and where two things are wrong the expected message shows which check comes first.
    void checks_data()
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("odak");
        QTest::addColumn<int>("kaydedilen"); // row number saved, 0: nothing written

        const QString dupSifre = QStringLiteral("Bu Şifre Başka Kullanıcıda Mevcut Lütfen Başka Şifre giriniz.");
        const QString dupAd = QStringLiteral("Bu Kullanıcı Adı Başka Kullanıcıda Mevcut Lütfen Başka Kullanıcı Adı giriniz.");
        const QString eskiYanlis = QStringLiteral("Eski Sifrenizi Yanlış Girdiniz. Lütfen Kontrol Edin !");
        const QString soruYanlis = QStringLiteral("Güvenlik Sorularınız Uyuşmuyor. Lütfen Kontrol Edin !");
        const QString cevapYanlis = QStringLiteral("Güvenlik Cevaplarınız Uyuşmuyor. Lütfen Kontrol Edin !");

        QTest::newRow("no account type") << Form{-1, "", "1", "9", "9", 5, "QZV"}
                                         << "Kullanıcı Türü Boş bırakılamaz. " << "" << 0;
        QTest::newRow("empty name") << Form{0, "", "1", "9", "9", 5, "QZV"} << "Kullanıcı Adı Boş bırakılamaz. " << ""
                                    << 0;
        QTest::newRow("repeat differs") << Form{0, "<row>", "1", "9", "8", 5, "QZV"}
                                        << "Girdiğiniz Şifreler Farklı. Lütfen Kontrol Edin !" << "ysifred" << 0;
        // Both the old password and the repeat are wrong here, and the message is about the
        // repeat.
        QTest::newRow("repeat is checked before the proof") << Form{0, "<row>", "wrong", "9", "8", 5, "QZV"}
                                                            << "Girdiğiniz Şifreler Farklı. Lütfen Kontrol Edin !"
                                                            << "ysifred" << 0;
        QTest::newRow("wrong old password") << Form{0, "<row>", "2", "9", "9", 5, "QZV"} << eskiYanlis << "tsifre" << 0;
        QTest::newRow("no question chosen") << Form{0, "<row>", "1", "9", "9", -1, "QZV"} << soruYanlis << "Gsorusu"
                                            << 0;
        QTest::newRow("other question") << Form{0, "<row>", "1", "9", "9", 0, "QZV"} << soruYanlis << "Gsorusu" << 0;
        QTest::newRow("wrong answer") << Form{0, "<row>", "1", "9", "9", 5, "QZX"} << cevapYanlis << "Gcevabi" << 0;
        // The answer is compared with its letter case, unlike the names further down.
        QTest::newRow("answer in other case") << Form{0, "<row>", "1", "9", "9", 5, "qzv"} << cevapYanlis << "Gcevabi"
                                              << 0;
        QTest::newRow("both passwords empty") << Form{0, "<row>", "1", "", "", 5, "QZV"}
                                              << "Lütfen Yeni Şifreyi Giriniz." << "" << 0;
        QTest::newRow("administrator saved") << Form{0, "PATRON", "1", "9", "9", 5, "QZV"}
                                             << "Yönetici Bilgileri Güncellenmiştir." << "" << 1;
        QTest::newRow("cashier: wrong old password") << Form{1, "<row>", "3", "77", "77", 0, "Mavi"} << eskiYanlis
                                                     << "tsifre" << 0;
        QTest::newRow("cashier: answer kept as typed by an older store")
            << Form{1, "<row>", "3553", "77", "77", 0, "Mavi"} << "Kullanıcı 1 Bilgileri Güncellenmiştir." << "" << 2;
        // Row 3 has no password hash, so there is nothing to prove: the old password is ignored,
        // and the question and answer are taken as new ones.
        QTest::newRow("cashier without hash: any old text, question, answer")
            << Form{2, "<row>", "whatever", "4242", "4242", 3, "Tarçın"} << "Kullanıcı 2 Bilgileri Güncellenmiştir." << ""
            << 3;
        QTest::newRow("cashier without hash: question still needed")
            << Form{2, "<row>", "", "4242", "4242", -1, "Tarçın"} << "Lütfen Güvenlik Sorusunu Giriniz." << "" << 0;
        QTest::newRow("cashier without hash: answer still needed")
            << Form{2, "<row>", "", "4242", "4242", 3, ""} << "Lütfen Güvenlik Sorusunu Cevabını Giriniz." << "" << 0;
        // 3553 belongs to cashier 1 in row 2. No two users may share a password, and the message
        // does not say whose it is.
        QTest::newRow("password of another account") << Form{2, "<row>", "", "3553", "3553", 3, "x"} << dupSifre << ""
                                                     << 0;
        QTest::newRow("administrator's password") << Form{2, "<row>", "", "1", "1", 3, "x"} << dupSifre << "" << 0;
        QTest::newRow("name of another account, letter case aside")
            << Form{2, "ayşe", "", "4242", "4242", 3, "x"} << dupAd << "" << 0;
        // Keeping one's own password does not skip the check of the name.
        QTest::newRow("name of another account, password kept")
            << Form{1, "YÖNETİCİ", "3553", "3553", "3553", 0, "Mavi"} << dupAd << "" << 0;
        // The search for a duplicate password leaves out the row being saved; otherwise nobody
        // could change a name and keep the password.
        QTest::newRow("password kept, name changed") << Form{1, "AYŞE K.", "3553", "3553", "3553", 0, "Mavi"}
                                                     << "Kullanıcı 1 Bilgileri Güncellenmiştir." << "" << 2;
        QTest::newRow("own name, new password") << Form{1, "<row>", "3553", "1212", "1212", 0, "Mavi"}
                                                << "Kullanıcı 1 Bilgileri Güncellenmiştir." << "" << 2;
    }

    void checks()
    {
        QFETCH(Form, form);
        QFETCH(QString, mesaj);
        QFETCH(QString, odak);
        QFETCH(int, kaydedilen);

        SifreDukkani d;
        // The rows as they were before the window opened, to prove afterwards which of them
        // changed. The list starts at 0 and the row numbers at 1, hence once[no - 1].
        QList<Satir> once;
        for (int no = 1; no <= 6; ++no)
            once.append(d.satir(no));

        MessageRecorder mesajlar;
        QWidget dashboard;
        QPointer<TformSifreDegisimi> w = new TformSifreDegisimi(*d.veri, &dashboard, Yonetici);
        w->show();
        doldur(*w, form);
        // A right cleared and one ticked reach the store with the rest, and only then.
        bul<QCheckBox>(*w, "CheckBox1")->setChecked(false);
        // In the delivered row of cashier 1 the first of these rights is 1 and this one is 0, so a
        // save turns both round and neither can pass by chance.
        bul<QCheckBox>(*w, "CheckBox20")->setChecked(true);
        QTest::mouseClick(bul<QPushButton>(*w, "BitBtn1"), Qt::LeftButton);

        // The whole list is compared, so a second message after the right one fails the test too.
        QCOMPARE(mesajlar.texts(), QStringList{mesaj});
        if (kaydedilen == 0) {
            QVERIFY(w);
            QVERIFY(w->isVisible());
            if (!odak.isEmpty()) {
                QVERIFY(w->focusWidget());
                QCOMPARE(w->focusWidget()->objectName(), odak);
            }
            // A refusal must leave every user row as it was, not just the row of the chosen
            // account.
            for (int no = 1; no <= 6; ++no)
                QCOMPARE(d.satir(no), once[no - 1]);
            return;
        }
        // Saved: the window closes and gives the dashboard back.
        QVERIFY(!w || !w->isVisible());
        QVERIFY(dashboard.isEnabled());
        for (int no = 1; no <= 6; ++no) {
            const Satir s = d.satir(no);
            // A save touches the row of the chosen account and no other.
            if (no != kaydedilen) {
                QCOMPARE(s, once[no - 1]);
                continue;
            }
            QCOMPARE(s.ad, form.ad == QLatin1String("<row>") ? once[no - 1].ad : form.ad);
            // The password is stored as its MD5 hex text, the same form in which SifreDukkani
            // writes it.
            QCOMPARE(s.sifre, Md5Hex(form.yeni));
            QCOMPARE(s.soru, KullaniciHesaplari::sorular().at(form.soru));
            // The answer is kept only as a salted hash.
            QVERIFY(GuvenlikCevabi::ozetMi(s.cevap));
            QVERIFY(GuvenlikCevabi::dogrula(s.cevap, form.cevap));
            // The helper that prepares the rows does not write this column.
            QVERIFY(!s.tarih.isEmpty());
        }
        // A cashier's rights are stored as ticked; the administrator's stay all granted.
        QCOMPARE(d.hak(kaydedilen, QStringLiteral("NAKITSATIS")), kaydedilen == 1 ? 1 : 0);
        QCOMPARE(d.hak(kaydedilen, QStringLiteral("IADE")), 1);
    }

    // The administrator's name as an older version stored it, with a
    // zero-width space: the password change is refused once, naming the
    // name, nothing is written, and the name typed again saves.
    void oldNameWithAnInvisibleCharacter()
    {
        SifreDukkani d;
        // The name is written with SQL straight into the table, past the view, so the view has to
        // be queried again before the window reads it.
        Sorgu(d.veri->baglanti2, QStringLiteral("UPDATE Kullanicilar SET KullaniciAdi = ? WHERE no = 1"))
            .bind(QStringLiteral("YÖNETİCİ") + QChar(0x200B))
            .exec();
        d.veri->tableKullanicilar.requery();
        const Satir once = d.satir(1);
        MessageRecorder mesajlar;
        QWidget dashboard;
        QPointer<TformSifreDegisimi> w = new TformSifreDegisimi(*d.veri, &dashboard, Yonetici);
        w->show();
        doldur(*w, Form{0, "<row>", "1", "9", "9", 5, "QZV"});
        QCOMPARE(bul<QLineEdit>(*w, "tkAdi")->text(), QStringLiteral("YÖNETİCİ") + QChar(0x200B));
        QTest::mouseClick(bul<QPushButton>(*w, "BitBtn1"), Qt::LeftButton);
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Kullanıcı Adı görünmeyen bir karakter (sekme, satır sonu ya "
                                                              "da başka bir denetim karakteri) içeriyor; kaydedilemez. "
                                                              "Lütfen metni düzeltip tekrar deneyiniz.")});
        QCOMPARE(d.satir(1), once);

        // Emptied so that the next comparison sees just the message of the second try. The other
        // fields still hold their text, so typing the name again is enough to save.
        mesajlar.clear();
        bul<QLineEdit>(*w, "tkAdi")->setText(QStringLiteral("YÖNETİCİ"));
        QTest::mouseClick(bul<QPushButton>(*w, "BitBtn1"), Qt::LeftButton);
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Yönetici Bilgileri Güncellenmiştir.")});
        QCOMPARE(d.satir(1).ad, QStringLiteral("YÖNETİCİ"));
        QCOMPARE(d.satir(1).sifre, Md5Hex(QStringLiteral("9")));
    }

    // Whoever opens the window without being the administrator sees every
    // right box disabled, and a save stores none of the rights.
    void cashierNeverEditsRights_data()
    {
        QTest::addColumn<QString>("acan");
        QTest::newRow("cashier") << QStringLiteral("Kullanıcı 1");
        QTest::newRow("unknown") << QString();
    }
    void cashierNeverEditsRights()
    {
        QFETCH(QString, acan);
        SifreDukkani d;
        MessageRecorder mesajlar;
        QWidget dashboard;
        QPointer<TformSifreDegisimi> w = new TformSifreDegisimi(*d.veri, &dashboard, acan);
        w->show();
        QVERIFY(!bul<QGroupBox>(*w, "GroupBox1")->isEnabled());
        doldur(*w, Form{1, "<row>", "3553", "77", "77", 0, "Mavi"});
        // Choosing a cashier account unlocks the group for the administrator, as the first test
        // shows, but must not do so here.
        QVERIFY(!bul<QGroupBox>(*w, "GroupBox1")->isEnabled());
        // A disabled box can still be changed from code. The test uses this to prove that the save
        // itself leaves the rights out, and that it does not rely on the locked group alone.
        bul<QCheckBox>(*w, "CheckBox1")->setChecked(false);
        bul<QCheckBox>(*w, "CheckBox20")->setChecked(true);
        QTest::mouseClick(bul<QPushButton>(*w, "BitBtn1"), Qt::LeftButton);
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Kullanıcı 1 Bilgileri Güncellenmiştir.")});
        QCOMPARE(d.satir(2).sifre, Md5Hex(QStringLiteral("77")));
        // Both rights keep their delivered values, the opposite of what was ticked above, while
        // the new password has been saved.
        QCOMPARE(d.hak(2, QStringLiteral("NAKITSATIS")), 1);
        QCOMPARE(d.hak(2, QStringLiteral("IADE")), 0);
    }

    // As delivered, the administrator has no security question yet: the
    // first save takes one, and from then on it must be given.
    void deliveredAdministratorTakesAQuestion()
    {
        SifreDukkani d;
        d.yaz(1, QStringLiteral("YÖNETİCİ"), Md5Hex(QStringLiteral("1")), QString(), QString());
        MessageRecorder mesajlar;
        {
            // On the heap, because a successful save closes the window and a closed window deletes
            // itself. The tests that expect a refusal can keep theirs on the stack or delete it
            // themselves.
            auto *w = new TformSifreDegisimi(*d.veri);
            doldur(*w, Form{0, "<row>", "1", "5150", "5150", 1, "Saatleri Ayarlama Enstitüsü"});
            w->BitBtn1Click();
            QCOMPARE(mesajlar.last(), QStringLiteral("Yönetici Bilgileri Güncellenmiştir."));
        }
        mesajlar.clear();
        auto *w = new TformSifreDegisimi(*d.veri);
        // The old password is the one just saved and therefore right, so the refusal can come only
        // from the question: index 2 instead of the stored index 1.
        doldur(*w, Form{0, "<row>", "5150", "6", "6", 2, "x"});
        w->BitBtn1Click();
        QCOMPARE(mesajlar.last(), QStringLiteral("Güvenlik Sorularınız Uyuşmuyor. Lütfen Kontrol Edin !"));
        delete w;
    }

    // A cashier without a hash may set a first password freely, but the administrator may not: an
    // empty old password does not count as a match for an empty hash. Otherwise anyone could take
    // over an account that has lost its password.
    void administratorWithoutHashNeverProves()
    {
        SifreDukkani d;
        d.yaz(1, QStringLiteral("YÖNETİCİ"), QString(), QString(), QString());
        MessageRecorder mesajlar;
        TformSifreDegisimi w(*d.veri);
        doldur(w, Form{0, "<row>", "", "5", "5", 1, "x"});
        w.BitBtn1Click();
        QCOMPARE(mesajlar.last(), QStringLiteral("Eski Sifrenizi Yanlış Girdiniz. Lütfen Kontrol Edin !"));
    }

    void removeCashier()
    {
        SifreDukkani d;
        MessageRecorder mesajlar;
        {
            TformSifreDegisimi w(*d.veri);
            // The password is right and only the answer is wrong, so removal needs both. The new
            // password fields stay empty, as they play no part in it.
            doldur(w, Form{1, "<row>", "3553", "", "", 0, "Yanlış"});
            w.BitBtn3Click();
            QCOMPARE(mesajlar.last(), QStringLiteral(" Kullanıcı 1 için Lütfen Kullanıcı adı ve Şifrenizin ve ya Güvenlik "
                                                     "Soru Cevabınızın doğru olduğundan emin olunuz. "));
            QCOMPARE(d.satir(2).sifre, Md5Hex(QStringLiteral("3553")));
        }
        auto *w = new TformSifreDegisimi(*d.veri);
        doldur(*w, Form{1, "<row>", "3553", "", "", 0, "Mavi"});
        w->BitBtn3Click();
        QCOMPARE(mesajlar.last(), QStringLiteral("Şifreniz Başarıyla Kaldırılmıştır."));
        // Removing clears the password, the question and the answer but keeps the row and its
        // name. The account is then in the state of a cashier without a hash and can be set up
        // again.
        const Satir s = d.satir(2);
        QCOMPARE(s.ad, QStringLiteral("AYŞE"));
        QVERIFY(s.sifre.isEmpty());
        QVERIFY(s.soru.isEmpty());
        QVERIFY(s.cevap.isEmpty());
    }

    // "Klavye" on a till without an outside keyboard program opens the
    // till's own keyboard for the field last touched: it starts from the
    // field's text (a password hidden as in the field), each key reaches the
    // field at once, and what it typed is what "Tamam" stores.
    void keyboardTypesIntoTheTouchedField_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("once");
        QTest::addColumn<QString>("tuslar");
        QTest::addColumn<QString>("sonra");
        QTest::addColumn<bool>("gizli");
        // In each row once followed by tuslar gives sonra, for example "4" and "242" give "4242".
        // The results are the values the form already has in those fields, so one set of checks on
        // the stored row serves all four.
        QTest::newRow("name") << "tkAdi" << "KASA" << "2" << "KASA2" << false;
        QTest::newRow("new password") << "ysifrem" << "42" << "42" << "4242" << true;
        QTest::newRow("password again") << "ysifred" << "4" << "242" << "4242" << true;
        QTest::newRow("answer") << "Gcevabi" << "TARÇI" << "N" << "TARÇIN" << false;
    }
    void keyboardTypesIntoTheTouchedField()
    {
        QFETCH(QString, alan);
        QFETCH(QString, once);
        QFETCH(QString, tuslar);
        QFETCH(QString, sonra);
        QFETCH(bool, gizli);

        SifreDukkani d;
        // An empty setting means that no outside keyboard program is set up, which is the case in
        // which the window opens its own.
        QVERIFY(AyarDeposu().yaz(DisProgramlar::KlavyeAyari, QString()));
        MessageRecorder mesajlar;
        QWidget dashboard;
        QPointer<TformSifreDegisimi> w = new TformSifreDegisimi(*d.veri, &dashboard, Yonetici);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        doldur(*w, Form{2, "KASA2", "", "4242", "4242", 3, "TARÇIN"});
        auto *hedef = w->findChild<QLineEdit *>(alan);
        // The form was filled with the final values; this puts the tested field back to its
        // unfinished text, so only the typed keys can complete it.
        hedef->setText(once);
        // This click makes the field the last one touched. Without it the keyboard would have no
        // reason to pick this field.
        QVERIFY(WindowInput::click(hedef));
        QVERIFY(WindowInput::click(bul<QPushButton>(*w, "BitBtn4")));

        QPointer<TFormKlavye> klavye = w->findChild<TFormKlavye *>(QStringLiteral("FormKlavye"));
        QVERIFY(klavye);
        QVERIFY(klavye->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(klavye));
        // While the keyboard is open the window behind it takes no input.
        QVERIFY(WindowInput::blocked(w));
        QCOMPARE(klavye->sEdit1()->text(), once);
        QCOMPARE(klavye->sEdit1()->echoMode() == QLineEdit::Password, gizli);
        // The keys are found by their caption, so each character in tuslar must be the whole text
        // of one button.
        for (const QChar c : tuslar) {
            QPushButton *tus = nullptr;
            for (QPushButton *t : klavye->findChildren<QPushButton *>())
                if (t->text() == QString(c))
                    tus = t;
            QVERIFY2(tus, qPrintable(QString(c)));
            QVERIFY(WindowInput::click(tus));
        }
        // Compared while the keyboard is still open, which shows that the text does not wait for
        // the closing key.
        QCOMPARE(hedef->text(), sonra);
        QVERIFY(WindowInput::click(klavye->findChild<QPushButton *>(QStringLiteral("sBitBtn46"))));
        // The keyboard deletes itself once closed, and it must do so without a message.
        QTRY_VERIFY(!klavye);
        QCOMPARE(mesajlar.texts(), QStringList());

        // The save reads the field the keyboard typed into, so this covers the whole way from key
        // to stored row. For a password the field and its repeat have to match again by now.
        QVERIFY(WindowInput::click(bul<QPushButton>(*w, "BitBtn1")));
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Kullanıcı 2 Bilgileri Güncellenmiştir.")});
        const Satir s = d.satir(3);
        QCOMPARE(s.ad, QStringLiteral("KASA2"));
        QCOMPARE(s.sifre, Md5Hex(QStringLiteral("4242")));
        QVERIFY(GuvenlikCevabi::dogrula(s.cevap, QStringLiteral("TARÇIN")));
    }

    void savedCashierLogsIn()
    {
        TestEnv env;
        // The store has to exist before the data module is created on the next lines.
        DeliveredStore::create(env.path());
        MessageRecorder mesajlar;
        TMdiForm giris(std::make_unique<VeriModulu>());
        {
            // The window works on the data module of the login form, so the login below reads the
            // row that this save wrote. Index 3 is cashier 3.
            auto *w = new TformSifreDegisimi(giris.veriModulu());
            doldur(*w, Form{3, "Zeynep", "", "2468", "2468", 4, "Satranç"});
            w->BitBtn1Click();
            QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Kullanıcı 3 Bilgileri Güncellenmiştir.")});
        }
        mesajlar.clear();
        QStringList acilislar;
        // Connected before any key is pressed, so that the login is caught when it happens. The
        // name and the type are joined into one text to compare both at once.
        const QMetaObject::Connection girisler = QObject::connect(&giris, &TMdiForm::girisYapildi, [&] {
            acilislar << giris.kullaniciAdi->text() + QLatin1Char('|') + giris.kullaniciTipi->text();
        });
        // The digits of the new password, pressed on the number keys of the login form; BitBtn11
        // then submits them. No name is entered, so the password alone finds the account.
        for (int n : {2, 4, 6, 8})
            QTest::mouseClick(giris.findChild<QPushButton *>(QStringLiteral("BitBtn%1").arg(n)), Qt::LeftButton);
        QTest::mouseClick(giris.findChild<QPushButton *>(QStringLiteral("BitBtn11")), Qt::LeftButton);
        // The lambda writes to acilislar, which is destroyed before giris because it was declared
        // later. Without the disconnect a late signal would reach a dead list.
        QObject::disconnect(girisler);
        QVERIFY(mesajlar.texts().isEmpty());
        // Exactly one login took place. The name was typed in mixed case and is shown in capitals.
        QCOMPARE(acilislar, QStringList{QStringLiteral("ZEYNEP|Kullanıcı 3")});
    }
};

// The layout test calculates with a screen width of 1366, so its expected positions change if this
// size does.
VELD_TEST_WITH_SCREEN(TestSifreDegisimi, 1366, 768)
#include "tst_tformsifredegisimi.moc"
