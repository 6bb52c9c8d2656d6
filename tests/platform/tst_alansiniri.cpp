#include "customers/TFormCariEkle.h"
#include "customers/TformAylikOdemeler.h"
#include "platform/store/Baglanti.h"
#include "platform/store/MetinSiniri.h"
#include "platform/ui/AlanSiniri.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "products/TFormUrunKayit2.h"
#include "products/UrunKartiAcici.h"
#include "sales/SatisEkraniAcilisi.h"
#include "sales/TFormUrunSatis.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/Tutar.h"
#include "support/VeldTestMain.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

namespace {

const QString kEmoji = QString::fromUtf8("\U0001F600");
// Letters a reader sees as one, made of several code points: "x" and a
// combining acute accent (2; no letter holds both, so composing keeps it
// two), a family of three joined by U+200D (5), the
// Turkish flag as two regional indicators (2).
const QString kAksanli = QStringLiteral("x") + QChar(0x0301);
const QString kAile = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");
const QString kBayrak = QString::fromUtf8("\U0001F1F9\U0001F1F7");
// 50 characters, the emoji last: 51 UTF-16 units.
const QString kElliKarakter = QStringLiteral("EMOJİ ÜRÜN ") + QString(38, QLatin1Char('A')) + kEmoji;

// Pastes `metin` into the field as a paste from another program arrives:
// through the clipboard and Ctrl+V.
void yapistir(QLineEdit *alan, const QString &metin)
{
    QGuiApplication::clipboard()->setText(metin);
    alan->setFocus();
    QTest::keyClick(alan, Qt::Key_V, Qt::ControlModifier);
}

// The text a column holds, and on the local file the bytes it stores.
struct Saklanan
{
    QString metin;
    QString onaltilik; // hex of the bytes; empty on the server
};

Saklanan oku(Baglanti &b, const QString &sql)
{
    Sorgu q(b, sql);
    q.exec();
    Saklanan s;
    if (q.next())
        s.metin = q.text(0);
    q.drain();
    if (b.dialect() == Dialect::Sqlite) {
        Sorgu h(b, QString(sql).replace(QRegularExpression(QStringLiteral("^SELECT (\\w+)")),
                                        QStringLiteral("SELECT hex(\\1)")));
        s.onaltilik = h.scalar().toString();
    }
    return s;
}

void tikla(QWidget *w, const char *ad)
{
    auto *t = w->findChild<QPushButton *>(QLatin1String(ad));
    QVERIFY2(t, ad);
    QVERIFY2(WindowInput::click(t), ad);
}

void etkinlestir(QWidget *w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

} // namespace

Q_DECLARE_METATYPE(TestDeposu::Yer)

class TestAlanSiniri : public QObject
{
    Q_OBJECT

private slots:
    // A limited field counts characters as the store does: a name of 50
    // characters that ends in an emoji fits whole, a 51st character is cut
    // without splitting one (nor emoji joined into one), and what is saved is
    // the text shown, in UTF-8.
    // A text that is not whole Unicode is refused with a message and never
    // stored.
    void alanlar_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<TestDeposu::Yer>("yer");
        QTest::addColumn<QString>("yapistirilan");
        QTest::addColumn<QString>("gosterilen"); // the field's text after the paste
        QTest::addColumn<bool>("kaydedilir");
        QTest::addColumn<QString>("red"); // what the refusal says, when not stored

