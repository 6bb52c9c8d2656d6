#pragma once

#include "platform/store/Baglanti.h"
#include "platform/store/Gorunum.h"
#include "platform/store/VeriKaynagi.h"

#include <QHash>
#include <QString>
#include <memory>

// The data module: the two connections, the views that the windows share,
// the data sources that grids bind to and the names under which report
// templates read the views. The login window owns the one instance.
//
// `baglanti` serves the business tables (the local file, or a folder's
// store after uzakVeritabaniBagla); `baglanti2` the terminal's own tables,
// always in the local file.
class VeriModulu
{
public:
    // Opens the local store on both connections and every view but
    // dsTAMAMLA. Throws VeriHatasi when the store is missing, lacks a
    // table or can only be read: the program cannot start without its store.
    explicit VeriModulu(const QString &localStoreFile = QStringLiteral("veritabani.mdb"));
    ~VeriModulu();
    VeriModulu(const VeriModulu &) = delete;
    VeriModulu &operator=(const VeriModulu &) = delete;

    Baglanti baglanti;
    Baglanti baglanti2;

    // Views on baglanti, in the order they are declared and opened.
    Gorunum tableSatisHareketleri;
    Gorunum tableBedenler;
    Gorunum tableRenkler;
    Gorunum tableFaturayaAitUrunler;
    Gorunum tableFatura;
    Gorunum tableUrunler;
    Gorunum tableSatislar;
    Gorunum tableSatilanUrunler;
    Gorunum tableUreticiler;
    Gorunum tableKategoriler;
    Gorunum tableMusteriler;
    Gorunum tableMasraflarGiderler;
    Gorunum tableCariHareketleri;
    Gorunum tableFinans;
    Gorunum tableiade;
    Gorunum tableUrunHareketleri;
    Gorunum tableKASA;
    Gorunum tableOzelKodlar;
    Gorunum tableGeciciDegisimYap;
    Gorunum tableKDVBIRIM;
    Gorunum tableSMSAYARI;

    // Views on baglanti2.
    Gorunum dsTABLO3;
    Gorunum dsTABLO4;
    Gorunum tableGeciciSatilanUrunler;
    Gorunum tablegecicifaturahizli;
    Gorunum ANASAYFABUTONRENKLERI;
    Gorunum tablePLUTUSLARI;
    Gorunum tableKullanicilar;
    Gorunum YEDEK1_TABLO;
    Gorunum YEDEK2_TABLO;
    Gorunum YEDEK3_TABLO;
    Gorunum YEDEK4_TABLO;
    Gorunum YEDEK5_TABLO;
    // Statement views; dsTAMAMLA runs the reports' inserts (Gorunum::execute).
    Gorunum dsTAMAMLA;
    Gorunum dsYEDEK1;
    Gorunum dsYEDEK4;
    Gorunum dsYEDEK5;
    Gorunum dsYEDEK2;
    Gorunum tableBekleme3;
    Gorunum tableBekleme2;
    Gorunum tableBekleme;

    // A view by its name ("tableUrunler"); nullptr when there is none.
    Gorunum *gorunum(const QString &name);
    // A data source by its name ("dsUrunler"); nullptr when there is none.
    VeriKaynagi *veriKaynagi(const QString &name);
    // The view a report template reads under a report dataset name
    // ("frxDBDatasetURUNLER"); nullptr for a name without a view.
    Gorunum *raporVeriKumesi(const QString &reportName);
    QStringList gorunumAdlari() const;
    QStringList raporVeriKumesiAdlari() const;

    struct BaglantiSonucu
    {
        bool basarili = false;
        QString metin; // the outcome text the windows show
    };
    // Points the business connection at the store of `folder`. The new store
    // is opened and checked first; on any failure the store in use stays in
    // use and the outcome says why.
    BaglantiSonucu uzakVeritabaniBagla(const QString &folder);

    // True while the business data goes to this till's own file although
    // `istenenDepo`, the store the till is set to use (a folder or a
    // server's URI), is another one: that store could not be used. A till
    // set to use its own file is never told so, not even after a failed try
    // of another store, since a failed try keeps the store the till had.
    bool yerelDepoda(const QString &istenenDepo) const;
    // What the windows show while yerelDepoda() holds.
    static QString yerelDepoNotu();

private:
    BaglantiSonucu yeniDepoyaBaglan(const QString &folder);
    QList<Gorunum *> businessViewsInReopenOrder();

    QHash<QString, Gorunum *> m_views;
    QStringList m_viewOrder;
    QHash<QString, VeriKaynagi *> m_sources;
    std::vector<std::unique_ptr<VeriKaynagi>> m_sourceObjects;
    QHash<QString, QString> m_reportViews; // report name (lower case) -> view name
    QStringList m_reportNames;
};
