#include "customers/SmsIstemcisi.h"

#include "customers/SmsIstegi.h"

#include <QHostAddress>
#include <QNetworkInformation>
#include <QSslSocket>
#include <QTimer>

#include <cctype>

namespace {

// The socket holds no more than this of the answer before it is read.
constexpr qint64 SoketTamponu = 16 * 1024;

QString yarimKaldi()
{
    return QStringLiteral("SMS sunucusunun yanıtı yarım kaldı.");
}

QString okunamadi()
{
    return QStringLiteral("SMS sunucusunun yanıtı okunamadı.");
}

} // namespace

SmsIstemcisi::SmsIstemcisi(QObject *parent)
    : QObject(parent)
    , m_sure(new QTimer(this))
{
    m_sure->setSingleShot(true);
    connect(m_sure, &QTimer::timeout, this, &SmsIstemcisi::zamanDoldu);
}

SmsIstemcisi::~SmsIstemcisi()
{
    if (m_soket) {
        m_soket->disconnect(this);
        m_soket->abort();
    }
}

QUrl SmsIstemcisi::adres(const QString &sunucu, const char *yol)
{
    QUrl u(sunucu.trimmed());
    u.setPath(QLatin1String(yol));
    return u;
}

bool SmsIstemcisi::internetVar(const QUrl &adres)
{
    const QHostAddress ip(adres.host());
    if (adres.host() == QLatin1String("localhost") || (!ip.isNull() && ip.isLoopback()))
        return true;
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation *bilgi = QNetworkInformation::instance();
    return !bilgi || bilgi->reachability() != QNetworkInformation::Reachability::Disconnected;
}

bool SmsIstemcisi::gonder(const QUrl &adres, const QByteArray &govde)
{
    if (m_soket)
        return false;
    const bool sifreli = adres.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const bool duz = adres.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
    m_tampon.clear();
    m_govde.clear();
    m_alinan = 0;
    m_asama = Asama::Bas;
    m_kapanistaBiter = false;
    m_kalan = 0;
    m_durumKodu = 0;
    m_durumMetni.clear();
    m_bitis = QDeadlineTimer(m_zamanAsimiMs);
    const quint64 no = ++m_istekNo;
    m_soket = sifreli ? new QSslSocket(this) : new QTcpSocket(this);
    m_sure->start(m_zamanAsimiMs);
    if ((!sifreli && !duz) || adres.host().isEmpty()) {
        // Reported from the event loop, as every other outcome.
        QTimer::singleShot(0, this, [this, no] {
            if (no != m_istekNo || !m_soket)
                return;
            Cevap c;
            c.aciklama = QStringLiteral("SMS sunucusunun adresi geçersiz.");
            bitir(c);
        });
        return true;
    }

    const quint16 port = quint16(adres.port(sifreli ? 443 : 80));
    QByteArray yol = adres.path(QUrl::FullyEncoded).toLatin1();
    if (yol.isEmpty())
        yol = "/";
    if (adres.hasQuery())
        yol += '?' + adres.query(QUrl::FullyEncoded).toLatin1();
    QByteArray sunucu = adres.host(QUrl::FullyEncoded).toLatin1();
    if (sunucu.contains(':'))
        sunucu = '[' + sunucu + ']';
    if (adres.port() != -1)
        sunucu += ':' + QByteArray::number(port);
    // One request per connection: the answer ends at the latest when the
    // gateway closes it. No redirect is followed, so a gateway that moves
    // cannot take the password elsewhere.
    m_istek = "POST " + yol + " HTTP/1.1\r\nHost: " + sunucu
              + "\r\nContent-Type: application/xml\r\nContent-Length: " + QByteArray::number(govde.size())
              + "\r\nConnection: close\r\n\r\n" + govde;

    m_soket->setReadBufferSize(SoketTamponu);
    QTcpSocket *soket = m_soket;
    connect(soket, &QIODevice::readyRead, this, &SmsIstemcisi::okunabilir);
    connect(soket, &QAbstractSocket::disconnected, this, [this, no] { soketKapandi(no, QString()); });
    connect(soket, &QAbstractSocket::errorOccurred, this, [this, no, soket](QAbstractSocket::SocketError hata) {
        soketKapandi(no, hata == QAbstractSocket::RemoteHostClosedError ? QString() : soket->errorString());
    });
    // An address the system refuses at once (no route to it) fails inside
    // the connect call itself.
    m_baglaniyor = true;
    if (auto *tls = qobject_cast<QSslSocket *>(soket)) {
        // The gateway's certificate is checked against the system's
        // authorities and the address's name.
        connect(tls, &QSslSocket::encrypted, this, [this] { m_soket->write(m_istek); });
        tls->connectToHostEncrypted(adres.host(), port);
    } else {
        connect(soket, &QAbstractSocket::connected, this, [this] { m_soket->write(m_istek); });
        soket->connectToHost(adres.host(), port);
    }
    m_baglaniyor = false;
    return true;
}

