/*
 * Closes the day on a filled store and checks what is left behind when all goes well and when it
 * does not. hazirla() takes the figures the user is asked about; kapat() then writes the archive
 * row, marks the day's rows closed, commits, and last writes the close's date and time to the
 * settings. A hook called after each step lets the tests throw before the commit or kill the
 * process right after it. As archive and settings are not saved together, ayarlariOnar() later
 * brings the settings up to the archive. The program also runs as its own child process, the till
 * that dies in mid-close.
 */
#include "backoffice/GunKapanisi.h"
#include "platform/VeldHata.h"
#include "platform/settings/AyarDeposu.h"
#include "platform/settings/Ayarlar.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"

#include "GunTestDeposu.h"
#include "support/SunucuDeposu.h"
#include "support/TestProgram.h"

#include <QProcess>
#include <QtTest>

#include <csignal>
#include <sys/inotify.h>
#include <unistd.h>

// Lets the step be a column of the failure table in adimdaHataHicbirSeyiKapatmaz_data().
Q_DECLARE_METATYPE(GunKapanisi::Adim)

namespace {
// A type of its own, so the test can tell the failure it injected from a VeldHata that the close
// raises itself.
struct EnjekteHata
{
};

// Marks a missing date in a column of day offsets; it has to stay clear of the real offsets, which
// run from -3 to 1.
constexpr int AyarYok = 1000;
// Does two jobs: its presence turns the program into the child, and its value is the moment of the
// close in ISO form.
const char *const KapanisZamani = "VELD_GUN_KAPANISI_ZAMANI";
// Set when the child is to close the day on the server's store; without it the child stays on the
// till's own.
const char *const KapanisSunucusu = "VELD_GUN_KAPANISI_SUNUCU";

// The role of the child process: a till that closes the day at the moment
// the parent gives and is killed right after the close's commit, before it
// writes the settings.
int commitSonrasiOlenKasa()
{
    VeriModulu veri;
    const QString sunucu = qEnvironmentVariable(KapanisSunucusu);
    // Returning 2 is a normal exit, which the parent tells apart from the kill it expects; it then
    // shows this text as the reason.
    if (!sunucu.isEmpty() && !veri.uzakVeritabaniBagla(sunucu).basarili) {
        fputs("the server's store does not open\n", stderr);
        return 2;
    }
    GunKapanisi kapanis(veri.baglanti, veri.baglanti2);
    // Kaydedildi comes after the commit and before the settings are written. SIGKILL cannot be
    // caught, so no destructor or exit handler gets to write anything more, as with a till that
    // loses its power.
    kapanis.setAdimSonrasi([](GunKapanisi::Adim a) {
        if (a == GunKapanisi::Adim::Kaydedildi)
            ::kill(::getpid(), SIGKILL);
    });
    kapanis.kapat(kapanis.hazirla(), QStringLiteral("YÖNETİCİ"),
                  QDateTime::fromString(qEnvironmentVariable(KapanisZamani), Qt::ISODate));
    // Reached when the hook did not fire at Kaydedildi. The normal exit makes the parent's check
    // fail with this text.
    fputs("the till outlived its close\n", stderr);
    return 3;
}

QString gunSonuAyari(const char *ad)
{
    return AyarDeposu().oku(QLatin1String(ad));
}

// The versions of the settings file that writes leave behind, one per save,
// as inotify sees them: each is a state a crash can leave. A save writes a
// new file and renames it over the old one. The kernel merges an event into
// the one before it when they are alike, so the renames' other halves are
// watched too, to keep each save's event apart.
class AyarKayitlari
{
public:
    // Changes are seen from here on, so the object must exist before the save it is to count.
    // IN_NONBLOCK lets sayi() stop when no event is waiting instead of hanging; IN_CLOEXEC keeps
    // the descriptor out of programs started later.
    explicit AyarKayitlari(const QString &klasor)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_izleme = ::inotify_add_watch(m_fd, QFile::encodeName(klasor).constData(), IN_MOVED_FROM | IN_MOVED_TO);
    }
    ~AyarKayitlari()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // To be checked before a count is used: without a watch sayi() returns 0, which looks the same
    // as no save.
    bool izliyor() const { return m_fd >= 0 && m_izleme >= 0; }
    // Reading takes the events out of the queue, so a second call counts just the saves made since
    // the first.
    int sayi(const QString &dosyaAdi)
    {
        int n = 0;
        // The events are read in place through a cast pointer, so the buffer needs their
        // alignment.
        alignas(inotify_event) char tampon[8192];
        for (;;) {
            const ssize_t okunan = ::read(m_fd, tampon, sizeof tampon);
            // Less than zero is the usual end here: an empty queue makes the non-blocking read
            // fail.
            if (okunan <= 0)
                return n;
            for (ssize_t i = 0; i < okunan;) {
                const auto *olay = reinterpret_cast<const inotify_event *>(tampon + i);
                // Renames away from a name come in as IN_MOVED_FROM and are passed over, and so
                // are other files in the folder; what counts is a file arriving under the wanted
                // name.
                if ((olay->mask & IN_MOVED_TO) && olay->len > 0 && QFile::decodeName(olay->name) == dosyaAdi)
                    ++n;
                // Events vary in size: len is the length of the name with its padding, so header
                // plus len leads to the next event.
                i += ssize_t(sizeof(inotify_event)) + olay->len;
            }
        }
    }

private:
    int m_fd;
    // Stays -1 when inotify itself could not be started, which izliyor() then reports.
    int m_izleme = -1;
};

} // namespace

