#include "platform/excel/SayfaToplayici.h"

#include "platform/VeldHata.h"
#include "platform/text/Nfc.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

qint64 utf8Boyu(const QString &metin)
{
    qint64 n = 0;
    for (const QChar c : metin) {
        const char16_t u = c.unicode();
        // A surrogate pair is four bytes, two for each half.
        n += u < 0x80 ? 1 : (u < 0x800 || c.isSurrogate()) ? 2 : 3;
    }
    return n;
}

// The heap block of a QString's or a QList's data as the C library hands
// it out: Qt's 16-byte header, the room, two spare bytes Qt adds, and the
// allocator's own 8 bytes, rounded up to 16 and at least 32. Close enough
// that what is counted is what the process grows by.
qint64 diziBlogu(qint64 ogeBoyu, qint64 kapasite)
{
    if (kapasite <= 0)
        return 0;
    const qint64 istek = 16 + ogeBoyu * kapasite + 2 + 8;
    return qMax<qint64>(32, (istek + 15) & ~qint64(15));
}

qint64 metinBlogu(const QString &metin)
{
    return diziBlogu(sizeof(char16_t), qMax(metin.capacity(), metin.size()));
}

// The text with every run of blanks cut after its first `enCok`. Blanks
// are the characters QString::trimmed() takes from the ends; they compose
// with nothing, so a shorter run leaves the letters around it as they were.
QString bosluklariKisalt(QStringView metin, qsizetype enCok)
{
    QString sonuc;
    qsizetype kopyalanan = 0; // of metin, up to where sonuc holds it
    qsizetype dizi = 0;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        dizi = metin.at(i).isSpace() ? dizi + 1 : 0;
        if (dizi <= enCok)
            continue;
        if (sonuc.isNull())
            sonuc.reserve(metin.size());
        sonuc.append(metin.sliced(kopyalanan, i - kopyalanan));
        kopyalanan = i + 1;
    }
    if (sonuc.isNull())
        return metin.toString();
    sonuc.append(metin.sliced(kopyalanan));
    return sonuc;
}

// Whether the text holds only characters a number may be written with:
// digits, signs, the decimal comma, grouping points and an exponent.
bool sayiKarakterleri(QStringView metin)
{
    for (const QChar c : metin) {
        const char16_t u = c.unicode();
        if (!(u >= u'0' && u <= u'9') && u != u'+' && u != u'-' && u != u',' && u != u'.' && u != u'e' && u != u'E')
            return false;
    }
    return true;
}

struct Kesilen
{
    QString metin;
    qsizetype butunBoy = -1; // of the whole text when what is held is shorter
};

// A workbook may keep a letter as its base letter and a separate mark ("S"
// and a cedilla for "Ş"). Every text is composed before it is counted and
// cut, so whatever an import does with it, it stores the letters the till
// finds by typing them and never cuts a mark from its letter. A run of more
// than 30 marks keeps its first 30, as a field does (Nfc). Only what the
// longest column an import stores a cell in takes is composed, and one
// character more: where a cut between whole letters falls depends on the
// letter after it.
//
// The imports trim a cell (QString::trimmed) before they cut it to its
// column, so the blanks at its ends must not count toward the early cut:
// behind 30 blanks a barcode of 240 digits would keep 227, behind 255 a
// price would lose its decimals. A text longer than the cut is held without
// them. Nor may the cut fall inside a run of blanks that a letter follows:
// the import would trim blanks there that the whole text keeps inside it.
// The text is then held up to that letter, and a run longer than the cut
// needs is held shorter, since all of it past the cut goes anyway.
//
// A number is read from the whole of its text, and its leading zeros may
// make it long ("000…012,5" is 12,5): a text of a number's characters alone
// is held whole, needing no composition. Any other text held shorter than
// it is keeps the length of the whole, composed and trimmed, as the store
// counts it: an import that refuses it says how long it is, and reads no
// number from it.
Kesilen bilesik(const QString &ham, const ExcelOkuyucu::Sinirlar &s)
{
    const qsizetype sinir = qsizetype(s.saklananMetin) + 1;
    QString metin = Nfc::composedPrefix(ham, sinir, s.bilesim);
    qsizetype butunBoy = -1;
    if (Nfc::codePointCount(metin) > sinir) {
        const QStringView kirpik = QStringView(ham).trimmed();
        if (sayiKarakterleri(kirpik) && kirpik.size() <= s.hucreMetni && !kirpik.isEmpty()) {
            metin = kirpik.toString();
        } else {
            const QString oz = bosluklariKisalt(kirpik, sinir + 1);
            // A cell of blanks alone is held as it was cut, as a short one is:
            // it is no empty cell.
            if (!oz.isEmpty() && oz.size() != ham.size())
                metin = Nfc::composedPrefix(oz, sinir, s.bilesim);
            if (!oz.isEmpty() && metin.back().isSpace()) {
                metin = Nfc::composedPrefix(oz, Nfc::codePointCount(metin) + sinir + 1, s.bilesim);
                metin.truncate(QStringView(metin).trimmed().size());
            }
            butunBoy = Nfc::composedLength(kirpik.toString(), s.bilesim);
        }
    }
    if (metin.size() > s.hucreMetni)
        metin.truncate(s.hucreMetni);
    // Held whole but for the blanks at its ends, it is no shorter.
    if (Nfc::codePointCount(QStringView(metin).trimmed()) == butunBoy)
        butunBoy = -1;
    // A text read in pieces may have room to spare; the sheet holds it in a
    // block of its own length.
    if (metin.capacity() > metin.size())
        metin.squeeze();
    return {std::move(metin), butunBoy};
}

} // namespace

