#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QWidget;

// The rights gate of the sales window's guarded commands. The administrator
// ("Yönetici") may do everything; every other user type is looked up in
// Kullanicilar and may run a command only when its right column holds a
// value other than 0. A missing row, an unknown column or an unreadable
// store refuses.
class YetkiKontrolu
{
public:
    YetkiKontrolu(const QSqlDatabase &yerelVeritabani, const QString &kullaniciTipi);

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
    QSqlDatabase m_db;
    QString m_kullaniciTipi;
};
