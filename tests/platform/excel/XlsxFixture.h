#pragma once

// Workbooks for the tests, written with libxlsxwriter as a spreadsheet
// program writes them, and packages rebuilt with one part replaced.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <QFile>
#include <QIODevice>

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

inline bool yaz(const QString &yol, const QList<Sayfa> &sayfalar, Secenek secenek = {})
{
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

} // namespace XlsxFixture