        const QString yarim = QStringLiteral("EMOJİ ÜRÜN ") + QChar(0xD83D) + QStringLiteral("AB");
        const QString yarimRed = QStringLiteral("geçersiz (yarım kalmış) bir karakter");
        const QString denetimRed = QStringLiteral("görünmeyen bir karakter (sekme, satır sonu ya da başka bir denetim");
        const char *alanlar[] = {"Stok Adı", "FİNANS CARİ ADI SOYADI", "FİNANS CARİ KODU",
                                 "Hızlı Cari CARİ ADI SOYADI", "Hızlı Cari CARİ KODU", "sepet ürün adı"};
        for (const char *alan : alanlar) {
            for (const auto yer : {TestDeposu::Yer::Klasor, TestDeposu::Yer::Sunucu}) {
                const char *nerede = yer == TestDeposu::Yer::Klasor ? "file" : "server";
                QTest::addRow("%s, 50 characters ending in an emoji, %s", alan, nerede)
                    << QString::fromUtf8(alan) << yer << kElliKarakter << kElliKarakter << true << QString();
                QTest::addRow("%s, one more after the emoji, %s", alan, nerede)
                    << QString::fromUtf8(alan) << yer << kElliKarakter + QStringLiteral("B") << kElliKarakter << true
                    << QString();
                QTest::addRow("%s, joined emoji past the limit, %s", alan, nerede)
                    << QString::fromUtf8(alan) << yer << QString(46, QLatin1Char('A')) + kAile
                    << QString(46, QLatin1Char('A')) << true << QString();
                QTest::addRow("%s, half an emoji, %s", alan, nerede)
                    << QString::fromUtf8(alan) << yer << yarim << yarim << false << yarimRed;
            }
            // 30 letters pasted as 60 code points, each "S" and a cedilla:
            // the field holds and stores them composed, all 30 of them.
            QTest::addRow("%s, 30 Ş as S and a cedilla, file", alan)
                << QString::fromUtf8(alan) << TestDeposu::Yer::Klasor
                << (QStringLiteral("S") + QChar(0x0327)).repeated(30) << QString(30, QChar(0x015E)) << true << QString();
            // A tab, a line break or an invisible character is refused with
            // a sentence, and nothing is stored.
            const QString denetimli = QStringLiteral("ÇAY\tİÇİM\n500") + QChar(0x01) + QStringLiteral("GR");
            QTest::addRow("%s, a tab, a line break and \\x01, file", alan)
                << QString::fromUtf8(alan) << TestDeposu::Yer::Klasor << denetimli << denetimli << false << denetimRed;
        }
    }

