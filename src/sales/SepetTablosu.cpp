/*
 * Works on the open cart directly in the local table GeciciSatilanUrunler: SepetTablosu sums,
 * counts and empties it, and SepetModeli loads it for the grid. The model shows the result of its
 * last query, so yenile() has to run after the table changes, bosalt() included. A later success
 * does not clear m_hata, so hata() is meaningful only right after a call that reported failure.
 */
#include "sales/SepetTablosu.h"

#include "platform/text/Texts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

SepetTablosu::SepetTablosu(const QSqlDatabase &yerelVeritabani)
    : m_db(yerelVeritabani)
{
}

// SUM over no rows is NULL, which COALESCE turns into 0, so an empty cart totals zero and nullopt
// is left for failures. The column holds integer Money units, so the sum has no rounding.
std::optional<Money> SepetTablosu::toplam() const
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT COALESCE(SUM(UrunSatisTutari), 0) FROM GeciciSatilanUrunler")) || !q.next()) {
        m_hata = q.lastError().text();
        return std::nullopt;
    }
    return Money::fromUnits(q.value(0).toLongLong());
}

std::optional<qint64> SepetTablosu::satirSayisi() const
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM GeciciSatilanUrunler")) || !q.next()) {
        m_hata = q.lastError().text();
        return std::nullopt;
    }
    return q.value(0).toLongLong();
}

bool SepetTablosu::bosalt()
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("DELETE FROM GeciciSatilanUrunler"))) {
        m_hata = q.lastError().text();
        return false;
    }
    return true;
}

bool SepetTablosu::beklemedeSepetYok() const
{
    // The table name is placed in the text because a placeholder cannot stand for one; the names
    // are constants. EXISTS stops at the first row, and the first occupied slot settles the
    // answer.
    for (const char *tablo : {"BeklemeTablo1", "BeklemeTablo2", "BeklemeTablo3"}) {
        QSqlQuery q(m_db);
        if (q.exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(QLatin1String(tablo))) && q.next()
            && q.value(0).toBool())
            return false;
    }
    return true;
}

SepetModeli::SepetModeli(const QSqlDatabase &yerelVeritabani, QObject *parent)
    : QSqlQueryModel(parent)
    , m_db(yerelVeritabani)
{
}

// The column order is a contract: the headings and the column numbers in data() rely on it, and
// UrunSatisNo has to stay last so that columnCount() can cut it off.
void SepetModeli::yenile(bool enYeniUstte)
{
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("SELECT MasaAdi, UrunAdi, BirimAdedi, BirimSatisFiyati, UrunSatisTutari, UrunSatisNo "
                          "FROM GeciciSatilanUrunler ORDER BY UrunSatisNo %1")
               .arg(enYeniUstte ? QStringLiteral("DESC") : QStringLiteral("ASC")));
    setQuery(std::move(q));
    // Set after setQuery(), because the base model accepts a heading only for a column it already
    // has.
    const char *basliklar[] = {"S.No", "Stok Adı", "Miktar", "Fiyat", "Tutar"};
    for (int i = 0; i < 5; ++i)
        setHeaderData(i, Qt::Horizontal, QString::fromUtf8(basliklar[i]));
}

// Before the first yenile() the base has no columns, and qMin keeps that 0.
int SepetModeli::columnCount(const QModelIndex &parent) const
{
    // The line's key is read by urunSatisNo(), never shown.
    return qMin(QSqlQueryModel::columnCount(parent), 5);
}

// Goes through record() because the key's column lies beyond columnCount(), so no model index
// reaches it.
qint64 SepetModeli::urunSatisNo(int row) const
{
    return record(row).value(QStringLiteral("UrunSatisNo")).toLongLong();
}

void SepetModeli::setDuzenleyici(Duzenleyici duzenleyici, QList<int> columns)
{
    m_duzenleyici = std::move(duzenleyici);
    m_duzenlenebilir = m_duzenleyici ? columns : QList<int>();
}

Qt::ItemFlags SepetModeli::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QSqlQueryModel::flags(index);
    if (m_duzenleyici && m_duzenlenebilir.contains(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool SepetModeli::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !m_duzenleyici || !m_duzenlenebilir.contains(index.column()))
        return false;
    // The handler gets the line's key, not the grid row; a changed value appears after the next
    // yenile().
    return m_duzenleyici(urunSatisNo(index.row()), index.column(), value.toString());
}

QVariant SepetModeli::data(const QModelIndex &index, int role) const
{
    const int sutun = index.column();
    if (role == Qt::TextAlignmentRole) {
        if (sutun == 0 || sutun == 2)
            return int(Qt::AlignCenter);
        if (sutun >= 3)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole)
        return QSqlQueryModel::data(index, role);
    const QVariant v = QSqlQueryModel::data(index, role);
    // A NULL unit price becomes an empty cell here; further down it would convert to 0 and read as
    // a price of 0,00.
    if (v.isNull())
        return QString();
    if (sutun == 2)
        return Texts::number(v.toDouble());
    // Price and total are stored as integer units of a ten-thousandth, so 125000 shows as 12,50,
    // while the quantity above is a plain number.
    if (sutun >= 3)
        return Texts::money(Money::fromUnits(v.toLongLong()));
    return v;
}
