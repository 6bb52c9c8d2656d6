// Every file the program writes for the shop, written onto a full disk (a
// real one: a 64 KiB tmpfs, support/DoluDisk.h): the shop reads what failed,
// the file, where it was going and the system's reason, never the store's
// sentences; nothing is left on the disk, a file that was under the name
// stays as it was, and the store stays whole. And no file of the program is
// written another way.

#include "core/TFormGENELAYARLAR.h"
#include "core/TeraziDosyasi.h"
#include "core/VeritabaniYedegi.h"
#include "platform/KayitDosyasi.h"
#include "platform/excel/ExcelAktarimi.h"
#include "platform/excel/ExcelYazici.h"
#include "platform/report/ReportDesignModel.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/ui/Komut.h"
#include "quickbuttons/ButonResmi.h"
#include "support/DoluDisk.h"
#include "support/MessageRecorder.h"
#include "support/ModalPencere.h"
#include "support/MotorArizasi.h"
#include "support/TestDeposu.h"
#include "support/VeldTestMain.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QImage>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QtTest>

#include <cerrno>
#include <optional>
#include <cstring>

namespace {

const QString DoluDiskEskiIcerik = QStringLiteral("eski");

// The files on the full disk but its filling.
QStringList dolaDiskteKalanlar()
{
    QStringList adlar = QDir(DoluDisk::klasor()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    adlar.removeAll(QStringLiteral("dolgu"));
    return adlar;
}

// The files of `klasor`, hidden ones and links too.
QStringList klasordekiler(const QString &klasor)
{
    return QDir(klasor).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A name of `bayt` bytes that ends in `son`, of two-byte Turkish letters, so
// that a cut anywhere may fall inside one.
QString bayttaAd(int bayt, const QString &son)
{
    const qsizetype kalan = bayt - son.toUtf8().size();
    return QString(kalan % 2, QLatin1Char('a')) + QString(kalan / 2, QChar(0x015f)) + son;
}

QString icerigi(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

RenderedReport ozetSayfasi()
{
    RenderedReport r;
    RenderedPage p;
    p.size = QSizeF(80, 120);
    RenderedItem item;
    item.name = QStringLiteral("t");
    item.rect = QRectF(5, 5, 70, 10);
    item.text = QStringLiteral("Günün özeti");
    item.lines = QStringList{item.text};
    p.items.append(item);
    r.pages.append(p);
    return r;
}

// The files this process holds open in `klasor`, removed ones too.
QStringList klasordeAcikTutulanlar(const QString &klasor)
{
    QStringList acik;
    const QDir tanimlayicilar(QStringLiteral("/proc/self/fd"));
    for (const QString &ad : tanimlayicilar.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString hedef = QFile::symLinkTarget(tanimlayicilar.filePath(ad));
        if (hedef.startsWith(klasor + QLatin1Char('/')))
            acik << hedef;
    }
    return acik;
}

} // namespace

class TestKayitDosyasi : public QObject
{
    Q_OBJECT

private slots:
    void everyRoadOnAFullDisk_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("ad");    // the file's name on the disk
        QTest::addColumn<QString>("ilk");   // what the shop reads before the sentence
        QTest::addColumn<QString>("ne");    // what the sentence calls the file
        QTest::newRow("VERİTABANI YEDEKLE") << "yedek"
                                            << VeritabaniYedegi::hedefAdi(QStringLiteral("veritabani"), QDate::currentDate())
                                            << VeritabaniYedegi::hataMesaji() + QLatin1Char('\n') << "Yedek";
        QTest::newRow("an Excel export") << "excel" << "liste.xlsx" << "" << "Excel dosyası";
        QTest::newRow("PDF Olarak Kaydet") << "pdf" << "rapor.pdf" << "" << "PDF";
        QTest::newRow("printed to a PDF file") << "yazdir" << "baski.pdf" << "" << "PDF";
        QTest::newRow("the scale's TERAZI.TXT") << "terazi" << "TERAZI.TXT" << "" << "TERAZI.TXT";
        QTest::newRow("a report template") << "tasarim" << "etiket.fr3" << "" << "Tasarım dosyası";
        QTest::newRow("a quick button's picture") << "resim" << "buton5.png" << "HATA! " << "Resim";
    }

    void everyRoadOnAFullDisk()
    {
        QFETCH(QString, yol);
        QFETCH(QString, ad);
        QFETCH(QString, ilk);
        QFETCH(QString, ne);
        TestDeposu deposu;
        MessageRecorder mesajlar;
        Baglanti &b = deposu.b();
        Sorgu(b, QStringLiteral("INSERT INTO Urunler (SeriNumarasi, UrunAdi, GrupAdi, BirimSatisFiyati) "
                                "VALUES ('2700001', 'DOMATES', 'Terazili Ürün Grubu', 125000)"))
            .exec();
        const qlonglong urunNo = Sorgu(b, QStringLiteral("SELECT UrunNo FROM Urunler WHERE SeriNumarasi = '2700001'")).scalar().toLongLong();
        const QString resim = deposu.env.filePath(QStringLiteral("kola.png"));
        QImage(400, 300, QImage::Format_RGB32).save(resim);

        // The disk holds a file of that name already, and then no more.
        const QString klasor = DoluDisk::klasor();
        const QString hedef = QDir(klasor).filePath(ad);
        DoluDisk::bosalt();
        {
            QFile eski(hedef);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            QCOMPARE(eski.write(DoluDiskEskiIcerik.toUtf8()), DoluDiskEskiIcerik.size());
        }
        QCOMPARE(DoluDisk::doldur(), 0);

        QString gosterilen;
        if (yol == QLatin1String("yedek")) {
            const auto onceki = TFormGENELAYARLAR::setDosyaSecici(
                [&](QWidget *, const QString &) { return QDir(klasor).filePath(QStringLiteral("veritabani")); });
            TFormGENELAYARLAR w(*deposu.veri);
            w.VeritabaniYedekle();
            TFormGENELAYARLAR::setDosyaSecici(onceki);
            gosterilen = mesajlar.last();
        } else if (yol == QLatin1String("excel")) {
            Komut::calistir(nullptr, [&] {
                ExcelYazici sayfa;
                for (int i = 1; i <= 2000; ++i)
                    sayfa.metin(i, 1, QStringLiteral("Ürün %1").arg(i));
                ExcelAktarimi::kaydetVeAc(sayfa, hedef, nullptr);
            });
            gosterilen = mesajlar.last();
        } else if (yol == QLatin1String("pdf")) {
            ReportPreview onizleme(ozetSayfasi(), QString());
            QVERIFY(!onizleme.savePdfTo(hedef));
            gosterilen = mesajlar.last();
        } else if (yol == QLatin1String("yazdir")) {
            QPrinter yazici(QPrinter::HighResolution);
            yazici.setOutputFormat(QPrinter::PdfFormat);
            yazici.setOutputFileName(hedef);
            QVERIFY(!ReportOutput::printOn(ozetSayfasi(), yazici, &gosterilen));
        } else if (yol == QLatin1String("terazi")) {
            const TeraziDosyasi::Sonuc s = TeraziDosyasi::disaAktar(b, klasor);
            QVERIFY(!s.yazildi);
            gosterilen = s.mesaj;
        } else if (yol == QLatin1String("tasarim")) {
            const QString onceki = QDir::currentPath();
            QVERIFY(QDir::setCurrent(klasor));
            ReportDesignModel model;
            gosterilen = model.save(ad);
            QDir::setCurrent(onceki);
        } else if (yol == QLatin1String("resim")) {
            const ButonResmi::Sonuc s = ButonResmi::ekle(b, urunNo, 5, resim, 768, klasor);
            QVERIFY(!s.tamam);
            gosterilen = s.mesaj;
        }

        // What failed, where, and why: the system's own words for a full disk.
        const QString neden = QString::fromLocal8Bit(std::strerror(ENOSPC));
        const QString beklenen = ilk + QStringLiteral("%1 kaydedilemedi: %2\nNeden: %3").arg(ne, hedef, neden);
        // The command's error box ends a sentence with a stop.
        QString okunan = gosterilen;
        if (okunan.endsWith(QLatin1Char('.')) && !neden.endsWith(QLatin1Char('.')))
            okunan.chop(1);
        QCOMPARE(okunan, beklenen);
        QVERIFY2(!gosterilen.contains(QLatin1String("veritabanına yazılamadı")) && !gosterilen.contains(QLatin1String("kaydedilmedi")),
                 qPrintable(gosterilen));

        // Nothing half-written left, and the file that was there is as it was.
        QCOMPARE(dolaDiskteKalanlar(), QStringList{ad});
        QFile eski(hedef);
        QVERIFY(eski.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(eski.readAll()), DoluDiskEskiIcerik);

        // The store is whole and takes the next sale.
        QCOMPARE(Sorgu(b, QStringLiteral("PRAGMA integrity_check")).scalar().toString(), QStringLiteral("ok"));
        Sorgu(b, QStringLiteral("INSERT INTO Satislar (SatisNo, ToplamTutar) VALUES (9001, 50000)")).exec();
        QCOMPARE(Sorgu(b, QStringLiteral("SELECT count(*) FROM Satislar WHERE SatisNo = 9001")).scalar().toInt(), 1);
        if (yol == QLatin1String("resim"))
            QCOMPARE(Sorgu(b, QStringLiteral("SELECT URUN_RESIM FROM Urunler WHERE UrunNo = ?")).bind(urunNo).scalar().toString(), QString());
    }

    void theEngineOnAFullDisk_data()
    {
        QTest::addColumn<bool>("kopya"); // the engine writes a file being saved, or a store of its own there
        QTest::newRow("a file being saved, by a statement of its own") << true;
        QTest::newRow("a store on that disk") << false;
    }

    // The engine writes a file through KayitDosyasi by any statement, not
    // only the backup's: its failure is the file's. A store of its own on a
    // full disk still says the store's sentence.
    void theEngineOnAFullDisk()
    {
        QFETCH(bool, kopya);
        TestDeposu deposu;
        DoluDisk::bosalt();
        QVERIFY(DoluDisk::doldur(16384) >= 16384);
        const QString hedef = QDir(DoluDisk::klasor()).filePath(QStringLiteral("disari.db"));
        QString metin;
        if (kopya) {
            KayitDosyasi dosya(QStringLiteral("Dışa aktarım"), hedef);
            dosya.ac();
            Baglanti &b = deposu.b();
            Sorgu(b, QStringLiteral("ATTACH ? AS disari")).bind(dosya.geciciYol()).exec();
            try {
                Sorgu(b, QStringLiteral("CREATE TABLE disari.t AS SELECT randomblob(200000) AS b")).exec();
            } catch (const VeriHatasi &e) {
                metin = e.metin();
            }
            Sorgu(b, QStringLiteral("DETACH disari")).exec();
            QCOMPARE(metin, QStringLiteral("Dışa aktarım kaydedilemedi: %1\nNeden: %2")
                                .arg(hedef, QString::fromLocal8Bit(std::strerror(ENOSPC))));
            QCOMPARE(Sorgu(b, QStringLiteral("PRAGMA integrity_check")).scalar().toString(), QStringLiteral("ok"));
        } else {
            {
                QFile bos(hedef);
                QVERIFY(bos.open(QIODevice::WriteOnly));
            }
            Baglanti b(QStringLiteral("dolu-depo"));
            b.openNewFile(hedef, Baglanti::Journal::Rollback);
            Sorgu(b, QStringLiteral("CREATE TABLE t (b BLOB)")).exec();
            try {
                Sorgu(b, QStringLiteral("INSERT INTO t VALUES (randomblob(200000))")).exec();
            } catch (const VeriHatasi &e) {
                metin = e.metin();
            }
            QVERIFY2(metin.startsWith(QStringLiteral("Disk dolu: veritabanına yazılamadı, son işlem kaydedilmedi. Diskte yer "
                                                     "açıp işlemi yeniden deneyin.")),
                     qPrintable(metin));
        }
    }

    void aNameTheSystemTakesIsSaved_data()
    {
        QTest::addColumn<bool>("yedek"); // a backup, whose copy the engine writes with its journal beside it
        QTest::addColumn<int>("bayt");   // the target's name, in bytes
        for (const bool yedek : {false, true}) {
            for (const int bayt : {239, 240, 247, 248, 250, 254, 255})
                QTest::addRow("%s, %d bytes", yedek ? "a backup" : "a PDF", bayt) << yedek << bayt;
        }
    }

    // A name the system takes is saved, whatever its length: the hidden
    // name it is written under first, and the engine's journal beside that,
    // fit too. Nothing but the file is left.
    void aNameTheSystemTakesIsSaved()
    {
        QFETCH(bool, yedek);
        QFETCH(int, bayt);
        TestDeposu deposu;
        const QString klasor = deposu.env.filePath(QStringLiteral("uzun"));
        QVERIFY(QDir().mkpath(klasor));
        const QDate bugun = QDate::currentDate();
        const QString son = yedek ? VeritabaniYedegi::hedefAdi(QString(), bugun) : QStringLiteral(".pdf");
        const QString ad = bayttaAd(bayt, son);
        QCOMPARE(QFile::encodeName(ad).size(), bayt);
        const QString hedef = QDir(klasor).filePath(ad);
        if (yedek) {
            const QString secilen = hedef.chopped(son.size());
            QCOMPARE(VeritabaniYedegi::hedefAdi(secilen, bugun), hedef);
            const VeritabaniYedegi::Sonuc sonuc = VeritabaniYedegi::al(deposu.b(), hedef);
            // The backup opened its copy as a store before it gave it this name.
            QVERIFY2(sonuc.basarili, qPrintable(sonuc.mesaj));
            QVERIFY(icerigi(hedef).startsWith(QLatin1String("SQLite format 3")));
        } else {
            try {
                KayitDosyasi::kaydet(QStringLiteral("PDF"), hedef, "%PDF-1.4\n");
            } catch (const KayitHatasi &e) {
                QFAIL(qPrintable(e.metin()));
            }
            QCOMPARE(icerigi(hedef), QStringLiteral("%PDF-1.4\n"));
        }
        QCOMPARE(klasordekiler(klasor), QStringList{ad});
    }

    void aLinkStaysALink_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("ad");     // the link, in the folder written to
        QTest::addColumn<QString>("gercek"); // the file it leads to, in a folder of its own
        QTest::addColumn<bool>("goreli");    // the link names its file from its own folder
        QTest::newRow("TERAZI.TXT linked into the scale program's folder") << "terazi" << "TERAZI.TXT" << "TERAZI.TXT" << true;
        QTest::newRow("an Excel export over a link to a shared folder") << "excel" << "liste.xlsx" << "ortak.xlsx" << false;
        QTest::newRow("a backup over a link onto a stick") << "yedek" << "yedek.mdb" << "usb.mdb" << false;
    }

    // The scale's loading tool reads TERAZI.TXT in its own folder, linked
    // into the till's: an export writes that file, and the link stays a
    // link to it. Nothing is left beside either.
    void aLinkStaysALink()
    {
        QFETCH(QString, yol);
        QFETCH(QString, ad);
        QFETCH(QString, gercek);
        QFETCH(bool, goreli);
        TestDeposu deposu;
        Baglanti &b = deposu.b();
        Sorgu(b, QStringLiteral("INSERT INTO Urunler (SeriNumarasi, UrunAdi, GrupAdi, BirimSatisFiyati) "
                                "VALUES ('2700001', 'DOMATES', 'Terazili Ürün Grubu', 125000)"))
            .exec();
        const QString kasa = deposu.env.filePath(QStringLiteral("kasa"));
        const QString oteki = deposu.env.filePath(QStringLiteral("oteki"));
        QVERIFY(QDir().mkpath(kasa));
        QVERIFY(QDir().mkpath(oteki));
        const QString baglanti = QDir(kasa).filePath(ad);
        const QString dosya = QDir(oteki).filePath(gercek);
        {
            QFile eski(dosya);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            eski.write("eski");
        }
        const QString gosterilen = goreli ? QStringLiteral("../oteki/") + gercek : dosya;
        QVERIFY(QFile::link(gosterilen, baglanti));

        if (yol == QLatin1String("terazi")) {
            const TeraziDosyasi::Sonuc s = TeraziDosyasi::disaAktar(b, kasa);
            QVERIFY2(s.yazildi, qPrintable(s.mesaj));
            QVERIFY(icerigi(dosya).contains(QLatin1String("DOMATES")));
        } else if (yol == QLatin1String("excel")) {
            ExcelYazici sayfa;
            sayfa.metin(1, 1, QStringLiteral("DOMATES"));
            sayfa.kaydet(baglanti);
            QVERIFY(icerigi(dosya).startsWith(QLatin1String("PK")));
        } else {
            const VeritabaniYedegi::Sonuc s = VeritabaniYedegi::al(b, baglanti);
            QVERIFY2(s.basarili, qPrintable(s.mesaj));
            QVERIFY(icerigi(dosya).startsWith(QLatin1String("SQLite format 3")));
        }
        QVERIFY2(QFileInfo(baglanti).isSymLink(), "the link was replaced by a file");
        QCOMPARE(QFile::symLinkTarget(baglanti), dosya);
        QCOMPARE(klasordekiler(kasa), QStringList{ad});
        QCOMPARE(klasordekiler(oteki), QStringList{gercek});
    }

    void theEngineFailingOnAFileBeingSaved_data()
    {
        QTest::addColumn<int>("cagri");        // MotorArizasi::Cagri
        QTest::addColumn<int>("sistemHatasi"); // what the failing call leaves in errno
        QTest::addColumn<QString>("ek");       // the file of the folder that fails, by the end of its name
        QTest::addColumn<int>("neden");        // the reason the shop reads
        const int acma = int(MotorArizasi::Cagri::Acma);
        const int yazma = int(MotorArizasi::Cagri::Yazma);
        QTest::newRow("its open refused: a stick turned read-only") << acma << EROFS << "" << EROFS;
        QTest::newRow("its journal's open failing") << acma << EIO << "-journal" << EIO;
        QTest::newRow("an I/O error writing it: a stick pulled out") << yazma << EIO << "" << EIO;
        QTest::newRow("an I/O error on its journal, which is there") << yazma << EIO << "-journal" << EIO;
        QTest::newRow("a short write that says nothing: a network folder's full disk") << yazma << 0 << "" << ENOSPC;
        QTest::newRow("the same on its journal") << yazma << 0 << "-journal" << ENOSPC;
        QTest::newRow("a short write, then a failure that says nothing") << yazma << -1 << "" << ENOSPC;
    }

    // Whatever the engine fails on while it writes a file being saved (the
    // file or its journal, an open or a write, with the system's reason or
    // none), the shop reads that file's sentence and the system's reason.
    // The next failure of the store itself is told as the store's.
    void theEngineFailingOnAFileBeingSaved()
    {
        QFETCH(int, cagri);
        QFETCH(int, sistemHatasi);
        QFETCH(QString, ek);
        QFETCH(int, neden);
        TestDeposu deposu;
        Baglanti &b = deposu.b();
        const QString klasor = deposu.env.filePath(QStringLiteral("disari"));
        QVERIFY(QDir().mkpath(klasor));
        const QString hedef = QDir(klasor).filePath(QStringLiteral("disari.db"));
        std::optional<KayitDosyasi> dosya;
        dosya.emplace(QStringLiteral("Dışa aktarım"), hedef);
        dosya->ac();
        QString metin;
        bool bagli = false;
        {
            const MotorArizasi ariza(klasor, MotorArizasi::Cagri(cagri), sistemHatasi, ek);
            try {
                Sorgu(b, QStringLiteral("ATTACH ? AS disari")).bind(dosya->geciciYol()).exec();
                bagli = true;
                Sorgu(b, QStringLiteral("CREATE TABLE disari.t AS SELECT randomblob(200000) AS b")).exec();
            } catch (const VeriHatasi &e) {
                metin = e.metin();
            }
            QVERIFY(MotorArizasi::kacKez() > 0);
        }
        if (bagli)
            Sorgu(b, QStringLiteral("DETACH disari")).exec();
        QCOMPARE(metin, KayitDosyasi::hataMetni(QStringLiteral("Dışa aktarım"), hedef, KayitDosyasi::sistemNedeni(neden)));

        // A write the store refuses for a reason of its own, no file's.
        Sorgu(b, QStringLiteral("PRAGMA query_only = 1")).exec();
        QString depoMetni;
        try {
            Sorgu(b, QStringLiteral("INSERT INTO Satislar (SatisNo, ToplamTutar) VALUES (9001, 50000)")).exec();
        } catch (const VeriHatasi &e) {
            depoMetni = e.metin();
        }
        Sorgu(b, QStringLiteral("PRAGMA query_only = 0")).exec();
        QVERIFY2(depoMetni.startsWith(QStringLiteral("Veritabanı dosyasına yazılamıyor")), qPrintable(depoMetni));
        QCOMPARE(Sorgu(b, QStringLiteral("PRAGMA integrity_check")).scalar().toString(), QStringLiteral("ok"));
        // Nothing of the file is left, the engine's journal of it included.
        dosya.reset();
        QCOMPARE(klasordekiler(klasor), QStringList());
    }

    void excelWithAFullTemporaryFolder_data()
    {
        QTest::addColumn<int>("bosluk");     // what the temporary folder's disk has free
        QTest::addColumn<bool>("kaydedilir"); // or the export is given up before its save
        QTest::newRow("saved, nothing free") << 0 << true;
        QTest::newRow("saved, 24 KiB free") << 24576 << true;
        QTest::newRow("given up before the save") << 0 << false;
    }

    // The workbook is put together in the program's own temporary folder
    // first: when that is full, the shop reads that folder and the system's
    // reason, and the target is not touched. Nothing of the workbook is kept
    // on that disk, nor open, removed, so that the disk could be unmounted.
    void excelWithAFullTemporaryFolder()
    {
        QFETCH(int, bosluk);
        QFETCH(bool, kaydedilir);
        TestDeposu deposu;
        const QString hedef = deposu.env.filePath(QStringLiteral("liste.xlsx"));
        DoluDisk::bosalt();
        QVERIFY(DoluDisk::doldur(bosluk) >= bosluk);
        const bool vardi = qEnvironmentVariableIsSet("TMPDIR");
        const QByteArray onceki = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(DoluDisk::klasor()));
        QString metin;
        try {
            ExcelYazici sayfa;
            for (int i = 1; i <= 2000; ++i)
                sayfa.metin(i, 1, QStringLiteral("Ürün %1").arg(i));
            if (kaydedilir)
                sayfa.kaydet(hedef);
        } catch (const VeldHata &e) {
            metin = e.metin();
        }
        if (vardi)
            qputenv("TMPDIR", onceki);
        else
            qunsetenv("TMPDIR");
        if (kaydedilir) {
            const QString bas = QStringLiteral("Excel dosyası geçici klasörde hazırlanamadı: ") + DoluDisk::klasor();
            QVERIFY2(metin.startsWith(bas), qPrintable(metin));
            QVERIFY2(metin.endsWith(QStringLiteral("\nNeden: ") + KayitDosyasi::sistemNedeni(ENOSPC)), qPrintable(metin));
        } else {
            QCOMPARE(metin, QString());
        }
        QVERIFY(!QFileInfo::exists(hedef));
        QCOMPARE(dolaDiskteKalanlar(), QStringList());
        QCOMPARE(klasordeAcikTutulanlar(DoluDisk::klasor()), QStringList());
    }