    void alanlar()
    {
        QFETCH(QString, alan);
        QFETCH(TestDeposu::Yer, yer);
        QFETCH(QString, yapistirilan);
        QFETCH(QString, gosterilen);
        QFETCH(bool, kaydedilir);
        QFETCH(QString, red);
        if (yer == TestDeposu::Yer::Sunucu && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        TestDeposu d(yer);
        MessageRecorder mesajlar;

        QLineEdit *kutu = nullptr;
        QString basari, sorgu;
        Baglanti *depo = &d.b();
        std::unique_ptr<QWidget> sahip;
        QPointer<QWidget> pencere;
        // The window goes before the store it works on, however the row ends.
        const auto kapat = qScopeGuard([&pencere] { delete pencere.data(); });
        std::function<void()> kaydet;

        if (alan == QStringLiteral("Stok Adı")) {
            TFormUrunKayit2 *w = urunKartiniAc(nullptr, *d.veri, QStringLiteral("AHMET"), 0);
            pencere = w;
            etkinlestir(w);
            w->seriNumarasi->setText(QStringLiteral("8690001"));
            QTest::keyClick(w->seriNumarasi, Qt::Key_Return);
            w->ComboKategoriler->setCurrentIndex(w->ComboKategoriler->findText(QStringLiteral("GENEL")));
            w->birimAlisFiyati->setText(QStringLiteral("3"));
            w->birimSatisFiyati->setText(QStringLiteral("4,5"));
            kutu = w->urunAdi;
            kaydet = [w] { tikla(w, "kaydet"); };
            basari = QStringLiteral("Yeni Stok Kaydedildi.");
            sorgu = QStringLiteral("SELECT UrunAdi FROM Urunler WHERE SeriNumarasi = '8690001'");
        } else if (alan.startsWith(QStringLiteral("FİNANS")) || alan.startsWith(QStringLiteral("Hızlı Cari"))) {
            const bool finans = alan.startsWith(QStringLiteral("FİNANS"));
            QLineEdit *ad = nullptr, *kod = nullptr, *tel = nullptr;
            QComboBox *tip = nullptr;
            if (finans) {
                auto *w = new TformAylikOdemeler(nullptr, d.b(), TformAylikOdemeler::Aile::Satis, 1366);
                w->setAttribute(Qt::WA_DeleteOnClose);
                pencere = w;
                ad = w->Edit2, kod = w->Edit4, tel = w->Edit3, tip = w->ComboBox2;
                basari = QStringLiteral("Cari/Müşteri Başarıyla Kaydedildi.");
            } else {
                sahip = std::make_unique<QWidget>();
                auto *w = new TFormCariEkle(sahip.get(), d.b());
                pencere = w;
                ad = w->Edit2, kod = w->Edit4, tel = w->Edit3, tip = w->ComboBox2;
                basari = QStringLiteral("Cari/Müşteri Başarıyla Kaydedildi.");
            }
            etkinlestir(pencere);
            tip->setCurrentIndex(0);
            tel->setText(QStringLiteral("05321112233"));
            const bool kodAlani = alan.endsWith(QStringLiteral("KODU"));
            if (kodAlani)
                ad->setText(QStringLiteral("AHMET"));
            kutu = kodAlani ? kod : ad;
            QWidget *w = pencere;
            kaydet = [w] { tikla(w, "Button1"); };
            sorgu = QStringLiteral("SELECT %1 FROM Musteriler WHERE TelefonNumarasi = '05321112233'")
                        .arg(kodAlani ? QStringLiteral("SirketAdi") : QStringLiteral("AdiSoyadi"));
        } else {
            Sorgu(d.b(), QStringLiteral("INSERT INTO Urunler (UrunAdi, SeriNumarasi, BirimSatisFiyati, BirimAlisFiyati, "
                                        "StoktakiBirimMiktari, KategoriNo, GrupAdi) VALUES ('ÇAY', '8690002', ?, ?, ?, 1, "
                                        "'GENEL')"))
                .bind(tl("3"))
                .bind(tl("1"))
                .bind(tl("10"))
                .exec();
            SatisOturumu o;
            o.veriModulu = d.veri.get();
            o.baglanti = &d.b();
            o.baglanti2 = &d.terminal();
            o.kullaniciAdi = QStringLiteral("AYŞE");
            o.kullaniciTipi = Oturum::Yonetici;
            TFormUrunSatis *w = satisEkraniniAc(nullptr, o, QSize(1366, 768));
            pencere = w;
            etkinlestir(w);
            auto *barkod = w->findChild<QLineEdit *>(QStringLiteral("seriNumarasi"));
            barkod->setText(QStringLiteral("8690002"));
            QTest::keyClick(barkod, Qt::Key_Return);
            auto *g = w->findChild<QTableView *>(QStringLiteral("DBGrid1"));
            QTRY_COMPARE(g->model()->rowCount(), 1);
            g->setFocus();
            g->setCurrentIndex(g->model()->index(0, 1));
            w->DBGrid1DblClick();
            kutu = g->findChild<QLineEdit *>();
            QVERIFY(kutu);
            kutu->clear();
            kaydet = [kutu] { QVERIFY(WindowInput::key(kutu, Qt::Key_Return)); };
            depo = &d.terminal();
            sorgu = QStringLiteral("SELECT UrunAdi FROM GeciciSatilanUrunler");
        }

        const Saklanan once = oku(*depo, sorgu);
        QPointer<QLineEdit> izle = kutu;
        yapistir(kutu, yapistirilan);
        QVERIFY(izle);
        QCOMPARE(kutu->text(), gosterilen);
        kaydet();

        const Saklanan sonra = oku(*depo, sorgu);
        if (kaydedilir) {
            QCOMPARE(mesajlar.texts(), basari.isEmpty() ? QStringList() : QStringList{basari});
            QCOMPARE(sonra.metin, gosterilen);
            if (depo->dialect() == Dialect::Sqlite)
                QCOMPARE(sonra.onaltilik, QString::fromLatin1(gosterilen.toUtf8().toHex().toUpper()));
        } else {
            QCOMPARE(mesajlar.texts().size(), 1);
            QVERIFY2(mesajlar.last().contains(red), qPrintable(mesajlar.last()));
            QCOMPARE(sonra.metin, once.metin);
            QCOMPARE(sonra.onaltilik, once.onaltilik);
        }
    }

    // An address or a note is cut at its column's 255 characters as it is
    // typed or pasted, as a name is cut at 50: a paste of 10,000 characters
    // leaves the start that fits, with its line breaks, and is saved.
    void satirliAlanlar_data()
    {
        QTest::addColumn<bool>("finans");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("sutun");
        for (const bool finans : {false, true}) {
            const char *pencere = finans ? "FİNANS" : "Hızlı Cari";
            QTest::addRow("%s ADRES", pencere) << finans << "Memo1" << "FaturaAdresi";
            QTest::addRow("%s AÇIKLAMA / NOT", pencere) << finans << "Memo2" << "Aciklama";
        }
    }
    void satirliAlanlar()
    {
        QFETCH(bool, finans);
        QFETCH(QString, alan);
        QFETCH(QString, sutun);
        TestDeposu d(TestDeposu::Yer::Klasor);
        MessageRecorder mesajlar;
        std::unique_ptr<QWidget> sahip;
        QPointer<QWidget> pencere;
        const auto kapat = qScopeGuard([&pencere] { delete pencere.data(); });
        QLineEdit *ad = nullptr, *tel = nullptr;
        QComboBox *tip = nullptr;
        if (finans) {
            auto *w = new TformAylikOdemeler(nullptr, d.b(), TformAylikOdemeler::Aile::Satis, 1366);
            w->setAttribute(Qt::WA_DeleteOnClose);
            pencere = w;
            ad = w->Edit2, tel = w->Edit3, tip = w->ComboBox2;
        } else {
            sahip = std::make_unique<QWidget>();
            auto *w = new TFormCariEkle(sahip.get(), d.b());
            pencere = w;
            ad = w->Edit2, tel = w->Edit3, tip = w->ComboBox2;
        }
        etkinlestir(pencere);
        tip->setCurrentIndex(0);
        tel->setText(QStringLiteral("05321112233"));
        ad->setText(QStringLiteral("AHMET"));
        auto *kutu = pencere->findChild<QPlainTextEdit *>(alan);
        QVERIFY(kutu);

        const QString satir = QStringLiteral("ATATÜRK CAD. NO 5 ÇANKAYA\n");
        const QString yapistirilan = satir.repeated(10000 / satir.size() + 1);
        QGuiApplication::clipboard()->setText(yapistirilan);
        kutu->setFocus();
        QTest::keyClick(kutu, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(kutu->toPlainText(), yapistirilan.left(255));
        // A key typed into the full field goes nowhere.
        QTest::keyClicks(kutu, QStringLiteral("X"));
        QCOMPARE(kutu->toPlainText(), yapistirilan.left(255));

        tikla(pencere, "Button1");
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Cari/Müşteri Başarıyla Kaydedildi.")});
        QCOMPARE(oku(d.b(), QStringLiteral("SELECT %1 FROM Musteriler WHERE TelefonNumarasi = '05321112233'").arg(sutun)).metin,
                 yapistirilan.left(255));
    }

    // The customer detail window cuts its line fields at their columns as
    // they are typed or pasted, as the quick-add window does: a paste of
    // 10,000 characters leaves the start that fits, and is saved.
    void cariDetayAlanlari_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("sutun");
        QTest::addColumn<int>("enCok");
        QTest::newRow("Cari Adı Soyadı") << "adiSoyadi" << "AdiSoyadi" << 50;
        QTest::newRow("Firma Adı") << "Edit2" << "FirmaAdi" << 255;
        QTest::newRow("Vergi Dairesi") << "Edit3" << "VergiDairesi" << 255;
        QTest::newRow("Vergi Numarası") << "Edit4" << "VergiNo" << 255;
        QTest::newRow("E-Mail") << "Edit5" << "mail" << 255;
        QTest::newRow("2. Telefon") << "Edit6" << "Tel2" << 255;
    }
    void cariDetayAlanlari()
    {
        QFETCH(QString, alan);
        QFETCH(QString, sutun);
        QFETCH(int, enCok);
        TestDeposu d(TestDeposu::Yer::Klasor);
        MessageRecorder mesajlar;
        QPointer<TformAylikOdemeler> w = new TformAylikOdemeler(nullptr, d.b(), TformAylikOdemeler::Aile::Pano, 1366);
        w->setAttribute(Qt::WA_DeleteOnClose);
        const auto kapat = qScopeGuard([&w] { delete w.data(); });
        etkinlestir(w);
        w->ComboBox2->setCurrentIndex(0);
        w->telefonNo->setText(QStringLiteral("05321112233"));
        if (alan != QStringLiteral("adiSoyadi"))
            w->adiSoyadi->setText(QStringLiteral("AHMET"));
        auto *kutu = w->findChild<QLineEdit *>(alan);
        QVERIFY(kutu);

        // Letters of two units each, so a cut by units would show half of them.
        const QString yapistirilan = (QStringLiteral("ÇAY") + kEmoji).repeated(2500);
        const QString sigan = MetinSiniri::kirp(yapistirilan, enCok);
        QCOMPARE(MetinSiniri::karakterSayisi(sigan), enCok);
        yapistir(kutu, yapistirilan);
        QCOMPARE(MetinSiniri::karakterSayisi(kutu->text()), enCok);
        QCOMPARE(kutu->text(), sigan);
        QTest::keyClicks(kutu, QStringLiteral("X"));
        QCOMPARE(kutu->text(), sigan);

        tikla(w, "kaydet");
        QCOMPARE(mesajlar.texts(), QStringList{QStringLiteral("Yeni Müşteri Kaydedildi.")});
        QCOMPARE(oku(d.b(), QStringLiteral("SELECT %1 FROM Musteriler WHERE TelefonNumarasi = '05321112233'").arg(sutun)).metin,
                 sigan);
    }

    // The cut never leaves half a character, nor part of a letter as a
    // reader sees it, wherever the text goes in.
    void kirpma_data()
    {
        QTest::addColumn<QString>("once");
        QTest::addColumn<int>("imlec");
        QTest::addColumn<int>("enCok");
        QTest::addColumn<QString>("sonra");
        QTest::addColumn<int>("sonrakiImlec");
        const QString e = kEmoji;
        const QString aksanli = kAksanli, aile = kAile, bayrak = kBayrak;
        QTest::newRow("fits") << QStringLiteral("AB") + e << 3 << 3 << QStringLiteral("AB") + e << 3;
        QTest::newRow("emoji typed into a full field") << QStringLiteral("AB") + e + QStringLiteral("C") << 4 << 3
                                                       << QStringLiteral("ABC") << 2;
        QTest::newRow("paste in the middle loses its own end") << QStringLiteral("AXY") + e + QStringLiteral("B") << 5
                                                               << 3 << QStringLiteral("AXB") << 2;
        QTest::newRow("cursor between the halves") << QStringLiteral("AB") + e << 3 << 2 << QStringLiteral("AB") << 2;
        QTest::newRow("excess past the cursor comes off the end")
            << e + e + e << 0 << 2 << e + e << 0;
        QTest::newRow("a letter keeps its accent or goes with it")
            << QStringLiteral("AB") + aksanli << 4 << 3 << QStringLiteral("AB") << 2;
        QTest::newRow("joined emoji go together, no joiner left")
            << QStringLiteral("AB") + aile << 10 << 6 << QStringLiteral("AB") << 2;
        QTest::newRow("a flag keeps both halves") << QStringLiteral("AB") + bayrak << 6 << 3 << QStringLiteral("AB") << 2;
        QTest::newRow("a flag fits whole") << QStringLiteral("AB") + bayrak << 6 << 4 << QStringLiteral("AB") + bayrak << 6;
        QTest::newRow("cursor inside a letter stands after it")
            << QStringLiteral("AB") + aksanli + QStringLiteral("C") << 3 << 3 << QStringLiteral("ABC") << 2;
        QTest::newRow("past the cursor, whole letters off the end")
            << aile + QStringLiteral("A") + bayrak << 0 << 7 << aile + QStringLiteral("A") << 0;
        const QString sCedilla = QStringLiteral("S") + QChar(0x0327);
        QTest::newRow("marks composed before they are counted")
            << sCedilla.repeated(30) << 60 << 30 << QString(30, QChar(0x015E)) << 30;
        QTest::newRow("a composed letter fits where its parts would not")
            << QStringLiteral("AB") + sCedilla + QStringLiteral("C") << 4 << 4 << QStringLiteral("AB") + QChar(0x015E) + QStringLiteral("C") << 3;
        QTest::newRow("paste in the middle, the flag after it kept")
            << QStringLiteral("A") + aile + bayrak << 9 << 4 << QStringLiteral("A") + bayrak << 1;
    }

    // A paste of a field's 32,767 characters, a letter and two kinds of
    // marks out of their order, is cut to the letter and its first 30 marks
    // before anything composes it on the windows' thread; the letter then
    // fits the field.
    void uzunIsaretDizisiYapistirilir()
    {
        QLineEdit alan;
        AlanSiniri::koy(&alan, 50);
        etkinlestir(&alan);
        yapistir(&alan, QStringLiteral("A") + QString(16383, QChar(0x0301)) + QString(16383, QChar(0x0327)));
        QCOMPARE(alan.text(), QChar(0x00C1) + QString(29, QChar(0x0301)));
        QCOMPARE(alan.cursorPosition(), 30);
    }

    void kirpma()
    {
        QFETCH(QString, once);
        QFETCH(int, imlec);
        QFETCH(int, enCok);
        QFETCH(QString, sonra);
        QFETCH(int, sonrakiImlec);
        QCOMPARE(MetinSiniri::kirp(once, enCok, imlec), sonra);
        QCOMPARE(imlec, sonrakiImlec);
    }
};

VELD_TEST_WITH_SCREEN(TestAlanSiniri, 1366, 768)
#include "tst_alansiniri.moc"
