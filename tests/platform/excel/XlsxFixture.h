#pragma once

// Workbooks for the tests, written with libxlsxwriter as a spreadsheet
// program writes them, and packages rebuilt with one part replaced; .xls
// workbooks written by xls_fixture.py.

#include "platform/text/CLocaleScope.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <QFile>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <xlsxwriter.h>

#include <functional>
#include <utility>

namespace XlsxFixture {

// A cell: a QString is a text, a double or int a number, a QDate a date
// (shown by the built-in date format), a QDateTime a date and time; an
// invalid QVariant leaves the cell empty.
using Satir = QList<QVariant>;
using Sayfa = std::pair<QString, QList<Satir>>;

struct Secenek
{
    // Texts stored in the cells themselves rather than in the shared strings.
    bool satirIciMetin = false;
};

// An .xls (BIFF8) whose sheet "Sayfa1" holds the rows, every cell a text
// (an empty one left empty), written by xls_fixture.py: a few kilobytes of
// text in all, the shared strings being one record.
inline bool xlsYaz(const QString &yol, const QList<QStringList> &satirlar)
{
    QJsonArray json;
    for (const QStringList &satir : satirlar) {
        QJsonArray s;
        for (const QString &h : satir)
            s << (h.isEmpty() ? QJsonValue() : QJsonValue(h));
        json << s;
    }
    const QString klasor = qEnvironmentVariable("VELD_SOURCE_DIR") + QStringLiteral("/tests/platform/excel");
    const QString betik = QStringLiteral("import json, sys\nsys.path.insert(0, sys.argv[1])\nimport xls_fixture as x\n"
                                         "rows = json.loads(sys.stdin.read())\n"
                                         "open(sys.argv[2], 'wb').write(x.compound(x.workbook([('Sayfa1', rows)])))\n");
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"), betik, klasor, yol});
    p.write(QJsonDocument(json).toJson(QJsonDocument::Compact));
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s", p.readAllStandardError().constData());
        return false;
    }
    return true;
}

inline bool yaz(const QString &yol, const QList<Sayfa> &sayfalar, Secenek secenek = {})
{
    // A spreadsheet program writes "0.3" whatever its machine's language;
    // libxlsxwriter prints in the C library's locale.
    const CLocaleScope c;
    lxw_workbook_options o = {};
    o.constant_memory = secenek.satirIciMetin ? LXW_TRUE : LXW_FALSE;
    lxw_workbook *kitap = workbook_new_opt(yol.toUtf8().constData(), &o);
    if (!kitap)
        return false;
    lxw_format *tarih = workbook_add_format(kitap);
    format_set_num_format_index(tarih, 14);
    lxw_format *tarihSaat = workbook_add_format(kitap);
    format_set_num_format(tarihSaat, "dd.mm.yyyy hh:mm");
    for (const Sayfa &s : sayfalar) {
        lxw_worksheet *ws = workbook_add_worksheet(kitap, s.first.toUtf8().constData());
        for (int r = 0; r < s.second.size(); ++r) {
            const Satir &satir = s.second.at(r);
            for (int c = 0; c < satir.size(); ++c) {
                const QVariant &v = satir.at(c);
                switch (v.metaType().id()) {
                case QMetaType::QString:
                    worksheet_write_string(ws, r, c, v.toString().toUtf8().constData(), nullptr);
                    break;
                case QMetaType::Double:
                case QMetaType::Int:
                case QMetaType::LongLong:
                    worksheet_write_number(ws, r, c, v.toDouble(), nullptr);
                    break;
                case QMetaType::QDate:
                case QMetaType::QDateTime: {
                    const QDateTime dt = v.toDateTime();
                    lxw_datetime d = {dt.date().year(), dt.date().month(), dt.date().day(),
                                      dt.time().hour(), dt.time().minute(), double(dt.time().second())};
                    worksheet_write_datetime(ws, r, c, &d,
                                             v.metaType().id() == QMetaType::QDate ? tarih : tarihSaat);
                    break;
                }
                default:
                    break;
                }
            }
        }
    }
    return workbook_close(kitap) == LXW_NO_ERROR;
}

