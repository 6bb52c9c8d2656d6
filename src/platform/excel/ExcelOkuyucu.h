#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One worksheet as the import windows use it: the first non-empty row gives
// the column titles, every further non-empty row is one record. Every cell is
// a text: a text cell as typed (composed, and no longer than an import
// stores: Sinirlar::saklananMetin; a longer one without the blanks at its
// ends, which an import trims, and noted in kisaltilanlar when what is held
// is shorter; one of a number's characters alone is held whole), a number in
// general form with up to 15 significant digits and "," as decimal separator
// ("12,5"; a 13-digit barcode as its digits), a date as "dd.mm.yyyy" (with
// " hh:nn" when it has a time), an empty cell as the empty text. Both workbook
// formats give the same text for the same cell.
struct ExcelSayfasi
{
    QStringList basliklar;
    // Each row has at most one text per title: it ends at its last cell
    // with text, and a column it lacks is empty (hucre() reads it so).
    QList<QStringList> satirlar;
    // A text cell held shorter than it is (its start, cut as the readers
    // cut long texts), with the characters of its whole text, trimmed and
    // composed, as the store counts them. In the order of rows, then
    // columns; a cell not listed is held whole.
    struct KisaltilanHucre
    {
        int satir = 0;
        int sutun = 0;
        qsizetype butunBoy = 0;
    };
    QList<KisaltilanHucre> kisaltilanlar;

    int sutunSayisi() const { return int(basliklar.size()); }
    // A cell's text without the blanks around it, as the imports check and
    // store it; empty for a column the row lacks.
    QString hucre(int satir, int sutun) const { return satirlar.at(satir).value(sutun).trimmed(); }
    // Whether the cell is held shorter than it is. No number is read from
    // such a cell: what is held of it may read as another number ("000…0"
    // of "000…0x"), and its whole text, which holds more than a number's
    // characters, is none.
    bool kisaltildi(int satir, int sutun) const;
    // The characters of the cell's whole text, trimmed, as the store counts
    // them: what a refusal of its length names.
    qsizetype butunBoy(int satir, int sutun) const;
};

