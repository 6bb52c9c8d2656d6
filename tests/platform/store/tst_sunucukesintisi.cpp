// A till on a shared server when the server goes away: restarted (an update,
// a power cut of the server), stopped for a while, or the till's session
// ended by the server. The till's next action works without a restart of
// the program, nothing is stored twice, and while the server is away the
// message says so with the server's own text.

#include "backoffice/MasrafDefteri.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "sales/SatisKaydedici.h"
#include "sales/SepetGirisi.h"
#include "support/OzelSunucu.h"
#include "support/SunucuDeposu.h"
#include "support/TestDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

const QString Barkod = QStringLiteral("8690000000017");
const Money Fiyat = Money::fromWhole(10);
const Money IlkStok = Money::fromWhole(100);

// One till: its own folder and local store, the business tables on a server.
struct Kasa : TestDeposu
{
    QString baglanmaMetni;
    qlonglong urunNo = 0;

    explicit Kasa(const QString &uri)
    {
        const auto sonuc = veri->uzakVeritabaniBagla(uri);
        if (!sonuc.basarili)
            baglanmaMetni = sonuc.metin;
    }

    void urunEkle()
    {
        Sorgu ekle = Sorgu::insert(b(), "Urunler", {{"UrunAdi", "ÇAY"}, {"SeriNumarasi", Barkod},
                                                    {"StoktakiBirimMiktari", QVariant::fromValue(IlkStok)},
                                                    {"BirimSatisFiyati", QVariant::fromValue(Fiyat)}});
        ekle.exec();
        urunNo = ekle.lastInsertId();
    }

    // A barcode scanned: the product found, or the store's error thrown.
    void barkodOkut()
    {
        const auto urun = SepetGirisi(b()).barkodlaBul(Barkod);
        if (!urun)
            throw VeldHata(QStringLiteral("ürün bulunamadı"));
    }

    // One product in the cart (kept when a sale fails), then a cash sale of it.
    void sat()
    {
        if (Sorgu(veri->baglanti2, "SELECT count(*) FROM GeciciSatilanUrunler").scalar().toInt() == 0)
            Sorgu(veri->baglanti2, "INSERT INTO GeciciSatilanUrunler (SatisNo, UrunNo, UrunAdi, barkod, BirimAdedi, "
                                   "BirimSatisFiyati, UrunSatisTutari) "
                                   "VALUES (0, ?, 'ÇAY', ?, 1, ?, ?)")
                .bind(urunNo)
                .bind(Barkod)
                .bind(QVariant::fromValue(Fiyat))
                .bind(QVariant::fromValue(Fiyat))
                .exec();
        SatisKaydedici kaydedici(b(), veri->baglanti2);
        SatisGirdisi g;
        g.satirlar = kaydedici.sepetiOku();
        g.toplam = Fiyat;
        g.kullaniciAdi = QStringLiteral("ADMIN");
        g.kullaniciTipi = QStringLiteral("Yönetici");
        // No receipt printed first: the sale takes its number while it is stored.
        kaydedici.kaydet(g);
    }

    // An expense: one row written outside any transaction.
    void masrafYaz() { MasrafDefteri(b()).ekle(QStringLiteral("KİRA"), QString(), Fiyat, QDate(2026, 12, 15)); }

    // One unit off the product's stock, outside any transaction: a change
    // that a second run would make again.
    void stokDus()
    {
        Sorgu(b(), "UPDATE Urunler SET StoktakiBirimMiktari = StoktakiBirimMiktari - ? WHERE UrunNo = ?")
            .bind(QVariant::fromValue(Money::fromWhole(1)))
            .bind(urunNo)
            .exec();
    }

    void yap(const QString &islem)
    {
        if (islem == QLatin1String("barkod"))
            barkodOkut();
        else if (islem == QLatin1String("satis"))
            sat();
        else if (islem == QLatin1String("stok"))
            stokDus();
        else
            masrafYaz();
    }

    int say(const char *tablo) { return Sorgu(b(), QStringLiteral("SELECT count(*) FROM %1").arg(tablo)).scalar().toInt(); }

    // What the action stored, and that nothing went in twice.
    void islemlerSayilir(const QString &islem, int kez)
    {
        if (islem == QLatin1String("satis")) {
            QCOMPARE(say("Satislar"), kez);
            QCOMPARE(say("SatilanUrunler"), kez);
            QCOMPARE(say("satisHareketleri"), kez);
            QCOMPARE(Sorgu(b(), "SELECT count(DISTINCT SatisNo) FROM Satislar").scalar().toInt(), kez);
            Sorgu stok(b(), "SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?");
            stok.bind(urunNo).exec();
            QVERIFY(stok.next());
            QCOMPARE(stok.money(0).units(), (IlkStok - Money::fromWhole(kez)).units());
            while (stok.next()) {
            }
            QCOMPARE(Sorgu(veri->baglanti2, "SELECT count(*) FROM GeciciSatilanUrunler").scalar().toInt(), 0);
        } else if (islem == QLatin1String("masraf")) {
            QCOMPARE(say("MasrafGiderler"), kez);
        }
    }