// The socket of request `istek` closed or failed. A failure inside
// gonder() is reported from the event loop, so bitti() never comes before
// gonder() has returned, and only while that request still runs.
void SmsIstemcisi::soketKapandi(quint64 istek, const QString &neden)
{
    if (istek != m_istekNo)
        return;
    if (m_baglaniyor) {
        QTimer::singleShot(0, this, [this, istek, neden] {
            if (istek == m_istekNo)
                kapandi(neden);
        });
        return;
    }
    kapandi(neden);
}

void SmsIstemcisi::okunabilir()
{
    if (!m_soket)
        return;
    // Checked here as well as by the timer: an answer that never stops
    // coming keeps the event loop busy, and the timer may come late.
    if (m_bitis.hasExpired()) {
        zamanDoldu();
        return;
    }
    while (m_soket && m_soket->bytesAvailable() > 0) {
        // Never more than one byte past the cap is taken in.
        const QByteArray parca = m_soket->read(YanitSiniri + 1 - m_alinan);
        if (parca.isEmpty())
            break;
        m_alinan += parca.size();
        m_tampon += parca;
        if (coz())
            return;
        if (m_alinan > YanitSiniri) {
            cokUzun();
            return;
        }
    }
}

// Reads what has come so far; true when the request has ended (completely
// read, or refused).
bool SmsIstemcisi::coz()
{
    while (m_soket) {
        switch (m_asama) {
        case Asama::Bas: {
            const qsizetype son = m_tampon.indexOf("\r\n\r\n");
            if (son < 0)
                return false;
            const QList<QByteArray> satirlar = m_tampon.left(son).split('\n');
            m_tampon.remove(0, son + 4);
            const QByteArray durum = satirlar.value(0).trimmed();
            const QList<QByteArray> parcalar = durum.split(' ');
            bool sayi = false;
            m_durumKodu = parcalar.value(1).toInt(&sayi);
            if (!durum.startsWith("HTTP/1.") || !sayi) {
                Cevap c;
                c.aciklama = okunamadi();
                bitir(c);
                return true;
            }
            m_durumMetni = QString::fromLatin1(parcalar.mid(2).join(' ')).trimmed();
            // An interim answer ("100 Continue") comes before the real one.
            if (m_durumKodu >= 100 && m_durumKodu < 200)
                continue;
            bool parcali = false;
            qint64 uzunluk = -1;
            for (qsizetype i = 1; i < satirlar.size(); ++i) {
                const QByteArray &satir = satirlar.at(i);
                const qsizetype iki = satir.indexOf(':');
                if (iki < 0)
                    continue;
                const QByteArray ad = satir.left(iki).trimmed().toLower();
                const QByteArray deger = satir.mid(iki + 1).trimmed().toLower();
                if (ad == "transfer-encoding") {
                    parcali = deger.endsWith("chunked");
                } else if (ad == "content-length") {
                    bool gecerli = false;
                    uzunluk = deger.toLongLong(&gecerli);
                    if (!gecerli || uzunluk < 0) {
                        Cevap c;
                        c.aciklama = okunamadi();
                        bitir(c);
                        return true;
                    }
                }
            }
            if (m_durumKodu == 204 || m_durumKodu == 304) {
                m_asama = Asama::Tamam;
            } else if (parcali) {
                m_asama = Asama::ParcaBoyu;
            } else if (uzunluk >= 0) {
                if (uzunluk > YanitSiniri) {
                    cokUzun();
                    return true;
                }
                m_kalan = uzunluk;
                m_asama = Asama::Govde;
            } else {
                m_kapanistaBiter = true;
                m_kalan = YanitSiniri + 1;
                m_asama = Asama::Govde;
            }
            break;
        }
        case Asama::Govde:
        case Asama::Parca: {
            const qsizetype n = qsizetype(qMin<qint64>(m_kalan, m_tampon.size()));
            m_govde += m_tampon.left(n);
            m_tampon.remove(0, n);
            m_kalan -= n;
            if (m_govde.size() > YanitSiniri) {
                cokUzun();
                return true;
            }
            if (m_kalan > 0)
                return false;
            m_asama = m_asama == Asama::Parca ? Asama::ParcaSonu : Asama::Tamam;
            break;
        }
        case Asama::ParcaBoyu: {
            const qsizetype son = m_tampon.indexOf("\r\n");
            if (son < 0)
                return false;
            // The size in hexadecimal, perhaps followed by ";name=value".
            QByteArray boy = m_tampon.left(son);
            m_tampon.remove(0, son + 2);
            if (const qsizetype noktali = boy.indexOf(';'); noktali >= 0)
                boy.truncate(noktali);
            boy = boy.trimmed();
            bool gecerli = !boy.isEmpty();
            for (const char h : std::as_const(boy))
                gecerli = gecerli && std::isxdigit(static_cast<unsigned char>(h));
            if (!gecerli) {
                Cevap c;
                c.aciklama = okunamadi();
                bitir(c);
                return true;
            }
            while (boy.size() > 1 && boy.front() == '0')
                boy.remove(0, 1);
            const qint64 parca = boy.size() <= 8 ? boy.toLongLong(nullptr, 16) : YanitSiniri + 1;
            if (m_govde.size() + parca > YanitSiniri) {
                cokUzun();
                return true;
            }
            // The last chunk ends the body; what trails it is not needed.
            m_kalan = parca;
            m_asama = parca == 0 ? Asama::Tamam : Asama::Parca;
            break;
        }
        case Asama::ParcaSonu:
            if (m_tampon.size() < 2)
                return false;
            m_tampon.remove(0, 2);
            m_asama = Asama::ParcaBoyu;
            break;
        case Asama::Tamam: {
            Cevap c;
            c.durumKodu = m_durumKodu;
            const SmsIstegi::Cevap coz = SmsIstegi::cevapCoz(m_durumKodu, m_durumMetni, m_govde);
            c.sonuc = coz.basarili ? Sonuc::Gonderildi : Sonuc::Reddedildi;
            c.aciklama = coz.aciklama;
            bitir(c);
            return true;
        }
        }
    }
    return true;
}