// A workbook of texts alone (an empty one left empty) in the sheet
// "Sayfa1", of the kind `bicim` names: "xls" (xlsYaz), "xlsx-inline" (the
// texts in the cells), anything else an .xlsx with shared strings.
inline bool metinKitabi(const QString &yol, const QString &bicim, const QList<QStringList> &satirlar)
{
    if (bicim == QLatin1String("xls"))
        return xlsYaz(yol, satirlar);
    QList<Satir> hucreler;
    for (const QStringList &satir : satirlar) {
        Satir s;
        for (const QString &h : satir)
            s << (h.isEmpty() ? QVariant() : QVariant(h));
        hucreler << s;
    }
    Secenek secenek;
    secenek.satirIciMetin = bicim == QLatin1String("xlsx-inline");
    return yaz(yol, {{QStringLiteral("Sayfa1"), hucreler}}, secenek);
}

// A writable stream into one part of a package being written.
class ParcaYazici : public QIODevice
{
public:
    explicit ParcaYazici(zipFile zip) : m_zip(zip) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *veri, qint64 n) override
    {
        return zipWriteInFileInZip(m_zip, veri, unsigned(n)) == ZIP_OK ? n : -1;
    }

private:
    zipFile m_zip;
};

// Copies the package `kaynak` into `hedef`, with the part `ad` written by
// `parca` in pieces (so that very large parts need not be held in memory).
inline bool parcaDegistir(const QString &kaynak, const QString &hedef, const QString &ad,
                          const std::function<void(QIODevice &)> &parca)
{
    unzFile giris = unzOpen64(QFile::encodeName(kaynak).constData());
    if (!giris)
        return false;
    zipFile cikis = zipOpen64(QFile::encodeName(hedef).constData(), APPEND_STATUS_CREATE);
    if (!cikis) {
        unzClose(giris);
        return false;
    }
    auto yeniParca = [&](const QString &adi) {
        zip_fileinfo bilgi = {};
        return zipOpenNewFileInZip64(cikis, adi.toUtf8().constData(), &bilgi, nullptr, 0, nullptr, 0, nullptr,
                                     Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1) == ZIP_OK;
    };
    bool yazildi = false;
    bool tamam = true;
    for (int r = unzGoToFirstFile(giris); r == UNZ_OK && tamam; r = unzGoToNextFile(giris)) {
        char adi[1024];
        unz_file_info64 bilgi;
        unzGetCurrentFileInfo64(giris, &bilgi, adi, sizeof adi, nullptr, 0, nullptr, 0);
        tamam = yeniParca(QString::fromUtf8(adi));
        if (QString::fromUtf8(adi) == ad) {
            ParcaYazici y(cikis);
            parca(y);
            yazildi = true;
        } else if (unzOpenCurrentFile(giris) == UNZ_OK) {
            char tampon[65536];
            int n;
            while ((n = unzReadCurrentFile(giris, tampon, sizeof tampon)) > 0)
                zipWriteInFileInZip(cikis, tampon, unsigned(n));
            unzCloseCurrentFile(giris);
        }
        zipCloseFileInZip(cikis);
    }
    if (!yazildi && tamam && yeniParca(ad)) {
        ParcaYazici y(cikis);
        parca(y);
        zipCloseFileInZip(cikis);
    }
    unzClose(giris);
    return zipClose(cikis, nullptr) == ZIP_OK && tamam;
}

inline bool parcaDegistir(const QString &kaynak, const QString &hedef, const QString &ad, const QByteArray &icerik)
{
    return parcaDegistir(kaynak, hedef, ad, [&](QIODevice &d) { d.write(icerik); });
}

// A workbook whose sheet "Sayfa1" and shared strings are the XML that
// `metinler` and `sayfa` write (in pieces, however large), in a package
// libxlsxwriter made.
inline bool paketYap(const QString &yol, const std::function<void(QIODevice &)> &metinler,
                     const std::function<void(QIODevice &)> &sayfa)
{
    const QString iyi = yol + QStringLiteral(".1");
    const QString ara = yol + QStringLiteral(".2");
    const bool tamam = yaz(iyi, {{QStringLiteral("Sayfa1"), {{QStringLiteral("x")}}}})
                       && parcaDegistir(iyi, ara, QStringLiteral("xl/sharedStrings.xml"), metinler)
                       && parcaDegistir(ara, yol, QStringLiteral("xl/worksheets/sheet1.xml"), sayfa);
    QFile::remove(iyi);
    QFile::remove(ara);
    return tamam;
}

