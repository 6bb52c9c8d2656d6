#pragma once

#include "platform/store/Schema.h"
#include "platform/text/Money.h"

#include <QList>
#include <QStringList>
#include <QVariant>

class Baglanti;
class Sorgu;

// Many rows of values sent to the store as one bound value per column, so
// that one statement writes them all: a bulk write holds the rows it changes
// for a few statements, not for one round trip per row. On a server each
// column is an array (unnest), on SQLite the rows are one JSON array
// (json_each); either way the values are bound, never written into the SQL.
//
//     TopluDegerler d(b, {{"no", TopluDegerler::Tamsayi}, {"fiyat", TopluDegerler::Para}});
//     d.tamsayi(5); d.para(Money::fromWhole(10));   // one row, column by column
//     Sorgu q(b, "UPDATE Urunler SET BirimSatisFiyati = d.fiyat FROM " + d.kaynak()
//                + " WHERE Urunler.UrunNo = d.no");
//     d.bagla(q);
//     q.exec();
//
// The rows also carry their position from 0 as the column "sira".
class TopluDegerler
{
public:
    enum Tur { Tamsayi, Para, Metin };
    struct Sutun
    {
        QString ad;
        Tur tur;
    };

    TopluDegerler(Baglanti &baglanti, const QList<Sutun> &sutunlar);

    // The next value of the row being filled, in the columns' order.
    void tamsayi(qlonglong deger);
    void para(Money deger);
    void metin(const QString &deger);
    void bos();

    int satirSayisi() const { return m_satir; }
    void temizle();

    // The rows as a table named `ad` for a FROM clause, with one "?" per
    // bound value; the same text for any number of rows.
    QString kaynak(const QString &ad = QStringLiteral("d")) const;
    // Binds the values to the "?" of kaynak(), in their order.
    void bagla(Sorgu &sorgu) const;
    // After the statement has run and its rows are read: binds nothing in
    // place of its `oncekiler` values before kaynak()'s and of kaynak()'s
    // own, so that the connection's kept statement does not hold the rows'
    // text (megabytes for a large import) until it runs again.
    static void birak(Sorgu &sorgu, int oncekiler, const TopluDegerler &degerler);
    // Runs `sql`, whose "?" are `oncekiler` then kaynak()'s, over the rows
    // and lets go of their text. Throws GeciciVeriHatasi with `gitti` when
    // it wrote fewer rows than it holds: a row it reckoned with went or
    // changed on another till meanwhile, and the work must be worked out
    // again.
    void hepsiniYaz(Baglanti &baglanti, const QString &sql, const QString &gitti,
                    const QVariantList &oncekiler = {}) const;

private:
    void hucre(const QString &deger, bool tirnakli);

    Dialect m_dialect;
    QList<Sutun> m_sutunlar;
    QList<QString> m_diziler; // server: one array text per column; SQLite: one JSON text
    int m_sutun = 0;          // the column the next value goes to
    int m_satir = 0;
};

// A transaction that writes many products at once (an import), made quick
// on an SQLite store in two ways while this object lives inside it:
//
// - The name search table (Schema::nameSearchTable()) is brought up to date
//   once, before the commit, instead of by its triggers row by row: the
//   trigram table writes its pending terms out at every statement that
//   touches it, which costs several times the product's own row. The
//   triggers that write names on insert and update are dropped inside the
//   transaction, so no other connection ever sees the store without them,
//   and tamamla() writes the names of the products noted and puts the
//   triggers back. A transaction rolled back takes the drop with it.
// - The connection's page cache is made large enough to hold the pages the
//   transaction changes, so none is written out before the commit; it is
//   set back when this object goes.
//
// On a server it does nothing: there the index keeps itself.
//
//     Islem islem(b);
//     TopluUrunYazimi toplu(b);
//     ... products written, each noted with eklendi() or adDegisti() ...
//     toplu.tamamla();
//     islem.commit();
class TopluUrunYazimi
{
public:
    // `baglanti` must be inside a transaction. Throws VeriHatasi when the
    // store refuses.
    explicit TopluUrunYazimi(Baglanti &baglanti);
    ~TopluUrunYazimi();
    TopluUrunYazimi(const TopluUrunYazimi &) = delete;
    TopluUrunYazimi &operator=(const TopluUrunYazimi &) = delete;

    // A product inserted, with its name.
    void eklendi(qlonglong urunNo);
    // A product whose name was changed (or may have been).
    void adDegisti(qlonglong urunNo);

    // Writes the names of the noted products, as they are now in Urunler,
    // into the search table and puts its triggers back: to be called last
    // before the commit, which must not come without it. A product noted
    // whose write was undone since is written as it is, so notes need not
    // be taken back. Throws VeriHatasi when the store refuses.
    void tamamla();

private:
    Baglanti &m_baglanti;
    bool m_adTablosu = false;
    QStringList m_tetikler; // the dropped triggers' CREATE statements
    QList<qlonglong> m_eklenen;
    QList<qlonglong> m_degisen;
    int m_eskiOnbellek = 0; // PRAGMA cache_size before; 0 when not changed
};
