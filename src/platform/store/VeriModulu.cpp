#include "platform/store/VeriModulu.h"

#include "platform/store/BozukIsareti.h"
#include "platform/store/StorePlace.h"
#include "platform/store/VeriHatasi.h"
#include "platform/text/Texts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

VeriModulu::VeriModulu(const QString &localStoreFile)
    : baglanti(QStringLiteral("baglanti"))
    , baglanti2(QStringLiteral("baglanti2"))
    , tableSatisHareketleri(baglanti, QStringLiteral("satisHareketleri"))
    , tableBedenler(baglanti, QStringLiteral("Bedenler"))
    , tableRenkler(baglanti, QStringLiteral("Renkler"))
    , tableFaturayaAitUrunler(baglanti, QStringLiteral("FaturayaAitUrunler"))
    , tableFatura(baglanti, QStringLiteral("Fatura"))
    , tableUrunler(baglanti, QStringLiteral("Urunler"))
    , tableSatislar(baglanti, QStringLiteral("Satislar"))
    , tableSatilanUrunler(baglanti, QStringLiteral("SatilanUrunler"))
    , tableUreticiler(baglanti, QStringLiteral("Ureticiler"))
    , tableKategoriler(baglanti, QStringLiteral("Kategoriler"))
    , tableMusteriler(baglanti, QStringLiteral("Musteriler"))
    , tableMasraflarGiderler(baglanti, QStringLiteral("MasrafGiderler"))
    , tableCariHareketleri(baglanti, QStringLiteral("cariHareketleri"))
    , tableFinans(baglanti, QStringLiteral("Finans"))
    , tableiade(baglanti, QStringLiteral("Uruniade"))
    , tableUrunHareketleri(baglanti, QStringLiteral("UrunHareketleri"))
    , tableKASA(baglanti, QStringLiteral("KASA_GIRDI_CIKTI"))
    , tableOzelKodlar(baglanti, QStringLiteral("OzelKodAdlari"))
    , tableGeciciDegisimYap(baglanti, QStringLiteral("GeciciDegisimiYapilacakUrunler"))
    , tableKDVBIRIM(baglanti, QStringLiteral("KDVBIRIM"))
    , tableSMSAYARI(baglanti, QStringLiteral("SMS_AYARI"))
    , dsTABLO3(baglanti2, QStringLiteral("Tablo3"))
    , dsTABLO4(baglanti2, QStringLiteral("Tablo4"))
    , tableGeciciSatilanUrunler(baglanti2, QStringLiteral("GeciciSatilanUrunler"))
    , tablegecicifaturahizli(baglanti2, QStringLiteral("GeciciFaturahizli"))
    , ANASAYFABUTONRENKLERI(baglanti2, QStringLiteral("ANASAYFABUTONLAR"))
    , tablePLUTUSLARI(baglanti2, QStringLiteral("PLUBASLIKTUSLARI"))
    , tableKullanicilar(baglanti2, QStringLiteral("Kullanicilar"))
    , YEDEK1_TABLO(baglanti2, QStringLiteral("YEDEK_1"))
    , YEDEK2_TABLO(baglanti2, QStringLiteral("YEDEK_2"))
    , YEDEK3_TABLO(baglanti2, QStringLiteral("YEDEK_3"))
    , YEDEK4_TABLO(baglanti2, QStringLiteral("YEDEK_4"))
    , YEDEK5_TABLO(baglanti2, QStringLiteral("YEDEK_5"))
    , dsTAMAMLA(baglanti2)
    , dsYEDEK1(baglanti2)
    , dsYEDEK4(baglanti2)
    , dsYEDEK5(baglanti2)
    , dsYEDEK2(baglanti2)
    , tableBekleme3(baglanti2, QStringLiteral("BeklemeTablo3"))
    , tableBekleme2(baglanti2, QStringLiteral("BeklemeTablo2"))
    , tableBekleme(baglanti2, QStringLiteral("BeklemeTablo1"))
{
    const QList<QPair<QString, Gorunum *>> views = {
        {QStringLiteral("tableSatisHareketleri"), &tableSatisHareketleri},
        {QStringLiteral("tableBedenler"), &tableBedenler},
        {QStringLiteral("tableRenkler"), &tableRenkler},
        {QStringLiteral("tableFaturayaAitUrunler"), &tableFaturayaAitUrunler},
        {QStringLiteral("tableFatura"), &tableFatura},
        {QStringLiteral("tableUrunler"), &tableUrunler},
        {QStringLiteral("tableSatislar"), &tableSatislar},
        {QStringLiteral("tableSatilanUrunler"), &tableSatilanUrunler},
        {QStringLiteral("tableUreticiler"), &tableUreticiler},
        {QStringLiteral("tableKategoriler"), &tableKategoriler},
        {QStringLiteral("tableMusteriler"), &tableMusteriler},
        {QStringLiteral("tableMasraflarGiderler"), &tableMasraflarGiderler},
        {QStringLiteral("tableCariHareketleri"), &tableCariHareketleri},
        {QStringLiteral("tableFinans"), &tableFinans},
        {QStringLiteral("tableiade"), &tableiade},
        {QStringLiteral("tableUrunHareketleri"), &tableUrunHareketleri},
        {QStringLiteral("tableKASA"), &tableKASA},
        {QStringLiteral("tableOzelKodlar"), &tableOzelKodlar},
        {QStringLiteral("tableGeciciDegisimYap"), &tableGeciciDegisimYap},
        {QStringLiteral("tableKDVBIRIM"), &tableKDVBIRIM},
        {QStringLiteral("tableSMSAYARI"), &tableSMSAYARI},
        {QStringLiteral("dsTABLO3"), &dsTABLO3},
        {QStringLiteral("dsTABLO4"), &dsTABLO4},
        {QStringLiteral("tableGeciciSatilanUrunler"), &tableGeciciSatilanUrunler},
        {QStringLiteral("tablegecicifaturahizli"), &tablegecicifaturahizli},
        {QStringLiteral("ANASAYFABUTONRENKLERI"), &ANASAYFABUTONRENKLERI},
        {QStringLiteral("tablePLUTUSLARI"), &tablePLUTUSLARI},
        {QStringLiteral("tableKullanicilar"), &tableKullanicilar},
        {QStringLiteral("YEDEK1_TABLO"), &YEDEK1_TABLO},
        {QStringLiteral("YEDEK2_TABLO"), &YEDEK2_TABLO},
        {QStringLiteral("YEDEK3_TABLO"), &YEDEK3_TABLO},
        {QStringLiteral("YEDEK4_TABLO"), &YEDEK4_TABLO},
        {QStringLiteral("YEDEK5_TABLO"), &YEDEK5_TABLO},
        {QStringLiteral("dsTAMAMLA"), &dsTAMAMLA},
        {QStringLiteral("dsYEDEK1"), &dsYEDEK1},
        {QStringLiteral("dsYEDEK4"), &dsYEDEK4},
        {QStringLiteral("dsYEDEK5"), &dsYEDEK5},
        {QStringLiteral("dsYEDEK2"), &dsYEDEK2},
        {QStringLiteral("tableBekleme3"), &tableBekleme3},
        {QStringLiteral("tableBekleme2"), &tableBekleme2},
        {QStringLiteral("tableBekleme"), &tableBekleme},
    };
    for (const auto &v : views) {
        m_views.insert(v.first.toLower(), v.second);
        m_viewOrder.append(v.first);
    }

    const QList<QPair<QString, Gorunum *>> sources = {
        {QStringLiteral("dsSatisHareketleri"), &tableSatisHareketleri},
        {QStringLiteral("dsGeciciSatilanUrunler"), &tableGeciciSatilanUrunler},
        {QStringLiteral("dsFatura"), &tableFatura},
        {QStringLiteral("dsFaturayaAitUrunler"), &tableFaturayaAitUrunler},
        {QStringLiteral("dsGeciciFaturahizli"), &tablegecicifaturahizli},
        {QStringLiteral("dsMasraflarGiderler"), &tableMasraflarGiderler},
        {QStringLiteral("dsMusteriler"), &tableMusteriler},
        {QStringLiteral("dsUreticiler"), &tableUreticiler},
        {QStringLiteral("dsKategoriler"), &tableKategoriler},
        {QStringLiteral("dsSatislar"), &tableSatislar},
        {QStringLiteral("dsSatilanUrunler"), &tableSatilanUrunler},
        {QStringLiteral("dsUrunler"), &tableUrunler},
        {QStringLiteral("dsKullanicilar"), &tableKullanicilar},
        {QStringLiteral("dsUrunHareketleri"), &tableUrunHareketleri},
        {QStringLiteral("dsKASA"), &tableKASA},
        {QStringLiteral("dsYEDEK_1"), &YEDEK1_TABLO},
    };
    for (const auto &s : sources) {
        m_sourceObjects.push_back(std::make_unique<VeriKaynagi>(*s.second));
        m_sources.insert(s.first.toLower(), m_sourceObjects.back().get());
    }

    const QList<QPair<QString, QString>> reports = {
        {QStringLiteral("SATISHAREKETLERI"), QStringLiteral("tableSatisHareketleri")},
        {QStringLiteral("TABLO3"), QStringLiteral("dsTABLO3")},
        {QStringLiteral("TUKENECEKURUNLER"), QStringLiteral("dsTABLO4")},
        {QStringLiteral("frxDBDatasetGeciciSatilanUrunler"), QStringLiteral("tableGeciciSatilanUrunler")},
        {QStringLiteral("frxDBDatasetgecicifaturahizli"), QStringLiteral("tablegecicifaturahizli")},
        {QStringLiteral("frxDBDatasetfatura"), QStringLiteral("tableFatura")},
        {QStringLiteral("frxDBDatasetfaturayaAitUrunler"), QStringLiteral("tableFaturayaAitUrunler")},
        {QStringLiteral("frxDBDatasetfaturamusteri"), QString()},
        {QStringLiteral("frxDBSatilanUrunler"), QStringLiteral("tableSatilanUrunler")},
        {QStringLiteral("SATILANURUNLER"), QStringLiteral("tableSatilanUrunler")},
        {QStringLiteral("frxDBDatasetURUNLER"), QStringLiteral("tableUrunler")},
        {QStringLiteral("frxDBDatasetMusteriler"), QStringLiteral("tableMusteriler")},
        {QStringLiteral("frxDBDatasetsatislar"), QStringLiteral("tableSatislar")},
        {QStringLiteral("frxDBDatasetureticiler"), QStringLiteral("tableUreticiler")},
        {QStringLiteral("frxDBDatasetiade"), QStringLiteral("tableiade")},
        {QStringLiteral("IADE"), QStringLiteral("tableiade")},
        {QStringLiteral("dsYEDEK_1"), QStringLiteral("dsYEDEK1")},
        {QStringLiteral("dsYEDEK_2"), QStringLiteral("dsYEDEK2")},
        {QStringLiteral("YEDEK_3"), QStringLiteral("YEDEK3_TABLO")},
        {QStringLiteral("YEDEK_4"), QStringLiteral("dsYEDEK4")},
        {QStringLiteral("YEDEK_5"), QStringLiteral("dsYEDEK5")},
        {QStringLiteral("YEDEK_1"), QStringLiteral("YEDEK1_TABLO")},
        {QStringLiteral("frxDBDatasetFinans"), QStringLiteral("tableFinans")},
        {QStringLiteral("frxDBDatasetcarihareketleri"), QStringLiteral("tableCariHareketleri")},
        {QStringLiteral("frxKASA"), QStringLiteral("tableKASA")},
        {QStringLiteral("OZELKODLAR"), QStringLiteral("tableOzelKodlar")},
    };
    for (const auto &r : reports) {
        m_reportViews.insert(r.first.toLower(), r.second);
        m_reportNames.append(r.first);
    }

    dsYEDEK1.setStatement(QStringLiteral("SELECT * FROM YEDEK_1"));
    dsYEDEK2.setStatement(QStringLiteral("SELECT * FROM YEDEK_2"));
    dsYEDEK4.setStatement(QStringLiteral("SELECT * FROM YEDEK_4"));
    dsYEDEK5.setStatement(QStringLiteral("SELECT * FROM YEDEK_5"));

    // A file the engine could open only for reading would take the cashier's
    // input and refuse it at the first scan: the start stops here instead.
    Baglanti::requireWritable(localStoreFile);
    baglanti2.openFile(localStoreFile);
    baglanti2.requireWritable();
    // One engine connection for both while they serve the same file, so that
    // a sale and the emptying of its cart are stored together.
    baglanti.shareStore(baglanti2);
    // A store of an earlier version gets the tables and columns added
    // since. Every sale writes into them: a store that cannot take them now
    // (another program holds it, the disk is full) stops the start and says
    // why, as one that cannot be written does.
    try {
        baglanti.addLaterTables();
    } catch (const BozukDepoHatasi &) {
        throw;
    } catch (const VeriHatasi &e) {
        throw VeriHatasi(QStringLiteral("Veritabanı bu sürüme güncellenemedi, satış kaydedilemez: %1\n%2")
                             .arg(StorePlace::forDisplay(baglanti2.filePath()), e.metin()));
    }
    for (const QString &name : std::as_const(m_viewOrder)) {
        Gorunum *view = m_views.value(name.toLower());
        if (view != &dsTAMAMLA)
            view->open();
    }
}

