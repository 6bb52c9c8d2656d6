/*
 * Builds the XML bodies for the gateway and judges its replies. The single and the personal body
 * share telMesaj(), while the bulk body has its own element order and is written out in full. The
 * builders do not check numbers; SmsGonderimi asks telefonGecerli() before each send. SmsIstemcisi
 * calls cevapCoz() once the whole reply has been read.
 */
#include "customers/SmsIstegi.h"

#include "customers/CariDefteri.h"
#include "platform/text/Texts.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace SmsIstegi {

namespace {

// The account's elements, in the gateway's order.
void hesap(QXmlStreamWriter &w, const SmsHesabi &h)
{
    w.writeTextElement(QStringLiteral("kno"), h.kullaniciNo);
    w.writeTextElement(QStringLiteral("kulad"), h.kullaniciAdi);
    w.writeTextElement(QStringLiteral("sifre"), h.sifre);
    w.writeTextElement(QStringLiteral("gonderen"), h.gonderen);
}

QByteArray telMesaj(const SmsHesabi &h, const QString &telefon, const QString &mesaj)
{
    QByteArray govde;
    QXmlStreamWriter w(&govde);
    w.writeStartElement(QStringLiteral("sms"));
    hesap(w, h);
    w.writeStartElement(QStringLiteral("telmesajlar"));
    w.writeStartElement(QStringLiteral("telmesaj"));
    w.writeTextElement(QStringLiteral("tel"), telefon);
    w.writeTextElement(QStringLiteral("mesaj"), mesaj);
    // These two calls close telmesaj and telmesajlar, so that tur lands directly under sms.
    w.writeEndElement();
    w.writeEndElement();
    w.writeTextElement(QStringLiteral("tur"), QStringLiteral("Turkce"));
    w.writeEndElement();
    return govde;
}

} // namespace

QByteArray tekGovde(const SmsHesabi &h, const QString &telefon, const QString &mesaj)
{
    return telMesaj(h, telefon, mesaj);
}

QString kisiyeOzelMesaj(const QString &ad, const QString &sablon, const Money &borc)
{
    // The blanks at both ends are part of the message. The balance is formatted here, whereas
    // tekMesaj() takes it as ready text.
    return QStringLiteral(" Sayın ") + ad + QStringLiteral(", ") + sablon + QLatin1Char(' ') + Texts::money(borc)
           + QLatin1Char(' ');
}

QByteArray kisiyeOzelGovde(const SmsHesabi &h, const QString &telefon, const QString &ad, const Money &borc)
{
    return telMesaj(h, telefon, kisiyeOzelMesaj(ad, h.sablon, borc));
}

QByteArray topluGovde(const SmsHesabi &h, const QString &mesaj, const QStringList &numaralar)
{
    // The gateway's own layout of this request keeps blanks between elements.
    QByteArray govde;
    QXmlStreamWriter w(&govde);
    const QString bir = QStringLiteral(" ");
    const QString iki = QStringLiteral("  ");
    w.writeStartElement(QStringLiteral("sms"));
    // hesap() cannot be used here: this request has tur between sifre and gonderen, and a blank
    // after each element.
    w.writeTextElement(QStringLiteral("kno"), h.kullaniciNo);
    w.writeCharacters(bir);
    w.writeTextElement(QStringLiteral("kulad"), h.kullaniciAdi);
    w.writeCharacters(bir);
    w.writeTextElement(QStringLiteral("sifre"), h.sifre);
    w.writeCharacters(bir);
    w.writeTextElement(QStringLiteral("tur"), QStringLiteral("Turkce"));
    w.writeCharacters(bir);
    w.writeTextElement(QStringLiteral("gonderen"), h.gonderen);
    w.writeCharacters(bir);
    w.writeTextElement(QStringLiteral("mesaj"), mesaj);
    w.writeCharacters(iki);
    w.writeTextElement(QStringLiteral("numaralar"), numaralar.join(QLatin1Char(',')));
    w.writeCharacters(iki);
    w.writeEndElement();
    // This blank comes after the closing sms tag, outside the root element.
    w.writeCharacters(bir);
    return govde;
}

// Each switch works alone. With all three on, "Ali", "Borcunuz" and "20,50" give "Sayın Ali,
// Borcunuz 20,50"; with `bakiye` off the blank from `bosluk` stays at the end.
QString tekMesaj(const QString &ad, const QString &sablon, const QString &borc, bool isim, bool bakiye, bool bosluk)
{
    QString m;
    if (isim)
        m += QStringLiteral("Sayın ") + ad + QStringLiteral(", ");
    m += sablon;
    if (bosluk)
        m += QLatin1Char(' ');
    if (bakiye)
        m += borc;
    return m;
}

bool telefonGecerli(const QString &telefon)
{
    return CariDefteri::telefonGecerli(telefon);
}

Cevap cevapCoz(int durumKodu, const QString &durumMetni, const QByteArray &govde)
{
    Cevap c;
    // The code follows the text, as in "OK 200"; trimming leaves just "200" when the text is
    // empty.
    const QString durum = (durumMetni + QLatin1Char(' ') + QString::number(durumKodu)).trimmed();
    if (durumKodu < 200 || durumKodu > 299) {
        c.aciklama = durum;
        return c;
    }
    const QString metin = QString::fromUtf8(govde).trimmed();
    // Only the start of the trimmed body counts. The word boundary lets "HATA: 5" match but not
    // "HATALI", and a minus sign needs a digit right after it, as in "-12".
    static const QRegularExpression hata(QStringLiteral("^(HATA|ERROR|ERR|FAIL)\\b|^-\\d+"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (hata.match(metin).hasMatch()) {
        // The gateway's own words, cut short: a reply is outside text.
        c.aciklama = metin.left(200);
        return c;
    }
    // An empty body with a 2xx status also counts as success, for no error pattern matches it.
    c.basarili = true;
    c.aciklama = durum;
    return c;
}

} // namespace SmsIstegi
