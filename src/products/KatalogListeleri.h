#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Baglanti;

// The lists the product record window offers, read from the catalogue
// tables in the tables' own order.
class KatalogListeleri
{
public:
    struct Grup
    {
        qlonglong kategoriNo = 0;
        QString kategoriAdi;
    };
    // The display names of the four free product attributes.
    struct OzelKodAdlari
    {
        QString beden = QStringLiteral("BEDEN");
        QString renk = QStringLiteral("RENK");
        QString marka = QStringLiteral("MARKA");
        QString model = QStringLiteral("MODEL");
    };

    explicit KatalogListeleri(Baglanti &baglanti);

    QList<Grup> gruplar();
    QStringList bedenler();
    QStringList renkler();
    // "%" + each VAT rate, or "KDV YOK." when the row is missing.
    QStringList kdvOranlari();
    // The units, or "BİRİM YOK." when the row is missing.
    QStringList birimler();
    OzelKodAdlari ozelKodAdlari();

private:
    QStringList adlar(const QString &tablo, const QString &sutun, const QString &anahtar);
    // The non-empty DEGER1 … DEGER12 of the KDVBIRIM row; nullopt without the row.
    std::optional<QStringList> kdvBirimSatiri(int id);

    Baglanti &m_baglanti;
};

// The key rule of the quantity fields (stock in, stock out, limit): digits
// and backspace, and one "," but not as the first character.
bool miktarTusuKabul(const QString &alanMetni, QChar karakter);