VeriModulu::~VeriModulu() = default;

Gorunum *VeriModulu::gorunum(const QString &name)
{
    return m_views.value(name.toLower(), nullptr);
}

VeriKaynagi *VeriModulu::veriKaynagi(const QString &name)
{
    return m_sources.value(name.toLower(), nullptr);
}

Gorunum *VeriModulu::raporVeriKumesi(const QString &reportName)
{
    const QString view = m_reportViews.value(reportName.toLower());
    return view.isEmpty() ? nullptr : gorunum(view);
}

QStringList VeriModulu::gorunumAdlari() const
{
    return m_viewOrder;
}

QStringList VeriModulu::raporVeriKumesiAdlari() const
{
    return m_reportNames;
}

QList<Gorunum *> VeriModulu::businessViewsInReopenOrder()
{
    return {&tableFatura, &tableFaturayaAitUrunler, &tableKategoriler, &tableMasraflarGiderler,
            &tableMusteriler, &tableSatilanUrunler, &tableSatislar, &tableUreticiler, &tableUrunler,
            &tableSatisHareketleri, &tableBedenler, &tableRenkler, &tableCariHareketleri, &tableFinans,
            &tableiade, &tableUrunHareketleri, &tableKASA, &tableOzelKodlar, &tableGeciciDegisimYap,
            &tableKDVBIRIM, &tableSMSAYARI};
}

