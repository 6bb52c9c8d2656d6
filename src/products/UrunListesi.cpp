#include "products/UrunListesi.h"

#include "platform/store/AdAramasi.h"
#include "platform/store/Baglanti.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Schema.h"
#include "platform/store/Sorgu.h"
#include "platform/text/Texts.h"

#include <algorithm>

namespace {

QString likeDeseni(const QString &metin)
{
    QString d = metin;
    d.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + d + QLatin1Char('%');
}

// The words of a search (letters and digits) that a trigram index can look
// up, the longest first: a word of three or more.
QStringList aranacakKelimeler(const QString &metin)
{
    QStringList kelimeler;
    QString kelime;
    for (const QChar c : metin + QLatin1Char(' ')) {
        if (c.isLetterOrNumber()) {
            kelime += c;
            continue;
        }
        if (kelime.size() >= 3)
            kelimeler.append(kelime);
        kelime.clear();
    }
    std::stable_sort(kelimeler.begin(), kelimeler.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return kelimeler;
}

} // namespace

UrunListesi::UrunListesi(Baglanti &is)
    : m_is(is)
{
}

void UrunListesi::ara(const QString &metin)
{
    m_arama = MetinSiniri::aranan(metin);
    m_bitti = false;
    m_basladi = false;
    m_sonAd.clear();
    m_sonAdBos = false;
    m_sonNo = 0;
    m_eslesme.reset();
    m_kelime.reset();
}

QList<UrunListesiSatiri> UrunListesi::sonrakiSayfa(int boyut)
{
    QList<UrunListesiSatiri> sonuc;
    if (m_bitti || boyut <= 0)
        return sonuc;

    // Names without a value sort first; after them the names in order, and
    // the number decides between equal names.
    constexpr int CokAd = 2000;
    QStringList kosullar;
    QVariantList degerler;
    // On a server: the name condition of the index and the text's own, kept
    // apart (see below).
    QString kelimeKosulu;
    QVariant kelimeDeseni;
    if (!m_arama.isEmpty()) {
        kosullar.append(QStringLiteral("UrunAdi LIKE ? ESCAPE '\\'"));
        degerler.append(likeDeseni(m_arama));
        // The trigram table names the few products that can match, so a rare
        // name is found without reading every name; LIKE still decides. A
        // text that many names hold is found at once by the walk in name
        // order, which the trigram table would make a sort of all of them.
        if (m_is.dialect() == Dialect::Sqlite && !m_eslesme) {
            m_eslesme = AdAramasi::eslesme(m_arama);
            if (!m_eslesme->isEmpty()) {
                const qint64 adet = Sorgu(m_is, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE %1 MATCH ? "
                                                               "LIMIT %2)")
                                                    .arg(Schema::nameSearchTable())
                                                    .arg(CokAd))
                                        .bind(*m_eslesme)
                                        .scalar()
                                        .toLongLong();
                if (adet >= CokAd)
                    m_eslesme = QString();
            }
        }
        // The server's trigram index reads, for every trigram of the text,
        // the products holding it: a trigram every name holds ("ürü") costs
        // a read of all of them even when the text is rare. So the index is
        // asked for one word of the text that few names hold (the longest
        // first), and the whole text decides among those. A word that many
        // names hold leaves the walk in name order, which finds them at once.
        if (m_is.dialect() == Dialect::Postgres && !m_kelime) {
            m_kelime = QString();
            const QStringList kelimeler = aranacakKelimeler(m_arama);
            for (qsizetype i = 0; i < kelimeler.size() && i < 2; ++i) {
                const qint64 adet = Sorgu(m_is, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM Urunler WHERE "
                                                               "UrunAdi LIKE ? ESCAPE '\\' LIMIT %1) AS x")
                                                    .arg(CokAd))
                                        .bind(likeDeseni(kelimeler.at(i)))
                                        .scalar()
                                        .toLongLong();
                if (adet < CokAd) {
                    m_kelime = kelimeler.at(i);
                    break;
                }
            }
        }
        if (m_eslesme && !m_eslesme->isEmpty()) {
            kosullar.append(QStringLiteral("UrunNo IN (SELECT rowid FROM %1 WHERE %1 MATCH ?)")
                                .arg(Schema::nameSearchTable()));
            degerler.append(*m_eslesme);
        }
        if (m_kelime && !m_kelime->isEmpty()) {
            kelimeKosulu = kosullar.takeFirst();
            kelimeDeseni = degerler.takeFirst();
            kosullar.prepend(QStringLiteral("UrunAdi LIKE ? ESCAPE '\\'"));
            degerler.prepend(likeDeseni(*m_kelime));
        }
    }
    if (m_basladi) {
        if (m_sonAdBos) {
            kosullar.append(QStringLiteral("((UrunAdi IS NULL AND UrunNo > ?) OR UrunAdi IS NOT NULL)"));
            degerler.append(m_sonNo);
        } else {
            // The leading range lets the name index start the scan at the last row.
            kosullar.append(QStringLiteral("UrunAdi >= ? AND (UrunAdi > ? OR UrunNo > ?)"));
            degerler << m_sonAd << m_sonAd << m_sonNo;
        }
    }
    QString sql = QStringLiteral("SELECT UrunNo, SeriNumarasi, UrunAdi, UrunAciklamasi, GrupAdi, UreticiNo, "
                                 "SonKullanmaTarihi, StoktakiBirimMiktari, BirimAlisFiyati, BirimSatisFiyati, "
                                 "BirimSatisFiyati2, %1, marka, model, renk, beden FROM Urunler")
                      .arg(m_is.quote(QStringLiteral("LIMIT")));
    if (!kosullar.isEmpty())
        sql += QStringLiteral(" WHERE ") + kosullar.join(QStringLiteral(" AND "));
    if (!kelimeKosulu.isEmpty()) {
        // OFFSET 0 keeps the word's rows a query of their own: the planner
        // neither joins the text's condition to the index scan nor walks
        // the names in order for the LIMIT.
        sql = QStringLiteral("SELECT * FROM (%1 OFFSET 0) AS aday WHERE %2").arg(sql, kelimeKosulu);
        degerler.append(kelimeDeseni);
    }
    sql += QStringLiteral(" ORDER BY UrunAdi, UrunNo LIMIT ?");
    Sorgu q(m_is, sql);
    for (const QVariant &d : std::as_const(degerler))
        q.bind(d);
    q.bind(boyut).exec();
    while (q.next()) {
        UrunListesiSatiri s;
        s.UrunNo = q.integer(0);
        s.SeriNumarasi = q.text(1);
        s.UrunAdi = q.text(2);
        s.UrunAciklamasi = q.text(3);
        s.GrupAdi = q.text(4);
        s.UreticiNo = q.integer(5);
        s.SonKullanmaTarihi = q.dateTime(6);
        s.StoktakiBirimMiktari = q.moneyOrNull(7);
        s.BirimAlisFiyati = q.moneyOrNull(8);
        s.BirimSatisFiyati = q.moneyOrNull(9);
        s.BirimSatisFiyati2 = q.moneyOrNull(10);
        s.LIMIT = q.moneyOrNull(11);
        s.marka = q.text(12);
        s.model = q.text(13);
        s.renk = q.text(14);
        s.beden = q.text(15);
        m_sonAdBos = q.isNull(2);
        m_sonAd = s.UrunAdi;
        m_sonNo = s.UrunNo;
        sonuc.append(std::move(s));
    }
    m_basladi = m_basladi || !sonuc.isEmpty();
    m_bitti = sonuc.size() < boyut;
    return sonuc;
}