class TestGunKapanisi : public QObject
{
    Q_OBJECT

private slots:
    void kapanisArsivlerVeKapatir()
    {
        GunTestDeposu d;
        // This table has a deger mark too, but it does not belong to the close: the row must still
        // be open afterwards.
        d.calistir(QStringLiteral("INSERT INTO KASA_GIRDI_CIKTI (deger) VALUES (1)"));
        GunKapanisi kapanis(d.b(), d.terminal());
        const GunKapanisi::Hazirlik h = kapanis.hazirla();
        QCOMPARE(h.ozet.ciro, tl(460));
        const QDateTime simdi(d.bugun, QTime(22, 5, 30));
        const GunKapanisi::Sonuc s = kapanis.kapat(h, QStringLiteral("YÖNETİCİ"), simdi);

        QCOMPARE(d.acikSatirlar(), qint64(0));
        QCOMPARE(d.sayi(QStringLiteral("SELECT COUNT(*) FROM KASA_GIRDI_CIKTI WHERE deger = 1")), qint64(1));
        QCOMPARE(d.sayi(QStringLiteral("SELECT COUNT(*) FROM GunSonlari")), qint64(1));
        // The archive keeps amounts as texts with a decimal comma and two places, the number of
        // sales as a plain number; the reads below go by the order of these columns.
        Sorgu a(d.b(), QStringLiteral("SELECT CIRO, KAR, INDIRIM, SATISSAYISI, NAKITSATIS, TAHSILATCEK, ODEMEKART, "
                                      "IADE, MASRAFLAR, INTERNETSATIS, KULLANICI, TARIH, SAAT, DETAYLITARIH, NO "
                                      "FROM GunSonlari"));
        a.exec();
        QVERIFY(a.next());
        const QStringList beklenen = {"460,00", "345,00", "25,00", "5", "130,00", "60,00", "100,00", "25,00", "30,00",
                                      "75,00", "YÖNETİCİ"};
        for (int i = 0; i < beklenen.size(); ++i)
            QCOMPARE(a.text(i), beklenen.at(i));
        // The moment is stored three ways: TARIH is the day at midnight, SAAT counts for its time
        // alone, DETAYLITARIH has both in full.
        QCOMPARE(a.dateTime(11), QDateTime(d.bugun, QTime(0, 0)));
        QCOMPARE(a.dateTime(12).time(), QTime(22, 5, 30));
        QCOMPARE(a.dateTime(13), simdi);
        QCOMPARE(a.integer(14), s.arsivNo);
        QVERIFY(s.ayarHatasi.isEmpty());
        QCOMPARE(AyarDeposu().oku(QStringLiteral("GunSonuTarih")), Texts::date(d.bugun));
        // The settings keep hours and minutes, so 22:05:30 becomes 22:05; ayarlariOnar() has to
        // live with this loss when it compares them with the archive.
        QCOMPARE(AyarDeposu().oku(QStringLiteral("GunSonuSaat")), QStringLiteral("22:05"));
    }

