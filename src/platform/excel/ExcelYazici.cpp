#include "platform/excel/ExcelYazici.h"

#include "platform/KayitDosyasi.h"
#include "platform/VeldHata.h"
#include "platform/excel/ExcelOkuyucu.h"
#include "platform/text/CLocaleScope.h"

#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <utility>

#include <sys/stat.h>

namespace {

QString yazarHatasi(lxw_error hata)
{
    return QStringLiteral("Excel dosyası yazılamadı: %1").arg(QString::fromUtf8(lxw_strerror(hata)));
}

// The day first, with dots, as Turkish dates are written.
const char *const TarihBicimi = "dd.mm.yyyy";
const char *const TarihSaatBicimi = "dd.mm.yyyy hh:mm:ss";

QString geciciDosya(const QTemporaryDir &dir)
{
    return dir.filePath(QStringLiteral("kitap.xlsx"));
}

// The library puts the workbook together in a folder of the program's own
// before it is copied to the shop's target: a failure there (a full /tmp)
// names that folder, not the target, which was never touched.
KayitHatasi geciciKlasorHatasi(const QString &klasor, const QString &neden)
{
    return KayitHatasi(QStringLiteral("Excel dosyası geçici klasörde hazırlanamadı: %1\nNeden: %2")
                           .arg(QDir::toNativeSeparators(klasor), neden));
}

// The system's reason for the library's failure, when it left one.
QString kutuphaneNedeni(int sistemHatasi, lxw_error hata)
{
    return sistemHatasi != 0 ? KayitDosyasi::sistemNedeni(sistemHatasi) : QString::fromUtf8(lxw_strerror(hata));
}

// A cell's text as the library is given it. The library writes a control
// character as its code ("_x0001_"), which every spreadsheet reads back as
// the character, but a text that already looks like such a code as it is:
// read back, "_x0041_" would be "A". Its underscore is written as the code
// of an underscore ("_x005F_x0041_"), as spreadsheet programs write it, and
// a NUL, which would end the library's text, as its code. At most the
// 32,767 characters a cell holds, counted as the library counts them (code
// points), whole characters and codes alike.
QByteArray hucreMetni(const QString &deger)
{
    constexpr qsizetype HucreSiniri = 32767;
    if (deger.size() <= HucreSiniri && !deger.contains(u'_') && !deger.contains(QChar(0)))
        return deger.toUtf8();
    QString sonuc;
    qsizetype karakter = 0;
    for (qsizetype i = 0; i < deger.size();) {
        qsizetype alinan = 1; // of the text's UTF-16 units
        QStringView yazilan;
        if (ExcelOkuyucu::karakterKodu(QStringView(deger).sliced(i))) {
            yazilan = u"_x005F_";
        } else if (deger.at(i).isNull()) {
            yazilan = u"_x0000_";
        } else {
            if (deger.at(i).isHighSurrogate() && i + 1 < deger.size() && deger.at(i + 1).isLowSurrogate())
                alinan = 2;
            yazilan = QStringView(deger).sliced(i, alinan);
        }
        const qsizetype sayilan = alinan == 2 ? 1 : yazilan.size();
        if (karakter + sayilan > HucreSiniri)
            break;
        sonuc += yazilan;
        karakter += sayilan;
        i += alinan;
    }
    return sonuc.toUtf8();
}

} // namespace

ExcelYazici::ExcelYazici()
{
    if (!m_gecici.isValid())
        throw geciciKlasorHatasi(QDir::tempPath(), m_gecici.errorString());
    const QByteArray yol = QFile::encodeName(geciciDosya(m_gecici));
    QByteArray klasor = QFile::encodeName(m_gecici.path());
    lxw_workbook_options secenekler{};
    secenekler.constant_memory = LXW_TRUE;
    secenekler.tmpdir = klasor.data();
    secenekler.use_zip64 = LXW_TRUE;
    // libxlsxwriter prints every number of the package (values, widths,
    // margins) with the C library, in its locale: the workbook is written
    // in the C locale, so it holds the same bytes on every machine.
    const CLocaleScope c;
    m_kitap = workbook_new_opt(yol.constData(), &secenekler);
    if (!m_kitap)
        throw VeldHata(QStringLiteral("Excel dosyası açılamadı."));
    // A new workbook of the shop's Turkish spreadsheet program names its
    // sheet "Sayfa1", and every import of the till reads that sheet: an
    // exported list must load again as it is.
    // The sheet streams its rows into a file of its own in that folder.
    errno = 0;
    m_sayfa = workbook_add_worksheet(m_kitap, SayfaAdi);
    if (!m_sayfa) {
        const int sistemHatasi = errno;
        kitabiKapat();
        if (sistemHatasi != 0)
            throw geciciKlasorHatasi(m_gecici.path(), KayitDosyasi::sistemNedeni(sistemHatasi));
        throw VeldHata(QStringLiteral("Excel sayfası açılamadı."));
    }
    // Formats belong to the workbook and are made before any cell is
    // written (the sheet streams its rows).
    m_tarihBicimi = workbook_add_format(m_kitap);
    m_tarihSaatBicimi = workbook_add_format(m_kitap);
    if (!m_tarihBicimi || !m_tarihSaatBicimi) {
        kitabiKapat();
        throw VeldHata(QStringLiteral("Excel biçimleri açılamadı."));
    }
    format_set_num_format(m_tarihBicimi, TarihBicimi);
    format_set_num_format(m_tarihSaatBicimi, TarihSaatBicimi);
}

