/*
 * Creates a fresh store once through the delivery command, opens it, and checks the file against
 * lists written out here. One connection object serves the checks on columns, defaults, first rows
 * and index use. Two slots come in pairs, where a _data slot supplies the rows and its partner
 * runs once for each row. The last two slots go further than reading: one closes the shared
 * connection to open the file in another journal mode and then reopens it, the other runs the
 * creation again on the same folder. They depend on the file and connection that the set-up made,
 * so the set-up has to succeed first.
 */
#include "platform/store/Baglanti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Gorunum.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/text/Texts.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QtTest>

// The store as it is delivered: every table and column the program works
// with, the defaults it relies on, and the first rows.
class TestDeliveredStore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase before the other slots and cleanupTestCase after them, and runs
    // the rest in the order declared here. A slot whose name ends in _data is not a test of its
    // own; it fills the table for the slot with the same name without the suffix, so the two names
    // must be changed together.
    void initTestCase();
    void cleanupTestCase();
    void tablesHaveTheirColumns_data();
    void tablesHaveTheirColumns();
    void onlyTheDayFlagAndFinanceAmountsHaveDefaults();
    void firstRows();
    void searchedColumnsAreIndexed_data();
    void searchedColumnsAreIndexed();
    void journalFollowsTheFolder();
    void neverOverwritesAStore();

private:
    // The environment is declared before the connection because members are destroyed in reverse
    // order: even without cleanupTestCase, the connection object would go before the environment
    // whose file it opened.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<Baglanti> m_b;
};

// Builds the state that the other slots share. QCOMPARE returns from the function when it fails,
// so if the store can't be created no connection is made, and Qt Test then skips the test slots.
void TestDeliveredStore::initTestCase()
{
    m_env = std::make_unique<TestEnv>();
    // The store is made through the same entry point that the last slot calls again, with 0 as the
    // result for success. The file must exist before openFile is called on it below.
    QCOMPARE(DeliveredStore::runCommand(m_env->path()), 0);
    // The connection name differs from the one in journalFollowsTheFolder, where a second
    // connection object lives at the same time as this one.
    m_b = std::make_unique<Baglanti>(QStringLiteral("test"));
    m_b->openFile(m_env->filePath(QStringLiteral("veritabani.mdb")));
}

// Releases in the reverse order of creation, the connection object before the environment. If the
// set-up stopped early, reset on an empty pointer does nothing.
void TestDeliveredStore::cleanupTestCase()
{
    m_b.reset();
    m_env.reset();
}

// Column kinds as the program's documents name them: auto, integer,
// textN, currency, float, datetime, yesno, memo.
static QString kindOf(const QString &declared, bool primaryKey)
{
    // Type names are compared in upper case, so the spelling used when a table was created doesn't
    // matter. SQLite returns the declared type as it was written in CREATE TABLE.
    const QString t = declared.toUpper();
    // This must come before the plain INTEGER test further down, which would otherwise answer
    // first. In SQLite a single INTEGER primary key column is the row id itself and gets its
    // number when an insert leaves it out, so INTEGER gives "auto" for the key and "integer" for
    // other columns.
    if (primaryKey && t == QLatin1String("INTEGER"))
        return QStringLiteral("auto");
    // Static, so the pattern is built once and not for each column. The anchors demand the whole
    // text: VARCHAR(50) captures 50 and gives "text50", which makes the declared length part of
    // the check although SQLite itself does not enforce it.
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)$"));
    const auto m = varchar.match(t);
    if (m.hasMatch())
        return QStringLiteral("text") + m.captured(1);
    if (t == QLatin1String("INTEGER")) return QStringLiteral("integer");
    // SMALLINT keeps a kind of its own instead of passing for integer, so a column declared that
    // way fails a row that expects "integer".
    if (t == QLatin1String("SMALLINT")) return QStringLiteral("small");
    // Currency columns are expected as 64-bit integers, not as floating point, so a column changed
    // to DOUBLE PRECISION shows up as "float" and fails.
    if (t == QLatin1String("BIGINT")) return QStringLiteral("currency");
    if (t == QLatin1String("DOUBLE PRECISION")) return QStringLiteral("float");
    // DATETIME_TEXT is no built-in SQLite type. Because the name contains TEXT, SQLite gives the
    // column text affinity and keeps the values as text; a plain DATETIME would get numeric
    // affinity and is not accepted here.
    if (t == QLatin1String("DATETIME_TEXT")) return QStringLiteral("datetime");
    if (t == QLatin1String("BOOLEAN")) return QStringLiteral("yesno");
    if (t == QLatin1String("TEXT")) return QStringLiteral("memo");
    // An unknown type matches no expected kind, so its table fails, and the question mark with the
    // declared spelling shows in the failure message which type was met.
    return QStringLiteral("?") + declared;
}