    // The steps up to and including the commit. Kaydedildi is left out, because a failure after
    // the commit can no longer undo the close.
    void adimdaHataHicbirSeyiKapatmaz_data()
    {
        QTest::addColumn<GunKapanisi::Adim>("adim");
        QTest::newRow("after the archive row") << GunKapanisi::Adim::ArsivSatiri;
        QTest::newRow("after Satislar") << GunKapanisi::Adim::Satislar;
        QTest::newRow("after SatilanUrunler") << GunKapanisi::Adim::SatilanUrunler;
        QTest::newRow("after MasrafGiderler") << GunKapanisi::Adim::MasrafGiderler;
        QTest::newRow("after Uruniade") << GunKapanisi::Adim::Uruniade;
        QTest::newRow("after satisHareketleri") << GunKapanisi::Adim::satisHareketleri;
        QTest::newRow("after Finans, before commit") << GunKapanisi::Adim::Finans;
        QTest::newRow("at the commit") << GunKapanisi::Adim::Onay;
    }
    void adimdaHataHicbirSeyiKapatmaz()
    {
        QFETCH(GunKapanisi::Adim, adim);
        GunTestDeposu d;
        // Counted before the close, so that the check below finds even a single row left closed by
        // a step that was not rolled back.
        const qint64 acik = d.acikSatirlar();
        GunKapanisi kapanis(d.b(), d.terminal());
        kapanis.setAdimSonrasi([adim](GunKapanisi::Adim a) {
            if (a == adim)
                throw EnjekteHata();
        });
        const GunKapanisi::Hazirlik h = kapanis.hazirla();
        // The exception must come out of kapat() as it was thrown, after the changes made so far
        // have been undone.
        QVERIFY_THROWS_EXCEPTION(EnjekteHata, kapanis.kapat(h, QStringLiteral("YÖNETİCİ"), QDateTime::currentDateTime()));
        QCOMPARE(d.acikSatirlar(), acik);
        QCOMPARE(d.sayi(QStringLiteral("SELECT COUNT(*) FROM GunSonlari")), qint64(0));
        QVERIFY(AyarDeposu().oku(QStringLiteral("GunSonuTarih")).isEmpty());

        // The store is usable afterwards and the next try closes the day.
        kapanis.setAdimSonrasi({});
        // Prepared anew on the same object, which shows that the failed try left no open
        // transaction behind.
        kapanis.kapat(kapanis.hazirla(), QStringLiteral("YÖNETİCİ"), QDateTime::currentDateTime());
        QCOMPARE(d.acikSatirlar(), qint64(0));
        QCOMPARE(d.sayi(QStringLiteral("SELECT COUNT(*) FROM GunSonlari")), qint64(1));
    }

    // Two closes in a row: the second (from a question answered before the
    // first finished, as on a second till) is refused; a fresh one archives
    // an empty day, never the first day's rows again.
    void ikiKezKapatmak()
    {
        GunTestDeposu d;
        GunKapanisi birinci(d.b(), d.terminal());
        GunKapanisi ikinci(d.b(), d.terminal());
        const GunKapanisi::Hazirlik h1 = birinci.hazirla();
        // Both are prepared before either closes, so h2 speaks of a day that the first close ends.
        const GunKapanisi::Hazirlik h2 = ikinci.hazirla();
        birinci.kapat(h1, QStringLiteral("KASA 1"), QDateTime::currentDateTime());
        try {
            ikinci.kapat(h2, QStringLiteral("KASA 2"), QDateTime::currentDateTime());
            QFAIL("a stale close went through");
        } catch (const VeldHata &h) {
            // The user is told that another till closed the day; any other error text would fail
            // here.
            QCOMPARE(h.metin(), GunKapanisi::BaskaKasaMesaji);
        }
        QCOMPARE(d.sayi(QStringLiteral("SELECT COUNT(*) FROM GunSonlari")), qint64(1));

        const GunKapanisi::Sonuc bos = ikinci.kapat(ikinci.hazirla(), QStringLiteral("KASA 2"),
                                                    QDateTime::currentDateTime());
        // With fresh figures the same object may close again. No rows are open, so the result is
        // all zeros, and the archive still gets a row for it.
        QCOMPARE(bos.ozet, KasaOzeti());
        QCOMPARE(d.sayi(QStringLiteral("SELECT COUNT(*) FROM GunSonlari WHERE CIRO = '0,00' AND SATISSAYISI = '0'")),
                 qint64(1));
    }