ExcelYazici::~ExcelYazici()
{
    // Never saved: the temporary workbook goes with its folder.
    if (m_kitap) {
        const CLocaleScope c;
        kitabiKapat();
    }
}

int ExcelYazici::kitabiKapat()
{
    // The sheet streams its rows into a removed file of the temporary
    // folder, which the library closes only once the package is written: on
    // a failure before that (a full folder) it would stay open, and the
    // folder's disk could not be unmounted. It is known by its device and
    // node, so that a descriptor the library closed and the system gave out
    // again is never taken for it.
    FILE *satirlar = m_sayfa ? m_sayfa->optimize_tmpfile : nullptr;
    struct stat once = {};
    const int tanimlayici = satirlar ? ::fileno(satirlar) : -1;
    const bool bilinen = tanimlayici >= 0 && ::fstat(tanimlayici, &once) == 0;
    m_sayfa = nullptr;
    lxw_workbook *kitap = std::exchange(m_kitap, nullptr);
    errno = 0;
    const lxw_error hata = workbook_close(kitap);
    const int sistemHatasi = errno;
    struct stat sonra = {};
    if (bilinen && ::fstat(tanimlayici, &sonra) == 0 && sonra.st_dev == once.st_dev && sonra.st_ino == once.st_ino
        && sonra.st_nlink == 0)
        std::fclose(satirlar);
    errno = sistemHatasi;
    return int(hata);
}

lxw_worksheet *ExcelYazici::sayfa(int satir, int sutun)
{
    if (!m_kitap)
        throw VeldHata(QStringLiteral("Excel dosyası zaten kaydedildi."));
    if (satir < 1 || sutun < 1 || satir > int(LXW_ROW_MAX) || sutun > int(LXW_COL_MAX))
        throw VeldHata(QStringLiteral("Excel sayfasında böyle bir hücre yok: %1, %2").arg(satir).arg(sutun));
    if (satir < m_sonSatir)
        throw VeldHata(QStringLiteral("Excel satırları sırayla yazılmalı."));
    m_sonSatir = satir;
    return m_sayfa;
}

void ExcelYazici::genislik(int sutun, int karakter)
{
    if (m_genislikler.size() < sutun)
        m_genislikler.resize(sutun, 0);
    m_genislikler[sutun - 1] = std::max(m_genislikler[sutun - 1], karakter);
}

void ExcelYazici::metin(int satir, int sutun, const QString &deger)
{
    lxw_worksheet *s = sayfa(satir, sutun);
    // worksheet_write_string stores a text cell whatever it begins with.
    const QByteArray utf8 = hucreMetni(deger);
    // The sheet writes the row before this one out now, its numbers too.
    const CLocaleScope c;
    const lxw_error hata = worksheet_write_string(s, lxw_row_t(satir - 1), lxw_col_t(sutun - 1), utf8.constData(), nullptr);
    if (hata != LXW_NO_ERROR)
        throw VeldHata(yazarHatasi(hata));
    genislik(sutun, int(deger.size()));
}

void ExcelYazici::sayi(int satir, int sutun, double deger)
{
    lxw_worksheet *s = sayfa(satir, sutun);
    const CLocaleScope c;
    const lxw_error hata = worksheet_write_number(s, lxw_row_t(satir - 1), lxw_col_t(sutun - 1), deger, nullptr);
    if (hata != LXW_NO_ERROR)
        throw VeldHata(yazarHatasi(hata));
    // As the spreadsheet shows it in its general format.
    genislik(sutun, int(QString::number(deger, 'g', 11).size()));
}

