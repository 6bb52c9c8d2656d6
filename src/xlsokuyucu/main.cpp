// The .xls reader process: the till starts it for every .xls workbook, with
// limits on its memory and time, and reads the rows it writes on standard
// output (see XlsMetni). Whatever a damaged file does to FreeXL here, the
// till only sees a refusal.
//
//   veldkas-xls FILE SHEET ROWS COLUMNS CELL_CHARS FILE_BYTES KEPT_CHARS

#include "platform/VeldHata.h"
#include "platform/excel/SayfaToplayici.h"
#include "platform/excel/XlsMetni.h"
#include "xlsokuyucu/XlsOkuma.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

XlsMetni::Ret retNedeni(const QString &metin, const QString &sayfaAdi, const ExcelOkuyucu::Sinirlar &s)
{
    if (metin == ExcelMesaj::cokBuyuk(s.dosyaBoyu) || metin == ExcelMesaj::cokBuyuk(s.sayfaMetni))
        return XlsMetni::Ret::CokBuyuk;
    if (metin == ExcelMesaj::cokBuyuk(s.sayfaBellegi))
        return XlsMetni::Ret::BellekYetmez;
    if (metin == ExcelMesaj::cokFazlaSatir(s.satirSayisi))
        return XlsMetni::Ret::CokFazlaSatir;
    if (metin == ExcelMesaj::cokFazlaSutun(s.sutunSayisi))
        return XlsMetni::Ret::CokFazlaSutun;
    if (metin == ExcelMesaj::sayfaYok(sayfaAdi))
        return XlsMetni::Ret::SayfaYok;
    if (metin == ExcelMesaj::xlsHucresiCokUzun())
        return XlsMetni::Ret::UzunHucre;
    if (metin == ExcelMesaj::xlsYapisiIzlenemiyor())
        return XlsMetni::Ret::Izlenemez;
    return XlsMetni::Ret::Bozuk;
}

int yazVeBit(const QByteArray &cikti)
{
    const bool tamam = std::fwrite(cikti.constData(), 1, size_t(cikti.size()), stdout) == size_t(cikti.size());
    return tamam && std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 8)
        return 2;
    ExcelOkuyucu::Sinirlar s;
    s.satirSayisi = a.at(3).toInt();
    s.sutunSayisi = a.at(4).toInt();
    s.hucreMetni = a.at(5).toInt();
    s.dosyaBoyu = a.at(6).toLongLong();
    s.saklananMetin = a.at(7).toInt();
    try {
        return yazVeBit(XlsMetni::yaz(xlsBuSurecteOku(a.at(1), a.at(2), s)));
    } catch (const VeldHata &h) {
        return yazVeBit(XlsMetni::yazRet(retNedeni(h.metin(), a.at(2), s)));
    } catch (...) {
        return yazVeBit(XlsMetni::yazRet(XlsMetni::Ret::Bozuk));
    }
}
