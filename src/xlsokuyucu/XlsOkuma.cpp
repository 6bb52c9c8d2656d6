/*
 * Turns one named sheet of an .xls file into an ExcelSayfasi. The path and limits are checked
 * first, then the mapped bytes are walked by XlsDenetimi, and FreeXL opens the file only if that
 * walk ends in Okunur. The cells then go row by row, as text, into a SayfaToplayici that was given
 * the same limits. Refusals leave as VeldHata, and main.cpp picks its refusal code by comparing
 * the message text, so a message it does not compare ends up as Bozuk.
 */
#include "xlsokuyucu/XlsOkuma.h"

#include "platform/VeldHata.h"
#include "platform/excel/SayfaToplayici.h"
#include "platform/excel/XlsMetni.h"
#include "platform/text/Texts.h"
#include "xlsokuyucu/XlsDenetimi.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <freexl.h>

using namespace ExcelOkuyucu;

namespace {

QString xlsTarihSaatMetni(const QDate &tarih, const QTime &saat)
{
    if (!tarih.isValid())
        return QString();
    // A valid date with an unreadable time is shown as midnight of that day.
    return Texts::generalDateTime(QDateTime(tarih, saat.isValid() ? saat : QTime(0, 0)));
}

} // namespace

namespace {

// Closes the FreeXL handle on every way out of the reader, the throws included. Do not copy it:
// both copies would close the same handle.
struct XlsTutamac
{
    const void *h = nullptr;
    ~XlsTutamac()
    {
        if (h)
            freexl_close(h);
    }
};

// FreeXL gives dates as "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS".
QString xlsTarihMetni(const char *metin, unsigned char tur)
{
    const QString t = QString::fromUtf8(metin ? metin : "");
    if (tur == FREEXL_CELL_TIME) {
        const QTime saat = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
        // A time that does not parse is handed back as FreeXL wrote it.
        return saat.isValid() ? Texts::time(saat) : t;
    }
    // For "2024-03-05 14:30:00" the first ten characters give the date and mid(11) skips the space
    // to give "14:30:00". A text of ten characters has no time part and gets midnight.
    const QDate tarih = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime saat = t.size() > 10 ? QTime::fromString(t.mid(11), QStringLiteral("HH:mm:ss")) : QTime(0, 0);
    if (!tarih.isValid())
        return t;
    return xlsTarihSaatMetni(tarih, saat);
}

} // namespace

ExcelSayfasi xlsBuSurecteOku(const QString &dosyaYolu, const QString &sayfaAdi, const Sinirlar &sinirlar)
{
    const QFileInfo bilgi = xlsDosyasiniDenetle(dosyaYolu, sinirlar);

    {
        // Walked where it lies: the file is mapped, never copied.
        QFile dosya(bilgi.absoluteFilePath());
        if (!dosya.open(QIODevice::ReadOnly))
            throw VeldHata(ExcelMesaj::acilamadi(dosyaYolu));
        const uchar *bellek = dosya.map(0, dosya.size());
        if (!bellek)
            throw VeldHata(ExcelMesaj::acilamadi(dosyaYolu));
        const XlsDenetimi::Sonuc sonuc =
            XlsDenetimi::denetle(QByteArrayView(reinterpret_cast<const char *>(bellek), dosya.size()));
        // The result is a plain value, so the mapping can go before the switch, whose throws would
        // otherwise skip this call.
        dosya.unmap(const_cast<uchar *>(bellek));
        switch (sonuc) {
        case XlsDenetimi::Sonuc::UzunMetin:
            throw VeldHata(ExcelMesaj::xlsHucresiCokUzun());
        case XlsDenetimi::Sonuc::Izlenemez:
            throw VeldHata(ExcelMesaj::xlsYapisiIzlenemiyor());
        case XlsDenetimi::Sonuc::KitapYok:
            throw VeldHata(ExcelMesaj::bozuk());
        case XlsDenetimi::Sonuc::Okunur:
            break;
        }
    }

    XlsTutamac kitap;
    const QByteArray yol = QFile::encodeName(bilgi.absoluteFilePath());
    if (freexl_open(yol.constData(), &kitap.h) != FREEXL_OK) {
        // A handle may be returned half built; closing it frees what was read.
        throw VeldHata(ExcelMesaj::bozuk());
    }
    unsigned int sayfaSayisi = 0;
    if (freexl_get_info(kitap.h, FREEXL_BIFF_SHEET_COUNT, &sayfaSayisi) != FREEXL_OK)
        throw VeldHata(ExcelMesaj::bozuk());
    int bulunan = -1;
    // Stops at the first sheet whose name matches exactly, case included. A sheet whose name
    // cannot be read is passed over, not refused.
    for (unsigned int i = 0; i < sayfaSayisi && bulunan < 0; ++i) {
        const char *ad = nullptr;
        if (freexl_get_worksheet_name(kitap.h, (unsigned short)i, &ad) == FREEXL_OK && ad
            && QString::fromUtf8(ad) == sayfaAdi)
            bulunan = int(i);
    }
    if (bulunan < 0)
        throw VeldHata(ExcelMesaj::sayfaYok(sayfaAdi));
    // The dimension and cell calls below work on the active sheet, so this must come before them.
    if (freexl_select_active_worksheet(kitap.h, (unsigned short)bulunan) != FREEXL_OK)
        throw VeldHata(ExcelMesaj::bozuk());
    unsigned int satirlar = 0;
    unsigned short sutunlar = 0;
    if (freexl_worksheet_dimensions(kitap.h, &satirlar, &sutunlar) != FREEXL_OK)
        throw VeldHata(ExcelMesaj::bozuk());
    // Checked before any cell is read. With a limit of 50, 50 columns pass and 51 are refused.
    if (sutunlar > sinirlar.sutunSayisi)
        throw VeldHata(ExcelMesaj::cokFazlaSutun(sinirlar.sutunSayisi));

    SayfaToplayici toplayici(sinirlar);
    for (unsigned int r = 0; r < satirlar; ++r) {
        toplayici.satirBasla();
        for (unsigned short c = 0; c < sutunlar; ++c) {
            FreeXL_CellValue deger;
            if (freexl_get_cell_value(kitap.h, r, c, &deger) != FREEXL_OK)
                throw VeldHata(ExcelMesaj::bozuk());
            QString metin;
            switch (deger.type) {
            case FREEXL_CELL_INT:
                metin = QString::number(deger.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                metin = sayiMetni(deger.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                metin = XlsMetni::hucreMetni(deger.value.text_value ? deger.value.text_value : "");
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                metin = xlsTarihMetni(deger.value.text_value, deger.type);
                break;
            // Other types, empty cells among them, leave the text empty, and the cell is still
            // handed on under its column.
            default:
                break;
            }
            toplayici.hucre(c, metin);
        }
    }
    return toplayici.bitir();
}