    // The terminal's own tables stay in the local file, and the windows'
    // views of the business tables stay open.
    void yerelDepoEtkilenmedi()
    {
        QCOMPARE(veri->baglanti2.dialect(), Dialect::Sqlite);
        QVERIFY(Sorgu(veri->baglanti2, "SELECT count(*) FROM Kullanicilar").scalar().toInt() > 0);
        QVERIFY(veri->tableUrunler.isOpen());
        veri->tableUrunler.first();
        QCOMPARE(veri->tableUrunler.text("SeriNumarasi"), Barkod);
    }
};

// A relay on loopback between the tills and the server, on a thread of its
// own while the till waits for its answer. Told to cut, it passes the
// till's next message to the server, waits for the server's whole answer
// (up to the ready-for-query message that follows a statement) and closes
// both sockets without passing it on: the server did the work, the till
// never hears of it. Connections made after that pass whole.
class SunucuVekili
{
public:
    explicit SunucuVekili(quint16 hedef)
        : m_hedef(hedef)
    {
        m_dinleyen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = adres(0);
        if (m_dinleyen < 0 || ::bind(m_dinleyen, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
            || ::listen(m_dinleyen, 8) != 0 || ::pipe(m_uyandir) != 0)
            return;
        socklen_t uzunluk = sizeof a;
        ::getsockname(m_dinleyen, reinterpret_cast<sockaddr *>(&a), &uzunluk);
        m_port = ntohs(a.sin_port);
        m_is = std::thread([this] { calis(); });
    }

    ~SunucuVekili()
    {
        m_dur = true;
        if (m_is.joinable()) {
            const char c = 0;
            [[maybe_unused]] const auto n = ::write(m_uyandir[1], &c, 1);
            m_is.join();
        }
        for (const Cift &c : m_ciftler) {
            ::close(c.istemci);
            ::close(c.sunucu);
        }
        for (int fd : {m_dinleyen, m_uyandir[0], m_uyandir[1]})
            if (fd >= 0)
                ::close(fd);
    }

    quint16 port() const { return m_port; }
    void kes() { m_kes = true; }
    // Whether a message went to the server and its answer was dropped.
    bool kesti() const { return m_kesti; }

private:
    struct Cift
    {
        int istemci;
        int sunucu;
    };

    static sockaddr_in adres(quint16 port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }

    static bool hepsiniYaz(int fd, const char *veri, ssize_t n)
    {
        while (n > 0) {
            const ssize_t yazilan = ::send(fd, veri, size_t(n), MSG_NOSIGNAL);
            if (yazilan <= 0)
                return false;
            veri += yazilan;
            n -= yazilan;
        }
        return true;
    }

    // Reads the server's answer to a statement whole and drops it.
    static void cevabiYut(int sunucu)
    {
        QByteArray cevap;
        char tampon[65536];
        pollfd p{sunucu, POLLIN, 0};
        // A statement's answer ends with ReadyForQuery: 'Z', length 5, the state.
        while (!(cevap.size() >= 6 && cevap.at(cevap.size() - 6) == 'Z' && cevap.mid(cevap.size() - 5, 4) == QByteArray("\0\0\0\5", 4))
               && ::poll(&p, 1, 10000) > 0) {
            const ssize_t n = ::recv(sunucu, tampon, sizeof tampon, 0);
            if (n <= 0)
                return;
            cevap.append(tampon, n);
        }
    }

    void calis()
    {
        char tampon[65536];
        while (!m_dur) {
            std::vector<pollfd> p{{m_dinleyen, POLLIN, 0}, {m_uyandir[0], POLLIN, 0}};
            for (const Cift &c : m_ciftler) {
                p.push_back({c.istemci, POLLIN, 0});
                p.push_back({c.sunucu, POLLIN, 0});
            }
            if (::poll(p.data(), p.size(), -1) < 0)
                return;
            if (p[0].revents & POLLIN) {
                const int istemci = ::accept(m_dinleyen, nullptr, nullptr);
                const int sunucu = ::socket(AF_INET, SOCK_STREAM, 0);
                const sockaddr_in a = adres(m_hedef);
                if (istemci >= 0 && sunucu >= 0 && ::connect(sunucu, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0) {
                    m_ciftler.push_back({istemci, sunucu});
                } else {
                    ::close(istemci);
                    ::close(sunucu);
                }
                continue;
            }
            std::vector<size_t> kapanan;
            for (size_t i = 0; i < m_ciftler.size(); ++i) {
                const Cift c = m_ciftler[i];
                bool kapat = false;
                for (const bool istemciden : {true, false}) {
                    const pollfd &o = p[2 + 2 * i + (istemciden ? 0 : 1)];
                    if (kapat || !(o.revents & (POLLIN | POLLHUP | POLLERR)))
                        continue;
                    const ssize_t n = ::recv(o.fd, tampon, sizeof tampon, 0);
                    const int karsi = istemciden ? c.sunucu : c.istemci;
                    if (n <= 0 || !hepsiniYaz(karsi, tampon, n)) {
                        kapat = true;
                    } else if (istemciden && m_kes.exchange(false)) {
                        cevabiYut(c.sunucu);
                        m_kesti = true;
                        kapat = true;
                    }
                }
                if (kapat)
                    kapanan.push_back(i);
            }
            for (auto it = kapanan.rbegin(); it != kapanan.rend(); ++it) {
                ::close(m_ciftler[*it].istemci);
                ::close(m_ciftler[*it].sunucu);
                m_ciftler.erase(m_ciftler.begin() + std::ptrdiff_t(*it));
            }
        }
    }

    quint16 m_hedef;
    quint16 m_port = 0;
    int m_dinleyen = -1;
    int m_uyandir[2] = {-1, -1};
    std::vector<Cift> m_ciftler;
    std::thread m_is;
    std::atomic<bool> m_dur{false};
    std::atomic<bool> m_kes{false};
    std::atomic<bool> m_kesti{false};
};

// The message a failed action shows: what is wrong, then the server's text.
void mesajTeknikBilgiyiTasir(const QString &metin)
{
    QVERIFY2(metin.startsWith(QStringLiteral("Veritabanı sunucusuna ulaşılamıyor ya da bağlantı koptu.")),
             qPrintable(metin));
    const qsizetype at = metin.indexOf(QStringLiteral("\n\nTeknik bilgi: "));
    QVERIFY2(at > 0, qPrintable(metin));
    QVERIFY2(!metin.mid(at + 16).trimmed().isEmpty(), qPrintable(metin));
}

QString hataMetni(Kasa &kasa, const QString &islem)
{
    try {
        kasa.yap(islem);
    } catch (const VeldHata &e) {
        return e.metin();
    }
    return QString();
}

} // namespace

class TestSunucuKesintisi : public QObject
{
    Q_OBJECT

