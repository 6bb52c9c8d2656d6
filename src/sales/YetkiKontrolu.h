#pragma once

#include <QString>
#include <QStringList>

class Baglanti;
class QWidget;

// The rights gate of the sales window's guarded commands. The administrator
// ("Yönetici") may do everything; every other user type is looked up in
// Kullanicilar and may run a command only when its right column holds a
// value other than 0. A missing row or an unknown column refuses; a store
// that cannot answer throws VeriHatasi, so the failure is shown as what it
// is and never passes for a missing right.
class YetkiKontrolu
{
public:
    YetkiKontrolu(Baglanti &yerelBaglanti, const QString &kullaniciTipi);

    // True when the command guarded by the right column may run; a refusal
    // shows "Yetkiniz Bulunmamaktadır." itself.
    bool izinVer(const QString &yetkiSutunu, QWidget *parent = nullptr) const;
    // The same decision without a message.
    bool yetkiliMi(const QString &yetkiSutunu) const;

    // The 22 right columns of Kullanicilar.
    static const QStringList &yetkiSutunlari();

    static inline const QString Yonetici = QStringLiteral("Yönetici");
    static inline const QString RedMesaji = QStringLiteral("Yetkiniz Bulunmamaktadır.");

private:
    Baglanti &m_baglanti;
    QString m_kullaniciTipi;
};
