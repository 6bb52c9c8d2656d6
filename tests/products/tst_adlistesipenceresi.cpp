#include "platform/store/MetinSiniri.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "products/TFormBedenler2.h"
#include "products/TFormRenkler2.h"
#include "products/TformKategoriBilgileriD.h"
#include "support/MessageRecorder.h"
#include "support/TestDeposu.h"
#include "support/VeldTestMain.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

// The groups, sizes and colours windows as the shop uses them.
class TestAdListesiPenceresi : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void groupsOpenInNameOrderAndSearchByPrefix();
    void addAndRenameGoThroughTheChecks();
    void weighedGoodsGroupCannotBeLoaded();
    void deleteRefusesAGroupInUse();
    void sizesOpenWithEveryNameAndTheShopsWord();
    void coloursOpenEmptyAndListOnSearch();
    void saveKeepsTheSearchInForce();
    void closingTellsTheRecordWindow();
    void fitsAndCentresOnEveryScreen_data();
    void fitsAndCentresOnEveryScreen();

private:
    QStringList liste(AdListesiPenceresi *w);
    int satir(AdListesiPenceresi *w, const QString &ad);
    void ekle(const QString &tablo, const QString &sutun, const QStringList &adlar);

    std::unique_ptr<TestDeposu> m_depo;
    std::unique_ptr<MessageRecorder> m_kayit;
    std::unique_ptr<QWidget> m_urunKarti;
};

void TestAdListesiPenceresi::init()
{
    m_depo = std::make_unique<TestDeposu>();
    m_kayit = std::make_unique<MessageRecorder>();
    m_urunKarti = std::make_unique<QWidget>();
}

void TestAdListesiPenceresi::cleanup()
{
    m_urunKarti.reset();
    m_kayit.reset();
    m_depo.reset();
}

QStringList TestAdListesiPenceresi::liste(AdListesiPenceresi *w)
{
    QStringList s;
    for (int i = 0; i < w->satirSayisi(); ++i)
        s << w->satirAdi(i);
    return s;
}

int TestAdListesiPenceresi::satir(AdListesiPenceresi *w, const QString &ad)
{
    return liste(w).indexOf(ad);
}

void TestAdListesiPenceresi::ekle(const QString &tablo, const QString &sutun, const QStringList &adlar)
{
    for (const QString &ad : adlar)
        Sorgu(m_depo->veri->baglanti, QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tablo, sutun)).bind(ad).exec();
}