// The connection ended, by the gateway (`neden` empty) or by an error.
void SmsIstemcisi::kapandi(const QString &neden)
{
    if (!m_soket)
        return;
    // What is still unread may end the request, and bitti()'s receiver may
    // start the next one at once: that one is not this connection's to end.
    const quint64 istek = m_istekNo;
    okunabilir();
    if (!m_soket || istek != m_istekNo)
        return;
    if (neden.isEmpty() && m_asama == Asama::Govde && m_kapanistaBiter) {
        m_asama = Asama::Tamam;
        coz();
        return;
    }
    Cevap c;
    c.aciklama = !neden.isEmpty() ? neden : m_alinan > 0 ? yarimKaldi() : QStringLiteral("SMS sunucusu yanıt vermeden bağlantıyı kapattı.");
    bitir(c);
}

void SmsIstemcisi::zamanDoldu()
{
    Cevap c;
    c.sonuc = Sonuc::ZamanAsimi;
    c.aciklama = QStringLiteral("SMS sunucusu %1 saniye içinde yanıt vermedi.").arg(m_zamanAsimiMs / 1000.0);
    bitir(c);
}

void SmsIstemcisi::cokUzun()
{
    Cevap c;
    c.sonuc = Sonuc::Reddedildi;
    c.durumKodu = m_durumKodu;
    c.aciklama = QStringLiteral("SMS sunucusunun yanıtı %1 KB sınırını aşıyor.").arg(YanitSiniri / 1024);
    bitir(c);
}

void SmsIstemcisi::iptal()
{
    if (!m_soket)
        return;
    Cevap c;
    c.sonuc = Sonuc::Iptal;
    c.aciklama = QStringLiteral("İptal edildi.");
    bitir(c);
}

