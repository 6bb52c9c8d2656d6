#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

class Baglanti;

// Name lists of the sales window's combos.
namespace UrunAdlari {

// Sorts in place by the Turkish alphabet, case folded.
void turkceSirala(QStringList &adlar);

// The distinct values of one text column that start with a prefix, compared
// as the store compares names (case folded the Turkish way), in the order of
// the column's index. Rows are read a page at a time as a list view scrolls
// to them, so opening a window costs one page whatever the catalogue's size.
// Row 0 is always empty: the combo's "nothing chosen" item. The table and
// column names are the program's own, never a user's text. A store that
// cannot be read throws VeriHatasi from setOnEk; a later page that cannot be
// read ends the list.
class AdListesi : public QAbstractListModel
{
public:
    static constexpr int SayfaBoyu = 64;

    AdListesi(Baglanti &baglanti, const QString &tablo, const QString &sutun, QObject *sahip = nullptr);

    // Starts the list again at the names beginning with onEk (less what a
    // field refuses: MetinSiniri::aranan) and reads its first page.
    void setOnEk(const QString &onEk);
    QString onEk() const { return m_onEk; }
    // The first name beginning with the prefix; empty when there is none.
    QString ilkEslesen() const { return m_adlar.size() > 1 ? m_adlar.at(1) : QString(); }

    int rowCount(const QModelIndex &ust = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &ust) const override;
    void fetchMore(const QModelIndex &ust) override;

private:
    // The names of the next page that begin with the prefix; sonSayfa when
    // the store holds no more after it.
    QStringList sayfaOku(bool ilkSayfa, bool &sonSayfa);

    Baglanti &m_baglanti;
    QString m_ilkSayfaSql;
    QString m_sonrakiSql;
    QString m_onEk;
    QStringList m_adlar;
    // The last name read, shown or not: the next page starts after it.
    QString m_sonOkunan;
    bool m_bitti = true;
};

} // namespace UrunAdlari