// One row per table. The second value lists the columns as name:kind, parted by single spaces and
// in the order in which the table holds them, which is exactly the text the test builds from the
// database.
void TestDeliveredStore::tablesHaveTheirColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    // Order counts as much as names. In YEDEK_1, for example, Alan12 is followed by Alan15, while
    // Alan13 and Alan14 stand at the end; sorting such a list would make its row fail. Only tables
    // listed here are looked at, so a new table needs a row of its own.
    const QList<QPair<const char *, const char *>> tables = {
        {"Kullanicilar", "no:auto KullaniciAdi:text255 Sifre:text255 Yetki:text255 OlusturmaTarih:datetime KullaniciTipi:text255 GuvenlikSorusu:text255 GuvenlikCevabi:text255 NAKITSATIS:integer KARTLISATIS:integer VERESIYESATIS:integer COKLUODEMESATIS:integer INTERNETSATIS:integer SATIRSIL:integer SATIRMIKTAR:integer SATIRFIYAT:integer SERBESTSATIS:integer IKINCIFIYAT:integer URUNEKLE:integer MASAUSTU:integer INDIRIM:integer FISLISTESI:integer YAZDIR:integer MUSTERIBEKLET:integer KASAEKSTRE:integer RAPOR:integer CARI:integer IADE:integer CEKMECE:integer PLUDUZENLE:integer"},
        {"GeciciSatilanUrunler", "UrunSatisNo:auto SatisNo:integer UrunNo:integer UrunAdi:text50 UrunAciklamasi:text255 BirimAdedi:float BirimSatisFiyati:currency UrunSatisTutari:currency Kazanc:currency MusteriAdi:text255 AlisFiyati:currency MasaAdi:text255 barkod:text255"},
        {"BeklemeTablo1", "Kimlik:auto Alan1:text255 Alan2:text255 Alan3:text255 Alan4:text255 Alan5:text255 Alan6:text255 Alan7:text255 Alan8:text255 Alan9:text255 Alan10:text255"},
        {"BeklemeTablo2", "Kimlik:auto Alan1:text255 Alan2:text255 Alan3:text255 Alan4:text255 Alan5:text255 Alan6:text255 Alan7:text255 Alan8:text255 Alan9:text255 Alan10:text255"},
        {"BeklemeTablo3", "Kimlik:auto Alan1:text255 Alan2:text255 Alan3:text255 Alan4:text255 Alan5:text255 Alan6:text255 Alan7:text255 Alan8:text255 Alan9:text255 Alan10:text255"},
        {"PLUBASLIKTUSLARI", "no:auto PLU1:text255 PLU2:text255 PLU3:text255 PLU4:text255 PLU5:text255 PLU6:text255 PLU7:text255 PLU8:text255 PLU9:text255 PLU10:text255 PLU11:text255 PLU12:text255 PLU13:text255 PLU14:text255 PLURENK:text255 PULUHIZLITUSLAR:text255 ANYDESK_KONUM:text255 WHATSAPP_ILETISIM:text255 GOOGLE_DEGERLENDIR:text255"},
        {"ANASAYFABUTONLAR", "no:auto BUTON0:text255 BUTON1:text255 BUTON2:text255 BUTON3:text255 BUTON4:text255 BUTON5:text255 BUTON6:text255 BUTON7:text255 BUTON8:text255 BUTON9:text255 BUTON10:text255 BUTON11:text255 BUTON12:text255 BUTON13:text255 BUTON14:text255 BUTON15:text255"},
        {"REKLAM", "ResimNo:auto ResimKonum:text255 EklenmeTarihi:datetime AktifOlacagiTarih:datetime EkleyenKullanıcı:text255 KullanıcıNo:integer ReklamSuresi:text255 BitecekTarih:datetime Aktiflik:text255"},
        {"Urunler", "UrunNo:auto UstKategori:integer UrunAdi:text50 UrunAciklamasi:text255 KategoriNo:integer UreticiNo:integer SeriNumarasi:text255 SonKullanmaTarihi:datetime StoktakiBirimMiktari:currency BirimAlisFiyati:currency BirimSatisFiyati:currency BarkodFiyat2:currency GrupAdi:text255 URUN_RESIM:text255 HIZLIBUTON_NO:text255 BUTON_RENK:text255 BirimSatisFiyati2:currency LIMIT:currency marka:text255 model:text255 renk:text255 beden:text255 UrunBirim:text255 KDV:integer SonFiyatDegisikligi:datetime"},
        {"Kategoriler", "KategoriNo:auto KategoriAdi:text50 KategoriKDVorani:currency FiyatlaSat:integer Kar:currency Kar1:currency"},
        {"Bedenler", "Beden_No:auto BedenAdi:text50"},
        {"Renkler", "Renk_No:auto RenkAdi:text50"},
        {"KDVBIRIM", "ID:auto DEGER1:text255 DEGER2:text255 DEGER3:text255 DEGER4:text255 DEGER5:text255 DEGER6:text255 DEGER7:text255 DEGER8:text255 DEGER9:text255 DEGER10:text255 DEGER11:text255 DEGER12:text255"},
        {"OzelKodAdlari", "ID:auto OzelKod1Adi:text255 OzelKod2Adi:text255 OzelKod3Adi:text255 OzelKod4Adi:text255"},
        {"UrunHareketleri", "No:auto Tarih:datetime UrunAdi:text255 UrunNo:integer Giris:currency Cikis:currency Bakiye:currency Ekleyen:text255 Saat:datetime AlisFiyati:currency SatisFiyati:currency"},
        {"Ureticiler", "UreticiNo:auto UreticiAdi:text50 KisiAdi:text50 KisiUnvani:text50 Adres:text255 Sehir:text50 PostaKodu:text20 Ulke:text50 TelefonNumarasi:text30 FaksNumarasi:text30 InternetAdresi:text50 EpostaAdresi:text50 Notlar:memo Alan1:integer Alan2:integer Alan3:integer Alan4:integer Alan5:integer"},
        {"Fatura", "no:auto belgeNo:text255 CariAdi:text255 CariNo:integer KDV:currency iskonto:currency GenelToplam:currency AraToplam:currency tarih:datetime FaturaTipi:text255 iskonto2:text255 KullaniciAdi:text255 KullaniciTuru:text255 yaziile:text255 BelgeSaat:datetime Belgetarihi:datetime"},
        {"FaturayaAitUrunler", "no:auto belgeNo:text255 CariAdi:text255 Barkod:text255 Birim:text255 iskonto1:text255 iskonto2:text255 tutar:currency fiyat:currency Tarih:datetime FaturaTipi:text255 KDVtutar:currency UrunAdi:text255 UrunNo:text255 KDV:integer iskontotutar:currency BelgeSaat:datetime Belgetarihi:datetime CariNo:integer Miktar:currency"},
        {"Satislar", "SatisNom:auto MusteriNo:integer SatisTarihi:datetime ToplamTutar:currency MusteriAdi:text255 Kazanc:currency Birim:integer AlisFiyati:currency SatisFiyati:currency Nakit:yesno SatisSaati:text255 KullaniciAdi:text255 KullaniciTipi:text255 SatisTipi:text255 deger:integer SatisNo:integer"},
        {"SatilanUrunler", "UrunSatisNo:auto SatisNo:integer UrunNo:integer UrunAdi:text50 BirimAdedi:currency UrunSatisTutari:currency Kazanc:currency BirimAlisFiyati:currency BirimSatisFiyati:currency SatisTarihi:datetime MusteriNo:integer MusteriAdi:text255 Nakit:yesno barkod:text255 deger:integer"},
        {"satisHareketleri", "no:auto borc:currency kart:currency nakit:currency satisNo:text255 tarih:datetime indirim:currency paraUstu:currency alinanPara:currency KullaniciTuru:text255 KullaniciAdi:text255 DetayliTarih:datetime deger:integer internet:currency"},
        {"Uruniade", "No:auto UrunAdi:text255 KategoriNo:integer SeriNumarasi:text255 AlisAdedi:currency MusteriNo:text255 MusteriAdi:text255 KategoriAdi:text255 UrunNo:text255 Tarih:datetime DetayliTarih:datetime Tutar:currency fiyat:currency KullaniciAdi:text255 KullaniciTuru:text255 deger:integer"},
        {"GeciciDegisimiYapilacakUrunler", "ID:auto UrunAdi:text255 UrunNo:integer SatilanUrunlerNo:integer SatislarNo:integer BirimAdedi:currency UrunSatisTutari:currency MusteriNo:integer barkod:text255 SatisTarihi:datetime BirimSatisFiyati:currency"},
        {"Musteriler", "MusteriNo:auto AdiSoyadi:text50 BabaAdi:text50 SirketAdi:text50 FaturaAdresi:text255 TelefonNumarasi:text30 FaksNumarasi:text30 ToplamBorc:currency MusteriTipi:text255 MusteriGrubAdi:text255 MusteriGrupNo:integer KullaniciAdi:text255 KullaniciTuru:text255 VergiNo:text255 mail:text255 OdemeTarihi:datetime FirmaAdi:text255 Aciklama:text255 Tel2:text255 VergiDairesi:text255"},
        {"cariHareketleri", "no:auto Tarih:datetime BelgeNo:text255 HareketTipi:text255 Aciklama:text255 Borc:currency Alacak:currency Bakiye:currency islemTipi:text255 MusteriAdi:text255 MusteriNo:text255 SatisNo:text255 DetayliTarih:datetime KullaniciAdi:text255 KullaniciTuru:text255"},
        {"Finans", "FinansNo:auto MusteriNo:integer Tarih:datetime MusteriAdi:text255 islemTipi:text255 TahsilatMiktari:currency OdemeMiktari:currency Aciklama:text255 bakiye:currency KullaniciAdi:text255 KullaniciTuru:text255 saat:datetime indirim:currency deger:integer"},
        {"Odemeler", "OdemeNo:auto MusteriNo:integer OdemeMiktari:currency OdemeTarihi:datetime"},
        {"MasrafGiderler", "Kimlik:auto Tarih:datetime Miktar:currency GiderOdendi:yesno GiderAciklamasi:text255 GiderAdi:text255 deger:integer"},
        {"KASA_GIRDI_CIKTI", "KASA_NO:auto KASA_TARIH:datetime ALINAN_PARA:currency VERILEN_PARA:currency KREDI_KARTI:currency ACIKLAMA:text255 KullaniciAdi:text255 KullaniciTuru:text255 deger:integer KASA_BAKIYE:currency DEGISIM_TARIH:text255"},
        {"GunSonlari", "NO:auto CIRO:text255 KAR:text255 IADE:text255 NAKITSATIS:text255 KARTLISATIS:text255 BORCLUSATIS:text255 INDIRIM:text255 MASRAFLAR:text255 SATISSAYISI:text255 TAHSILATNAKIT:text255 TAHSILATKART:text255 TAHSILATCEK:text255 ODEMENAKIT:text255 ODEMEKART:text255 ODEMECEK:text255 TARIH:datetime SAAT:datetime DETAYLITARIH:datetime KULLANICI:text255 INTERNETSATIS:text255"},
        {"SMS_AYARI", "NO:auto API_KUL_NO:text255 API_KUL_ADI:text255 API_SIFRE:text255 ORGINATOR:text255 SMS_MESAJ_BORC_BILGILENDIRME:text255 SMS_KABUL_ISIM:integer AKTIFLIK:integer SMS_HATAKODU_UYARI:integer SMS_OK_UYARI:integer"},
        {"TopluSMS", "NO:auto MusteriAdiSoyadi:text255 Telefon:text255 KaraListe:text255"},
        {"TopluSMS2", "NO:auto MusteriAdiSoyadi:text255 Telefon:text255 KaraListe:text255 ToplamBorc:currency"},
        {"Tablo1", "Kimlik:auto Alan1:text255 Alan2:text255 Alan3:text255 Alan4:text255 Alan5:text255 Alan6:text255 Alan7:text255 Alan8:text255 Alan9:text255 Alan10:text255"},
        {"Tablo2", "Kimlik:auto Alan1:text255 Alan2:text255 Alan3:text255 Alan4:text255 Alan5:text255 Alan6:text255 Alan7:text255 Alan8:text255 Alan9:text255 Alan10:text255"},
        {"Tablo3", "Kimlik:auto Alan1:text255 Alan2:text255 Alan3:text255 Alan4:text255 Alan5:text255 Alan6:text255 Alan7:text255 Alan8:text255 Alan9:text255 Alan10:text255"},
        {"Tablo4", "UrunNo:auto UstKategori:integer UrunAdi:text50 UrunAciklamasi:text255 KategoriNo:integer UreticiNo:integer SeriNumarasi:text255 SonKullanmaTarihi:datetime StoktakiBirimMiktari:currency BirimAlisFiyati:currency BirimSatisFiyati:currency BarkodFiyat2:currency GrupAdi:text255 URUN_RESIM:text255 HIZLIBUTON_NO:text255 BUTON_RENK:text255 BirimSatisFiyati2:currency LIMIT:currency"},
        {"YEDEK_1", "Kimlik:auto Alan1:text255 Alan2:text255 Alan3:text255 Alan4:text255 Alan5:text255 Alan6:text255 Alan7:text255 Alan8:text255 Alan9:text255 Alan10:text255 Alan11:text255 Alan12:text255 Alan15:currency Alan16:text255 Alan17:text255 Alan18:text255 Alan19:text255 Alan20:text255 Alan13:currency Alan14:currency"},
        {"YEDEK_2", "Kimlik:auto Alan1:text255 Alan2:text255 Alan3:text255 Alan4:text255 Alan5:text255 Alan6:text255 Alan7:text255 Alan8:text255 Alan9:text255 Alan10:text255 Alan11:text255 Alan12:text255 Alan13:text255 Alan14:text255 Alan16:text255 Alan17:text255 Alan18:text255 Alan19:text255 Alan20:text255 Alan15:currency"},
        {"YEDEK_4", "Kimlik:auto Alan1:text255 Alan2:text255 Alan3:text255 Alan4:text255 Alan5:text255 Alan6:text255 Alan7:text255 Alan8:text255 Alan9:text255 Alan10:text255 Alan11:text255 Alan12:text255 Alan14:text255 Alan15:text255 Alan16:text255 Alan17:text255 Alan18:text255 Alan19:text255 Alan20:text255 Alan13:currency"},
        {"YEDEK_5", "Kimlik:auto Alan1:text255 Alan2:text255 Alan3:text255 Alan4:text255 Alan5:text255 Alan6:text255 Alan7:text255 Alan8:text255 Alan9:text255 Alan10:text255 Alan11:text255 Alan12:text255 Alan13:text255 Alan15:text255 Alan16:text255 Alan17:text255 Alan18:text255 Alan19:text255 Alan20:text255 Alan14:currency"},
        {"YEDEK_3", "Kimlik:auto Alan1:text255 Alan2:text255 Alan3:text255 Alan4:text255 Alan5:text255 Alan6:text255 Alan7:text255 Alan8:text255 Alan9:text255 Alan10:text255 Alan11:text255 Alan12:text255 Alan13:text255 Alan14:text255 Alan15:text255 Alan16:text255 Alan17:text255 Alan18:text255 Alan19:text255 Alan20:text255"},
        {"GeciciFaturahizli", "no:auto belgeNo:text255 CariAdi:text255 CariNo:integer KDV:currency iskonto:currency GenelToplam:currency AraToplam:currency Belgetarihi:datetime tarih:datetime FaturaTipi:text255 iskonto2:text255 KullaniciAdi:text255 KullaniciTuru:text255 yaziile:text255 BelgeSaat:datetime"},
        {"Bedenler2", "Beden_No:auto BedenAdi:text50"},
        {"Renkler2", "Renk_No:auto RenkAdi:text50"},
    };
    // The table name doubles as the row name, so a failure names the table. The texts are read as
    // UTF-8 because some column names hold Turkish letters, such as KullanıcıNo in REKLAM.
    for (const auto &t : tables)
        QTest::newRow(t.first) << QString::fromUtf8(t.first) << QString::fromUtf8(t.second);
}