void SayfaToplayici::bellekSay(qint64 bayt)
{
    m_bellek += bayt;
    if (m_bellek > m_sinirlar.sayfaBellegi)
        throw VeldHata(ExcelMesaj::cokBuyuk(m_sinirlar.sayfaBellegi));
}

void SayfaToplayici::metinSay(const QString &metin)
{
    // Every cell counts in full even when it shares its text with others:
    // whatever is done with the sheet later (a trimmed copy, a grid, an
    // export) may hold each cell's text on its own.
    m_metinBoyu += utf8Boyu(metin) + 1;
    if (m_metinBoyu > m_sinirlar.sayfaMetni)
        throw VeldHata(ExcelMesaj::cokBuyuk(m_sinirlar.sayfaMetni));
}

void SayfaToplayici::satiriKapat()
{
    if (!m_acikVar)
        return;
    m_acikVar = false;
    // A row whose cells are all empty (formatted but never filled, or a
    // blank line between records) is no record.
    qsizetype son = m_acik.size() - 1;
    while (son >= 0 && m_acik.at(son).isEmpty())
        --son;
    if (son < 0) {
        m_acik.clear();
        return;
    }
    if (m_satirlar.size() > m_sinirlar.satirSayisi) // the titles' row is not counted
        throw VeldHata(ExcelMesaj::cokFazlaSatir(m_sinirlar.satirSayisi));
    // The row is kept in a block of its own length; the open row keeps its
    // room for the next.
    bellekSay(diziBlogu(sizeof(QString), son + 1));
    m_genislik = qMax(m_genislik, int(son) + 1);
    // A cell held shorter has text: its row is kept.
    std::sort(m_acikKisaltilanlar.begin(), m_acikKisaltilanlar.end());
    for (const auto &[sutun, boy] : std::as_const(m_acikKisaltilanlar))
        m_kisaltilanlar.append({int(m_satirlar.size()), sutun, boy});
    m_acikKisaltilanlar.clear();
    if (m_kisaltilanlar.capacity() != m_kisaltilanKapasitesi) {
        const qsizetype once = std::exchange(m_kisaltilanKapasitesi, m_kisaltilanlar.capacity());
        bellekSay(diziBlogu(sizeof(ExcelSayfasi::KisaltilanHucre), m_kisaltilanKapasitesi)
                  - diziBlogu(sizeof(ExcelSayfasi::KisaltilanHucre), once));
    }
    m_satirlar.append(QStringList(m_acik.cbegin(), m_acik.cbegin() + son + 1));
    m_acik.clear();
    if (m_satirlar.capacity() != m_satirKapasitesi) {
        const qsizetype once = std::exchange(m_satirKapasitesi, m_satirlar.capacity());
        bellekSay(diziBlogu(sizeof(QStringList), m_satirKapasitesi) - diziBlogu(sizeof(QStringList), once));
    }
}

