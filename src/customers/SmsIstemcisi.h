#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <QUrl>

class QTimer;

// One request to the SMS gateway, without blocking the window: gonder()
// returns at once and bitti() reports the outcome. A request gets a
// time-out, a deadline for the whole request however the answer trickles in,
// and can be cancelled. A gateway's answer is a few hundred bytes: the
// answer is read here as it arrives, over a socket of this thread, and one
// longer than YanitSiniri however it is framed (a length, none, chunks) is
// refused there and its connection closed, so a broken or hostile gateway
// cannot fill the till's memory. The body (which holds the account's
// password) is never logged.
class SmsIstemcisi : public QObject
{
    Q_OBJECT

public:
    enum class Sonuc {
        Gonderildi,
        Reddedildi,  // the gateway answered with an error status or an error text
        Baglanamadi, // no answer: no network, the host unknown or refusing
        ZamanAsimi,
        Iptal,
    };
    struct Cevap
    {
        Sonuc sonuc = Sonuc::Baglanamadi;
        int durumKodu = 0;
        QString aciklama; // the status or the reason, for the user
    };

    static constexpr qint64 YanitSiniri = 64 * 1024;

    explicit SmsIstemcisi(QObject *parent = nullptr);
    ~SmsIstemcisi() override;

    // Milliseconds from sending to the complete reply; 30 s unless set.
    void setZamanAsimi(int ms) { m_zamanAsimiMs = ms; }
    int zamanAsimi() const { return m_zamanAsimiMs; }

    // The gateway address ("https://host") and one of its paths.
    static QUrl adres(const QString &sunucu, const char *yol);
    // False only when the system reports no network at all; loopback
    // addresses and systems that cannot tell count as connected.
    static bool internetVar(const QUrl &adres);

    // Starts one request; false (nothing sent) while another is running.
    bool gonder(const QUrl &adres, const QByteArray &govde);
    void iptal();
    bool mesgul() const { return m_soket != nullptr; }

signals:
    void bitti(const SmsIstemcisi::Cevap &cevap);

private:
    // Where the reading of the answer stands.
    enum class Asama { Bas, Govde, ParcaBoyu, Parca, ParcaSonu, Tamam };

    void okunabilir();
    void soketKapandi(quint64 istek, const QString &neden);
    void kapandi(const QString &neden);
    bool coz();
    void bitir(const Cevap &cevap);
    void zamanDoldu();
    void cokUzun();

    QPointer<QTcpSocket> m_soket;
    // Which request is running: a report that comes later than its own
    // request's end (queued, or from inside the call that ended it) finds
    // another number here and is dropped, so it never ends the next request.
    quint64 m_istekNo = 0;
    bool m_baglaniyor = false; // inside the socket's connect call
    QTimer *m_sure = nullptr;
    int m_zamanAsimiMs = 30000;
    QDeadlineTimer m_bitis;
    QByteArray m_istek;
    // What came and is not read yet, the body read so far, and every byte
    // taken from the socket (what the cap counts).
    QByteArray m_tampon;
    QByteArray m_govde;
    qint64 m_alinan = 0;
    Asama m_asama = Asama::Bas;
    bool m_kapanistaBiter = false; // no length given: the answer ends with the connection
    qint64 m_kalan = 0;            // of the body or of the current chunk
    int m_durumKodu = 0;
    QString m_durumMetni;
};

// The state of one recipient in a run of personal reminders.
enum class SmsDurumu { Bekliyor, Gonderildi, Basarisiz, Atlandi };

// One personal reminder: who, where, and the body to send.
struct SmsIsi
{
    qint64 musteriNo = 0;
    QString ad;
    QString telefon;
    QByteArray govde;
    SmsDurumu durum = SmsDurumu::Bekliyor;
    QString neden;
};

// A run of requests, one after the other, each to its recipient. Recipients
// already sent are not sent again, so a run started again after a cancel or
// a failure sends only the rest. A number the gateway cannot deliver to is
// skipped without a request. A request without an answer (no network, time
// out) ends the run there: the rest stay unsent.
class SmsGonderimi : public QObject
{
    Q_OBJECT

public:
    struct Sayim
    {
        int gonderilen = 0;
        int basarisiz = 0;
        int atlanan = 0;
        int bekleyen = 0;
    };

    SmsGonderimi(SmsIstemcisi &istemci, QObject *parent = nullptr);

    void setIsler(const QList<SmsIsi> &isler) { m_isler = isler; }
    const QList<SmsIsi> &isler() const { return m_isler; }
    Sayim sayim() const;

    // Sends every recipient not yet sent to `adres`; bitti() when done.
    void baslat(const QUrl &adres);
    void iptal();
    bool calisiyor() const { return m_calisiyor; }
    bool iptalEdildi() const { return m_iptal; }
    // The answer that ended the run early (Baglanamadi or ZamanAsimi), if any.
    const SmsIstemcisi::Cevap &kesen() const { return m_kesen; }
    bool kesildi() const { return m_kesildi; }

signals:
    void ilerleme(int bitti, int toplam);
    void bitti();

private:
    void sonraki();
    void cevapGeldi(const SmsIstemcisi::Cevap &cevap);
    void bitir();

    SmsIstemcisi &m_istemci;
    QList<SmsIsi> m_isler;
    QUrl m_adres;
    int m_sira = -1;
    int m_yapilan = 0;
    int m_toplam = 0;
    bool m_calisiyor = false;
    bool m_iptal = false;
    bool m_kesildi = false;
    SmsIstemcisi::Cevap m_kesen;
};
