#pragma once

#include <QDate>
#include <QDateTime>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

// Typed readers and writers over the settings store, one per value the till
// keeps. Every reader goes to the store at each call (nothing is cached, so a
// change made by one window is seen by the next read anywhere) and applies the
// value's rule for a missing or unusable text, so a window reads a setting in
// one line. Readers never show anything: where a rule comes with a message,
// the reader returns the text and the caller shows it.
//
// Writers return false when the store refused the write and then put the
// reason into *hata; the command that writes decides what to do with it.
namespace Ayarlar {

// ---- Receipts, printers and templates --------------------------------------

// How a sale's receipt is produced: the codes "1" to "4" of the settings.
enum class FisYazdirmaModu {
    Otomatik = 1, // print at once, no print dialog
    Onizleme = 2, // modal preview
    Sor = 3,      // the print question
    Yazdirma = 4, // no receipt
};

enum class SatisFisi { Nakit, KrediKart, Veresiye, CokluOdeme, Internet };

QString degerAdi(SatisFisi tur); // "NakitSatisFisi", ...
// "1" to "4" exactly; anything else (" 1", "5", empty) asks: Sor.
FisYazdirmaModu fisModuMetinden(const QString &metin);
FisYazdirmaModu fisModu(SatisFisi tur);
[[nodiscard]] bool fisModuYaz(SatisFisi tur, FisYazdirmaModu mod, QString *hata = nullptr);

// Print at once or preview (or, for the Z report only, neither).
enum class CiktiModu { Yazdir, Onizle, Hicbiri };

// The documents whose only choice is "1" print at once, "2" preview.
enum class Belge {
    KayitsizFis,  // NormalYazdirma
    KargoKagidi,  // KargoKagidi
    DegisimFisi,  // DegisimYazdirmaSorgu
    IadeFisi,     // IadeYazdirmaSorgu
};
QString degerAdi(Belge belge);
// "1" prints at once; any other text, a missing one included, previews.
CiktiModu ciktiModu(Belge belge);
[[nodiscard]] bool ciktiModuYaz(Belge belge, CiktiModu mod, QString *hata = nullptr);

// Printer names: empty means the system's default printer.
QString fisYazicisi();
QString barkodYazicisi();
QString zRaporuYazicisi();
// Template file names (".fr3" in the working directory): empty means the
// template built into the program.
QString fisTasarim();
QString degisimTasarim();
QString iadeTasarim();

[[nodiscard]] bool fisYazicisiYaz(const QString &yazici, QString *hata = nullptr);
[[nodiscard]] bool fisTasarimYaz(const QString &dosyaAdi, QString *hata = nullptr);
[[nodiscard]] bool barkodYazicisiYaz(const QString &yazici, QString *hata = nullptr);
[[nodiscard]] bool degisimTasarimYaz(const QString &dosyaAdi, QString *hata = nullptr);
[[nodiscard]] bool iadeTasarimYaz(const QString &dosyaAdi, QString *hata = nullptr);

enum class ZRaporuKagidi { A4, Rulo80mm, Rulo58mm };

struct ZRaporuAyari
{
    ZRaporuKagidi kagit = ZRaporuKagidi::Rulo80mm;
    // True when ZRAPORUTASARIM holds one of "A4", "80mm", "58mm" exactly.
    bool kagitSecili = false;
    QString yazici; // empty: the default printer
    CiktiModu cikti = CiktiModu::Onizle;
};
// The paper is "A4", "58mm" or else the 80 mm roll. The report is printed
// for "1" and previewed for any other mode, a missing one included.
ZRaporuAyari zRaporu();
// Writes the paper and the printer together (the printer may be empty), as
// the Z-report group saves them.
[[nodiscard]] bool zRaporuKagidiYaz(ZRaporuKagidi kagit, const QString &yazici, QString *hata = nullptr);
[[nodiscard]] bool zRaporuCiktisiYaz(CiktiModu mod, QString *hata = nullptr);

// ---- Scales ------------------------------------------------------------------

// In the order in which the readers look for the chosen model.
enum class TeraziModeli { ACLASPS1, CASERJR, CASSW1, DENSI };

QString degerAdi(TeraziModeli model); // the flag's name; + "Port", + "Hizi"
int varsayilanAralikMs(TeraziModeli model); // 600, 333, 771, 1777

struct TeraziAyari
{
    TeraziModeli model = TeraziModeli::ACLASPS1;
    QString port;
    // The polling interval (DENSI: the read gap limit) in ms.
    int aralikMs = 0;
    // True when the interval text was neither empty nor a whole number of at
    // least 1 ms; aralikMs then holds the model's default. A command that must
    // refuse such a text (the DENSI reconnect) tests this.
    bool aralikGecersiz = false;
};

// The interval rule on its own: empty gives the default; a whole number
// (blanks around it allowed) of 1 ms or more is taken; anything else gives
// the default and is marked unusable.
TeraziAyari teraziAraligi(TeraziModeli model, const QString &aralikMetni);
// The model's port and interval, whatever its flag.
TeraziAyari terazi(TeraziModeli model);
// The first model whose flag is exactly "1", in the order of TeraziModeli;
// nullopt when none is. The opening after login leaves DENSI out.
std::optional<TeraziAyari> secilenTerazi(bool densiDahil = true);

// The model's activate key: "1" to its flag, "0" to the other three, and its
// port and interval text (digits or empty). Refusing a missing port is the
// window's job.
[[nodiscard]] bool teraziAktifEt(TeraziModeli model, const QString &port, const QString &aralikMetni,
                                 QString *hata = nullptr);
// "0" to all four flags; ports and intervals stay.
[[nodiscard]] bool teraziPasifEt(QString *hata = nullptr);

// ---- Customer second monitor and pole display --------------------------------

bool ikinciEkranAktif(); // "Aktif" exactly
[[nodiscard]] bool ikinciEkranYaz(bool aktif, QString *hata = nullptr);
// Seconds between two advertising pictures: 5 when missing, and also when the
// text is not a whole number from 1 (a zero would change pictures without
// pause) to 86400.
int reklamSuresiSn();
[[nodiscard]] bool reklamSuresiYaz(int saniye, QString *hata = nullptr);

struct GostergeAyari
{
    bool aktif = false; // GostergeAktiflik is exactly "1"
    QString port;
    qint32 baudRate = 9600;
    // nullopt: the port keeps its own setting.
    std::optional<QSerialPort::DataBits> dataBits;
    std::optional<QSerialPort::StopBits> stopBits;
    std::optional<QSerialPort::Parity> parity;
    std::optional<QSerialPort::FlowControl> flowControl;
    // GostergeSATIR as read; the display is written only for "1" and "2".
    QString satirModu;
    int satirSayisi = 0; // 1, 2, or 0: nothing is ever sent
    // One message per unusable parameter, in the order baud rate, data bits,
    // stop bits, parity, flow control; shown when the display is set up.
    QStringList mesajlar;
};
// Every text is compared exactly, without trimming.
GostergeAyari gosterge();

struct GostergeParametreleri
{
    QString port;
    QString baudRate;    // "9600"
    QString dataBits;    // "8"
    QString stopBits;    // "1", "1.5", "2"
    QString parity;      // "None", ...
    QString flowControl; // "None", ...
    QString satirModu;   // "1" or "2"
};
// "AKTİF/KAYDET": "1" together with the port, the line parameters and the line count.
[[nodiscard]] bool gostergeAktifEt(const GostergeParametreleri &p, QString *hata = nullptr);
// "PASİF": only the flag becomes "0".
[[nodiscard]] bool gostergePasifEt(QString *hata = nullptr);

// ---- Counters and records kept by commands -----------------------------------

// Drawer openings so far; 0 when missing or not a whole number.
qint64 cekmeceSayisi();
// One drawer opening: the count goes up by one, the time of the latest
// opening moves to the one before it, and `simdi` becomes the latest.
// Returns the new opening's number; nullopt when the store refused a write.
std::optional<qint64> cekmeceAcilisiKaydet(const QDateTime &simdi, QString *hata = nullptr);
QString cekmeceSonTarih();    // cekmeceYtarih
QString cekmeceOncekiTarih(); // cekmeceEtarih

// The last day close; nullopt when there was none yet (or the date text is
// not a date in the program's form).
std::optional<QDate> gunSonuTarihi();
std::optional<QTime> gunSonuSaati();
[[nodiscard]] bool gunSonuYaz(const QDateTime &kapanis, QString *hata = nullptr);

enum class BarkodTuru {
    Normal,  // SonOlusanBarkod, first 70000001
    Terazili // SonOlusanBarkod2, first 2700001
};
qint64 ilkBarkod(BarkodTuru tur);
// The last generated barcode; nullopt when missing or not a whole number
// (the generator then starts at ilkBarkod and skips codes in use).
std::optional<qint64> sonOlusanBarkod(BarkodTuru tur);
[[nodiscard]] bool sonOlusanBarkodYaz(BarkodTuru tur, qint64 barkod, QString *hata = nullptr);

// ---- Appearance, start-up and windows ----------------------------------------

// The skin's name; empty when missing or "0" (no skin).
QString tema();
// An empty name writes "0".
[[nodiscard]] bool temaYaz(const QString &temaAdi, QString *hata = nullptr);

// gramajKAPAT is exactly "1": the weight display shows the second price.
bool ikinciFiyatGoster();
[[nodiscard]] bool ikinciFiyatGosterYaz(bool goster, QString *hata = nullptr);

QString resimYolu(); // empty: no background picture
[[nodiscard]] bool resimYoluYaz(const QString &yol, QString *hata = nullptr);
[[nodiscard]] bool resimYoluSil(QString *hata = nullptr);

// The shared store: a folder or a PostgreSQL URI; empty: the local store only.
QString veritabaniYolu();
[[nodiscard]] bool veritabaniYoluYaz(const QString &yol, QString *hata = nullptr);

// ---- Product catalogue --------------------------------------------------------

QString urunEkleBarkod(); // empty: no label design preselected
[[nodiscard]] bool urunEkleBarkodYaz(const QString &dosyaAdi, QString *hata = nullptr);
[[nodiscard]] bool urunEkleBarkodSil(QString *hata = nullptr);

// The colour text of free-sale slot 70 + k (k = 1 … 12); empty: the slot's
// design colour. Reading the colour from the text is the caller's.
QString serbestSatisRengi(int k);
[[nodiscard]] bool serbestSatisRengiYaz(int k, const QString &renkMetni, QString *hata = nullptr);

// The undo record of the last bulk price change (its own key).
struct FiyatDegisikligi
{
    QString kapsam; // a group's name or "Tüm Kategoriler"
    QString oran;   // the percentage as typed, e.g. "12,5"
};
// nullopt when the scope is empty: nothing to undo.
std::optional<FiyatDegisikligi> sonFiyatDegisikligi();
[[nodiscard]] bool sonFiyatDegisikligiYaz(const FiyatDegisikligi &d, QString *hata = nullptr);
// After an undo both values become empty texts; they are not deleted.
[[nodiscard]] bool sonFiyatDegisikligiTemizle(QString *hata = nullptr);

// Whether the older key holds a BarkodTasarim text; only non-empty matters.
bool eskiBarkodTasarimVar();

} // namespace Ayarlar