QString VeriModulu::yerelDepoNotu()
{
    return QStringLiteral("Ortak veritabanına bağlanılamadı: satışlar şu an bu kasanın kendi dosyasına kaydediliyor.");
}

bool VeriModulu::yerelDepoda(const QString &istenenDepo) const
{
    if (istenenDepo.trimmed().isEmpty() || baglanti.dialect() != Dialect::Sqlite)
        return false;
    // Read from the connection itself: a failed try while another shared
    // store is in use leaves that one in use.
    const QString yerel = QFileInfo(baglanti2.filePath()).canonicalFilePath();
    const QString isletme = QFileInfo(baglanti.filePath()).canonicalFilePath();
    if (!isletme.isEmpty() && isletme != yerel)
        return false;
    if (StorePlace::isServerAddress(istenenDepo))
        return true;
    // A folder that names this till's own file is no shared store.
    return QFileInfo(QDir(istenenDepo).filePath(QStringLiteral("veritabani.mdb"))).canonicalFilePath() != yerel;
}

namespace {

// A failure repeats the place it was given as the place shows it: a
// server's address, typed or pasted however long, is quoted by its start.
// A folder is named by the store file the till looked for, whole, for the
// shop to find it: the box keeps itself on the screen.
QString yeriKisalt(QString metin, const QString &folder)
{
    if (!StorePlace::isServerAddress(folder))
        return metin;
    if (const QString yer = StorePlace::forDisplay(folder); !yer.isEmpty())
        metin.replace(yer, Texts::quoted(yer));
    return metin;
}

} // namespace

