/*
 * Opens web links and starts programs by absolute path, reporting each attempt as a Sonuc that
 * mesaj turns into Turkish text. The openers test the input first and hand it over last, so a
 * refused text never reaches the desktop or the system. The final step goes through a replaceable
 * function when one is set, and through Qt otherwise. Both replacements are shared by the whole
 * process.
 */
#include "core/DisProgramlar.h"

#include "platform/settings/AyarDeposu.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace DisProgramlar {

namespace {

UrlAcici &urlAcici()
{
    static UrlAcici acici;
    return acici;
}

ProgramBaslatici &programBaslatici()
{
    static ProgramBaslatici baslatici;
    return baslatici;
}

} // namespace

QString mesaj(Sonuc sonuc, const QString &ne)
{
    switch (sonuc) {
    case Sonuc::Acildi:
        return {};
    case Sonuc::Bos:
        return ne + QStringLiteral(" ayarlanmamış.");
    case Sonuc::GecersizAdres:
        return ne + QStringLiteral(" bir web adresi değil (http:// veya https:// ile başlamalı).");
    case Sonuc::GoreliYol:
        return ne + QStringLiteral(" tam yol olarak verilmelidir (/ ile başlayan).");
    case Sonuc::ProgramYok:
        return ne + QStringLiteral(" bulunamadı veya çalıştırılabilir değil.");
    case Sonuc::Basarisiz:
        return ne + QStringLiteral(" açılamadı.");
    }
    return {};
}

QUrl webAdresi(const QString &metin)
{
    // Strict parsing refuses malformed text instead of repairing it. Text without a scheme parses
    // as a relative URL, which Qt calls valid, so scheme and host are tested as well.
    const QUrl url(metin.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return {};
    return url;
}

Sonuc baglantiAc(const QString &metin)
{
    if (metin.trimmed().isEmpty())
        return Sonuc::Bos;
    const QUrl url = webAdresi(metin);
    if (!url.isValid())
        return Sonuc::GecersizAdres;
    const bool acildi = urlAcici() ? urlAcici()(url) : QDesktopServices::openUrl(url);
    return acildi ? Sonuc::Acildi : Sonuc::Basarisiz;
}

Sonuc programBaslat(const QString &yol, const QStringList &argumanlar)
{
    if (yol.trimmed().isEmpty())
        return Sonuc::Bos;
    // The path is used untrimmed, so one with a leading blank ends here as GoreliYol.
    if (!QDir::isAbsolutePath(yol))
        return Sonuc::GoreliYol;
    const QFileInfo dosya(yol);
    // Directories often carry the execute permission too, so isFile is needed beside isExecutable.
    if (!dosya.isFile() || !dosya.isExecutable())
        return Sonuc::ProgramYok;
    const bool basladi = programBaslatici() ? programBaslatici()(yol, argumanlar)
                                            : QProcess::startDetached(yol, argumanlar);
    return basladi ? Sonuc::Acildi : Sonuc::Basarisiz;
}

Sonuc klavyeBaslat()
{
    return programBaslat(AyarDeposu().oku(KlavyeAyari));
}

Sonuc uzakBaglantiBaslat()
{
    return programBaslat(AyarDeposu().oku(UzakBaglantiAyari));
}

UrlAcici setUrlAcici(UrlAcici acici)
{
    // A moved-from std::function has an unspecified state, so the slot is refilled at once.
    UrlAcici onceki = std::move(urlAcici());
    urlAcici() = std::move(acici);
    return onceki;
}

ProgramBaslatici setProgramBaslatici(ProgramBaslatici baslatici)
{
    ProgramBaslatici onceki = std::move(programBaslatici());
    programBaslatici() = std::move(baslatici);
    return onceki;
}

} // namespace DisProgramlar
