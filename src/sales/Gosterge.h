#pragma once

#include "platform/settings/Ayarlar.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class SeriPort;

// The customer pole display: 20 columns, one or two lines, plain
// windows-1254 characters with no control bytes. A two-line write is the
// two lines back to back, so every line is exactly 20 characters (cut or
// padded): one character too many or too few would shift everything after
// it on the display.
namespace GostergeMetni {

constexpr int Genislik = 20;

// The text centred in `genislik` columns; a text that fills them or more is
// returned unchanged.
QString metniOrtala(const QString &metin, int genislik);
// ç ğ ı ö ş ü Ç Ğ İ Ö Ş Ü become c g i o s u C G I O S U; nothing else changes.
QString turkceHarfleriCevir(const QString &metin);
// Exactly Genislik characters: cut, or padded with blanks after.
QString satir(const QString &metin);

// The welcome: " ***HOSGELDINIZ*** " and the shop's name centred.
QStringList hosgeldin(const QString &dukkanAdi);
// The product with its price, and the running total.
QStringList urun(const QString &urunMetni, const QString &fiyatMetni, const QString &toplamMetni);

// The bytes sent for the line mode: "2" both lines, "1" the welcome's first
// line or the product write's total line, anything else nothing.
QByteArray hosgeldinBaytlari(const QString &dukkanAdi, int satirSayisi);
QByteArray urunBaytlari(const QString &urunMetni, const QString &fiyatMetni, const QString &toplamMetni,
                        int satirSayisi);

} // namespace GostergeMetni

// The display's port and its two writes.
class Gosterge : public QObject
{
    Q_OBJECT
public:
    explicit Gosterge(QObject *parent = nullptr);
    ~Gosterge() override;

    // Sets the port up from the settings (the messages for unusable values
    // come with the settings) and opens it. False with "Gösterge port
    // açılamadı: " and the reason in `mesaj`.
    bool bagla(const Ayarlar::GostergeAyari &ayar, QString *mesaj = nullptr);
    bool acik() const;
    void kapat();

    // Each write first opens the port again when it was lost; a display that
    // still cannot be reached is skipped silently, as a till must go on
    // selling without it. False when nothing could be sent.
    bool hosgeldin(const QString &dukkanAdi);
    bool urunYaz(const QString &urunMetni, const QString &fiyatMetni, const QString &toplamMetni);

private:
    bool gonder(const QByteArray &baytlar);

    SeriPort *m_port;
    int m_satirSayisi = 0;
};
