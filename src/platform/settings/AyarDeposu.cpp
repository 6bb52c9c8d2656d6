#include "platform/settings/AyarDeposu.h"

#include "platform/DosyaKilidi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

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

QString AyarDeposu::oku(const QString &ad) const
{
    if (ad.isEmpty() || !QFileInfo::exists(dosyaYolu()))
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
    if (!dosya.exists()) {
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
    return true;
}
