/*
 * Asks a till scale for its weight over a serial port and reports each outcome through
 * agirlikGeldi. Polled models are driven by the caller's timer: each tik reads the answer to the
 * previous request and sends the next. DENSI runs on its own single-shot timer instead, where a
 * finished reply or an elapsed gap sets off the next request. Both paths meet in yanitIsle for a
 * reply and sessizTur for silence. bagla must come first, because it sets the model those two
 * dereference.
 */
#include "sales/TeraziOkuyucu.h"

#include "platform/serial/SeriPort.h"

#include <QRegularExpression>
#include <QTimer>

namespace {
// The place of the weight text within a scale's reply.
struct Dilim
{
    int bas; // from 0
    int uzunluk;
};

// For ACLASPS1 the slice {3, 7} covers bytes 3 to 9, so a reply needs at least 10 bytes. The
// fallback {0, 0} gives an empty text, which agirlik rejects.
Dilim modelDilimi(Ayarlar::TeraziModeli model)
{
    switch (model) {
    case Ayarlar::TeraziModeli::ACLASPS1: return {3, 7};
    case Ayarlar::TeraziModeli::CASERJR: return {0, 8};
    case Ayarlar::TeraziModeli::CASSW1: return {0, 6};
    case Ayarlar::TeraziModeli::DENSI: return {7, 7};
    }
    return {0, 0};
}
} // namespace

TeraziOkuyucu::TeraziOkuyucu(QObject *parent)
    : QObject(parent), m_port(new SeriPort(this)), m_densiSure(new QTimer(this))
{
    m_densiSure->setSingleShot(true);
    connect(m_densiSure, &QTimer::timeout, this, &TeraziOkuyucu::densiSureDoldu);
    connect(m_port, &SeriPort::veriGeldi, this, [this] {
        if (m_model == Model::DENSI)
            densiVeriGeldi();
    });
    connect(m_port, &SeriPort::koptu, this, &TeraziOkuyucu::koptu);
}

TeraziOkuyucu::~TeraziOkuyucu() = default;

QByteArray TeraziOkuyucu::istek(Model model)
{
    return model == Model::DENSI ? QByteArrayLiteral("@00RD0000001552*") : QByteArrayLiteral("$");
}

// mid() shortens the slice when the reply ends early, so there can be text to show even where
// agirlik gives no weight.
QString TeraziOkuyucu::dilim(Model model, const QByteArray &yanit)
{
    const Dilim d = modelDilimi(model);
    return QString::fromLatin1(yanit.mid(d.bas, d.uzunluk));
}

// Gives the weight only when the whole slice is a plain decimal number. For ACLASPS1 a slice of "
// 1,250" becomes 1.25; a slice with a minus sign or a letter, or a reply too short, gives none.
std::optional<double> TeraziOkuyucu::agirlik(Model model, const QByteArray &yanit)
{
    const Dilim d = modelDilimi(model);
    if (yanit.size() < d.bas + d.uzunluk)
        return std::nullopt;
    static const QRegularExpression ondalik(QStringLiteral("^ *[0-9]+([.,][0-9]+)? *$"));
    const QString metin = dilim(model, yanit);
    if (!ondalik.match(metin).hasMatch())
        return std::nullopt;
    QString sayi = metin.trimmed();
    sayi.replace(QLatin1Char(','), QLatin1Char('.'));
    bool tamam = false;
    const double kg = sayi.toDouble(&tamam);
    if (!tamam)
        return std::nullopt;
    return kg;
}

QString TeraziOkuyucu::baglantiMesaji(Model model)
{
    const QString metin = QStringLiteral("Terazi Bağlantınızı Gerçekleştiremiyoruz.\r\n"
                                         "Lütfen bağlantı ayarlarınızı kontrol edip, tekrar deneyiniz.");
    return model == Model::CASSW1 ? QStringLiteral("CAS SW 1 ") + metin : metin;
}

// Connects, or only takes over the new interval and timer when the same model is already open on
// the same port; the running exchange is then not disturbed. Returns false when the port cannot be
// opened, with the reason in mesaj if one was passed.
bool TeraziOkuyucu::bagla(const Ayarlar::TeraziAyari &ayar, QTimer *zamanlayici, QString *mesaj)
{
    // Must be worked out before m_model is overwritten below.
    const bool ayniBaglanti = m_model == ayar.model && m_port->acik() && m_port->ayar().portAdi == ayar.port;
    if (!ayniBaglanti)
        kes();
    m_model = ayar.model;
    // An interval of zero or less falls back to the model's default. For DENSI this value is the
    // longest gap to wait for bytes, not a polling interval.
    m_aralikMs = ayar.aralikMs > 0 ? ayar.aralikMs : Ayarlar::varsayilanAralikMs(ayar.model);
    if (m_zamanlayici != zamanlayici) {
        if (m_zamanlayici)
            disconnect(m_zamanlayici, nullptr, this, nullptr);
        m_zamanlayici = zamanlayici;
        if (m_zamanlayici && ayar.model != Model::DENSI)
            connect(m_zamanlayici, &QTimer::timeout, this, &TeraziOkuyucu::tik);
    }
    if (m_zamanlayici)
        m_zamanlayici->setInterval(m_aralikMs);
    if (ayniBaglanti)
        return true;

    SeriPort::Ayar portAyari;
    portAyari.portAdi = ayar.port;
    m_port->setAyar(portAyari);
    QString hata;
    if (!m_port->ac(&hata)) {
        if (mesaj)
            *mesaj = QStringLiteral("Seri port açılamadı: ") + hata;
        return false;
    }
    // DENSI gets its first request at once; the other models get theirs at the first tick.
    if (ayar.model == Model::DENSI)
        densiIstekGonder();
    else if (m_zamanlayici)
        m_zamanlayici->start();
    return true;
}

