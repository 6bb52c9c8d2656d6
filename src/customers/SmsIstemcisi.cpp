#include "customers/SmsIstemcisi.h"

#include "customers/SmsIstegi.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInformation>

#include <QNetworkRequest>
#include <QTimer>

SmsIstemcisi::SmsIstemcisi(QObject *parent)
    : QObject(parent)
    , m_ag(new QNetworkAccessManager(this))
    , m_sure(new QTimer(this))
{
    m_sure->setSingleShot(true);
    connect(m_sure, &QTimer::timeout, this, [this] {
        m_zamanDoldu = true;
        if (m_yanit)
            m_yanit->abort();
    });
}

SmsIstemcisi::~SmsIstemcisi()
{
    if (m_yanit) {
        m_yanit->disconnect(this);
        m_yanit->abort();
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
    if (m_yanit)
        return false;
    QNetworkRequest istek(adres);
    istek.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/xml"));
    // A gateway that moves must not take the password elsewhere.
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_zamanDoldu = false;
    m_iptal = false;
    m_cokUzun = false;
    m_bitis = QDeadlineTimer(m_zamanAsimiMs);
    m_yanit = m_ag->post(istek, govde);
    // Qt keeps no more than this of the answer; what comes beyond it waits
    // in the socket until the request is ended.
    m_yanit->setReadBufferSize(YanitSiniri + 1);
    connect(m_yanit, &QNetworkReply::finished, this, &SmsIstemcisi::tamamlandi);
    connect(m_yanit, &QNetworkReply::metaDataChanged, this, &SmsIstemcisi::yanitiDenetle);
    connect(m_yanit, &QNetworkReply::readyRead, this, &SmsIstemcisi::yanitiDenetle);
    m_sure->start(m_zamanAsimiMs);
    return true;
}

void SmsIstemcisi::yanitiDenetle()
{
    if (!m_yanit || m_yanit->isFinished())
        return;
    // Checked here as well as by the timer: an answer that never stops
    // coming keeps the event loop busy, and the timer may come late.
    if (m_bitis.hasExpired()) {
        m_zamanDoldu = true;
        m_yanit->abort();
        return;
    }
    const QVariant uzunluk = m_yanit->header(QNetworkRequest::ContentLengthHeader);
    if (m_yanit->bytesAvailable() > YanitSiniri || (uzunluk.isValid() && uzunluk.toLongLong() > YanitSiniri)) {
        m_cokUzun = true;
        m_yanit->abort();
    }
}

void SmsIstemcisi::iptal()
{
    if (!m_yanit)
        return;
    m_iptal = true;
    m_yanit->abort();
}

void SmsIstemcisi::tamamlandi()
{
    m_sure->stop();
    QNetworkReply *yanit = m_yanit;
    m_yanit = nullptr;
    if (!yanit)
        return;
    yanit->deleteLater();
    Cevap c;
    const QVariant kod = yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (m_iptal) {
        c.sonuc = Sonuc::Iptal;
        c.aciklama = QStringLiteral("İptal edildi.");
    } else if (m_cokUzun) {
        c.sonuc = Sonuc::Reddedildi;
        c.durumKodu = kod.toInt();
        c.aciklama = QStringLiteral("SMS sunucusunun yanıtı %1 KB sınırını aşıyor.").arg(YanitSiniri / 1024);
    } else if (m_zamanDoldu) {
        c.sonuc = Sonuc::ZamanAsimi;
        c.aciklama = QStringLiteral("SMS sunucusu %1 saniye içinde yanıt vermedi.").arg(m_zamanAsimiMs / 1000.0);
    } else if (!kod.isValid()) {
        // No HTTP answer at all (no route, refused, TLS failure).
        c.sonuc = Sonuc::Baglanamadi;
        c.aciklama = yanit->errorString();
    } else {
        c.durumKodu = kod.toInt();
        const SmsIstegi::Cevap coz = SmsIstegi::cevapCoz(
            c.durumKodu, yanit->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(),
            yanit->read(YanitSiniri));
        c.sonuc = coz.basarili ? Sonuc::Gonderildi : Sonuc::Reddedildi;
        c.aciklama = coz.aciklama;
    }
    emit bitti(c);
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