    std::unique_ptr<OzelSunucu> m_sunucu;

private slots:
    void initTestCase()
    {
        m_sunucu = std::make_unique<OzelSunucu>();
        QVERIFY2(m_sunucu->ready(), qPrintable(m_sunucu->error()));
        QVERIFY2(SunucuDeposu::available(), qPrintable(SunucuDeposu::missingReason()));
    }

    void cleanupTestCase() { m_sunucu.reset(); }

    void sonrakiIslemYenidenBaglanir_data()
    {
        QTest::addColumn<QString>("kesinti");
        QTest::addColumn<QString>("islem");
        for (const char *kesinti : {"server restarted", "session terminated"})
            for (const char *islem : {"barkod", "satis", "masraf"})
                QTest::addRow("%s, %s", kesinti, islem) << QString::fromLatin1(kesinti) << QString::fromLatin1(islem);
    }

    // The till stays open and idle while the server restarts (or ends its
    // session); the cashier's next action simply works.
    void sonrakiIslemYenidenBaglanir()
    {
        QFETCH(QString, kesinti);
        QFETCH(QString, islem);
        const bool yenidenBaslat = kesinti == QLatin1String("server restarted");
        std::unique_ptr<SunucuDeposu> paylasilan;
        QString uri;
        if (yenidenBaslat) {
            uri = m_sunucu->yeniDepo();
        } else {
            paylasilan = std::make_unique<SunucuDeposu>();
            uri = paylasilan->uri();
        }
        Kasa kasa(uri);
        QVERIFY2(kasa.baglanmaMetni.isEmpty(), qPrintable(kasa.baglanmaMetni));
        kasa.urunEkle();
        const QString once = hataMetni(kasa, islem);
        QVERIFY2(once.isEmpty(), qPrintable(once));

        for (int kez = 2; kez <= 3; ++kez) {
            if (yenidenBaslat) {
                QVERIFY2(m_sunucu->yenidenBaslat(), qPrintable(m_sunucu->error()));
            } else {
                Baglanti yonetici(QStringLiteral("yonetici"));
                yonetici.openUri(uri);
                const QVariant pid = Sorgu(kasa.b(), "SELECT pg_backend_pid()").scalar();
                // Waits until the session is gone.
                QVERIFY(Sorgu(yonetici, "SELECT pg_terminate_backend(?, 10000)").bind(pid).scalar().toBool());
            }
            const QString hata = hataMetni(kasa, islem);
            QVERIFY2(hata.isEmpty(), qPrintable(hata));
        }
        kasa.islemlerSayilir(islem, 3);
        kasa.yerelDepoEtkilenmedi();
    }