void TestDeliveredStore::tablesHaveTheirColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, columns);
    Sorgu info(*m_b, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"));
    info.bind(table).exec();
    QStringList actual;
    // The pk value is 0 for a column outside the primary key and otherwise its place in the key,
    // counted from 1. The first line of Bedenler thus becomes "Beden_No:auto".
    while (info.next())
        actual.append(info.text(0) + QLatin1Char(':') + kindOf(info.text(1), info.integer(2) == 1));
    // Comparing the joined text catches a missing, added, renamed, retyped or moved column in one
    // step. A table that doesn't exist yields no rows, so the text is empty and the comparison
    // fails as well.
    QCOMPARE(actual.join(QLatin1Char(' ')), columns);
}

// Compares the complete list of defaults in the store, so a default that is added fails the test
// just as one that is lost does.
void TestDeliveredStore::onlyTheDayFlagAndFinanceAmountsHaveDefaults()
{
    Sorgu defaults(*m_b, QStringLiteral(
        "SELECT m.name, p.name, p.dflt_value FROM sqlite_master m, pragma_table_info(m.name) p "
        "WHERE m.type = 'table' AND p.dflt_value IS NOT NULL ORDER BY m.name, p.name"));
    defaults.exec();
    QStringList found;
    while (defaults.next())
        found.append(defaults.text(0) + QLatin1Char('.') + defaults.text(1) + QLatin1Char('=') + defaults.text(2));
    // The expected list follows SQLite's binary sort order, where capitals come before small
    // letters: deger stands after TahsilatMiktari, and satisHareketleri after Uruniade.
    // KASA_GIRDI_CIKTI also has a deger column but must not appear, so an insert there that omits
    // deger leaves it null.
    QCOMPARE(found, QStringList({QStringLiteral("Finans.OdemeMiktari=0"), QStringLiteral("Finans.TahsilatMiktari=0"),
                                 QStringLiteral("Finans.deger=1"), QStringLiteral("MasrafGiderler.deger=1"),
                                 QStringLiteral("SatilanUrunler.deger=1"), QStringLiteral("Satislar.deger=1"),
                                 QStringLiteral("Uruniade.deger=1"), QStringLiteral("satisHareketleri.deger=1")}));
}