void TestAdListesiPenceresi::groupsOpenInNameOrderAndSearchByPrefix()
{
    ekle(QStringLiteral("Kategoriler"), QStringLiteral("KategoriAdi"), {"MEYVE", "ARMUT", "MAKARNA"});
    auto *w = new TformKategoriBilgileriD(m_urunKarti.get(), *m_depo->veri, QSize(1335, 768));
    QCOMPARE(w->windowTitle(), QStringLiteral("GRUP EKLE - LİSTELE"));
    QCOMPARE(w->windowModality(), Qt::WindowModal);
    QCOMPARE(w->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(w->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Grup No"));
    QCOMPARE(w->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Grup Adı"));
    QCOMPARE(liste(w), QStringList({"ARMUT", "GENEL", "MAKARNA", "MEYVE", "Terazili Ürün Grubu"}));
    QCOMPARE(w->musteriAdi->text(), QStringLiteral("ARMUT"));
    QCOMPARE(w->kaydet->text(), QStringLiteral("Kaydet"));

    w->musteriAdi->clear();
    QTest::keyClicks(w->musteriAdi, QStringLiteral("m"));
    QCOMPARE(liste(w), QStringList({"MAKARNA", "MEYVE"}));
    QTest::keyClicks(w->musteriAdi, QStringLiteral("'"));
    QCOMPARE(liste(w), QStringList());
    QVERIFY(m_kayit->texts().isEmpty());
    w->temizleClick();
    QCOMPARE(w->musteriAdi->text(), QString());
    QCOMPARE(liste(w).size(), 5);
    delete w;
}

void TestAdListesiPenceresi::addAndRenameGoThroughTheChecks()
{
    auto *w = new TformKategoriBilgileriD(m_urunKarti.get(), *m_depo->veri, QSize(1335, 768));
    w->kaydetClick();
    QCOMPARE(m_kayit->last(), QStringLiteral("Lütfen Grup Adını Giriniz."));

    w->kategoriAdi->setText(QStringLiteral("İÇECEK"));
    w->kaydetClick();
    QCOMPARE(m_kayit->last(), QStringLiteral("Yeni Grup Kaydedildi."));
    QVERIFY(liste(w).contains(QStringLiteral("İÇECEK")));
    QCOMPARE(w->kategoriAdi->text(), QString());

    // The field's 50 letters are saved whole, an emoji among them; a tab is
    // refused with the store's sentence and nothing is written.
    const QString elli = QString(49, QLatin1Char('A')) + QString::fromUtf8("\U0001F600");
    w->kategoriAdi->setText(elli);
    QCOMPARE(w->kategoriAdi->text(), elli);
    w->kaydetClick();
    QCOMPARE(m_kayit->last(), QStringLiteral("Yeni Grup Kaydedildi."));
    QVERIFY(liste(w).contains(elli));
    w->kategoriAdi->setText(QStringLiteral("GRUP\tKASA"));
    w->kaydetClick();
    QCOMPARE(m_kayit->last(), MetinSiniri::denetimKarakteriMesaji(QStringLiteral("Grup Adı"), false));
    QCOMPARE(Sorgu(m_depo->veri->baglanti, QStringLiteral("SELECT COUNT(*) FROM Kategoriler WHERE KategoriAdi LIKE 'GRUP%'"))
                 .scalar()
                 .toInt(),
             0);

    w->kategoriAdi->setText(QStringLiteral("içecek"));
    w->kaydetClick();
    QCOMPARE(m_kayit->last(), QStringLiteral("Bu İsimde Bir Grup Zaten Mevcut Lütfen Farklı bir şekilde tekrar deneyiniz."));
    QCOMPARE(w->kategoriAdi->text(), QStringLiteral("içecek"));

    // Rename GENEL: to a name in use is refused and the frame stays in rename mode.
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(satir(w, QStringLiteral("GENEL")), 1));
    w->DBGrid1DblClick();
    QCOMPARE(w->kaydet->text(), QStringLiteral("Güncelle"));
    QCOMPARE(w->kategoriAdi->text(), QStringLiteral("GENEL"));
    QCOMPARE(w->GrupNoGizli->text(), QStringLiteral("1"));
    w->kategoriAdi->setText(QStringLiteral("İçecek"));
    w->kaydetClick();
    QCOMPARE(m_kayit->last(), QStringLiteral("Bu İsimde Bir Grup Zaten Mevcut Lütfen Farklı bir şekilde tekrar deneyiniz."));
    QCOMPARE(w->kaydet->text(), QStringLiteral("Güncelle"));
    w->kategoriAdi->setText(QStringLiteral("GENEL ÜRÜNLER"));
    w->kaydetClick();
    QCOMPARE(m_kayit->last(), QStringLiteral("Grup Başarıyla Güncellendi."));
    QCOMPARE(w->kaydet->text(), QStringLiteral("Kaydet"));
    QCOMPARE(w->GrupNoGizli->text(), QString());
    QCOMPARE(Sorgu(m_depo->veri->baglanti, QStringLiteral("SELECT KategoriAdi FROM Kategoriler WHERE KategoriNo = 1")).scalar().toString(),
             QStringLiteral("GENEL ÜRÜNLER"));
    delete w;
}

void TestAdListesiPenceresi::weighedGoodsGroupCannotBeLoaded()
{
    auto *w = new TformKategoriBilgileriD(m_urunKarti.get(), *m_depo->veri, QSize(1335, 768));
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(satir(w, QStringLiteral("Terazili Ürün Grubu")), 1));
    w->DBGrid1DblClick();
    QCOMPARE(m_kayit->texts(), QStringList({QStringLiteral("Grup Adı \"Terazili Ürün Grubu\" olan grup düzenlenemez.")}));
    QCOMPARE(w->kaydet->text(), QStringLiteral("Kaydet"));
    QCOMPARE(w->kategoriAdi->text(), QString());
    w->silClick();
    QCOMPARE(m_kayit->last(), QStringLiteral("Grup Adı \"Terazili Ürün Grubu\" olan grup silinemez."));
    QVERIFY(liste(w).contains(QStringLiteral("Terazili Ürün Grubu")));
    delete w;
}

void TestAdListesiPenceresi::deleteRefusesAGroupInUse()
{
    ekle(QStringLiteral("Kategoriler"), QStringLiteral("KategoriAdi"), {"BOŞ"});
    Sorgu(m_depo->veri->baglanti, QStringLiteral("INSERT INTO Urunler (UrunAdi, KategoriNo, GrupAdi) VALUES ('ELMA', 1, 'BOŞ')")).exec();
    auto *w = new TformKategoriBilgileriD(m_urunKarti.get(), *m_depo->veri, QSize(1335, 768));
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(satir(w, QStringLiteral("GENEL")), 1));
    w->silClick();
    QCOMPARE(m_kayit->texts(), QStringList({QStringLiteral("Bu Grubun Ürünleri Olduğundan Kayıtlardan Silmenize İzin Verilmedi.")}));
    // No question: an unused group goes at once.
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(satir(w, QStringLiteral("BOŞ")), 1));
    w->silClick();
    QCOMPARE(m_kayit->texts().size(), 1);
    QCOMPARE(liste(w), QStringList({"GENEL", "Terazili Ürün Grubu"}));
    delete w;
}

