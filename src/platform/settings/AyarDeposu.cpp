#include "platform/settings/AyarDeposu.h"

#include <QDir>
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
    return kaydet(ad, &deger);
}

bool AyarDeposu::sil(const QString &ad)
{
    return kaydet(ad, nullptr);
}

bool AyarDeposu::kaydet(const QString &ad, const QString *deger)
{
    m_hata.clear();
    if (ad.isEmpty()) {
        m_hata = QStringLiteral("Ayar adı boş olamaz");
        return false;
    }
    const QFileInfo dosya(dosyaYolu());
    if (!QDir().mkpath(dosya.absolutePath())) {
        m_hata = QStringLiteral("Ayar klasörü oluşturulamadı: ") + dosya.absolutePath();
        return false;
    }
    QSettings s(dosya.absoluteFilePath(), QSettings::IniFormat);
    if (deger)
        s.setValue(ad, *deger);
    else
        s.remove(ad);
    s.sync();
    if (s.status() != QSettings::NoError) {
        m_hata = QStringLiteral("Ayar yazılamadı: ") + dosya.absoluteFilePath();
        return false;
    }
    return true;
}