    void printingToAFileThroughTheDialog_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<int>("sistemHatasi"); // the reason the dialog gives, 0 when it prints
        QTest::newRow("a link to a file not there") << "baglanti" << 0;
        QTest::newRow("a link to a link to a file not there") << "zincir" << 0;
        QTest::newRow("a name of 255 bytes") << "255" << 0;
        QTest::newRow("a name of 256 bytes") << "256" << int(ENAMETOOLONG);
        QTest::newRow("on a read-only disk") << "saltokunur" << int(EROFS);
        QTest::newRow("in a folder not there") << "klasoryok" << int(ENOENT);
    }

    // The print dialog's output file is written as every file for the
    // shop: a link stays a link and its file gets the PDF, with nothing left
    // beside either. A name that cannot be written is refused by the dialog
    // with the file and the system's reason, and nothing is made.
    void printingToAFileThroughTheDialog()
    {
        QFETCH(QString, durum);
        QFETCH(int, sistemHatasi);
        TestDeposu deposu;
        MessageRecorder mesajlar;
        const QString kasa = deposu.env.filePath(QStringLiteral("kasa"));
        const QString oteki = deposu.env.filePath(QStringLiteral("oteki"));
        QVERIFY(QDir().mkpath(kasa));
        QVERIFY(QDir().mkpath(oteki));
        QString ad = QDir(kasa).filePath(QStringLiteral("baski.pdf"));
        QString yazilacak = ad;
        if (durum == QLatin1String("baglanti") || durum == QLatin1String("zincir")) {
            yazilacak = QDir(oteki).filePath(QStringLiteral("cikti.pdf"));
            const QString ara = QDir(kasa).filePath(QStringLiteral("ara.pdf"));
            QVERIFY(QFile::link(durum == QLatin1String("zincir") ? QStringLiteral("ara.pdf") : QStringLiteral("../oteki/cikti.pdf"), ad));
            if (durum == QLatin1String("zincir"))
                QVERIFY(QFile::link(yazilacak, ara));
        } else if (durum == QLatin1String("255") || durum == QLatin1String("256")) {
            ad = yazilacak = QDir(kasa).filePath(bayttaAd(durum.toInt(), QStringLiteral(".pdf")));
        } else if (durum == QLatin1String("saltokunur")) {
            QVERIFY(!DoluDisk::saltOkunurKlasor().isEmpty());
            ad = yazilacak = QDir(DoluDisk::saltOkunurKlasor()).filePath(QStringLiteral("baski.pdf"));
        } else {
            ad = yazilacak = QDir(kasa).filePath(QStringLiteral("yok/baski.pdf"));
        }
        const QStringList kasadaOnce = klasordekiler(kasa);

        QString eksik = QStringLiteral("no print dialog showed");
        bool acikKaldi = false;
        QStringList qtninSoyledikleri;
        acilinca<QPrintDialog>([&](QPrintDialog *yazdirma) {
            auto *yazicilar = yazdirma->findChild<QComboBox *>(QStringLiteral("printers"));
            auto *dosya = yazdirma->findChild<QLineEdit *>(QStringLiteral("filename"));
            QPushButton *yazdir = nullptr;
            for (auto *dugmeler : yazdirma->findChildren<QDialogButtonBox *>()) {
                if (dugmeler->window() == yazdirma && dugmeler->button(QDialogButtonBox::Ok))
                    yazdir = dugmeler->button(QDialogButtonBox::Ok);
            }
            if (!yazicilar || !dosya || !yazdir) {
                eksik = QStringLiteral("the print dialog cannot print to a file");
                yazdirma->reject();
                return;
            }
            // "Dosyaya Yazdır (PDF)", the last of its printers.
            yazicilar->setCurrentIndex(yazicilar->count() - 1);
            eksik.clear();
            QtKutulari kutular;
            dosya->setText(ad);
            yazdir->click();
            acikKaldi = yazdirma->isVisible();
            qtninSoyledikleri = kutular.metinler;
            if (acikKaldi)
                yazdirma->reject();
        });
        ReportPreview onizleme(ozetSayfasi(), QString());
        onizleme.QDialog::show();
        QVERIFY(QTest::qWaitForWindowExposed(&onizleme));
        onizleme.findChild<QPushButton *>(QStringLiteral("yazdir"))->click();
        QVERIFY2(eksik.isEmpty(), qPrintable(eksik));
        QCOMPARE(qtninSoyledikleri, QStringList());

        if (sistemHatasi != 0) {
            QVERIFY2(acikKaldi, "the print dialog took a name that cannot be written");
            QCOMPARE(mesajlar.texts(), QStringList{KayitDosyasi::hataMetni(QStringLiteral("PDF"), ad,
                                                                            KayitDosyasi::sistemNedeni(sistemHatasi))});
            QCOMPARE(klasordekiler(kasa), kasadaOnce);
            if (durum == QLatin1String("saltokunur"))
                QCOMPARE(klasordekiler(DoluDisk::saltOkunurKlasor()), QStringList());
            return;
        }
        QVERIFY2(!acikKaldi, qPrintable(mesajlar.texts().join(QLatin1Char('|'))));
        QCOMPARE(mesajlar.texts(), QStringList());
        QVERIFY2(icerigi(yazilacak).startsWith(QLatin1String("%PDF-")), "the PDF was not written");
        if (ad != yazilacak) {
            QVERIFY2(QFileInfo(ad).isSymLink(), "the link was replaced by a file");
            QCOMPARE(KayitDosyasi::yazilacakYol(ad), yazilacak);
            QCOMPARE(klasordekiler(kasa), kasadaOnce);
            QCOMPARE(klasordekiler(oteki), QStringList{QStringLiteral("cikti.pdf")});
        } else {
            QCOMPARE(klasordekiler(kasa), QStringList{QFileInfo(ad).fileName()});
        }
        QCOMPARE(QFileInfo(yazilacak).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    }

    // A writer of its own, beside the one above, would slip past every
    // sentence tested here: each call that makes, writes or renames a file
    // anywhere in the program is here, with why it is not a file written for
    // the shop, or none is left.
    void noFileIsWrittenAnotherWay()
    {
        static const QRegularExpression yazan(QStringLiteral(
            "QSaveFile|QTemporaryFile|QTemporaryDir|QLockFile|QSettings\\b|QPdfWriter|QImageWriter"
            // An open for writing however its mode is spelt: through any class
            // (QIODevice, QIODeviceBase, QFile, QFileDevice), its OpenModeFlag,
            // or none inside a device of our own; or as a number.
            "|(?<![\\w])(WriteOnly|ReadWrite|Append|Truncate|NewOnly)\\b|OpenMode(Flag)?\\s*[({]\\s*[0-9]"
            "|QFile::(copy|rename|link)|\\brename\\(|\\blink\\(|symlink"
            "|setOutputFileName|workbook_new|VACUUM\\s+INTO|ATTACH|sqlite3_backup|sqlite3_open|fopen|ofstream|fstream"
            "|ios(_base)?::(out|app|trunc)|fwrite"
            "|O_WRONLY|O_RDWR|O_CREAT|O_TMPFILE|\\bcreat\\(|mkstemp|mkostemp|ftruncate|\\.save\\(\\s*[^)\\s]"));
        // Each file that may, with the calls it may make and why.
        const QHash<QString, QStringList> izinli = {
            // The writer of every file for the shop.
            // It tries a target's name by making it, for a dialog, before it
            // takes the name.
            {QStringLiteral("platform/KayitDosyasi.cpp"), {QStringLiteral("mkostemp"), QStringLiteral("rename("),
                                                           QStringLiteral("WriteOnly"), QStringLiteral("O_WRONLY"),
                                                           QStringLiteral("O_CREAT")}},
            // The backup has the engine write the hidden file of its KayitDosyasi.
            {QStringLiteral("core/VeritabaniYedegi.cpp"), {QStringLiteral("VACUUM INTO")}},
            // A PDF is drawn into a KayitDosyasi.
            {QStringLiteral("platform/report/ReportOutput.cpp"), {QStringLiteral("QPdfWriter")}},
            // The designer saves through its model, which writes through KayitDosyasi.
            {QStringLiteral("platform/report/ReportDesigner.cpp"), {QStringLiteral(".save(f")}},
            // The workbook is put together in a folder of its own, then copied
            // into a KayitDosyasi.
            {QStringLiteral("platform/excel/ExcelYazici.cpp"), {QStringLiteral("QTemporaryDir"), QStringLiteral("workbook_new")}},
            {QStringLiteral("platform/excel/ExcelYazici.h"), {QStringLiteral("QTemporaryDir")}},
            // A picture is encoded in memory.
            {QStringLiteral("quickbuttons/ButonResmi.cpp"), {QStringLiteral("QImageWriter"), QStringLiteral("WriteOnly")}},
            // Pictures moved within the pictures folder when buttons swap.
            {QStringLiteral("quickbuttons/HizliButonBaglama.cpp"), {QStringLiteral("QFile::rename")}},
            // The program's settings, through Qt's own writer; a file Qt's
            // reader cannot read is renamed aside, as it was.
            {QStringLiteral("platform/settings/AyarDeposu.cpp"), {QStringLiteral("QSettings"), QStringLiteral("WriteOnly"),
                                                                  QStringLiteral("QFile::rename")}},
            // The store itself, made by its own command.
            {QStringLiteral("platform/store/DeliveredStore.cpp"), {QStringLiteral("WriteOnly"), QStringLiteral("Truncate"),
                                                                   QStringLiteral("QFile::rename")}},
            // A serial device, and a lock file.
            {QStringLiteral("platform/serial/SeriPort.cpp"), {QStringLiteral("ReadWrite")}},
            {QStringLiteral("platform/DosyaKilidi.cpp"), {QStringLiteral("O_RDWR"), QStringLiteral("O_CREAT"), QStringLiteral("ftruncate")}},
            // The print dialog gives the printer back the output file as typed,
            // which the print then writes through KayitDosyasi.
            {QStringLiteral("platform/ui/YazdirmaPenceresi.cpp"), {QStringLiteral("setOutputFileName")}},
            // The store's own second connection.
            {QStringLiteral("platform/store/AyriYazici.cpp"), {QStringLiteral("sqlite3_open")}},
            // A damaged store's mark is its name, made only where no name
            // stands (O_EXCL), never written over; a damaged run's log is
            // moved, whole, into a folder made for it; the engine checks the
            // store (read only), or a copy of it with its hot journal in a
            // folder of its own.
            {QStringLiteral("platform/store/BozukIsareti.cpp"),
             {QStringLiteral("O_WRONLY"), QStringLiteral("O_CREAT"), QStringLiteral("rename("), QStringLiteral("sqlite3_open"),
              QStringLiteral("QTemporaryDir"), QStringLiteral("WriteOnly")}},
            // The .xls reader's child hands its rows back on its standard output.
            {QStringLiteral("xlsokuyucu/main.cpp"), {QStringLiteral("fwrite")}},
        };
        const QString kaynak = qEnvironmentVariable("VELD_SOURCE_DIR") + QStringLiteral("/src");
        QVERIFY2(QFileInfo(kaynak).isDir(), qPrintable(kaynak));
        QStringList baska;
        int okunan = 0;
        QDirIterator it(kaynak, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString dosya = it.next();
            const QString ad = QDir(kaynak).relativeFilePath(dosya);
            // The guard of the store's files stands in for the C library's calls.
            if (ad.startsWith(QLatin1String("bekci/")))
                continue;
            QFile f(dosya);
            QVERIFY(f.open(QIODevice::ReadOnly));
            ++okunan;
            int satirNo = 0;
            for (const QString &satir : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
                ++satirNo;
                const QString kod = satir.left(satir.indexOf(QLatin1String("//")));
                auto eslesme = yazan.globalMatch(kod);
                while (eslesme.hasNext()) {
                    const QString cagri = eslesme.next().captured();
                    const QStringList izin = izinli.value(ad);
                    const bool var = std::any_of(izin.begin(), izin.end(), [&](const QString &i) {
                        return cagri.startsWith(i) || i.startsWith(cagri);
                    });
                    if (!var)
                        baska << QStringLiteral("%1:%2: %3").arg(ad).arg(satirNo).arg(satir.trimmed());
                }
            }
        }
        QVERIFY(okunan > 100);
        QVERIFY2(baska.isEmpty(), qPrintable(QStringLiteral("written without KayitDosyasi:\n") + baska.join(QLatin1Char('\n'))));
    }
};

static int kayitDosyasiMain(int argc, char *argv[])
{
    if (!DoluDisk::kur())
        return 1;
    return TestProgram::runVeld<TestKayitDosyasi>(argc, argv);
}

VELD_TEST_OWN_MAIN(kayitDosyasiMain)
#include "tst_kayitdosyasi.moc"
