#include "sales/SepetTablosu.h"

#include "platform/store/Sorgu.h"

SepetTablosu::SepetTablosu(Baglanti &yerelBaglanti)
    : m_baglanti(yerelBaglanti)
{
}

Money SepetTablosu::toplam() const
{
    Sorgu q(m_baglanti, QStringLiteral("SELECT SUM(UrunSatisTutari) FROM GeciciSatilanUrunler"));
    q.exec();
    const Money m = q.next() ? q.money(0) : Money();
    q.next();
    return m;
}

qint64 SepetTablosu::satirSayisi() const
{
    return Sorgu(m_baglanti, QStringLiteral("SELECT COUNT(*) FROM GeciciSatilanUrunler")).scalar().toLongLong();
}

void SepetTablosu::bosalt()
{
    Sorgu(m_baglanti, QStringLiteral("DELETE FROM GeciciSatilanUrunler")).exec();
}

bool SepetTablosu::beklemedeSepetYok() const
{
    for (const char *tablo : {"BeklemeTablo1", "BeklemeTablo2", "BeklemeTablo3"})
        if (!Sorgu(m_baglanti, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(QLatin1String(tablo))).scalar().isNull())
            return false;
    return true;
}

const QStringList &SepetIzgaraModeli::sutunlar()
{
    static const QStringList s = {QStringLiteral("MasaAdi"), QStringLiteral("UrunAdi"), QStringLiteral("BirimAdedi"),
                                  QStringLiteral("BirimSatisFiyati"), QStringLiteral("UrunSatisTutari")};
    return s;
}

QVariant SepetIzgaraModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        static const QStringList basliklar = {QStringLiteral("S.No"), QStringLiteral("Stok Adı"),
                                              QStringLiteral("Miktar"), QStringLiteral("Fiyat"),
                                              QStringLiteral("Tutar")};
        const QString sutun = QIdentityProxyModel::headerData(section, orientation, role).toString();
        const qsizetype i = sutunlar().indexOf(sutun);
        if (i >= 0)
            return basliklar.at(i);
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

QVariant SepetIzgaraModeli::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole) {
        const QString sutun = sourceModel()->headerData(index.column(), Qt::Horizontal).toString();
        if (sutun == QLatin1String("MasaAdi") || sutun == QLatin1String("BirimAdedi"))
            return int(Qt::AlignCenter);
        if (sutun == QLatin1String("BirimSatisFiyati") || sutun == QLatin1String("UrunSatisTutari"))
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return QIdentityProxyModel::data(index, role);
}
