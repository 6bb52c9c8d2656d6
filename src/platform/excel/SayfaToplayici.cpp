#include "platform/excel/SayfaToplayici.h"

#include "platform/VeldHata.h"
#include "platform/text/Nfc.h"

#include <QFileInfo>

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
QString bilesik(const QString &ham, const ExcelOkuyucu::Sinirlar &s)
{
    const qsizetype sinir = qsizetype(s.saklananMetin) + 1;
    QString metin = Nfc::composedPrefix(ham, sinir, s.bilesim);
    if (Nfc::codePointCount(metin) > sinir) {
        const QString oz = bosluklariKisalt(QStringView(ham).trimmed(), sinir + 1);
        // A cell of blanks alone is held as it was cut, as a short one is:
        // it is no empty cell.
        if (!oz.isEmpty() && oz.size() != ham.size())
            metin = Nfc::composedPrefix(oz, sinir, s.bilesim);
        if (!oz.isEmpty() && metin.back().isSpace()) {
            metin = Nfc::composedPrefix(oz, Nfc::codePointCount(metin) + sinir + 1, s.bilesim);
            metin.truncate(QStringView(metin).trimmed().size());
        }
    }
    if (metin.size() > s.hucreMetni)
        metin.truncate(s.hucreMetni);
    // A text read in pieces may have room to spare; the sheet holds it in a
    // block of its own length.
    if (metin.capacity() > metin.size())
        metin.squeeze();
    return metin;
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
    m_acikVar = true;
}

void SayfaToplayici::yerAc(int sutun)
{
    if (sutun < 0 || sutun >= m_sinirlar.sutunSayisi)
        throw VeldHata(ExcelMesaj::cokFazlaSutun(m_sinirlar.sutunSayisi));
    if (!m_acikVar)
        satirBasla();
}

void SayfaToplayici::hucre(int sutun, const QString &metin)
{
    yerAc(sutun);
    if (metin.isEmpty())
        return;
    QString kesilmis = bilesik(metin, m_sinirlar);
    metinSay(kesilmis);
    bellekSay(metinBlogu(kesilmis));
    if (m_acik.size() <= sutun)
        m_acik.resize(sutun + 1);
    m_acik[sutun] = std::move(kesilmis);
}

void SayfaToplayici::paylasilanMetin(QString metin)
{
    metin = bilesik(metin, m_sinirlar);
    bellekSay(metinBlogu(metin));
    m_paylasilan.append(std::move(metin));
    if (m_paylasilan.capacity() != m_paylasilanKapasitesi) {
        const qsizetype once = std::exchange(m_paylasilanKapasitesi, m_paylasilan.capacity());
        bellekSay(diziBlogu(sizeof(QString), m_paylasilanKapasitesi) - diziBlogu(sizeof(QString), once));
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
}

ExcelSayfasi SayfaToplayici::bitir()
{
    satiriKapat();
    // The cells hold the shared texts they use; the rest go.
    m_paylasilan = QStringList();
    m_acik = QStringList();
    ExcelSayfasi sayfa;
    if (m_satirlar.isEmpty())
        return sayfa;
    sayfa.basliklar = m_satirlar.takeFirst();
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

QString acilamadi(const QString &dosyaYolu)
{
    return QStringLiteral("Dosya açılamadı: %1").arg(QFileInfo(dosyaYolu).fileName());
}

QString xlsOkuyucuDurdu()
{
    return QStringLiteral("Dosya okunamadı: .xls dosyalarını okuyan program bu dosyada durdu. Dosyayı Excel ya da "
                          "LibreOffice ile .xlsx olarak (\"Farklı Kaydet\") kaydedip onu seçiniz; .xlsx dosyası okunur.");
}

QString xlsHucresiCokUzun()
{
    return QStringLiteral("Dosya okunamadı: .xls dosyasında, .xls dosyalarını okuyan programın okuyamadığı uzunlukta "
                          "(4.000 karakterden uzun) bir hücre var. Dosyayı Excel ya da LibreOffice ile .xlsx olarak "
                          "(\"Farklı Kaydet\") kaydedip onu seçiniz; .xlsx dosyası okunur.");
}

QString xlsYapisiIzlenemiyor()
{
    return QStringLiteral("Dosya okunamadı: .xls dosyasının iç yapısı sonuna kadar izlenemiyor; dosya bozuk ya da eksik "
                          "kaydedilmiş olabilir. Dosyayı Excel ya da LibreOffice ile .xlsx olarak (\"Farklı Kaydet\") "
                          "kaydedip onu seçiniz; .xlsx dosyası okunur.");
}

} // namespace ExcelMesaj