    // Rows written after the question was asked belong to the day that is
    // closed, and so to its archive row.
    void soruSonrasiSatisArsive()
    {
        GunTestDeposu d;
        GunKapanisi kapanis(d.b(), d.terminal());
        const GunKapanisi::Hazirlik h = kapanis.hazirla();
        // Written between question and answer: the five sales become six and cash goes from 130 to
        // 170. kapat() therefore counts again instead of archiving the figures in h, and new rows,
        // unlike another till's close, do not make h stale.
        d.satis(7000010, QDateTime::currentDateTime(), 1, GunTestDeposu::para(40), GunTestDeposu::para(0),
                GunTestDeposu::para(10), 40, 0, 0, 0);
        const GunKapanisi::Sonuc s = kapanis.kapat(h, QStringLiteral("YÖNETİCİ"), QDateTime::currentDateTime());
        QCOMPARE(s.ozet.satisSayisi, qint64(6));
        QCOMPARE(s.ozet.nakitSatis, tl(170));
        QCOMPARE(d.acikSatirlar(), qint64(0));
    }

    void ayarYazilamazsaKapanisGecerli()
    {
        GunTestDeposu d;
        // From here on the settings cannot be saved, while the store still can.
        QVERIFY(d.env.blockSettings());
        GunKapanisi kapanis(d.b(), d.terminal());
        const GunKapanisi::Sonuc s =
            kapanis.kapat(kapanis.hazirla(), QStringLiteral("YÖNETİCİ"), QDateTime(d.bugun, QTime(20, 0)));
        // The failed save is reported in the result and not thrown, since the close is already
        // committed; an exception would look like a day still open.
        QVERIFY(!s.ayarHatasi.isEmpty());
        QCOMPARE(d.acikSatirlar(), qint64(0));
        QCOMPARE(*GunHesabi::sonKapanis(d.b()), QDateTime(d.bugun, QTime(20, 0)));
    }

    // Date and time of a close reach the settings together: a till killed
    // between two saves left the new date with the old time.
    void ayarlarTekKayittaYazilir()
    {
        GunTestDeposu d;
        // A first save before the watch starts: inotify can watch just a folder that exists, and
        // this save must not be counted.
        QVERIFY(AyarDeposu().yaz(QStringLiteral("SonSatisNo"), QStringLiteral("7000005")));
        AyarKayitlari kayitlar(d.env.configPath() + QStringLiteral("/VELD"));
        QVERIFY(kayitlar.izliyor());
        GunKapanisi kapanis(d.b(), d.terminal());
        const GunKapanisi::Sonuc s =
            kapanis.kapat(kapanis.hazirla(), QStringLiteral("YÖNETİCİ"), QDateTime(d.bugun, QTime(18, 0)));
        QVERIFY(s.ayarHatasi.isEmpty());
        // One rename means one save. Two would leave a state on disk between them with the new
        // date and the old time.
        QCOMPARE(kayitlar.sayi(QStringLiteral("VELDKAS2_1.conf")), 1);
        QCOMPARE(gunSonuAyari("GunSonuTarih"), Texts::date(d.bugun));
        QCOMPARE(gunSonuAyari("GunSonuSaat"), QStringLiteral("18:00"));
    }

    // A till killed after its close committed and before the settings were
    // written: the archive has the close, the settings the one before. The
    // next start takes the close from the archive.
    void commitSonrasiOlumuBaslangicOnarir_data()
    {
        QTest::addColumn<bool>("sunucuda");
        QTest::newRow("the till's own store") << false;
        QTest::newRow("a store on the server") << true;
    }
    void commitSonrasiOlumuBaslangicOnarir()
    {
        QFETCH(bool, sunucuda);
        if (sunucuda && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        GunTestDeposu d(true, sunucuda);
        GunKapanisi onceki(d.b(), d.terminal());
        // Gives the settings a known older close, three days back at 20:00, and closes the
        // fixture's rows, so the sale below is what the child has to close.
        onceki.kapat(onceki.hazirla(), QStringLiteral("YÖNETİCİ"), QDateTime(d.bugun.addDays(-3), QTime(20, 0)));
        d.satis(7000010, QDateTime(d.bugun, QTime(9, 0)), 1, GunTestDeposu::para(40), GunTestDeposu::para(0),
                GunTestDeposu::para(10), 40, 0, 0, 0);
        const QDateTime an(d.bugun, QTime(18, 0, 12));

        QProcess kasa;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QLatin1String(KapanisZamani), an.toString(Qt::ISODate));
        if (sunucuda)
            e.insert(QLatin1String(KapanisSunucusu), d.sunucu->uri());
        // The child gets the parent's environment plus the moment of the close, and runs in the
        // test's own directory.
        kasa.setProcessEnvironment(e);
        kasa.setWorkingDirectory(d.env.path());
        kasa.start(QCoreApplication::applicationFilePath(), TestProgram::childArguments());
        QVERIFY(kasa.waitForFinished(60000));
        // Death by a signal is reported as CrashExit. The child's own return codes 2 and 3 are
        // normal exits and fail here with what it wrote to stderr.
        QVERIFY2(kasa.exitStatus() == QProcess::CrashExit, kasa.readAllStandardError().constData());

        // The close survived the kill as a whole: a second archive row and no open rows, while the
        // settings checked next still tell of the first close.
        QCOMPARE(d.sayi(QStringLiteral("SELECT COUNT(*) FROM GunSonlari")), qint64(2));
        QCOMPARE(d.acikSatirlar(), qint64(0));
        QCOMPARE(gunSonuAyari("GunSonuTarih"), Texts::date(d.bugun.addDays(-3)));
        QCOMPARE(gunSonuAyari("GunSonuSaat"), QStringLiteral("20:00"));

        QString hata;
        QVERIFY2(GunKapanisi::ayarlariOnar(d.b(), &hata), qPrintable(hata));
        QCOMPARE(gunSonuAyari("GunSonuTarih"), Texts::date(d.bugun));
        // The archive holds 18:00:12; the repair writes it without seconds, as kapat() does.
        QCOMPARE(gunSonuAyari("GunSonuSaat"), QStringLiteral("18:00"));
        QCOMPARE(Ayarlar::gunSonuTarihi(), std::optional<QDate>(d.bugun));
    }