// Checks the rows that a new store must already hold: users, a few lookup tables, and the texts
// and colours for the windows.
void TestDeliveredStore::firstRows()
{
    Gorunum users(*m_b, QStringLiteral("Kullanicilar"));
    users.open();
    QCOMPARE(users.count(), 6);
    // A stored password is the MD5 digest, in lower-case hex, of the text's Windows-1254 bytes.
    // The conversion matters for Turkish letters, whose bytes differ from those in UTF-8 and would
    // give another digest.
    const QByteArray adminHash = QCryptographicHash::hash(Texts::toWindows1254(QStringLiteral("1")),
                                                          QCryptographicHash::Md5).toHex();
    // Pins the computed value to the known digest of the text 1. A change in the conversion or the
    // hashing then fails here, before the stored value is compared.
    QCOMPARE(adminHash, QByteArray("c4ca4238a0b923820dcc509a6f75849b"));
    // The view stands on its first row after open, so the administrator is read before the first
    // call of next.
    QCOMPARE(users.integer(QStringLiteral("no")), 1);
    QCOMPARE(users.text(QStringLiteral("KullaniciTipi")), QStringLiteral("Yönetici"));
    QCOMPARE(users.text(QStringLiteral("Sifre")).toLatin1(), adminHash);
    // Walks rows two to six. The user number runs one ahead of the label: i = 1 must find no 2
    // with "Kullanıcı 1", and i = 5 must find no 6 with "Kullanıcı 5".
    for (int i = 1; i <= 5; ++i) {
        users.next();
        QCOMPARE(users.integer(QStringLiteral("no")), i + 1);
        QCOMPARE(users.text(QStringLiteral("KullaniciTipi")), QStringLiteral("Kullanıcı %1").arg(i));
        // No password yet: an empty hash, which no typed password produces.
        QVERIFY(!users.isNull(QStringLiteral("Sifre")));
        // Qt treats a null and an empty QString as equal, so this comparison can't tell the two
        // apart; the isNull check above does that.
        QCOMPARE(users.text(QStringLiteral("Sifre")), QString());
        QVERIFY(!users.text(QStringLiteral("KullaniciAdi")).isEmpty());
    }

    const auto one = [this](const QString &sql) { return Sorgu(*m_b, sql).scalar(); };
    QCOMPARE(one(QStringLiteral("SELECT KategoriAdi FROM Kategoriler WHERE KategoriNo = 1")).toString(), QStringLiteral("GENEL"));
    // Counting makes the test fail both when the group is missing and when it is there twice.
    QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM Kategoriler WHERE KategoriAdi = 'Terazili Ürün Grubu'")).toInt(), 1);
    QVERIFY(!one(QStringLiteral("SELECT UreticiAdi FROM Ureticiler WHERE UreticiNo = 1")).toString().isEmpty());
    // In SQL a comparison with null is not true, so the row counts only if both names are neither
    // null nor empty. Exactly one such row must exist.
    QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM OzelKodAdlari WHERE OzelKod1Adi <> '' AND OzelKod4Adi <> ''")).toInt(), 1);
    // One text checks both the number of rows and their IDs: a third row or a gap in the numbering
    // would give something other than "1,2".
    QCOMPARE(one(QStringLiteral("SELECT group_concat(ID) FROM KDVBIRIM")).toString(), QStringLiteral("1,2"));
    // The settings row has to exist and be switched off. Reading AKTIFLIK alone as a number could
    // not tell a missing row from a 0, which the count does.
    QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM SMS_AYARI WHERE NO = 1 AND AKTIFLIK = 0")).toInt(), 1);

    // Every colour the windows read without a test must be a colour text.
    static const QRegularExpression colour(QStringLiteral("^\\$[0-9A-F]{8}$"));
    // Exactly one row is expected, with number 1, and its two colour fields must match the pattern
    // above: a dollar sign and eight hex digits in capitals. "$00FF8000" passes, while "$00ff8000"
    // and "$FF8000" fail.
    Gorunum pages(*m_b, QStringLiteral("PLUBASLIKTUSLARI"));
    pages.open();
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.integer(QStringLiteral("no")), 1);
    QVERIFY(colour.match(pages.text(QStringLiteral("PLURENK"))).hasMatch());
    QVERIFY(colour.match(pages.text(QStringLiteral("PULUHIZLITUSLAR"))).hasMatch());
    // The captions are numbered from 1 to 14, and the column name is built from the counter. Each
    // of them needs a text.
    for (int i = 1; i <= 14; ++i)
        QVERIFY(!pages.text(QStringLiteral("PLU%1").arg(i)).isEmpty());
    Gorunum tiles(*m_b, QStringLiteral("ANASAYFABUTONLAR"));
    tiles.open();
    QCOMPARE(tiles.count(), 1);
    // Unlike the PLU captions, these columns count from 0, so BUTON0 to BUTON15 make sixteen
    // colours. The number is passed as the message, so a failure tells which one is wrong.
    for (int i = 0; i <= 15; ++i)
        QVERIFY2(colour.match(tiles.text(QStringLiteral("BUTON%1").arg(i))).hasMatch(), qPrintable(QString::number(i)));
}

