/*
 * Translates between the texts in the settings store and the enums, numbers and records the rest
 * of the program works with. A read builds a short-lived AyarDeposu, fetches the text under a
 * fixed name and compares or parses it; a text that does not fit gives a default, an unset
 * optional or an empty text. A write turns the value into text and goes to the store, mostly
 * through the local yaz(), with the store's reason copied into *hata on failure. No setting is
 * kept in memory between calls. The value names and texts are the stored format itself, so the
 * reader and the writer of a setting have to change together.
 */
#include "platform/settings/Ayarlar.h"

#include "platform/settings/AyarDeposu.h"
#include "platform/text/Texts.h"

#include <array>
#include <initializer_list>
#include <limits>
#include <utility>

namespace Ayarlar {

namespace {

using Anahtar = AyarDeposu::Anahtar;
using Deger = std::pair<QString, QString>;

// Builds a store object for this one read. A missing value and a missing file both come back as
// empty text, so the callers' rules for empty text cover them too.
QString oku(const QString &ad, Anahtar anahtar = Anahtar::Program)
{
    return AyarDeposu(anahtar).oku(ad);
}

// Writes the values that belong together in one save: all of them or none.
bool yaz(std::initializer_list<Deger> degerler, QString *hata, Anahtar anahtar = Anahtar::Program)
{
    AyarDeposu depo(anahtar);
    if (depo.yaz(QList<Deger>(degerler)))
        return true;
    // The reason is kept in this depo object, so it has to be copied out before the object goes.
    // Callers may pass null when they do not want it, which is the default of the public writers.
    if (hata)
        *hata = depo.hata();
    return false;
}

// Works on the Program key only. Afterwards a read of the value gives empty text, the same as for
// a value never saved.
bool sil(const QString &ad, QString *hata)
{
    AyarDeposu depo;
    if (depo.sil(ad))
        return true;
    if (hata)
        *hata = depo.hata();
    return false;
}

// A whole number of decimal digits, blanks around it allowed; nullopt for any
// other text and for numbers too large to count with.
std::optional<qint64> tamSayi(const QString &metin)
{
    const QString t = metin.trimmed();
    // Eighteen digits at most, so the largest number is 999999999999999999, which fits a qint64
    // and the conversion below cannot overflow. Leading zeros count towards the eighteen.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    // Checked by hand because toLongLong() alone would also take a sign: "-5" and "+5" are both
    // refused here, so a result is never negative. Only the ASCII digits pass, not the digits of
    // other scripts.
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return t.toLongLong();
}

QString sayiMetni(qint64 n)
{
    return QString::number(n);
}

} // namespace

// ---- Receipts, printers and templates --------------------------------------

QString degerAdi(SatisFisi tur)
{
    // These strings are the names the values are saved under. Changing one makes the saved setting
    // look missing, and the receipt then falls back to Sor. The uneven spelling of the last one is
    // part of the name.
    switch (tur) {
    case SatisFisi::Nakit: return QStringLiteral("NakitSatisFisi");
    case SatisFisi::KrediKart: return QStringLiteral("KrediKartSatisFisi");
    case SatisFisi::Veresiye: return QStringLiteral("VeresiyeSatisFisi");
    case SatisFisi::CokluOdeme: return QStringLiteral("CokluOdemeSatisFisi");
    case SatisFisi::Internet: return QStringLiteral("INTERNETSatisFisi");
    }
    // Reached only by a number cast to the enum that matches no enumerator. There is no default
    // label, so the compiler can warn when a new enumerator is left out of the switch.
    return {};
}

FisYazdirmaModu fisModuMetinden(const QString &metin)
{
    if (metin == QLatin1String("1"))
        return FisYazdirmaModu::Otomatik;
    if (metin == QLatin1String("2"))
        return FisYazdirmaModu::Onizleme;
    if (metin == QLatin1String("4"))
        return FisYazdirmaModu::Yazdirma;
    // "3" has no test of its own: it ends here together with empty and unknown texts, since all of
    // them mean Sor.
    return FisYazdirmaModu::Sor;
}

FisYazdirmaModu fisModu(SatisFisi tur)
{
    return fisModuMetinden(oku(degerAdi(tur)));
}

bool fisModuYaz(SatisFisi tur, FisYazdirmaModu mod, QString *hata)
{
    // The enumerators' numbers are the stored codes, so Onizleme is saved as "2", which
    // fisModuMetinden() turns back into Onizleme. Renumbering the enum would change the meaning of
    // settings already saved.
    return yaz({{degerAdi(tur), sayiMetni(int(mod))}}, hata);
}

QString degerAdi(Belge belge)
{
    switch (belge) {
    case Belge::KayitsizFis: return QStringLiteral("NormalYazdirma");
    case Belge::KargoKagidi: return QStringLiteral("KargoKagidi");
    case Belge::DegisimFisi: return QStringLiteral("DegisimYazdirmaSorgu");
    case Belge::IadeFisi: return QStringLiteral("IadeYazdirmaSorgu");
    }
    return {};
}

CiktiModu ciktiModu(Belge belge)
{
    // Exact comparison without trimming: " 1" previews.
    return oku(degerAdi(belge)) == QLatin1String("1") ? CiktiModu::Yazdir : CiktiModu::Onizle;
}

bool ciktiModuYaz(Belge belge, CiktiModu mod, QString *hata)
{
    // Anything but Yazdir is saved as "2", so Hicbiri would read back as Onizle.
    return yaz({{degerAdi(belge), mod == CiktiModu::Yazdir ? QStringLiteral("1") : QStringLiteral("2")}}, hata);
}

QString fisYazicisi() { return oku(QStringLiteral("FisYazicisi")); }
QString barkodYazicisi() { return oku(QStringLiteral("BarkodYazicisi")); }
// The same value that zRaporu() returns as its yazici and zRaporuKagidiYaz() saves.
QString zRaporuYazicisi() { return oku(QStringLiteral("ZRAPORUYAZICI")); }
QString fisTasarim() { return oku(QStringLiteral("FisTasarim")); }
QString degisimTasarim() { return oku(QStringLiteral("DEGISIMTASARIM")); }
QString iadeTasarim() { return oku(QStringLiteral("IADETASARIM")); }

bool fisYazicisiYaz(const QString &yazici, QString *hata)
{
    return yaz({{QStringLiteral("FisYazicisi"), yazici}}, hata);
}

bool fisTasarimYaz(const QString &dosyaAdi, QString *hata)
{
    return yaz({{QStringLiteral("FisTasarim"), dosyaAdi}}, hata);
}

bool barkodYazicisiYaz(const QString &yazici, QString *hata)
{
    return yaz({{QStringLiteral("BarkodYazicisi"), yazici}}, hata);
}

bool degisimTasarimYaz(const QString &dosyaAdi, QString *hata)
{
    return yaz({{QStringLiteral("DEGISIMTASARIM"), dosyaAdi}}, hata);
}

bool iadeTasarimYaz(const QString &dosyaAdi, QString *hata)
{
    return yaz({{QStringLiteral("IADETASARIM"), dosyaAdi}}, hata);
}

namespace {
// The texts have to stay exactly those that zRaporu() compares with, otherwise a saved paper reads
// back as the 80 mm roll with kagitSecili false.
QString kagitMetni(ZRaporuKagidi kagit)
{
    switch (kagit) {
    case ZRaporuKagidi::A4: return QStringLiteral("A4");
    case ZRaporuKagidi::Rulo80mm: return QStringLiteral("80mm");
    case ZRaporuKagidi::Rulo58mm: return QStringLiteral("58mm");
    }
    return {};
}
} // namespace

ZRaporuAyari zRaporu()
{
    AyarDeposu depo;
    const QString kagit = depo.oku(QStringLiteral("ZRAPORUTASARIM"));
    const QString cikti = depo.oku(QStringLiteral("ZRaporuYazdirmaSorgu"));
    ZRaporuAyari a;
    a.yazici = depo.oku(QStringLiteral("ZRAPORUYAZICI"));
    if (kagit == QLatin1String("A4")) {
        a.kagit = ZRaporuKagidi::A4;
        a.kagitSecili = true;
    } else if (kagit == QLatin1String("58mm")) {
        a.kagit = ZRaporuKagidi::Rulo58mm;
        a.kagitSecili = true;
    } else if (kagit == QLatin1String("80mm")) {
        // The paper is already the 80 mm roll by the struct's default, so only the flag is set. It
        // tells a saved "80mm" from a missing or unknown text, which gives the same paper with
        // kagitSecili false.
        a.kagitSecili = true;
    }
    // Any mode but "1" previews, a never saved one too: a report that
    // neither prints nor shows looks to the shop as if it had not run.
    a.cikti = cikti == QLatin1String("1") ? CiktiModu::Yazdir : CiktiModu::Onizle;
    return a;
}

bool zRaporuKagidiYaz(ZRaporuKagidi kagit, const QString &yazici, QString *hata)
{
    return yaz({{QStringLiteral("ZRAPORUTASARIM"), kagitMetni(kagit)}, {QStringLiteral("ZRAPORUYAZICI"), yazici}},
               hata);
}

bool zRaporuCiktisiYaz(CiktiModu mod, QString *hata)
{
    return yaz({{QStringLiteral("ZRaporuYazdirmaSorgu"),
                 mod == CiktiModu::Yazdir ? QStringLiteral("1") : QStringLiteral("2")}},
               hata);
}

// ---- Scales ------------------------------------------------------------------

namespace {
// The order matters: secilenTerazi() takes the first match and relies on DENSI being last, and
// teraziAktifEt() walks the array backwards. A model added to the enum has to be added here as
// well, or neither of them sees it.
constexpr std::array<TeraziModeli, 4> kModeller = {TeraziModeli::ACLASPS1, TeraziModeli::CASERJR,
                                                   TeraziModeli::CASSW1, TeraziModeli::DENSI};
}

// The name is used as it is for the flag and as the stem for two more values: CASERJR gives
// "CASERJR", "CASERJRPort" and "CASERJRHizi".
QString degerAdi(TeraziModeli model)
{
    switch (model) {
    case TeraziModeli::ACLASPS1: return QStringLiteral("ACLASPS1");
    case TeraziModeli::CASERJR: return QStringLiteral("CASERJR");
    case TeraziModeli::CASSW1: return QStringLiteral("CASSW1");
    case TeraziModeli::DENSI: return QStringLiteral("DENSI");
    }
    return {};
}

int varsayilanAralikMs(TeraziModeli model)
{
    switch (model) {
    case TeraziModeli::ACLASPS1: return 600;
    case TeraziModeli::CASERJR: return 333;
    case TeraziModeli::CASSW1: return 771;
    case TeraziModeli::DENSI: return 1777;
    }
    return 600;
}

// For CASERJR, "250" gives 250 ms, empty text gives 333 without a mark, and "0" or "12a" gives 333
// with aralikGecersiz set. The default is filled in first, so aralikMs is usable on each path.
TeraziAyari teraziAraligi(TeraziModeli model, const QString &aralikMetni)
{
    TeraziAyari a;
    a.model = model;
    a.aralikMs = varsayilanAralikMs(model);
    // Tested before trimming: a text of blanks alone is not empty here, fails in tamSayi() and is
    // marked unusable.
    if (aralikMetni.isEmpty())
        return a;
    const auto ms = tamSayi(aralikMetni);
    // tamSayi() lets through numbers larger than an int, so the upper limit must be tested before
    // the cast. 3000000000 is above 2147483647 and gives the default with the mark, not a wrapped
    // number.
    if (ms && *ms >= 1 && *ms <= std::numeric_limits<int>::max())
        a.aralikMs = int(*ms);
    else
        a.aralikGecersiz = true;
    return a;
}

// Does not look at the model's flag, so it also serves a scale that is not the chosen one.
TeraziAyari terazi(TeraziModeli model)
{
    AyarDeposu depo;
    const QString ad = degerAdi(model);
    TeraziAyari a = teraziAraligi(model, depo.oku(ad + QStringLiteral("Hizi")));
    a.port = depo.oku(ad + QStringLiteral("Port"));
    return a;
}

std::optional<TeraziAyari> secilenTerazi(bool densiDahil)
{
    AyarDeposu depo;
    for (TeraziModeli model : kModeller) {
        // Ending the loop is the same as skipping DENSI only because it is the last entry of
        // kModeller; a model placed after it would be left out too.
        if (model == TeraziModeli::DENSI && !densiDahil)
            break;
        // When several flags are "1" the earliest in kModeller wins: with CASERJR and CASSW1 both
        // set, CASERJR is returned.
        if (depo.oku(degerAdi(model)) == QLatin1String("1"))
            return terazi(model);
    }
    return std::nullopt;
}

bool teraziAktifEt(TeraziModeli model, const QString &port, const QString &aralikMetni, QString *hata)
{
    AyarDeposu depo;
    // DENSI first, ACLAS PS1 last, as the scale settings have always written them.
    for (auto it = kModeller.rbegin(); it != kModeller.rend(); ++it) {
        const TeraziModeli m = *it;
        if (!depo.yaz(degerAdi(m), m == model ? QStringLiteral("1") : QStringLiteral("0"))) {
            if (hata)
                *hata = depo.hata();
            return false;
        }
    }
    const QString ad = degerAdi(model);
    return yaz({{ad + QStringLiteral("Port"), port}, {ad + QStringLiteral("Hizi"), aralikMetni}}, hata);
}

bool teraziPasifEt(QString *hata)
{
    // Only flags are in the list, so a scale activated again later can still find its old port and
    // interval in the store.
    return yaz({{degerAdi(TeraziModeli::CASERJR), QStringLiteral("0")},
                {degerAdi(TeraziModeli::CASSW1), QStringLiteral("0")},
                {degerAdi(TeraziModeli::ACLASPS1), QStringLiteral("0")},
                {degerAdi(TeraziModeli::DENSI), QStringLiteral("0")}},
               hata);
}

// ---- Customer second monitor and pole display --------------------------------

bool ikinciEkranAktif()
{
    return oku(QStringLiteral("2Ekran")) == QLatin1String("Aktif");
}

bool ikinciEkranYaz(bool aktif, QString *hata)
{
    return yaz({{QStringLiteral("2Ekran"), aktif ? QStringLiteral("Aktif") : QStringLiteral("Pasif")}}, hata);
}

int reklamSuresiSn()
{
    // The upper limit of 86400 s is 86400000 ms, well within an int. A missing text, "0" and "abc"
    // all end at the 5 below.
    const auto sn = tamSayi(oku(QStringLiteral("2EkranSure")));
    // Kept below a day so that the milliseconds still fit a timer.
    if (sn && *sn >= 1 && *sn <= 86400)
        return int(*sn);
    return 5;
}

bool reklamSuresiYaz(int saniye, QString *hata)
{
    // The number is saved without a range check; the limits are applied by reklamSuresiSn(), so a
    // saved 0 reads back as 5.
    return yaz({{QStringLiteral("2EkranSure"), sayiMetni(saniye)}}, hata);
}

namespace {
// Sets `hedef` to the value `metin` names in `secenekler`; a text not among
// them leaves it unset and adds `hata` with the text to the messages.
template<typename T>
void secenekOku(const QString &metin, std::initializer_list<std::pair<const char *, T>> secenekler,
             std::optional<T> &hedef, QStringList &mesajlar, const QString &hata)
{
    // Names are compared exactly, upper and lower case included: "none" does not match "None".
    for (const auto &[ad, deger] : secenekler) {
        if (metin == QLatin1String(ad)) {
            hedef = deger;
            return;
        }
    }
    // An empty text lands here too, so a parameter never saved also adds a message, with nothing
    // after the colon.
    mesajlar << hata + metin;
}
} // namespace

// Reads all parameters even when aktif is false, so a display that is switched off can still come
// back with messages. With nothing saved at all there are five: baud rate, data bits, stop bits,
// parity and flow control.
GostergeAyari gosterge()
{
    AyarDeposu depo;
    GostergeAyari a;
    a.aktif = depo.oku(QStringLiteral("GostergeAktiflik")) == QLatin1String("1");
    a.port = depo.oku(QStringLiteral("GostergePort"));

    static const QStringList kBaudRates = {
        QStringLiteral("110"),   QStringLiteral("300"),    QStringLiteral("600"),    QStringLiteral("1200"),
        QStringLiteral("2400"),  QStringLiteral("4800"),   QStringLiteral("9600"),   QStringLiteral("14400"),
        QStringLiteral("19200"), QStringLiteral("38400"),  QStringLiteral("56000"),  QStringLiteral("57600"),
        QStringLiteral("115200"), QStringLiteral("128000"), QStringLiteral("256000"),
    };
    const QString baud = depo.oku(QStringLiteral("GostergeBoudRate"));
    // The text itself must be in the list, so " 9600" and "09600" are refused. This also means
    // toInt() below cannot fail.
    if (kBaudRates.contains(baud)) {
        a.baudRate = baud.toInt();
    } else {
        a.baudRate = 9600;
        a.mesajlar << QStringLiteral("Gösterge  : Geçersiz baud rate: ") + baud
                          + QStringLiteral(". Varsayılan değer 9600 kullanılacak.");
    }

    secenekOku(depo.oku(QStringLiteral("GostergeDataBits")),
            {{"8", QSerialPort::Data8}, {"7", QSerialPort::Data7}, {"6", QSerialPort::Data6}, {"5", QSerialPort::Data5}},
            a.dataBits, a.mesajlar, QStringLiteral("Gösterge  : Geçersiz data bits: "));
    secenekOku(depo.oku(QStringLiteral("GostergeStopBits")),
            {{"1", QSerialPort::OneStop}, {"2", QSerialPort::TwoStop}, {"1.5", QSerialPort::OneAndHalfStop}},
            a.stopBits, a.mesajlar, QStringLiteral("Gösterge : Geçersiz stop bits: "));
    secenekOku(depo.oku(QStringLiteral("GostergeParity")),
            {{"None", QSerialPort::NoParity}, {"Even", QSerialPort::EvenParity}, {"Odd", QSerialPort::OddParity},
             {"Space", QSerialPort::SpaceParity}, {"Mark", QSerialPort::MarkParity}},
            a.parity, a.mesajlar, QStringLiteral("Gösterge : Geçersiz parity: "));
    // "Custom" is accepted as a known name but gives the same setting as "None", so it raises no
    // message.
    secenekOku(depo.oku(QStringLiteral("GostergeFlowControl")),
            {{"None", QSerialPort::NoFlowControl}, {"Custom", QSerialPort::NoFlowControl},
             {"Software", QSerialPort::SoftwareControl}, {"Hardware", QSerialPort::HardwareControl}},
            a.flowControl, a.mesajlar, QStringLiteral("Gösterge: Geçersiz flow control: "));

    // The text is kept as read, next to the count. Any text but "1" or "2" leaves satirSayisi at 0
    // and, unlike the line parameters, adds no message.
    a.satirModu = depo.oku(QStringLiteral("GostergeSATIR"));
    if (a.satirModu == QLatin1String("1"))
        a.satirSayisi = 1;
    else if (a.satirModu == QLatin1String("2"))
        a.satirSayisi = 2;
    return a;
}

bool gostergeAktifEt(const GostergeParametreleri &p, QString *hata)
{
    // The texts are stored as given; gosterge() judges them at the next read and reports those it
    // cannot use.
    return yaz({{QStringLiteral("GostergeAktiflik"), QStringLiteral("1")},
                {QStringLiteral("GostergePort"), p.port},
                {QStringLiteral("GostergeBoudRate"), p.baudRate},
                {QStringLiteral("GostergeDataBits"), p.dataBits},
                {QStringLiteral("GostergeStopBits"), p.stopBits},
                {QStringLiteral("GostergeParity"), p.parity},
                {QStringLiteral("GostergeFlowControl"), p.flowControl},
                {QStringLiteral("GostergeSATIR"), p.satirModu}},
               hata);
}

bool gostergePasifEt(QString *hata)
{
    return yaz({{QStringLiteral("GostergeAktiflik"), QStringLiteral("0")}}, hata);
}

// ---- Counters and records kept by commands -----------------------------------

qint64 cekmeceSayisi()
{
    // A count that is missing or unusable is taken as 0, so the next opening is number 1.
    return tamSayi(oku(QStringLiteral("cekmeceSN"))).value_or(0);
}

// With a stored count of 41, the opening is saved as 42, the old cekmeceYtarih moves to
// cekmeceEtarih and `simdi` takes its place. The three go in one save, so the number and the two
// times stay in step, and a failed save uses up no number.
std::optional<qint64> cekmeceAcilisiKaydet(const QDateTime &simdi, QString *hata)
{
    const qint64 no = cekmeceSayisi() + 1;
    // Has to be read before the save below, which overwrites cekmeceYtarih. At the first opening
    // it is empty.
    const QString onceki = cekmeceSonTarih();
    const QString simdiMetni = Texts::date(simdi.date()) + QLatin1Char(' ') + Texts::time(simdi.time());
    if (!yaz({{QStringLiteral("cekmeceSN"), sayiMetni(no)},
              {QStringLiteral("cekmeceEtarih"), onceki},
              {QStringLiteral("cekmeceYtarih"), simdiMetni}},
             hata))
        return std::nullopt;
    return no;
}

QString cekmeceSonTarih() { return oku(QStringLiteral("cekmeceYtarih")); }
QString cekmeceOncekiTarih() { return oku(QStringLiteral("cekmeceEtarih")); }

std::optional<QDate> gunSonuTarihi()
{
    const QString metin = oku(QStringLiteral("GunSonuTarih"));
    if (metin.isEmpty())
        return std::nullopt;
    return Texts::parseDate(metin);
}

std::optional<QTime> gunSonuSaati()
{
    // Blanks around the text are allowed, but the rest must be exactly hours and minutes. A
    // missing text, "24:00" or one with seconds gives an invalid time and so nullopt.
    const QTime t = QTime::fromString(oku(QStringLiteral("GunSonuSaat")).trimmed(), QStringLiteral("hh:mm"));
    if (!t.isValid())
        return std::nullopt;
    return t;
}

bool gunSonuYaz(const QDateTime &kapanis, QString *hata)
{
    return yaz({{QStringLiteral("GunSonuTarih"), Texts::date(kapanis.date())},
                {QStringLiteral("GunSonuSaat"), Texts::time(kapanis.time())}},
               hata);
}

namespace {
// Shared by the reader and the writer, so the two barcode series cannot be mixed up between them.
QString barkodDegerAdi(BarkodTuru tur)
{
    return tur == BarkodTuru::Normal ? QStringLiteral("SonOlusanBarkod") : QStringLiteral("SonOlusanBarkod2");
}
} // namespace

qint64 ilkBarkod(BarkodTuru tur)
{
    return tur == BarkodTuru::Normal ? 70000001 : 2700001;
}

std::optional<qint64> sonOlusanBarkod(BarkodTuru tur)
{
    // nullopt, not 0, when there is no usable number, so that the caller can tell a series not yet
    // begun from a stored one.
    return tamSayi(oku(barkodDegerAdi(tur)));
}

bool sonOlusanBarkodYaz(BarkodTuru tur, qint64 barkod, QString *hata)
{
    return yaz({{barkodDegerAdi(tur), sayiMetni(barkod)}}, hata);
}

// ---- Appearance, start-up and windows ----------------------------------------

QString tema()
{
    const QString t = oku(QStringLiteral("TEMA"));
    // "0" is the stored form of "no skin" and is turned into empty text here; temaYaz() does the
    // reverse, so an empty name survives being saved and read.
    return t == QLatin1String("0") ? QString() : t;
}

bool temaYaz(const QString &temaAdi, QString *hata)
{
    return yaz({{QStringLiteral("TEMA"), temaAdi.isEmpty() ? QStringLiteral("0") : temaAdi}}, hata);
}

bool ikinciFiyatGoster()
{
    return oku(QStringLiteral("gramajKAPAT")) == QLatin1String("1");
}

bool ikinciFiyatGosterYaz(bool goster, QString *hata)
{
    return yaz({{QStringLiteral("gramajKAPAT"), goster ? QStringLiteral("1") : QStringLiteral("0")}}, hata);
}

QString resimYolu() { return oku(QStringLiteral("ResimYolu")); }

bool resimYoluYaz(const QString &yol, QString *hata)
{
    return yaz({{QStringLiteral("ResimYolu"), yol}}, hata);
}

bool resimYoluSil(QString *hata)
{
    return sil(QStringLiteral("ResimYolu"), hata);
}

QString veritabaniYolu() { return oku(QStringLiteral("VeritabaniYOLU")); }

bool veritabaniYoluYaz(const QString &yol, QString *hata)
{
    return yaz({{QStringLiteral("VeritabaniYOLU"), yol}}, hata);
}

// ---- Product catalogue --------------------------------------------------------

QString urunEkleBarkod() { return oku(QStringLiteral("UrunEkleBarkod")); }

bool urunEkleBarkodYaz(const QString &dosyaAdi, QString *hata)
{
    return yaz({{QStringLiteral("UrunEkleBarkod"), dosyaAdi}}, hata);
}

bool urunEkleBarkodSil(QString *hata)
{
    return sil(QStringLiteral("UrunEkleBarkod"), hata);
}

namespace {
QString serbestSatisAdi(int k)
{
    return QStringLiteral("serbestsatis") + QString::number(k);
}
} // namespace

QString serbestSatisRengi(int k)
{
    // A slot outside 1 to 12 is answered like one without a saved colour, without going to the
    // store. Slot 7 reads "serbestsatis7".
    if (k < 1 || k > 12)
        return {};
    return oku(serbestSatisAdi(k));
}

bool serbestSatisRengiYaz(int k, const QString &renkMetni, QString *hata)
{
    // Unlike the reader, the writer reports a wrong slot as a failure. It returns before the store
    // is reached, so no value such as "serbestsatis13" is ever created, and the message is made
    // here since the store has none to give.
    if (k < 1 || k > 12) {
        if (hata)
            *hata = QStringLiteral("Serbest satış yuvası 1 ile 12 arasında olmalı: ") + QString::number(k);
        return false;
    }
    return yaz({{serbestSatisAdi(k), renkMetni}}, hata);
}

std::optional<FiyatDegisikligi> sonFiyatDegisikligi()
{
    // The undo record lies in the System key, not in Program. Its two writers below have to name
    // the same key, or this reader would not see what they save.
    AyarDeposu depo(Anahtar::System);
    FiyatDegisikligi d{depo.oku(QStringLiteral("SystemStartOptions2")), depo.oku(QStringLiteral("SystemStartOptions3"))};
    // The scope alone decides: a percentage without a scope counts as no record, while a scope
    // with an empty percentage is still returned.
    if (d.kapsam.isEmpty())
        return std::nullopt;
    return d;
}

bool sonFiyatDegisikligiYaz(const FiyatDegisikligi &d, QString *hata)
{
    return yaz({{QStringLiteral("SystemStartOptions2"), d.kapsam}, {QStringLiteral("SystemStartOptions3"), d.oran}},
               hata, Anahtar::System);
}

bool sonFiyatDegisikligiTemizle(QString *hata)
{
    // The empty scope is what makes sonFiyatDegisikligi() return nullopt afterwards; clearing both
    // in one save leaves no old percentage beside it.
    return yaz({{QStringLiteral("SystemStartOptions2"), QString()}, {QStringLiteral("SystemStartOptions3"), QString()}},
               hata, Anahtar::System);
}

bool eskiBarkodTasarimVar()
{
    return !oku(QStringLiteral("BarkodTasarim"), Anahtar::Eski).isEmpty();
}

} // namespace Ayarlar
