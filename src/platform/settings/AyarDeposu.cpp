#include "platform/settings/AyarDeposu.h"

#include "platform/DosyaKilidi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

AyarDeposu::AyarDeposu(Anahtar anahtar)
    : m_anahtar(anahtar)
{
}

QString AyarDeposu::ayarKlasoru()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString AyarDeposu::dosyaYolu() const
{
    QString ad;
    switch (m_anahtar) {
    case Anahtar::Program: ad = QStringLiteral("VELDKAS2_1.conf"); break;
    case Anahtar::System: ad = QStringLiteral("System.conf"); break;
    case Anahtar::Eski: ad = QStringLiteral("VELDKAS.conf"); break;
    }
    return ayarKlasoru() + QStringLiteral("/VELD/") + ad;
}

bool AyarDeposu::okunabilir(const QString &dosyaYolu)
{
    QFile dosya(dosyaYolu);
    if (!dosya.exists())
        return true;
    // The till writes its keys into a file as it makes it, so an empty file
    // has lost what it held (a write cut short, a full disk).
    if (dosya.size() == 0)
        return false;
    // What the reader cannot open it reports itself (AccessError).
    if (dosya.open(QIODevice::ReadOnly)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString metin = utf8.decode(dosya.readAll());
        if (utf8.hasError())
            return false;
        // Qt's writer escapes what lies below a blank and writes every other
        // character as it is (DEL and U+0080 to U+009F too), and its reader
        // takes those back whole.
        for (const QChar c : metin)
            if (c.unicode() < 0x20 && c != u'\n' && c != u'\r' && c != u'\t')
                return false;
    }
    // The reader reports a syntax error only to the first reader of a
    // version of the file (later ones get what it kept of the first parse),
    // so the version it was reported on is remembered for every later look.
    static QMutex kilit;
    static QHash<QString, QPair<qint64, QDateTime>> bicimHatalilar;
    const QFileInfo bilgi(dosyaYolu);
    const QPair<qint64, QDateTime> surum(bilgi.size(), bilgi.lastModified());
    const bool bicimHatasi = QSettings(dosyaYolu, QSettings::IniFormat).status() == QSettings::FormatError;
    const QMutexLocker tut(&kilit);
    if (bicimHatasi)
        bicimHatalilar.insert(bilgi.absoluteFilePath(), surum);
    else if (bicimHatalilar.value(bilgi.absoluteFilePath()) != surum)
        bicimHatalilar.remove(bilgi.absoluteFilePath());
    return !bicimHatalilar.contains(bilgi.absoluteFilePath());
}

bool AyarDeposu::okunamiyorsaAyir(QString *yeniAd)
{
    yeniAd->clear();
    const QString yol = dosyaYolu();
    if (okunabilir(yol))
        return true;
    const QString kok = yol + QStringLiteral(".okunamadi-")
                        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // A rename keeps the bytes, the owner and the permissions as they were.
    for (int n = 1; n < 100; ++n) {
        const QString aday = n == 1 ? kok : kok + QStringLiteral("-%1").arg(n);
        if (!QFileInfo::exists(aday) && QFile::rename(yol, aday)) {
            *yeniAd = aday;
            return true;
        }
    }
    m_hata = QStringLiteral("Okunamayan ayar dosyası bir kenara alınamadı: ") + yol;
    return false;
}

QString AyarDeposu::okunamayanlariAyir()
{
    QStringList bildirim;
    for (const Anahtar anahtar : {Anahtar::Program, Anahtar::System, Anahtar::Eski}) {
        AyarDeposu depo(anahtar);
        const QString yol = depo.dosyaYolu();
        if (okunabilir(yol))
            continue;
        const QString neden = QFileInfo(yol).size() == 0 ? QStringLiteral("Ayar dosyası boş: %1")
                                                         : QStringLiteral("Ayar dosyası okunamadı: %1");
        DosyaKilidi sira(yol + QStringLiteral(".yazim"));
        QString yeniAd;
        if (!sira.bekle() || !depo.okunamiyorsaAyir(&yeniAd))
            bildirim.append(neden.arg(QDir::toNativeSeparators(yol))
                            + QStringLiteral("\nDosya bir kenara alınamadı; ayarların varsayılanları kullanılıyor."));
        else if (!yeniAd.isEmpty())
            bildirim.append(neden.arg(QDir::toNativeSeparators(yol))
                            + QStringLiteral("\nDosya olduğu gibi %1 adıyla saklandı; ayarların varsayılanları kullanılıyor.")
                                  .arg(QDir::toNativeSeparators(yeniAd)));
    }
    return bildirim.join(QStringLiteral("\n\n"));
}

