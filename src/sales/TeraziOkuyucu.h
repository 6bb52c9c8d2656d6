#pragma once

#include "platform/settings/Ayarlar.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QTimer;
class SeriPort;

// Reads the weight from the till's serial scale. ACLAS PS1, CAS ER JR and
// CAS SW 1 are polled on a timer: each tick takes what the scale answered to
// the previous tick's request and sends the next request, so a tick never
// waits. DENSI answers each request with one 29-character reply; the reply
// is gathered as its bytes arrive and is complete at 29 characters or when
// the gap after the last byte reaches the scale's gap limit; then the next
// request goes out.
//
// A weight is handed on only from a reply that holds the model's whole slice
// and whose slice is a decimal number (blanks around it allowed); anything
// else shows its text but clears the weight, so nothing is sold by it. A
// scale that stops answering clears the weight at once; after
// SessizTurSiniri unanswered requests the port is opened again and the
// scale's message is shown, once until the scale answers again.
class TeraziOkuyucu : public QObject
{
    Q_OBJECT
public:
    using Model = Ayarlar::TeraziModeli;

    static constexpr int SessizTurSiniri = 5;
    static constexpr int DensiYanitUzunlugu = 29;
    static constexpr int YoklamaOkumaSiniri = 100;

    explicit TeraziOkuyucu(QObject *parent = nullptr);
    ~TeraziOkuyucu() override;

    // Opens the model's port (9600 8N1, no flow control). A polled model is
    // driven by `zamanlayici` (its interval set here, started when the port
    // opened); DENSI needs none. False with "Seri port açılamadı: " and the
    // reason in `mesaj` when the port did not open. The same port already
    // open for the same model is left as it is.
    bool bagla(const Ayarlar::TeraziAyari &ayar, QTimer *zamanlayici, QString *mesaj = nullptr);
    // Closes the port and stops reading; the weight is cleared.
    void kes();
    bool bagli() const;
    std::optional<Model> model() const { return m_model; }

    // One polling tick (the timer's handler).
    void tik();

    // The model's request bytes, the slice of a reply shown as the weight,
    // and the weight in kilograms when the reply is complete and well-formed.
    static QByteArray istek(Model model);
    static QString dilim(Model model, const QByteArray &yanit);
    static std::optional<double> agirlik(Model model, const QByteArray &yanit);
    // The message for a scale that cannot be reached.
    static QString baglantiMesaji(Model model);

signals:
    // The weight text for the screen, and the weight to sell by (none when
    // the reply was not a weight).
    void agirlikGeldi(const QString &metin, std::optional<double> kilogram);
    void mesaj(const QString &metin);

private:
    void densiVeriGeldi();
    void densiSureDoldu();
    void densiIstekGonder();
    void sessizTur();
    void koptu(const QString &hata);
    void mesajBirKez(const QString &metin);
    void yanitIsle(const QByteArray &yanit);

    SeriPort *m_port;
    QPointer<QTimer> m_zamanlayici;
    QTimer *m_densiSure;
    std::optional<Model> m_model;
    int m_aralikMs = 0;
    QByteArray m_densiTampon;
    bool m_istekGonderildi = false;
    int m_sessizTur = 0;
    bool m_mesajGosterildi = false;
};
