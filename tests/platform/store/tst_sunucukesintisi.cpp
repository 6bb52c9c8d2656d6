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
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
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
        baslat();
    }

    // To the server's socket: for a relay inside a network of its own,
    // which reaches the server by its folder.
    explicit SunucuVekili(const QString &soket)
        : m_soket(QFile::encodeName(soket))
    {
        baslat();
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
    // The network goes dead (agYukari(false)) right after the till's next
    // message sent inside a transaction has passed to the server.
    void agiKesIslemde() { m_agiKes = true; }
    bool agiKesti() const { return m_agKesildi; }

    // Brings the loopback network of this process's network namespace up or
    // down. Down, its packets go nowhere and nothing answers: to the till a
    // pulled cable. For a process in a network of its own only.
    static bool agYukari(bool yukari)
    {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        ifreq ifr{};
        std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
        bool ok = fd >= 0 && ::ioctl(fd, SIOCGIFFLAGS, &ifr) == 0;
        if (ok) {
            ifr.ifr_flags = short(yukari ? (ifr.ifr_flags | IFF_UP) : (ifr.ifr_flags & ~IFF_UP));
            ok = ::ioctl(fd, SIOCSIFFLAGS, &ifr) == 0;
        }
        if (fd >= 0)
            ::close(fd);
        return ok;
    }

private:
    void baslat()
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

    struct Cift
    {
        int istemci;
        int sunucu;
        // The session's state in the server's last ready-for-query message.
        char durum = 'I';
    };

    int sunucuyaBaglan() const
    {
        if (m_soket.isEmpty()) {
            const int sunucu = ::socket(AF_INET, SOCK_STREAM, 0);
            const sockaddr_in a = adres(m_hedef);
            if (sunucu >= 0 && ::connect(sunucu, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0)
                return sunucu;
            ::close(sunucu);
            return -1;
        }
        const int sunucu = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, m_soket.constData(), sizeof a.sun_path - 1);
        if (sunucu >= 0 && ::connect(sunucu, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0)
            return sunucu;
        ::close(sunucu);
        return -1;
    }

    // ReadyForQuery: 'Z', length 5, the state ('I' idle, 'T' in a
    // transaction, 'E' in a failed one).
    static void durumuOku(Cift &c, const char *veri, ssize_t n)
    {
        const QByteArray parca = QByteArray::fromRawData(veri, n);
        const qsizetype at = parca.lastIndexOf(QByteArray("Z\0\0\0\5", 5));
        if (at >= 0 && at + 5 < parca.size())
            c.durum = parca.at(at + 5);
    }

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
                const int sunucu = istemci >= 0 ? sunucuyaBaglan() : -1;
                if (istemci >= 0 && sunucu >= 0) {
                    m_ciftler.push_back({istemci, sunucu});
                } else {
                    ::close(istemci);
                    ::close(sunucu);
                }
                continue;
            }
            std::vector<size_t> kapanan;
            for (size_t i = 0; i < m_ciftler.size(); ++i) {
                Cift &c = m_ciftler[i];
                bool kapat = false;
                for (const bool istemciden : {true, false}) {
                    const pollfd &o = p[2 + 2 * i + (istemciden ? 0 : 1)];
                    if (kapat || !(o.revents & (POLLIN | POLLHUP | POLLERR)))
                        continue;
                    const ssize_t n = ::recv(o.fd, tampon, sizeof tampon, 0);
                    const int karsi = istemciden ? c.sunucu : c.istemci;
                    if (n > 0 && !istemciden)
                        durumuOku(c, tampon, n);
                    if (n <= 0 || !hepsiniYaz(karsi, tampon, n)) {
                        kapat = true;
                    } else if (istemciden && c.durum == 'T' && m_agiKes.exchange(false)) {
                        m_agKesildi = agYukari(false);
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

    quint16 m_hedef = 0;
    QByteArray m_soket;
    quint16 m_port = 0;
    int m_dinleyen = -1;
    int m_uyandir[2] = {-1, -1};
    std::vector<Cift> m_ciftler;
    std::thread m_is;
    std::atomic<bool> m_dur{false};
    std::atomic<bool> m_kes{false};
    std::atomic<bool> m_kesti{false};
    std::atomic<bool> m_agiKes{false};
    std::atomic<bool> m_agKesildi{false};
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

// The socket of this process connected from local port `port` to the
// server's `sunucuPortu`, or -1.
int soketi(int port, int sunucuPortu)
{
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString &ad : fds) {
        const int fd = ad.toInt();
        sockaddr_storage yerel{};
        sockaddr_storage karsi{};
        socklen_t n = sizeof yerel;
        socklen_t m = sizeof karsi;
        if (::getsockname(fd, reinterpret_cast<sockaddr *>(&yerel), &n) != 0
            || ::getpeername(fd, reinterpret_cast<sockaddr *>(&karsi), &m) != 0)
            continue;
        const auto portu = [](const sockaddr_storage &a) {
            if (a.ss_family == AF_INET)
                return int(ntohs(reinterpret_cast<const sockaddr_in &>(a).sin_port));
            if (a.ss_family == AF_INET6)
                return int(ntohs(reinterpret_cast<const sockaddr_in6 &>(a).sin6_port));
            return -1;
        };
        if (portu(yerel) == port && portu(karsi) == sunucuPortu)
            return fd;
    }
    return -1;
}

// The session of `b` is bounded as every session of a till is: how long
// it waits for a lock and may sit idle inside a transaction on the server,
// and how long the network under it may stay silent (about 15 s at most).
void oturumSinirli(Baglanti &b)
{
    QCOMPARE(Sorgu(b, "SELECT current_setting('lock_timeout')").scalar().toString(),
             QStringLiteral("%1s").arg(Baglanti::serverWaitSeconds));
    QCOMPARE(Sorgu(b, "SELECT current_setting('idle_in_transaction_session_timeout')").scalar().toString(),
             QStringLiteral("%1s").arg(Baglanti::serverIdleSeconds));
    const QVariant port = Sorgu(b, "SELECT inet_client_port()").scalar();
    if (port.isNull())
        return; // through a socket folder: no network to bound
    const int fd = soketi(port.toInt(), Sorgu(b, "SELECT inet_server_port()").scalar().toInt());
    QVERIFY2(fd >= 0, "the session's own socket");
    int acik = 0;
    int bosta = 0;
    int aralik = 0;
    int sayi = 0;
    unsigned int yanitsiz = 0;
    socklen_t n = sizeof(int);
    QVERIFY(::getsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &acik, &n) == 0);
    QVERIFY(::getsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &bosta, &n) == 0);
    QVERIFY(::getsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &aralik, &n) == 0);
    QVERIFY(::getsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &sayi, &n) == 0);
    n = sizeof yanitsiz;
    QVERIFY(::getsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &yanitsiz, &n) == 0);
    QVERIFY2(acik && bosta + aralik * sayi <= 15,
             qPrintable(QStringLiteral("keepalive %1, after %2 s, every %3 s, %4 times").arg(acik).arg(bosta).arg(aralik).arg(sayi)));
    QVERIFY2(yanitsiz > 0 && yanitsiz <= 15000, qPrintable(QStringLiteral("tcp_user_timeout %1 ms").arg(yanitsiz)));
}