UrunListesiModeli::UrunListesiModeli(Baglanti &is, QObject *parent)
    : QAbstractTableModel(parent)
    , m_liste(is)
{
}

void UrunListesiModeli::ara(const QString &metin)
{
    beginResetModel();
    m_liste.ara(metin);
    m_satirlar.clear();
    try {
        m_satirlar = m_liste.sonrakiSayfa(SayfaBoyutu);
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

int UrunListesiModeli::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

int UrunListesiModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant UrunListesiModeli::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_satirlar.size())
        return {};
    const UrunListesiSatiri &s = m_satirlar.at(index.row());
    if (role == Qt::TextAlignmentRole)
        return index.column() == 2 ? QVariant(Qt::AlignCenter)
               : index.column() == 4 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                     : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0: return s.SeriNumarasi;
    case 1: return s.UrunAdi;
    case 2: return s.StoktakiBirimMiktari ? Texts::number(s.StoktakiBirimMiktari->toDouble()) : QString();
    case 3: return s.GrupAdi;
    case 4: return s.BirimSatisFiyati ? Texts::money(*s.BirimSatisFiyati) : QString();
    }
    return {};
}

QVariant UrunListesiModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const kBasliklar[5] = {"Barkod", "Stok Adı", "Miktar", "Grup Adı", "Satış Fiyatı"};
    return section >= 0 && section < 5 ? QString::fromUtf8(kBasliklar[section]) : QVariant();
}

bool UrunListesiModeli::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_liste.bitti();
}

void UrunListesiModeli::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid())
        return;
    QList<UrunListesiSatiri> yeni;
    try {
        yeni = m_liste.sonrakiSayfa(SayfaBoyutu);
    } catch (...) {
        // The grid asks from its painting: the rows read so far stay.
        return;
    }
    if (yeni.isEmpty())
        return;
    beginInsertRows({}, int(m_satirlar.size()), int(m_satirlar.size() + yeni.size() - 1));
    m_satirlar.append(yeni);
    endInsertRows();
}