    // The settings follow the newest archive row only when it is later than
    // what they say; a later text (a close on another store) stays.
    void ayarlariOnar_data()
    {
        QTest::addColumn<int>("onceGun"); // days after today of the settings' date; AyarYok: none
        QTest::addColumn<QString>("onceSaat");
        QTest::addColumn<bool>("arsivde"); // a close today at 18:00:40 in the archive
        QTest::addColumn<int>("sonraGun");
        QTest::addColumn<QString>("sonraSaat");
        QTest::newRow("never closed") << AyarYok << "" << false << AyarYok << "";
        QTest::newRow("no settings yet") << AyarYok << "" << true << 0 << "18:00";
        QTest::newRow("an earlier close") << -3 << "20:00" << true << 0 << "18:00";
        // A date without a time counts as earlier than the archive's close of that day, so the
        // missing time is filled in.
        QTest::newRow("the date without its time") << 0 << "" << true << 0 << "18:00";
        QTest::newRow("earlier the same day") << 0 << "09:15" << true << 0 << "18:00";
        // The archive says 18:00:40 and the settings 18:00; after the repair they must still read
        // the same.
        QTest::newRow("the same close") << 0 << "18:00" << true << 0 << "18:00";
        QTest::newRow("later than the archive's close") << 1 << "08:00" << true << 1 << "08:00";
    }
    void ayarlariOnar()
    {
        QFETCH(int, onceGun);
        QFETCH(QString, onceSaat);
        QFETCH(bool, arsivde);
        QFETCH(int, sonraGun);
        QFETCH(QString, sonraSaat);
        GunTestDeposu d(false);
        if (arsivde) {
            GunKapanisi kapanis(d.b(), d.terminal());
            // kapat() writes the settings itself, so it has to run before the save below, which
            // replaces its values with the case's own starting state.
            kapanis.kapat(kapanis.hazirla(), QStringLiteral("YÖNETİCİ"), QDateTime(d.bugun, QTime(18, 0, 40)));
        }
        auto tarih = [&d](int gun) { return gun == AyarYok ? QString() : Texts::date(d.bugun.addDays(gun)); };
        QVERIFY(AyarDeposu().yaz(
            {{QStringLiteral("GunSonuTarih"), tarih(onceGun)}, {QStringLiteral("GunSonuSaat"), onceSaat}}));
        // True also when there was nothing to do, as in the cases with no archive row or with
        // later settings.
        QVERIFY(GunKapanisi::ayarlariOnar(d.b()));
        QCOMPARE(gunSonuAyari("GunSonuTarih"), tarih(sonraGun));
        QCOMPARE(gunSonuAyari("GunSonuSaat"), sonraSaat);
    }

    void ayarYazilamazsaOnarimSoyler()
    {
        GunTestDeposu d(false);
        GunKapanisi kapanis(d.b(), d.terminal());
        QVERIFY(d.env.blockSettings());
        // The close is archived though its settings fail, which leaves an archive newer than the
        // settings and so gives the repair something to write.
        kapanis.kapat(kapanis.hazirla(), QStringLiteral("YÖNETİCİ"), QDateTime(d.bugun, QTime(18, 0)));
        QString hata;
        // The repair meets the same block, and must say so by its result and a text rather than
        // pass as done.
        QVERIFY(!GunKapanisi::ayarlariOnar(d.b(), &hata));
        QVERIFY(!hata.isEmpty());
    }