// Lists searches that must not read a whole table. Each is plain SQL with a question mark for
// every value; the test counts these marks, so a question mark inside a quoted text would be
// counted too.
void TestDeliveredStore::searchedColumnsAreIndexed_data()
{
    QTest::addColumn<QString>("query");
    QTest::newRow("barcode") << "SELECT * FROM Urunler WHERE SeriNumarasi = ?";
    QTest::newRow("quick-sale button") << "SELECT * FROM Urunler WHERE HIZLIBUTON_NO = ?";
    QTest::newRow("product name") << "SELECT * FROM Urunler WHERE UrunAdi = ?";
    QTest::newRow("receipt number") << "SELECT * FROM Satislar WHERE SatisNo = ?";
    // A range on one column can use an index just as an equality can, so both limits are served by
    // an index that begins with SatisTarihi.
    QTest::newRow("sale dates") << "SELECT * FROM Satislar WHERE SatisTarihi >= ? AND SatisTarihi <= ?";
    QTest::newRow("open day") << "SELECT * FROM SatilanUrunler WHERE deger = ?";
    QTest::newRow("lines of a receipt") << "SELECT * FROM SatilanUrunler WHERE SatisNo = ?";
    QTest::newRow("payment of a receipt") << "SELECT * FROM satisHareketleri WHERE satisNo = ?";
    // An index that begins with either column is enough to pass, since the test looks only for the
    // use of an index and not for which one.
    QTest::newRow("movements of a product") << "SELECT * FROM UrunHareketleri WHERE UrunNo = ? AND Tarih >= ?";
    QTest::newRow("customer by name") << "SELECT * FROM Musteriler WHERE AdiSoyadi = ?";
    QTest::newRow("customer statement") << "SELECT * FROM cariHareketleri WHERE MusteriNo = ?";
    QTest::newRow("expenses of a day") << "SELECT * FROM MasrafGiderler WHERE Tarih = ?";
}