// Reads one named sheet of an .xlsx (Office Open XML) or .xls (BIFF) workbook.
// The kind is taken from the file's first bytes, not from its name. A workbook
// comes from outside the program, so the readers hold it to limits and never
// trust its sizes or counts: a file that breaks a limit, is damaged or lacks
// the sheet is refused with a VeldHata whose text says why.
namespace ExcelOkuyucu {

struct Sinirlar
{
    qint64 dosyaBoyu = qint64(64) << 20;   // the file on disk
    // One part of an .xlsx that is unpacked whole to be read (the workbook,
    // relationships, styles). The sheet and its shared strings are read as
    // they are unpacked, never held as XML.
    qint64 parcaBoyu = qint64(40) << 20;
    // Every part read, unpacked, counted as it comes out: it bounds the time
    // a package takes to read however it compresses (seconds), not its
    // memory. A list of the 200,000 rows an import takes, six columns as
    // LibreOffice saves them, unpacks to about 80 MB.
    qint64 toplamBoyu = qint64(256) << 20;
    // One piece of XML the XML reader holds whole: a text, a tag with its
    // attributes, a comment, a CDATA section or a processing instruction.
    // No cell or tag comes near it.
    qint64 xmlAraligi = qint64(1) << 20;
    int parcaSayisi = 4096;                // entries of the .xlsx package
    int satirSayisi = 200000;
    int sutunSayisi = 256;
    int xmlDerinligi = 64;
    // Attributes of one element, namespace declarations included. The XML
    // reader checks each against every one before it, so a tag of 100,000
    // takes it many seconds; no element a workbook program writes has more
    // than a few dozen.
    int nitelikSayisi = 256;
    // Namespace declarations in force at once: an element's and those of
    // every element around it. The XML reader looks each element's prefix
    // up through all of them, so 60 nested elements of 250 each made a
    // sheet of 80 KB take it a minute; a workbook program declares a
    // handful, on a part's first element.
    int isimAlaniSayisi = 64;
    int hucreMetni = 32767;                // characters of one cell, as Excel allows
    // The longest text column an import stores a cell's text in, in
    // characters as the store counts them: a product's name and barcode,
    // and the records an import refuses, take 255. Composing a text whose
    // letters decompose (U+212B, U+0958) takes Qt time that grows with the
    // square of its length, and a sheet's text, its titles and its unused
    // shared strings alike, are composed as they are read: each is cut
    // first to what such a column and composition need (Nfc::composedPrefix),
    // a little more than this, counted after the blanks at its start. What
    // an import stores of a cell, trimmed and cut to its column between
    // whole letters, is what it would store of the whole.
    int saklananMetin = 255;
    // Told the length, in UTF-16 units, of each text handed to composition
    // (tests).
    std::function<void(qsizetype)> bilesim;
    // The text of all the cells of the sheet together, counted as UTF-8 with
    // one separator a cell: the form the .xls reader hands rows back in, and
    // what the .xlsx reader counts, so a workbook's cells take bounded memory
    // whatever the package's compression, or many cells sharing one text,
    // would make of them. The 200,000 rows an import takes at over 300
    // characters each, far more than any product or customer list.
    qint64 sayfaMetni = qint64(64) << 20;
    // What the sheet takes in memory while it is read and once it is made:
    // every cell's place in its row, every text held, every row, and the
    // shared strings of an .xlsx, counted as the process holds them. The
    // 200,000 rows an import takes, six columns of product data each, take
    // about half of it; with the reader's own upkeep a workbook costs the
    // till at most about 256 MB while it is read.
    qint64 sayfaBellegi = qint64(192) << 20;
    // An .xls file is read by a process of its own (veldkas-xls), held to
    // these; one that runs out of memory is refused as damaged, one that
    // runs out of time says so.
    int xlsSuresi = 60000;                     // milliseconds, start to last row
    qint64 xlsBellegi = qint64(1) << 30;       // its address space
    // An .xlsx is read on a thread of the till, held to this deadline from
    // the package opened to the sheet made, as an .xls reader process is;
    // past it the read stops and says so. A list of the 200,000 rows an
    // import takes is read in a few seconds.
    int xlsxSuresi = 60000;                    // milliseconds
    // The clock that deadline is kept by, in milliseconds: the system's
    // steady clock when empty (tests step one of their own).
    std::function<qint64()> saat;
};

enum class Tur { Xlsx, Xls, Bilinmiyor };

// By the file's signature: a zip package or an OLE compound file.
Tur turu(const QString &dosyaYolu);

// Called on the thread of the program's windows, it reads off that thread
// (an .xls in its reader process, an .xlsx on a thread of its own) and waits
// in an event loop of its own, so the windows keep painting. Input given to
// any window meanwhile (taps, keys, closing a window) is dropped, never
// delivered after the read: a tap on a button that writes would otherwise
// act on a sheet the user has not yet seen. A refused sheet's memory is the
// system's again when the refusal reaches the caller; a sheet read is the
// caller's to let go, and bellegiBirak() then gives its memory back.
ExcelSayfasi oku(const QString &dosyaYolu, const QString &sayfaAdi, const Sinirlar &sinirlar = {});
// The .xlsx reader as it is, on the calling thread.
ExcelSayfasi okuXlsx(const QString &dosyaYolu, const QString &sayfaAdi, const Sinirlar &sinirlar = {});
// The checks made before FreeXL opens a file, by the till and again by the
// reader process (which may be started on its own): it exists, is within
// the size limit (FreeXL reads it whole) and is an .xls file.
QFileInfo xlsDosyasiniDenetle(const QString &dosyaYolu, const Sinirlar &sinirlar);

// In the reader process: a crash there or a refusal reaches the caller as a
// VeldHata like any damaged file. Its rows are read as they come, into a
// sheet held to the same limits as an .xlsx; output past sayfaMetni is
// refused as too big. Waits for the process in an event loop of its own,
// dropping input as oku() says.
ExcelSayfasi okuXls(const QString &dosyaYolu, const QString &sayfaAdi, const Sinirlar &sinirlar = {});

// Hands the memory a read left free back to the system. The C library
// keeps freed blocks for later use, and after a large sheet, refused or
// let go, the till would stay a hundred megabytes bigger for good.
void bellegiBirak();

// Replaces the reader program (tests); an empty one restores it. Returns the previous one.
QString setXlsOkuyucu(const QString &program);

// The character a spreadsheet reads the start of `metin` as when it is the
// code of one: "_x", four hexadecimal digits of either case, "_" (seven
// characters). None when it is not.
std::optional<QChar> karakterKodu(QStringView metin);

// The text of a number cell ("12,5", "8690000000001").
QString sayiMetni(double deger);
// The text of a date cell given as Excel's day count (from 30.12.1899, or
// from 1.1.1904 in workbooks that count so).
QString tarihMetni(double gunSayisi, bool bin904 = false);

} // namespace ExcelOkuyucu