    // The question lists every figure the archive row takes, each its own
    // value, and since when when the account reaches back before today.
    void soruMetniRakamlariGosterir_data()
    {
        // An account opened today gets the plain heading, as does an unknown one; from one day
        // back the heading says since when.
        QTest::addColumn<int>("baslangic"); // days before today the account opened, -1 for unknown
        QTest::addColumn<QString>("saat");  // time of the opening close, empty for none
        QTest::addColumn<QString>("baslik");
        QTest::newRow("open since this morning's close") << 0 << "09:15" << "KAPATILACAK GÜN HESABI:\r\n";
        QTest::newRow("nothing known") << -1 << "" << "KAPATILACAK GÜN HESABI:\r\n";
        QTest::newRow("never closed, rows since five days ago")
            << 5 << "" << "KAPATILACAK GÜN HESABI (09.12.2026 TARİHİNDEN BERİ):\r\n";
        QTest::newRow("closed two evenings ago")
            << 2 << "18:00" << "KAPATILACAK GÜN HESABI (12.12.2026 18:00 TARİHİNDEN BERİ):\r\n";
    }
    void soruMetniRakamlariGosterir()
    {
        QFETCH(int, baslangic);
        QFETCH(QString, saat);
        QFETCH(QString, baslik);
        // Each figure has its own value, so two that are swapped in the question are found. 1250.5
        // also checks the thousands point and the second decimal: 1.250,50.
        KasaOzeti o;
        o.ciro = tl(1250.5);
        o.satisSayisi = 12;
        o.kar = tl(3);
        o.indirim = tl(4);
        o.masraflar = tl(5);
        o.nakitSatis = tl(6);
        o.kartliSatis = tl(7);
        o.borcluSatis = tl(8);
        o.internetSatis = tl(9);
        o.iade = tl(10);
        o.tahsilatNakit = tl(11);
        o.tahsilatKart = tl(12);
        o.tahsilatCek = tl(13);
        o.odemeNakit = tl(14);
        o.odemeKart = tl(15);
        o.odemeCek = tl(16);
        const QDate bugun(2026, 12, 14);
        std::optional<GunHesabi::HesapBaslangici> b;
        // An empty text gives an invalid QTime, which stands for an opening without a known time;
        // the heading then shows the date alone.
        if (baslangic >= 0)
            b = GunHesabi::HesapBaslangici{bugun.addDays(-baslangic), QTime::fromString(saat, QStringLiteral("hh:mm"))};
        const QString m = GunKapanisi::soruMetni(o, b, bugun);
        QVERIFY(m.startsWith(QStringLiteral("GÜN HESABI KAPATMAK İSTEDİĞİNİZDEN EMİN MİSİNİZ?\r\n\r\n")));
        QVERIFY2(m.contains(baslik), qPrintable(m));
        const QStringList satirlar = {
            "TOPLAM CİRO : 1.250,50",   "SATIŞ SAYISI : 12",       "TOPLAM KAR : 3,00",     "TOPLAM İNDİRİM : 4,00",
            "MASRAF & GİDER : 5,00",    "NAKİT SATIŞ : 6,00",      "KARTLI SATIŞ : 7,00",   "BORÇLU SATIŞ : 8,00",
            "İNTERNET SATIŞ : 9,00",    "TOPLAM İADE : 10,00",     "NAKİT TAHSİLAT : 11,00", "KART TAHSİLAT : 12,00",
            "ÇEK TAHSİLAT : 13,00",     "NAKİT ÖDEME : 14,00",     "KART ÖDEME : 15,00",    "ÇEK ÖDEME : 16,00"};
        // The line end is part of the search: without it, 12 would also be found at the start of a
        // longer number such as 120. The order of the lines is not checked.
        for (const QString &satir : satirlar)
            QVERIFY2(m.contains(satir + QStringLiteral("\r\n")), qPrintable(satir));
    }
};

// Has its own main because the program plays two roles. The variable is looked at before any test
// object is made, so the child closes its day and returns without running tests; without this
// check it would start children of its own.
static int gunKapanisiMain(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(KapanisZamani))
        return commitSonrasiOlenKasa();
    TestGunKapanisi tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
VELD_TEST_OWN_MAIN(gunKapanisiMain)
#include "tst_gunkapanisi.moc"