void TestDeliveredStore::searchedColumnsAreIndexed()
{
    QFETCH(QString, query);
    // EXPLAIN QUERY PLAN makes SQLite describe how it would run the query without running it, so
    // the result doesn't depend on rows being in the tables.
    Sorgu plan(*m_b, QStringLiteral("EXPLAIN QUERY PLAN ") + query);
    // Gives each placeholder a value, twice for the sale dates and once for the barcode. The value
    // itself is a dummy, as no row is searched.
    for (int i = 0; i < query.count(QLatin1Char('?')); ++i)
        plan.bind(QStringLiteral("x"));
    plan.exec();
    QString details;
    // The plan has four columns, and the readable description is the last one, at index 3. A query
    // may give several lines, so all are collected.
    while (plan.next())
        details += plan.text(3) + QLatin1Char('\n');
    // SQLite writes "USING INDEX" or "USING COVERING INDEX", and neither text contains the other,
    // so both are tried. A full read appears as a plain SCAN and fails. The plan is passed as the
    // message, so the failure shows what was chosen.
    QVERIFY2(details.contains(QLatin1String("USING INDEX")) || details.contains(QLatin1String("USING COVERING INDEX")),
             qPrintable(details));
}

// Opens the same file in both journal modes. Without a mode argument, as in initTestCase, the
// connection must report write-ahead logging; with Rollback it must report SQLite's "delete" mode,
// where the journal file is removed after each transaction.
void TestDeliveredStore::journalFollowsTheFolder()
{
    QCOMPARE(m_b->journalMode(), QStringLiteral("wal"));
    Baglanti shared(QStringLiteral("paylasilan"));
    // The first connection has to close before the mode changes: SQLite can leave write-ahead
    // logging only while no other connection holds the file open.
    m_b->close();
    shared.openFile(m_env->filePath(QStringLiteral("veritabani.mdb")), Baglanti::Journal::Rollback);
    QCOMPARE(shared.journalMode(), QStringLiteral("delete"));
    // The synchronous level is a setting of the connection and is not stored in the file, so it
    // must be asked on the shared one.
    QCOMPARE(Sorgu(shared, QStringLiteral("PRAGMA synchronous")).scalar().toInt(), 2); // FULL
    shared.close();
    // Reopens the member connection for the next slot, which queries through it. The shared
    // connection is closed first, so that the file can go back to write-ahead logging.
    m_b->openFile(m_env->filePath(QStringLiteral("veritabani.mdb")));
}