QString depoAdi(const QString &uri)
{
    return uri.section(QLatin1Char('/'), 3).section(QLatin1Char('?'), 0, 0);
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
        // A copy of this test in a network of its own uses the server of the
        // test that started it.
        if (!qEnvironmentVariableIsEmpty("VELD_AYRI_AG_SOKETI"))
            return;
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
        oturumSinirli(kasa.b());
        if (QTest::currentTestFailed())
            return;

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
            // The new session is bounded as the first was.
            oturumSinirli(kasa.b());
            if (QTest::currentTestFailed())
                return;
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
        // The test's own server: its port is known whatever the run's address.
        const QString uri = m_sunucu->yeniDepo();
        SunucuVekili vekil(quint16(m_sunucu->port()));
        QVERIFY(vekil.port() != 0);
        Kasa kasa(QStringLiteral("postgresql://postgres@127.0.0.1:%1/%2?gssencmode=disable")
                      .arg(vekil.port())
                      .arg(depoAdi(uri)));
        QVERIFY2(kasa.baglanmaMetni.isEmpty(), qPrintable(kasa.baglanmaMetni));
        kasa.urunEkle();
        // Once whole first: the statement is then prepared on the session,
        // and the next message the till sends is the write itself.
        QString hata = hataMetni(kasa, islem);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));

        Baglanti dogrudan(QStringLiteral("dogrudan"));
        dogrudan.openUri(uri);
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

    void deadNetworkEndsTheSaleWithinTheBound_data()
    {
        QTest::addColumn<bool>("islemde");
        QTest::newRow("dead before the sale") << false;
        QTest::newRow("dead with the sale's transaction open") << true;
    }

    // The network between the till and the server goes dead (a pulled
    // cable: nothing answers, nothing is refused) before a sale or in its
    // middle. The sale ends with the sentence about the connection within
    // the network's bound instead of holding the till, the cart stays, and
    // once the network is back the same cart is stored once. The till runs
    // in a copy of this test in a network of its own, the only network
    // whose packets a test may drop: it reaches the server by its socket
    // folder, through a relay on its own loopback.
    void deadNetworkEndsTheSaleWithinTheBound()
    {
        QFETCH(bool, islemde);
        const QString soket = qEnvironmentVariable("VELD_AYRI_AG_SOKETI");
        if (soket.isEmpty()) {
            QProcess kopya;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("VELD_AYRI_AG_SOKETI", m_sunucu->soket());
            env.insert("VELD_AYRI_AG_DEPO", depoAdi(m_sunucu->yeniDepo()));
            kopya.setProcessEnvironment(env);
            kopya.setProcessChannelMode(QProcess::MergedChannels);
            kopya.start(QStringLiteral("unshare"),
                        QStringList{"-r", "-n", "--", QCoreApplication::applicationFilePath()}
                            + TestProgram::childArguments({QStringLiteral("deadNetworkEndsTheSaleWithinTheBound:")
                                                           + QString::fromLatin1(QTest::currentDataTag())}));
            const bool bitti = kopya.waitForFinished(180000);
            if (!bitti) {
                kopya.kill();
                kopya.waitForFinished();
            }
            const QString cikti = QString::fromUtf8(kopya.readAll());
            QVERIFY2(bitti, qPrintable("the sale still waited on the dead network after 180 s:\n" + cikti));
            QVERIFY2(kopya.exitStatus() == QProcess::NormalExit && kopya.exitCode() == 0, qPrintable(cikti));
            QVERIFY2(cikti.contains(QRegularExpression("Totals: [1-9][0-9]* passed, 0 failed, 0 skipped")), qPrintable(cikti));
            return;
        }

        QVERIFY2(SunucuVekili::agYukari(true), "the loopback of the test's own network comes up");
        SunucuVekili vekil(soket);
        QVERIFY(vekil.port() != 0);
        Kasa kasa(QStringLiteral("postgresql://postgres@127.0.0.1:%1/%2?gssencmode=disable&sslmode=disable")
                      .arg(vekil.port())
                      .arg(qEnvironmentVariable("VELD_AYRI_AG_DEPO")));
        QVERIFY2(kasa.baglanmaMetni.isEmpty(), qPrintable(kasa.baglanmaMetni));
        kasa.urunEkle();
        QString hata = hataMetni(kasa, QStringLiteral("satis"));
        QVERIFY2(hata.isEmpty(), qPrintable(hata));

        if (islemde)
            vekil.agiKesIslemde();
        else
            QVERIFY(SunucuVekili::agYukari(false));
        QElapsedTimer sure;
        sure.start();
        hata = hataMetni(kasa, QStringLiteral("satis"));
        const qint64 gecen = sure.elapsed();
        QCOMPARE(vekil.agiKesti(), islemde);
        mesajTeknikBilgiyiTasir(hata);
        if (QTest::currentTestFailed())
            return;
        // About 11 s; the margin is for a loaded machine, the fault it
        // catches is a wait of a quarter of an hour or more.
        QVERIFY2(gecen < 45000, qPrintable(QStringLiteral("the sale ended after %1 ms").arg(gecen)));
        QCOMPARE(Sorgu(kasa.veri->baglanti2, "SELECT count(*) FROM GeciciSatilanUrunler").scalar().toInt(), 1);

        QVERIFY(SunucuVekili::agYukari(true));
        hata = hataMetni(kasa, QStringLiteral("satis"));
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        kasa.islemlerSayilir(QStringLiteral("satis"), 2);
    }
};

VELD_TEST_GUILESS(TestSunucuKesintisi)
#include "tst_sunucukesintisi.moc"