// Ends the request: the connection is closed at once, whatever the gateway
// still sends is never read, and what was read is let go before the
// outcome is told (its receiver may start the next request).
void SmsIstemcisi::bitir(const Cevap &cevap)
{
    m_sure->stop();
    if (QTcpSocket *soket = m_soket) {
        m_soket = nullptr;
        soket->disconnect(this);
        soket->abort();
        soket->deleteLater();
    }
    m_istek.clear();
    m_tampon.clear();
    m_tampon.squeeze();
    m_govde.clear();
    m_govde.squeeze();
    emit bitti(cevap);
}

// ---- SmsGonderimi ------------------------------------------------------------

SmsGonderimi::SmsGonderimi(SmsIstemcisi &istemci, QObject *parent)
    : QObject(parent)
    , m_istemci(istemci)
{
    connect(&m_istemci, &SmsIstemcisi::bitti, this, &SmsGonderimi::cevapGeldi);
}

SmsGonderimi::Sayim SmsGonderimi::sayim() const
{
    Sayim s;
    for (const SmsIsi &i : m_isler) {
        switch (i.durum) {
        case SmsDurumu::Gonderildi: ++s.gonderilen; break;
        case SmsDurumu::Basarisiz: ++s.basarisiz; break;
        case SmsDurumu::Atlandi: ++s.atlanan; break;
        case SmsDurumu::Bekliyor: ++s.bekleyen; break;
        }
    }
    return s;
}

void SmsGonderimi::baslat(const QUrl &adres)
{
    if (m_calisiyor)
        return;
    m_adres = adres;
    m_calisiyor = true;
    m_iptal = false;
    m_kesildi = false;
    m_kesen = {};
    m_sira = -1;
    m_yapilan = 0;
    m_toplam = 0;
    for (SmsIsi &i : m_isler) {
        // A retry sends what failed before and what was never sent.
        if (i.durum == SmsDurumu::Basarisiz)
            i.durum = SmsDurumu::Bekliyor;
        if (i.durum == SmsDurumu::Bekliyor)
            ++m_toplam;
    }
    // Started from the event loop, so bitti() never comes before baslat() returns.
    QTimer::singleShot(0, this, &SmsGonderimi::sonraki);
}

void SmsGonderimi::iptal()
{
    if (!m_calisiyor)
        return;
    m_iptal = true;
    m_istemci.iptal();
}

void SmsGonderimi::sonraki()
{
    while (true) {
        if (m_iptal) {
            bitir();
            return;
        }
        ++m_sira;
        if (m_sira >= m_isler.size()) {
            bitir();
            return;
        }
        SmsIsi &i = m_isler[m_sira];
        if (i.durum != SmsDurumu::Bekliyor)
            continue;
        if (!SmsIstegi::telefonGecerli(i.telefon)) {
            i.durum = SmsDurumu::Atlandi;
            i.neden = QStringLiteral("Geçersiz telefon numarası.");
            emit ilerleme(++m_yapilan, m_toplam);
            continue;
        }
        if (!m_istemci.gonder(m_adres, i.govde)) {
            bitir();
            return;
        }
        return;
    }
}

void SmsGonderimi::cevapGeldi(const SmsIstemcisi::Cevap &cevap)
{
    if (!m_calisiyor || m_sira < 0 || m_sira >= m_isler.size())
        return;
    SmsIsi &i = m_isler[m_sira];
    i.neden = cevap.aciklama;
    switch (cevap.sonuc) {
    case SmsIstemcisi::Sonuc::Gonderildi:
        i.durum = SmsDurumu::Gonderildi;
        break;
    case SmsIstemcisi::Sonuc::Reddedildi:
        i.durum = SmsDurumu::Basarisiz;
        break;
    case SmsIstemcisi::Sonuc::Iptal:
        // Whether the gateway took it is unknown: left to be sent again.
        i.durum = SmsDurumu::Bekliyor;
        m_iptal = true;
        break;
    case SmsIstemcisi::Sonuc::Baglanamadi:
    case SmsIstemcisi::Sonuc::ZamanAsimi:
        i.durum = SmsDurumu::Basarisiz;
        m_kesildi = true;
        m_kesen = cevap;
        emit ilerleme(++m_yapilan, m_toplam);
        bitir();
        return;
    }
    emit ilerleme(++m_yapilan, m_toplam);
    sonraki();
}

void SmsGonderimi::bitir()
{
    m_calisiyor = false;
    emit bitti();
}