void TestAdListesiPenceresi::sizesOpenWithEveryNameAndTheShopsWord()
{
    ekle(QStringLiteral("Bedenler"), QStringLiteral("BedenAdi"), {"XL", "M", "S"});
    Sorgu(m_depo->veri->baglanti, QStringLiteral("UPDATE OzelKodAdlari SET OzelKod1Adi = 'NUMARA'")).exec();
    auto *w = new TFormBedenler2(m_urunKarti.get(), *m_depo->veri);
    QCOMPARE(w->windowTitle(), QStringLiteral("NUMARA EKLE - LİSTELE"));
    QCOMPARE(w->GroupBox1->title(), QStringLiteral("NUMARA EKLE"));
    QCOMPARE(w->Label2->text(), QStringLiteral("NUMARA Adı"));
    QCOMPARE(w->Label5->text(), QStringLiteral("NOT:Düzenlemek için NUMARA Adına Çift Tıklayınız.."));
    QCOMPARE(w->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NUMARA Adı"));
    QCOMPARE(liste(w), QStringList({"M", "S", "XL"}));
    QCOMPARE(w->musteriAdi->text(), QStringLiteral("M"));

    Sorgu(m_depo->veri->baglanti, QStringLiteral("INSERT INTO Urunler (UrunAdi, beden) VALUES ('GÖMLEK', 's')")).exec();
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(1, 1));
    w->silClick();
    QCOMPARE(m_kayit->last(), QStringLiteral("Bu Bedenden Ürünler Olduğundan Kayıtlardan Silmenize İzin Verilmedi."));
    QCOMPARE(liste(w), QStringList({"M", "S", "XL"}));
    delete w;
}

void TestAdListesiPenceresi::coloursOpenEmptyAndListOnSearch()
{
    ekle(QStringLiteral("Renkler"), QStringLiteral("RenkAdi"), {"SİYAH", "BEYAZ", "SARI"});
    auto *w = new TFormRenkler2(m_urunKarti.get(), *m_depo->veri);
    QCOMPARE(w->windowTitle(), QStringLiteral("RENK EKLE - LİSTELE"));
    QCOMPARE(w->satirSayisi(), 0);
    QCOMPARE(w->musteriAdi->text(), QString());
    QTest::keyClicks(w->musteriAdi, QStringLiteral("s"));
    QCOMPARE(liste(w), QStringList({"SARI", "SİYAH"}));
    w->temizleClick();
    QCOMPARE(liste(w), QStringList({"BEYAZ", "SARI", "SİYAH"}));
    delete w;
}