// "A", "B", … "Z", "AA", … for column n (from 0).
inline QByteArray sutunAdi(int n)
{
    QByteArray ad;
    for (++n; n > 0; n = (n - 1) / 26)
        ad.prepend(char('A' + (n - 1) % 26));
    return ad;
}

// The product list of the import (name, barcode, purchase and sale price,
// stock, group) with `kayitSayisi` records, as LibreOffice Calc saves it:
// every text in the shared strings (the barcodes too, kept as text), every
// cell with its reference and style, every row with its attributes.
// Record i (from 1): "ÜRÜN i ÇAY", barcode 8690000000000 + i, prices
// i % 97 + 0.5 and i % 89 + 1.25, stock i % 13, group "GIDA" or "TEMİZLİK".
inline bool libreOfficeListesi(const QString &yol, int kayitSayisi)
{
    const QList<QByteArray> basliklar = {"Ürün Adı", "Barkod", "Alış Fiyatı", "Satış Fiyatı", "Stok", "Grup"};
    // Shared strings: the titles, the two groups, then name and barcode of each record.
    const int ilkKayit = int(basliklar.size()) + 2;
    auto metinler = [&](QIODevice &d) {
        const QByteArray sayi = QByteArray::number(ilkKayit + 2 * kayitSayisi);
        d.write("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" + sayi
                + "\" uniqueCount=\"" + sayi + "\">");
        auto si = [&](const QByteArray &t) { d.write("<si><t xml:space=\"preserve\">" + t + "</t></si>"); };
        for (const QByteArray &b : basliklar)
            si(b);
        si("GIDA");
        si("TEMİZLİK");
        for (int i = 1; i <= kayitSayisi; ++i) {
            si("ÜRÜN " + QByteArray::number(i) + " ÇAY");
            si(QByteArray::number(8690000000000LL + i));
        }
        d.write("</sst>");
    };
    auto sayfa = [&](QIODevice &d) {
        d.write("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                "<sheetPr filterMode=\"false\"><pageSetUpPr fitToPage=\"false\"/></sheetPr><dimension ref=\"A1:F"
                + QByteArray::number(kayitSayisi + 1)
                + "\"/><sheetViews><sheetView showFormulas=\"false\" showGridLines=\"true\" tabSelected=\"true\" "
                  "workbookViewId=\"0\"><selection pane=\"topLeft\" activeCell=\"A1\" sqref=\"A1\"/></sheetView>"
                  "</sheetViews><sheetFormatPr defaultColWidth=\"11.53515625\" defaultRowHeight=\"12.8\" "
                  "zeroHeight=\"false\" outlineLevelRow=\"0\" outlineLevelCol=\"0\"></sheetFormatPr><sheetData>");
        QByteArray satir;
        for (int r = 1; r <= kayitSayisi + 1; ++r) {
            const QByteArray no = QByteArray::number(r);
            satir = "<row r=\"" + no + "\" customFormat=\"false\" ht=\"12.8\" hidden=\"false\" customHeight=\"false\" "
                    "outlineLevel=\"0\" collapsed=\"false\">";
            auto hucre = [&](int c, const char *tur, const QByteArray &v) {
                satir += "<c r=\"" + sutunAdi(c) + no + "\" s=\"0\" t=\"" + tur + "\"><v>" + v + "</v></c>";
            };
            if (r == 1) {
                for (int c = 0; c < basliklar.size(); ++c)
                    hucre(c, "s", QByteArray::number(c));
            } else {
                const int i = r - 1;
                hucre(0, "s", QByteArray::number(ilkKayit + 2 * (i - 1)));
                hucre(1, "s", QByteArray::number(ilkKayit + 2 * (i - 1) + 1));
                hucre(2, "n", QByteArray::number(i % 97 + 0.5));
                hucre(3, "n", QByteArray::number(i % 89 + 1.25));
                hucre(4, "n", QByteArray::number(i % 13));
                hucre(5, "s", QByteArray::number(basliklar.size() + i % 2));
            }
            d.write(satir + "</row>");
        }
        d.write("</sheetData><pageMargins left=\"0.7875\" right=\"0.7875\" top=\"1.05277777777778\" "
                "bottom=\"1.05277777777778\" header=\"0.7875\" footer=\"0.7875\"/></worksheet>");
    };
    return paketYap(yol, metinler, sayfa);
}

} // namespace XlsxFixture