// Also drops a half-received reply and the pending request, so that nothing of the old connection
// is counted in the next one.
void TeraziOkuyucu::kes()
{
    if (m_zamanlayici)
        m_zamanlayici->stop();
    m_densiSure->stop();
    m_port->kapat();
    m_densiTampon.clear();
    m_istekGonderildi = false;
    m_sessizTur = 0;
}

bool TeraziOkuyucu::bagli() const
{
    return m_port->acik();
}

// After one message all further ones are held back, whatever their text, until yanitIsle clears
// the flag. A scale that stays unplugged thus does not raise a message at each tick.
void TeraziOkuyucu::mesajBirKez(const QString &metin)
{
    if (m_mesajGosterildi)
        return;
    m_mesajGosterildi = true;
    emit mesaj(metin);
}

// Any reply proves that the scale is alive and ends the silence count, even when no weight can be
// read from it.
void TeraziOkuyucu::yanitIsle(const QByteArray &yanit)
{
    m_sessizTur = 0;
    m_mesajGosterildi = false;
    emit agirlikGeldi(dilim(*m_model, yanit), agirlik(*m_model, yanit));
}

void TeraziOkuyucu::sessizTur()
{
    // Nothing came back: the weight on screen would be a lie.
    emit agirlikGeldi(QString(), std::nullopt);
    // With a limit of 3, the first two silent turns only clear the weight; the third also gives
    // the message and reopens the port.
    if (++m_sessizTur < SessizTurSiniri)
        return;
    m_sessizTur = 0;
    mesajBirKez(baglantiMesaji(*m_model));
    // The adapter may have been unplugged and put back: open it again.
    m_port->kapat();
    // The result is not looked at here: the callers test acik() afterwards.
    m_port->ac();
}

void TeraziOkuyucu::koptu(const QString &hata)
{
    if (!m_model)
        return;
    m_densiSure->stop();
    m_densiTampon.clear();
    m_istekGonderildi = false;
    emit agirlikGeldi(QString(), std::nullopt);
    mesajBirKez(QStringLiteral("Veri okuma hatası: ") + hata);
    // Polled models try the port again at their next tick; DENSI has no
    // tick, so its retry is timed by the gap limit.
    if (m_model == Model::DENSI)
        m_densiSure->start(m_aralikMs);
}

void TeraziOkuyucu::tik()
{
    // The timer stays connected when the model changes to DENSI on the same timer, and a tick must
    // not disturb that exchange.
    if (!m_model || *m_model == Model::DENSI)
        return;
    if (!m_port->acik()) {
        // A request sent before the loss will not be answered on the reopened port; left set, the
        // flag would count the empty read below as silence.
        m_istekGonderildi = false;
        if (!m_port->ac()) {
            emit agirlikGeldi(QString(), std::nullopt);
            mesajBirKez(baglantiMesaji(*m_model));
            return;
        }
    }
    // The answer to the previous tick's request; what is beyond the read
    // limit is old and dropped, so the weight never lags more than one tick.
    const QByteArray yanit = m_port->oku(YoklamaOkumaSiniri);
    m_port->oku();
    if (!yanit.isEmpty())
        yanitIsle(yanit);
    else if (m_istekGonderildi)
        sessizTur();
    // sessizTur may have closed the port and failed to open it again.
    if (!m_port->acik())
        return;
    QString hata;
    if (!m_port->yaz(istek(*m_model), &hata)) {
        // Closing makes the next tick take the reopening branch above.
        m_port->kapat();
        emit agirlikGeldi(QString(), std::nullopt);
        mesajBirKez(QStringLiteral("Veri okuma hatası: ") + hata);
        return;
    }
    m_istekGonderildi = true;
}

void TeraziOkuyucu::densiIstekGonder()
{
    m_densiTampon.clear();
    m_port->oku(); // anything left over belongs to no request
    if (!m_port->yaz(istek(Model::DENSI))) {
        m_port->kapat();
        m_istekGonderildi = false;
    } else {
        m_istekGonderildi = true;
    }
    // Started even when the request could not be written, since this timer is all that brings
    // DENSI to its next attempt.
    m_densiSure->start(m_aralikMs);
}

void TeraziOkuyucu::densiVeriGeldi()
{
    // Reads no more than the reply still lacks; bytes beyond it are discarded by densiIstekGonder.
    // The timer restarts with each incomplete part, so it limits the gap between parts, not the
    // time of the whole reply.
    m_densiTampon += m_port->oku(DensiYanitUzunlugu - m_densiTampon.size());
    if (m_densiTampon.size() >= DensiYanitUzunlugu) {
        m_densiSure->stop();
        yanitIsle(m_densiTampon);
        densiIstekGonder();
    } else {
        m_densiSure->start(m_aralikMs);
    }
}

// Runs when DENSI has been quiet for one gap limit. A closed port is reopened, a partial reply is
// handled as it stands, with agirlik refusing it if it is too short, and no bytes at all count as
// a silent turn. Unless the port stays closed, a new request follows.
void TeraziOkuyucu::densiSureDoldu()
{
    if (!m_port->acik()) {
        // Lost or never reopened: try again once per gap limit.
        if (!m_port->ac()) {
            mesajBirKez(baglantiMesaji(Model::DENSI));
            m_densiSure->start(m_aralikMs);
            return;
        }
    } else if (!m_densiTampon.isEmpty()) {
        // The gap after the last byte ended the reply.
        yanitIsle(m_densiTampon);
    } else if (m_istekGonderildi) {
        sessizTur();
        if (!m_port->acik()) {
            m_densiSure->start(m_aralikMs);
            return;
        }
    }
    densiIstekGonder();
}