void TestAdListesiPenceresi::saveKeepsTheSearchInForce()
{
    ekle(QStringLiteral("Bedenler"), QStringLiteral("BedenAdi"), {"S", "M", "SS"});
    auto *w = new TFormBedenler2(m_urunKarti.get(), *m_depo->veri);
    w->musteriAdi->clear();
    QTest::keyClicks(w->musteriAdi, QStringLiteral("S"));
    QCOMPARE(liste(w), QStringList({"S", "SS"}));
    w->kategoriAdi->setText(QStringLiteral("XL"));
    w->kaydetClick();
    QCOMPARE(m_kayit->last(), QStringLiteral("Yeni Beden Kaydedildi."));
    QCOMPARE(liste(w), QStringList({"S", "SS"}));
    QCOMPARE(Sorgu(m_depo->veri->baglanti, QStringLiteral("SELECT COUNT(*) FROM Bedenler WHERE BedenAdi = 'XL'")).scalar().toInt(), 1);
    delete w;
}

void TestAdListesiPenceresi::closingTellsTheRecordWindow()
{
    int kapandi = 0;
    QPointer<AdListesiPenceresi> w = grupPenceresiniAc(m_urunKarti.get(), *m_depo->veri, [&] { ++kapandi; });
    QVERIFY(w->isVisible());
    QTest::mouseClick(w->kapat, Qt::LeftButton);
    QCOMPARE(kapandi, 1);
    QTRY_VERIFY(w.isNull());

    w = bedenPenceresiniAc(m_urunKarti.get(), *m_depo->veri, [&] { ++kapandi; });
    w->close();
    QCOMPARE(kapandi, 2);
    w = renkPenceresiniAc(m_urunKarti.get(), *m_depo->veri, [&] { ++kapandi; });
    w->close();
    QCOMPARE(kapandi, 3);
    QTRY_VERIFY(w.isNull());
}

void TestAdListesiPenceresi::fitsAndCentresOnEveryScreen_data()
{
    QTest::addColumn<QString>("pencere");
    QTest::addColumn<QSize>("ekran");
    for (const char *pencere : {"gruplar", "bedenler", "renkler"})
        for (const QSize &ekran : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)})
            QTest::addRow("%s %dx%d", pencere, ekran.width(), ekran.height()) << QString::fromLatin1(pencere) << ekran;
}

// The three name lists grow with the screen (design 520 × 516 at 1335
// pixels), stand in the middle of the screen and draw their list's text in
// step with their size. The groups shrink on a narrower screen, as they are
// drawn to; sizes and colours keep their design size there.
void TestAdListesiPenceresi::fitsAndCentresOnEveryScreen()
{
    QFETCH(QString, pencere);
    QFETCH(QSize, ekran);
    std::unique_ptr<AdListesiPenceresi> w;
    double olcek = ekran.width() / 1335.0;
    if (pencere == QLatin1String("gruplar")) {
        w = std::make_unique<TformKategoriBilgileriD>(m_urunKarti.get(), *m_depo->veri, ekran);
    } else {
        olcek = qMax(1.0, olcek);
        if (pencere == QLatin1String("bedenler"))
            w = std::make_unique<TFormBedenler2>(m_urunKarti.get(), *m_depo->veri, ekran);
        else
            w = std::make_unique<TFormRenkler2>(m_urunKarti.get(), *m_depo->veri, ekran);
    }
    QCOMPARE(w->size(), QSize(qRound(520 * olcek), qRound(516 * olcek)));
    QCOMPARE(w->pos(), QPoint((ekran.width() - w->width()) / 2, (ekran.height() - w->height()) / 2));
    QCOMPARE(w->kapat->height(), qRound(42 * olcek));
    QCOMPARE(w->kapat->font().pointSize(), qRound(QApplication::font().pointSize() * olcek));
    QCOMPARE(w->DBGrid1->font().pointSize(), qRound(1335 * olcek * 8 / 1000.0));
    // The titles as large as the screen gives, smaller where a title would be cut.
    QVERIFY(w->DBGrid1->horizontalHeader()->font().pointSize() <= qRound(1335 * olcek * 9 / 1000.0));
}

VELD_TEST_WITH_SCREEN(TestAdListesiPenceresi, 1366, 768)
#include "tst_adlistesipenceresi.moc"