VeriModulu::BaglantiSonucu VeriModulu::uzakVeritabaniBagla(const QString &folder)
{
    BaglantiSonucu sonuc = yeniDepoyaBaglan(folder);
    // The open of a store put back from a backup sets the damaged run's log
    // aside whether or not the till then takes the store: the shop hears
    // where it was kept.
    for (const QString &duyuru : BozukIsareti::duyurular())
        sonuc.metin += QStringLiteral("\n\n") + duyuru;
    return sonuc;
}

VeriModulu::BaglantiSonucu VeriModulu::yeniDepoyaBaglan(const QString &folder)
{
    BaglantiSonucu sonuc;
    if (baglanti.transactionDepth() > 0) {
        sonuc.metin = QStringLiteral("Uzak Bağlantı sırasında hata: Süren bir kayıt işlemi var.");
        return sonuc;
    }
    Baglanti yeni(QStringLiteral("baglanti-yeni"));
    try {
        const QString file = QDir(folder).filePath(QStringLiteral("veritabani.mdb"));
        const QString local = QFileInfo(baglanti2.filePath()).canonicalFilePath();
        if (StorePlace::isServerAddress(folder))
            yeni.openUri(folder); // the shared server of several tills
        else if (const StorePlace yer(folder); !yer.refusal().isEmpty())
            throw VeriHatasi(yer.refusal());
        else if (!local.isEmpty() && QFileInfo(file).canonicalFilePath() == local)
            yeni.shareStore(baglanti2); // the local file itself: one engine connection, as at start
        else {
            Baglanti::requireWritable(file);
            yeni.openFile(file);
            yeni.requireWritable();
            // A store found damaged (its mark stands) opens for reading
            // only: the till would read on from it and refuse every sale.
            yeni.requireUndamaged();
        }
        const QStringList missing = yeni.missingTables(Schema::businessTables());
        // An older store lacking only tables added since gets them; the
        // later tables include terminal ones, which a business store may lack.
        const QStringList sonradan = yeni.missingTables(Schema::laterTables());
        if (!missing.isEmpty()
            && std::all_of(missing.cbegin(), missing.cend(), [&](const QString &t) { return sonradan.contains(t); }))
            yeni.addLaterTables();
        const QStringList stillMissing = yeni.missingTables(Schema::businessTables());
        if (!stillMissing.isEmpty())
            throw VeriHatasi(QStringLiteral("Veritabanında şu tablolar yok: %1").arg(stillMissing.join(QStringLiteral(", "))));
        // The search and low-stock indexes only speed things up: a store
        // that cannot take them (read-only) is used without them.
        try {
            yeni.addProductExtras();
        } catch (const BozukDepoHatasi &) {
            throw;
        } catch (const VeriHatasi &e) {
            qWarning("%s", qUtf8Printable(e.metin()));
        }
    } catch (const VeriHatasi &e) {
        sonuc.metin = QStringLiteral("Uzak Bağlantı sırasında hata: ") + yeriKisalt(e.metin(), folder);
        return sonuc;
    }

    // From here the business views close and open again, keeping their
    // filters; if any fails, the store that was in use comes back.
    baglanti.swapStore(yeni);
    try {
        for (Gorunum *view : businessViewsInReopenOrder())
            view->open();
    } catch (const VeriHatasi &e) {
        baglanti.swapStore(yeni);
        for (Gorunum *view : businessViewsInReopenOrder()) {
            try {
                view->open();
            } catch (const VeriHatasi &) {
                // It opened on this store before; leave it closed rather than stop here.
            }
        }
        sonuc.metin = QStringLiteral("Uzak Bağlantı sırasında hata: ") + yeriKisalt(e.metin(), folder);
        return sonuc;
    }
    sonuc.basarili = true;
    sonuc.metin = QStringLiteral("Uzak Bağlantı başarıyla sağlandı.");
    return sonuc;
}