void SayfaToplayici::satirBasla()
{
    satiriKapat();
    m_acik.clear();
    m_acikKisaltilanlar.clear();
    m_acikVar = true;
}

void SayfaToplayici::yerAc(int sutun)
{
    if (sutun < 0 || sutun >= m_sinirlar.sutunSayisi)
        throw VeldHata(ExcelMesaj::cokFazlaSutun(m_sinirlar.sutunSayisi));
    if (!m_acikVar)
        satirBasla();
}

void SayfaToplayici::butunBoyu(int sutun, qsizetype boy)
{
    // A cell given twice keeps the later text. A row has at most one note a
    // column, so this list stays short.
    m_acikKisaltilanlar.removeIf([sutun](const std::pair<int, qsizetype> &k) { return k.first == sutun; });
    if (boy >= 0)
        m_acikKisaltilanlar.append({sutun, boy});
}

void SayfaToplayici::hucre(int sutun, const QString &metin, qsizetype butunBoy)
{
    yerAc(sutun);
    if (metin.isEmpty())
        return;
    Kesilen kesilen = bilesik(metin, m_sinirlar);
    metinSay(kesilen.metin);
    bellekSay(metinBlogu(kesilen.metin));
    if (m_acik.size() <= sutun)
        m_acik.resize(sutun + 1);
    m_acik[sutun] = std::move(kesilen.metin);
    butunBoyu(sutun, butunBoy >= 0 ? butunBoy : kesilen.butunBoy);
}

void SayfaToplayici::paylasilanMetin(QString metin)
{
    Kesilen kesilen = bilesik(metin, m_sinirlar);
    bellekSay(metinBlogu(kesilen.metin));
    m_paylasilan.append(std::move(kesilen.metin));
    if (m_paylasilan.capacity() != m_paylasilanKapasitesi) {
        const qsizetype once = std::exchange(m_paylasilanKapasitesi, m_paylasilan.capacity());
        bellekSay(diziBlogu(sizeof(QString), m_paylasilanKapasitesi) - diziBlogu(sizeof(QString), once));
    }
    if (kesilen.butunBoy < 0)
        return;
    m_paylasilanKisaltilanlar.append({m_paylasilan.size() - 1, kesilen.butunBoy});
    if (m_paylasilanKisaltilanlar.capacity() != m_paylasilanKisaltilanKapasitesi) {
        const qsizetype once = std::exchange(m_paylasilanKisaltilanKapasitesi, m_paylasilanKisaltilanlar.capacity());
        bellekSay(diziBlogu(sizeof(std::pair<qsizetype, qsizetype>), m_paylasilanKisaltilanKapasitesi)
                  - diziBlogu(sizeof(std::pair<qsizetype, qsizetype>), once));
    }
}

void SayfaToplayici::paylasilanHucre(int sutun, qsizetype sira)
{
    if (sira < 0 || sira >= m_paylasilan.size())
        throw VeldHata(ExcelMesaj::bozuk());
    yerAc(sutun);
    const QString &metin = m_paylasilan.at(sira);
    if (metin.isEmpty())
        return;
    metinSay(metin);
    if (m_acik.size() <= sutun)
        m_acik.resize(sutun + 1);
    m_acik[sutun] = metin;
    const auto kisaltilan = std::lower_bound(m_paylasilanKisaltilanlar.cbegin(), m_paylasilanKisaltilanlar.cend(),
                                             std::pair(sira, qsizetype(0)));
    butunBoyu(sutun, kisaltilan != m_paylasilanKisaltilanlar.cend() && kisaltilan->first == sira ? kisaltilan->second : -1);
}

