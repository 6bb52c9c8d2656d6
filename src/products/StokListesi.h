#pragma once

#include "platform/store/Gorunum.h"
#include "platform/text/Money.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

class Baglanti;

// The product list of the stock browser and what the browser changes in the
// store. The list is a query (which products, in which order) and a filter
// on the rows it reads (a scanned barcode, a chosen group); each command
// changes one or both, and a new query keeps the filter in force. Every value
// typed on the screen is bound to the statement, never put into its text.
class StokListesi
{
public:
    // The criteria of "Filtrele" and of the inventory report; empty ones are left out.
    struct Kriterler
    {
        QString grup;
        QString beden;
        QString renk;
        QString marka;
        QString model;
        bool bosMu() const;
    };

    explicit StokListesi(Baglanti &baglanti);

    // `dSetUrunler`: the list as the grid shows it, in the grid's column order
    // (UrunNo, UrunAdi, UrunAciklamasi, KategoriNo, UreticiNo, SeriNumarasi,
    // GrupAdi, StoktakiBirimMiktari, BirimAlisFiyati, BirimSatisFiyati,
    // BarkodFiyat2, beden, renk, marka, model, then the rest of the product).
    Gorunum &gorunum() { return m_liste; }

    // Every product by name, no filter: the list as the browser opens.
    void ac();
    // Products whose name begins with `ad` (a "%" or "_" in it is a
    // wildcard), by group and name; the empty text lists every named product.
    void adaGore(const QString &ad);
    // Every product by group and name.
    void tumuGrupSirasiyla();
    // Narrows to the product with this barcode; when none has it the filter
    // is taken off again and false returned.
    bool barkodaGore(const QString &barkod);
    void filtreyiKaldir();
    // Every product by name, narrowed to the group; the empty name keeps the
    // products that have no group name.
    void grubaGore(const QString &grup);
    // Products matching every criterion given ("LIKE", so "%" and "_" act as
    // wildcards), by group and name; the filter stays. False, and nothing
    // changes, when no criterion is given.
    bool filtrele(const Kriterler &kriterler);
    // Reads the rows again with query and filter kept, staying on the same row where it is still there.
    void yenile();

    // Adds `miktar` (negative: takes it out) to the product's stock as one
    // relative change, so a sale stored meanwhile on another till is kept, and
    // records the movement; all in one transaction. Gives the stock after it.
    // Throws VeldHata when the product no longer exists.
    Money stokEkle(qlonglong urunNo, const Money &miktar, const QString &kullanici,
                   const QDateTime &zaman = QDateTime::currentDateTime());
    // Deletes the product; nothing else is touched.
    void sil(qlonglong urunNo);

    // The query now in force and its bound values (for tests and the report).
    QString sorgu() const { return m_liste.statement(); }
    QVariantList parametreler() const { return m_parametreler; }

private:
    Money stokEkleBirKez(qlonglong urunNo, const Money &miktar, const QString &kullanici, const QDateTime &zaman);
    void sorguyuAyarla(const QString &kosul, const QVariantList &degerler, const QString &siralama);

    Baglanti &m_baglanti;
    Gorunum m_liste;
    QVariantList m_parametreler;
};