void ExcelYazici::para(int satir, int sutun, const Money &deger)
{
    // A sheet cell holds a double; amounts of four decimals convert exactly
    // enough that the shown value is the stored one.
    sayi(satir, sutun, deger.toDouble());
}

void ExcelYazici::tarih(int satir, int sutun, const QDate &deger)
{
    tarihYaz(satir, sutun, QDateTime(deger, QTime(0, 0)), false);
}

void ExcelYazici::tarihSaat(int satir, int sutun, const QDateTime &deger)
{
    tarihYaz(satir, sutun, deger, true);
}

void ExcelYazici::tarihYaz(int satir, int sutun, const QDateTime &deger, bool saatli)
{
    lxw_worksheet *s = sayfa(satir, sutun);
    // The cell shows the date and time of day as the shop wrote them. One
    // that the local clock skipped (the hour summer time leaves out, or a
    // midnight in zones that move at midnight) is no valid local date-time,
    // yet it is a date: only one without a date or time is left empty.
    const QDate g = deger.date();
    const QTime t = deger.time();
    if (!g.isValid() || !t.isValid())
        return;
    if (g < QDate(1900, 1, 1) || g.year() > 9999) {
        metin(satir, sutun,
              saatli ? g.toString(QStringLiteral("dd.MM.yyyy")) + t.toString(QStringLiteral(" HH:mm:ss"))
                     : g.toString(QStringLiteral("dd.MM.yyyy")));
        return;
    }
    lxw_datetime d{g.year(), g.month(), g.day(), t.hour(), t.minute(), double(t.second())};
    const CLocaleScope c;
    const lxw_error hata = worksheet_write_datetime(s, lxw_row_t(satir - 1), lxw_col_t(sutun - 1), &d,
                                                    saatli ? m_tarihSaatBicimi : m_tarihBicimi);
    if (hata != LXW_NO_ERROR)
        throw VeldHata(yazarHatasi(hata));
    genislik(sutun, int(qstrlen(saatli ? TarihSaatBicimi : TarihBicimi)));
}

void ExcelYazici::deger(int satir, int sutun, const QVariant &deger)
{
    if (!deger.isValid() || deger.isNull()) {
        sayfa(satir, sutun);
        return;
    }
    if (deger.metaType() == QMetaType::fromType<Money>())
        return para(satir, sutun, deger.value<Money>());
    switch (deger.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        return sayi(satir, sutun, deger.toDouble());
    case QMetaType::QDate:
        return tarih(satir, sutun, deger.toDate());
    case QMetaType::QDateTime:
        return tarihSaat(satir, sutun, deger.toDateTime());
    default:
        return metin(satir, sutun, deger.toString());
    }
}

void ExcelYazici::kaydet(const QString &hedef)
{
    if (!m_kitap)
        throw VeldHata(QStringLiteral("Excel dosyası zaten kaydedildi."));
    lxw_error hata = LXW_NO_ERROR;
    int sistemHatasi = 0;
    {
        const CLocaleScope c;
        // The spreadsheet's own fit: about one width unit per character, with
        // room for the cell's padding, and no column wider than a screen.
        for (int i = 0; i < m_genislikler.size(); ++i) {
            if (m_genislikler[i] == 0)
                continue;
            const double w = std::clamp(double(m_genislikler[i]) * 1.1 + 2, 8.43, 80.0);
            worksheet_set_column(m_sayfa, lxw_col_t(i), lxw_col_t(i), w, nullptr);
        }
        hata = lxw_error(kitabiKapat());
        sistemHatasi = errno;
    }
    if (hata != LXW_NO_ERROR)
        throw geciciKlasorHatasi(m_gecici.path(), kutuphaneNedeni(sistemHatasi, hata));

    QFile gecici(geciciDosya(m_gecici));
    if (!gecici.open(QIODevice::ReadOnly))
        throw VeldHata(QStringLiteral("Excel dosyası okunamadı: %1").arg(gecici.errorString()));
    KayitDosyasi dosya(QStringLiteral("Excel dosyası"), hedef);
    dosya.ac();
    while (!gecici.atEnd()) {
        const QByteArray parca = gecici.read(1 << 20);
        if (parca.isEmpty())
            throw VeldHata(QStringLiteral("Excel dosyası okunamadı: %1").arg(gecici.errorString()));
        dosya.yaz(parca);
    }
    dosya.bitir();
}
