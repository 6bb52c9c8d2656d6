#include "sales/UrunAdlari.h"

#include "platform/Paralel.h"
#include "platform/store/Baglanti.h"
#include "platform/store/MetinSiniri.h"
#include "platform/store/Sorgu.h"
#include "platform/store/TurkishFold.h"
#include "platform/store/VeriHatasi.h"
#include "platform/text/Texts.h"

#include <algorithm>
#include <vector>

namespace UrunAdlari {

namespace {

using Sira = std::vector<std::pair<QString, qsizetype>>;

// Sorts parts of the list on several cores and merges them: a shop's
// catalogue can hold hundreds of thousands of names.
void paralelSirala(Sira &s)
{
    const std::size_t parca = std::max<std::size_t>(1, std::min<std::size_t>(8, s.size() / 20000));
    std::vector<std::size_t> sinirlar;
    for (std::size_t i = 0; i <= parca; ++i)
        sinirlar.push_back(s.size() * i / parca);
    Paralel::herBiri(qsizetype(parca), [&](qsizetype i) {
        std::sort(s.begin() + sinirlar[std::size_t(i)], s.begin() + sinirlar[std::size_t(i) + 1]);
    });
    for (std::size_t genislik = 1; genislik < parca; genislik *= 2)
        for (std::size_t i = 0; i + genislik < parca; i += 2 * genislik)
            std::inplace_merge(s.begin() + sinirlar[i], s.begin() + sinirlar[i + genislik],
                               s.begin() + sinirlar[std::min(parca, i + 2 * genislik)]);
}

// Above every name that starts with the prefix: the store's order puts the
// last code point after every character, and no name holds it.
QString ustSinir(const QString &onEk)
{
    return onEk + QString::fromUcs4(U"\U0010FFFF");
}

} // namespace

void turkceSirala(QStringList &adlar)
{
    Sira anahtarlar;
    anahtarlar.reserve(std::size_t(adlar.size()));
    for (qsizetype i = 0; i < adlar.size(); ++i)
        anahtarlar.emplace_back(Texts::turkishSortKey(adlar.at(i)), i);
    paralelSirala(anahtarlar);
    QStringList sonuc;
    sonuc.reserve(adlar.size());
    for (const auto &a : anahtarlar)
        sonuc.append(adlar.at(a.second));
    adlar = std::move(sonuc);
}

AdListesi::AdListesi(Baglanti &baglanti, const QString &tablo, const QString &sutun, QObject *sahip)
    : QAbstractListModel(sahip)
    , m_baglanti(baglanti)
    , m_adlar{QString()}
{
    // Both pages walk the column's index from a key: the first from the
    // prefix, the next ones from the last name shown (no OFFSET, so the
    // hundredth page costs what the first does).
    const QString s = baglanti.quote(sutun);
    const QString t = baglanti.quote(tablo);
    m_ilkSayfaSql = QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 >= ? AND %1 < ? AND %1 <> '' ORDER BY %1 LIMIT %3")
                        .arg(s, t)
                        .arg(SayfaBoyu);
    m_sonrakiSql = QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 > ? AND %1 < ? ORDER BY %1 LIMIT %3")
                       .arg(s, t)
                       .arg(SayfaBoyu);
}

QStringList AdListesi::sayfaOku(bool ilkSayfa, bool &sonSayfa)
{
    Sorgu q(m_baglanti, ilkSayfa ? m_ilkSayfaSql : m_sonrakiSql);
    // An empty prefix is bound as an empty text: a null one would be NULL,
    // which no name is above.
    const QString alt = ilkSayfa ? m_onEk : m_sonOkunan;
    q.bind(alt.isNull() ? QStringLiteral("") : alt).bind(ustSinir(m_onEk)).exec();
    // The store orders "kâr" with "kar": the range holds names that differ
    // from the prefix in such an accent, which do not begin with it.
    const QString onEk = TurkishFold::fold(m_onEk);
    QStringList sayfa;
    int okunan = 0;
    while (q.next()) {
        const QString ad = q.text(0);
        ++okunan;
        m_sonOkunan = ad;
        if (TurkishFold::fold(ad).startsWith(onEk))
            sayfa.append(ad);
    }
    sonSayfa = okunan < SayfaBoyu;
    return sayfa;
}

void AdListesi::setOnEk(const QString &onEk)
{
    beginResetModel();
    m_onEk = MetinSiniri::aranan(onEk);
    m_adlar = QStringList{QString()};
    m_bitti = true;
    endResetModel();
    bool sonSayfa = true;
    const QStringList sayfa = sayfaOku(true, sonSayfa);
    m_bitti = sonSayfa;
    if (sayfa.isEmpty())
        return;
    beginInsertRows(QModelIndex(), 1, int(sayfa.size()));
    m_adlar.append(sayfa);
    endInsertRows();
}

int AdListesi::rowCount(const QModelIndex &ust) const
{
    return ust.isValid() ? 0 : int(m_adlar.size());
}

QVariant AdListesi::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_adlar.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return m_adlar.at(index.row());
}

bool AdListesi::canFetchMore(const QModelIndex &ust) const
{
    return !ust.isValid() && !m_bitti;
}

void AdListesi::fetchMore(const QModelIndex &ust)
{
    if (!canFetchMore(ust))
        return;
    // Called by a list view while it paints: a page that cannot be read ends
    // the list there instead of leaving through the view.
    QStringList sayfa;
    bool sonSayfa = true;
    try {
        sayfa = sayfaOku(false, sonSayfa);
    } catch (const VeriHatasi &hata) {
        qWarning("%s", qPrintable(hata.metin()));
        m_bitti = true;
        return;
    }
    m_bitti = sonSayfa;
    if (sayfa.isEmpty())
        return;
    beginInsertRows(QModelIndex(), int(m_adlar.size()), int(m_adlar.size() + sayfa.size() - 1));
    m_adlar.append(sayfa);
    endInsertRows();
}

} // namespace UrunAdlari