// Runs the creation again on the folder that already holds a store. The command reports this by
// its result, while create throws; both paths are tested because a caller sees only one of them.
void TestDeliveredStore::neverOverwritesAStore()
{
    const QString file = m_env->filePath(QStringLiteral("veritabani.mdb"));
    QCOMPARE(DeliveredStore::runCommand(m_env->path()), 1);
    QVERIFY_THROWS_EXCEPTION(VeriHatasi, DeliveredStore::create(m_env->path()));
    QVERIFY(QFile::exists(file));
    // The six users from firstRows must still be there after both attempts.
    QCOMPARE(Sorgu(*m_b, QStringLiteral("SELECT COUNT(*) FROM Kullanicilar")).scalar().toInt(), 6);
    // A folder that this test never creates gives 1, the same result as an existing store, whereas
    // an empty path gives 2. Callers can therefore tell a missing argument from a creation that
    // failed.
    QCOMPARE(DeliveredStore::runCommand(m_env->filePath(QStringLiteral("yok"))), 1);
    QCOMPARE(DeliveredStore::runCommand(QString()), 2);
}

// Because the class with Q_OBJECT is defined in a .cpp file, its moc output is included at the
// end, after the full class definition that it needs.
VELD_TEST_GUILESS(TestDeliveredStore)
#include "tst_deliveredstore.moc"