QString AyarDeposu::oku(const QString &ad) const
{
    if (ad.isEmpty() || !QFileInfo::exists(dosyaYolu()) || !okunabilir(dosyaYolu()))
        return {};
    QSettings s(dosyaYolu(), QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return {};
    // A list or anything else that is not one text reads as empty.
    return s.value(ad).toString();
}

bool AyarDeposu::yaz(const QString &ad, const QString &deger)
{
    return kaydet({{ad, &deger}});
}

bool AyarDeposu::yaz(const QList<QPair<QString, QString>> &degerler)
{
    QList<QPair<QString, const QString *>> kayit;
    for (const auto &[ad, deger] : degerler)
        kayit.append({ad, &deger});
    return kaydet(kayit);
}

bool AyarDeposu::sil(const QString &ad)
{
    return kaydet({{ad, nullptr}});
}

bool AyarDeposu::kaydet(const QList<QPair<QString, const QString *>> &degerler)
{
    m_hata.clear();
    for (const auto &[ad, deger] : degerler) {
        if (ad.isEmpty()) {
            m_hata = QStringLiteral("Ayar adı boş olamaz");
            return false;
        }
    }
    const QFileInfo dosya(dosyaYolu());
    const QString klasor = dosya.absolutePath();
    const bool yeniKlasor = !QFileInfo::exists(klasor);
    if (!QDir().mkpath(klasor)) {
        m_hata = QStringLiteral("Ayar klasörü oluşturulamadı: ") + klasor;
        return false;
    }
    // The settings hold the shop's setup: owner-only, as the store is.
    if (yeniKlasor)
        QFile::setPermissions(klasor, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Writers take turns on a kernel lock, which a killed writer cannot leave
    // behind. Holding it, any lock file of Qt's own beside the settings is one
    // a crash left (Qt would wait out its age before each write), so it goes.
    DosyaKilidi sira(dosya.absoluteFilePath() + QStringLiteral(".yazim"));
    if (!sira.bekle()) {
        m_hata = QStringLiteral("Ayar dosyası kilitlenemedi: ") + dosya.absoluteFilePath();
        return false;
    }
    QFile::remove(dosya.absoluteFilePath() + QStringLiteral(".lock"));
    // Saved over, such a file would be rewritten from what the reader made
    // of it, and the keys it lost would be gone for good.
    QString ayrilan;
    if (!okunamiyorsaAyir(&ayrilan))
        return false;
    if (!QFileInfo::exists(dosya.absoluteFilePath())) {
        QFile yeni(dosya.absoluteFilePath());
        if (yeni.open(QIODevice::WriteOnly))
            yeni.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    QSettings s(dosya.absoluteFilePath(), QSettings::IniFormat);
    for (const auto &[ad, deger] : degerler) {
        if (deger)
            s.setValue(ad, *deger);
        else
            s.remove(ad);
    }
    s.sync();
    if (s.status() != QSettings::NoError) {
        m_hata = QStringLiteral("Ayar yazılamadı: ") + dosya.absoluteFilePath();
        return false;
    }
    // Qt writes a file without keys as an empty file, which the next start
    // takes for one a fault cut short: settings without a key are no file.
    if (QFileInfo(dosya.absoluteFilePath()).size() == 0 && !QFile::remove(dosya.absoluteFilePath())) {
        m_hata = QStringLiteral("Boş ayar dosyası kaldırılamadı: ") + dosya.absoluteFilePath();
        return false;
    }
    return true;
}