    void sunucuYokkenMesajVerirSonraCalisir_data()
    {
        QTest::addColumn<bool>("hemen");
        QTest::addColumn<QString>("islem");
        for (const bool hemen : {false, true})
            for (const char *islem : {"barkod", "satis", "masraf"})
                QTest::addRow("%s, %s", hemen ? "stopped at once" : "stopped", islem)
                    << hemen << QString::fromLatin1(islem);
    }

    // While the server is away every action says so with the server's text,
    // and each tries again; once it is back the next action works.
    void sunucuYokkenMesajVerirSonraCalisir()
    {
        QFETCH(bool, hemen);
        QFETCH(QString, islem);
        Kasa kasa(m_sunucu->yeniDepo());
        QVERIFY2(kasa.baglanmaMetni.isEmpty(), qPrintable(kasa.baglanmaMetni));
        kasa.urunEkle();
        const QString once = hataMetni(kasa, islem);
        QVERIFY2(once.isEmpty(), qPrintable(once));

        QVERIFY2(m_sunucu->durdur(hemen), qPrintable(m_sunucu->error()));
        for (int deneme = 0; deneme < 2; ++deneme) {
            const QString hata = hataMetni(kasa, islem);
            mesajTeknikBilgiyiTasir(hata);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(m_sunucu->baslat(), qPrintable(m_sunucu->error()));

        const QString hata = hataMetni(kasa, islem);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        kasa.islemlerSayilir(islem, 2);
        kasa.yerelDepoEtkilenmedi();
    }

    void kesilenYazmaTekrarlanmaz_data()
    {
        QTest::addColumn<QString>("islem");
        QTest::newRow("expense inserted") << QStringLiteral("masraf");
        QTest::newRow("stock lowered") << QStringLiteral("stok");
    }

    // The connection cut (not ended by the server) after a single write
    // outside a transaction reached the server, before its answer came
    // back: the server may have stored it, so the till reports the loss
    // instead of sending it again, and its next action works.
    void kesilenYazmaTekrarlanmaz()
    {
        QFETCH(QString, islem);
        SunucuDeposu paylasilan;
        const QUrl dogrudanAdres(paylasilan.uri());
        SunucuVekili vekil(quint16(dogrudanAdres.port(5432)));
        QVERIFY(vekil.port() != 0);
        QUrl vekilAdresi(dogrudanAdres);
        vekilAdresi.setPort(vekil.port());
        Kasa kasa(vekilAdresi.toString());
        QVERIFY2(kasa.baglanmaMetni.isEmpty(), qPrintable(kasa.baglanmaMetni));
        kasa.urunEkle();
        // Once whole first: the statement is then prepared on the session,
        // and the next message the till sends is the write itself.
        QString hata = hataMetni(kasa, islem);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));

        Baglanti dogrudan(QStringLiteral("dogrudan"));
        dogrudan.openUri(paylasilan.uri());
        auto saglama = [&](int kez) {
            if (islem == QLatin1String("masraf")) {
                QCOMPARE(Sorgu(dogrudan, "SELECT count(*) FROM MasrafGiderler").scalar().toInt(), kez);
            } else {
                Sorgu stok(dogrudan, "SELECT StoktakiBirimMiktari FROM Urunler");
                stok.exec();
                QVERIFY(stok.next());
                QCOMPARE(stok.money(0).units(), (IlkStok - Money::fromWhole(kez)).units());
                stok.drain();
            }
        };

        vekil.kes();
        hata = hataMetni(kasa, islem);
        QVERIFY(vekil.kesti());
        // The server stored the write once, with the answer that was lost.
        saglama(2);
        if (QTest::currentTestFailed())
            return;
        mesajTeknikBilgiyiTasir(hata);
        if (QTest::currentTestFailed())
            return;

        hata = hataMetni(kasa, islem);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        saglama(3);
    }
};

VELD_TEST_GUILESS(TestSunucuKesintisi)
#include "tst_sunucukesintisi.moc"