ExcelSayfasi SayfaToplayici::bitir()
{
    satiriKapat();
    // The cells hold the shared texts they use; the rest go.
    m_paylasilan = QStringList();
    m_paylasilanKisaltilanlar = {};
    m_acik = QStringList();
    ExcelSayfasi sayfa;
    if (m_satirlar.isEmpty())
        return sayfa;
    sayfa.basliklar = m_satirlar.takeFirst();
    // The notes count records from 0, as the sheet does, without the titles.
    qsizetype baslikNotlari = 0;
    while (baslikNotlari < m_kisaltilanlar.size() && m_kisaltilanlar.at(baslikNotlari).satir == 0)
        ++baslikNotlari;
    m_kisaltilanlar.remove(0, baslikNotlari);
    for (ExcelSayfasi::KisaltilanHucre &k : m_kisaltilanlar)
        --k.satir;
    sayfa.kisaltilanlar = std::move(m_kisaltilanlar);
    m_kisaltilanlar.clear();
    sayfa.basliklar.resize(m_genislik);
    // A column without a title is named by its position, as spreadsheet
    // drivers name it.
    for (int i = 0; i < m_genislik; ++i) {
        if (sayfa.basliklar.at(i).isEmpty())
            sayfa.basliklar[i] = QStringLiteral("F%1").arg(i + 1);
    }
    sayfa.satirlar = std::move(m_satirlar);
    m_satirlar.clear();
    return sayfa;
}

namespace ExcelMesaj {

QString bozuk(const QString &ayrinti)
{
    QString m = QStringLiteral("Dosya okunamadı: bozuk ya da bir Excel çalışma kitabı değil.");
    if (!ayrinti.isEmpty())
        m += QLatin1Char('\n') + ayrinti;
    return m;
}

QString cokBuyuk(qint64 sinir)
{
    const qint64 mb = qint64(1) << 20;
    const QString boyut = sinir >= mb && sinir % mb == 0 ? QStringLiteral("%1 MB").arg(sinir / mb)
                          : sinir >= 1024             ? QStringLiteral("%1 KB").arg(sinir / 1024)
                                                      : QStringLiteral("%1 bayt").arg(sinir);
    return QStringLiteral("Dosya okunamadı: çalışma kitabı açılınca izin verilen boyutu aşıyor (en çok %1).").arg(boyut);
}

QString cokFazlaSatir(int sinir)
{
    return QStringLiteral("Dosya okunamadı: sayfada %1 satırdan fazla kayıt var.").arg(sinir);
}

QString cokFazlaSutun(int sinir)
{
    return QStringLiteral("Dosya okunamadı: sayfada %1 sütundan fazla sütun var.").arg(sinir);
}

QString cokUzun(int sure)
{
    const int saniye = qMax(1, (sure + 999) / 1000);
    return QStringLiteral("Dosya okunamadı: çalışma kitabını okumak izin verilen süreyi aşıyor (en çok %1 saniye).")
        .arg(saniye);
}

QString sayfaYok(const QString &sayfaAdi)
{
    return QStringLiteral("Çalışma kitabında \"%1\" adlı sayfa bulunamadı.").arg(sayfaAdi);
}

namespace {

// What every refusal of an .xls advises: the same sheet saved as .xlsx is read.
QString xlsxOlarakKaydedin()
{
    return QStringLiteral(" Dosyayı Excel ya da LibreOffice ile .xlsx olarak (\"Farklı Kaydet\") kaydedip onu seçiniz; "
                          ".xlsx dosyası okunur.");
}

} // namespace

QString acilamadi(const QString &dosyaYolu)
{
    return QStringLiteral("Dosya açılamadı: %1").arg(QFileInfo(dosyaYolu).fileName());
}

QString xlsOkuyucuDurdu()
{
    return QStringLiteral("Dosya okunamadı: .xls dosyalarını okuyan program bu dosyada durdu.") + xlsxOlarakKaydedin();
}

QString xlsHucresiCokUzun()
{
    return QStringLiteral("Dosya okunamadı: .xls dosyasında, metni dosyanın ikiden fazla kaydına bölünmüş bir hücre "
                          "var; .xls dosyalarını okuyan program böyle bir hücreyi okuyamıyor (Excel ile LibreOffice bir "
                          "hücreyi ancak 4.000 karakterden uzunsa bu kadar böler).")
           + xlsxOlarakKaydedin();
}

QString xlsYapisiIzlenemiyor()
{
    return QStringLiteral("Dosya okunamadı: .xls dosyasının iç yapısı sonuna kadar izlenemiyor; dosya bozuk ya da eksik "
                          "kaydedilmiş olabilir.")
           + xlsxOlarakKaydedin();
}

} // namespace ExcelMesaj
