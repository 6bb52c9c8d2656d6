#include "platform/excel/ExcelOkuyucu.h"

#include "platform/VeldHata.h"
#include "platform/excel/SayfaToplayici.h"
#include "platform/text/Nfc.h"
#include "platform/text/Texts.h"

#include "platform/excel/GirdiYutucu.h"
#include "platform/excel/XlsMetni.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <dlfcn.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace {

const ExcelSayfasi::KisaltilanHucre *kisaltilan(const ExcelSayfasi &sayfa, int satir, int sutun)
{
    const auto yer = std::lower_bound(sayfa.kisaltilanlar.cbegin(), sayfa.kisaltilanlar.cend(), std::pair(satir, sutun),
                                      [](const ExcelSayfasi::KisaltilanHucre &h, const std::pair<int, int> &aranan) {
                                          return std::pair(h.satir, h.sutun) < aranan;
                                      });
    return yer != sayfa.kisaltilanlar.cend() && yer->satir == satir && yer->sutun == sutun ? &*yer : nullptr;
}

} // namespace

bool ExcelSayfasi::kisaltildi(int satir, int sutun) const
{
    return kisaltilan(*this, satir, sutun) != nullptr;
}

qsizetype ExcelSayfasi::butunBoy(int satir, int sutun) const
{
    const KisaltilanHucre *h = kisaltilan(*this, satir, sutun);
    return h ? h->butunBoy : Nfc::codePointCount(hucre(satir, sutun));
}

namespace ExcelOkuyucu {

Tur turu(const QString &dosyaYolu)
{
    QFile f(dosyaYolu);
    if (!f.open(QIODevice::ReadOnly))
        return Tur::Bilinmiyor;
    const QByteArray bas = f.read(8);
    if (bas.startsWith("PK\x03\x04"))
        return Tur::Xlsx;
    if (bas == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return Tur::Xls;
    return Tur::Bilinmiyor;
}

namespace {

// Whether the caller can wait in an event loop: the program's thread with
// its application object (the fuzz driver and tools may have none).
bool donguVar()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && app->thread() == QThread::currentThread();
}

// The .xlsx read on a thread of its own, the caller waiting in an event
// loop that paints its windows and drops their input.
ExcelSayfasi okuXlsxArkada(const QString &dosyaYolu, const QString &sayfaAdi, const Sinirlar &sinirlar)
{
    if (!donguVar())
        return okuXlsx(dosyaYolu, sayfaAdi, sinirlar);
    std::optional<ExcelSayfasi> sayfa;
    std::exception_ptr hata;
    std::unique_ptr<QThread> is(QThread::create([&] {
        try {
            sayfa = okuXlsx(dosyaYolu, sayfaAdi, sinirlar);
        } catch (...) {
            hata = std::current_exception();
        }
    }));
    QEventLoop dongu;
    QObject::connect(is.get(), &QThread::finished, &dongu, &QEventLoop::quit, Qt::QueuedConnection);
    GirdiYutucu yutucu;
    is->start();
    dongu.exec();
    is->wait();
    if (hata)
        std::rethrow_exception(hata);
    return std::move(*sayfa);
}

// The C library's allocator keeps freed memory in ways malloc_trim() does
// not reach on the heaps of threads (where an .xlsx sheet is made): blocks
// of a few dozen bytes, a sheet's cells, wait unmerged in its fast bins, and
// after a large block is freed it raises its thresholds and keeps up to
// twice that block at the top of each heap. After a large sheet, refused
// or closed, the till would stay a hundred megabytes bigger for good. With
// fixed thresholds and no fast bins, freed memory goes back as it goes.
void esikleriSabitle()
{
#ifdef __GLIBC__
    static const bool sabit = [] {
        mallopt(M_MMAP_THRESHOLD, 256 * 1024);
        mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
        mallopt(M_MXFAST, 0);
        return true;
    }();
    Q_UNUSED(sabit);
#endif
}

} // namespace

ExcelSayfasi oku(const QString &dosyaYolu, const QString &sayfaAdi, const Sinirlar &sinirlar)
{
    esikleriSabitle();
    if (!QFileInfo::exists(dosyaYolu))
        throw VeldHata(ExcelMesaj::acilamadi(dosyaYolu));
    try {
        switch (turu(dosyaYolu)) {
        case Tur::Xlsx:
            return okuXlsxArkada(dosyaYolu, sayfaAdi, sinirlar);
        case Tur::Xls:
            return okuXls(dosyaYolu, sayfaAdi, sinirlar);
        case Tur::Bilinmiyor:
            break;
        }
    } catch (...) {
        // What a refused sheet took is free by now; the system gets it back.
        bellegiBirak();
        throw;
    }
    throw VeldHata(ExcelMesaj::bozuk());
}

void bellegiBirak()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

QString sayiMetni(double deger)
{
    if (!std::isfinite(deger))
        return QString();
    return Texts::number(deger);
}

namespace {

QString tarihSaatMetni(const QDate &tarih, const QTime &saat)
{
    if (!tarih.isValid())
        return QString();
    return Texts::generalDateTime(QDateTime(tarih, saat.isValid() ? saat : QTime(0, 0)));
}

} // namespace

QString tarihMetni(double gunSayisi, bool bin904)
{
    // Excel's dates end at 31.12.9999; anything past it (or negative) is no date.
    if (!std::isfinite(gunSayisi) || gunSayisi < 0 || gunSayisi > 2958466)
        return sayiMetni(gunSayisi);
    const qint64 gun = qint64(std::floor(gunSayisi));
    // Seconds of the day, rounded as Excel shows them.
    qint64 saniye = std::llround((gunSayisi - double(gun)) * 86400.0);
    qint64 gunler = gun;
    if (saniye >= 86400) {
        saniye -= 86400;
        ++gunler;
    }
    const QTime saat = QTime(0, 0).addSecs(int(saniye));
    if (gun == 0 && !bin904)
        return Texts::time(saat); // a time of day without a date
    const QDate taban = bin904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    return tarihSaatMetni(taban.addDays(gunler), saat);
}

// ---- .xls in a reader process ------------------------------------------------

namespace {

QString &xlsOkuyucuYeri()
{
    static QString yol;
    return yol;
}

// The reader is built beside the library that holds this code, in the
// program's folder as in the build tree.
QString xlsOkuyucuYolu()
{
    Dl_info bilgi{};
    if (dladdr(reinterpret_cast<const void *>(&ExcelOkuyucu::okuXls), &bilgi) == 0 || !bilgi.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(bilgi.dli_fname)).absolutePath() + QStringLiteral("/veldkas-xls");
}

QString xlsRetMetni(XlsMetni::Ret neden, const QString &sayfaAdi, const Sinirlar &sinirlar)
{
    switch (neden) {
    case XlsMetni::Ret::CokBuyuk:
        return ExcelMesaj::cokBuyuk(sinirlar.sayfaMetni);
    case XlsMetni::Ret::BellekYetmez:
        return ExcelMesaj::cokBuyuk(sinirlar.sayfaBellegi);
    case XlsMetni::Ret::CokFazlaSatir:
        return ExcelMesaj::cokFazlaSatir(sinirlar.satirSayisi);
    case XlsMetni::Ret::CokFazlaSutun:
        return ExcelMesaj::cokFazlaSutun(sinirlar.sutunSayisi);
    case XlsMetni::Ret::SayfaYok:
        return ExcelMesaj::sayfaYok(sayfaAdi);
    case XlsMetni::Ret::UzunHucre:
        return ExcelMesaj::xlsHucresiCokUzun();
    case XlsMetni::Ret::Izlenemez:
        return ExcelMesaj::xlsYapisiIzlenemiyor();
    case XlsMetni::Ret::Bozuk:
        break;
    }
    return ExcelMesaj::bozuk();
}

} // namespace

QFileInfo xlsDosyasiniDenetle(const QString &dosyaYolu, const Sinirlar &sinirlar)
{
    const QFileInfo bilgi(dosyaYolu);
    if (!bilgi.isFile())
        throw VeldHata(ExcelMesaj::acilamadi(dosyaYolu));
    // FreeXL reads the whole file into memory before anything can be checked.
    if (bilgi.size() > sinirlar.dosyaBoyu)
        throw VeldHata(ExcelMesaj::cokBuyuk(sinirlar.dosyaBoyu));
    if (turu(dosyaYolu) != Tur::Xls)
        throw VeldHata(ExcelMesaj::bozuk());
    return bilgi;
}

QString setXlsOkuyucu(const QString &program)
{
    return std::exchange(xlsOkuyucuYeri(), program);
}

ExcelSayfasi okuXls(const QString &dosyaYolu, const QString &sayfaAdi, const Sinirlar &sinirlar)
{
    const QFileInfo bilgi = xlsDosyasiniDenetle(dosyaYolu, sinirlar);

    QProcess okuyucu;
    okuyucu.setProgram(xlsOkuyucuYeri().isEmpty() ? xlsOkuyucuYolu() : xlsOkuyucuYeri());
    okuyucu.setArguments({bilgi.absoluteFilePath(), sayfaAdi, QString::number(sinirlar.satirSayisi),
                          QString::number(sinirlar.sutunSayisi), QString::number(sinirlar.hucreMetni),
                          QString::number(sinirlar.dosyaBoyu), QString::number(sinirlar.saklananMetin)});
    okuyucu.setStandardInputFile(QProcess::nullDevice());
    okuyucu.setStandardErrorFile(QProcess::nullDevice());
    const qint64 bellek = sinirlar.xlsBellegi;
    const int saniye = qMax(1, (sinirlar.xlsSuresi + 999) / 1000);
    // Set in the child before the reader runs, so it cannot lift them.
    okuyucu.setChildProcessModifier([bellek, saniye] {
        const rlimit as{rlim_t(bellek), rlim_t(bellek)};
        setrlimit(RLIMIT_AS, &as);
        const rlimit cpu{rlim_t(saniye), rlim_t(saniye)};
        setrlimit(RLIMIT_CPU, &cpu);
        const rlimit core{0, 0};
        setrlimit(RLIMIT_CORE, &core);
    });
    // The reader's rows are read as they come, in an event loop of their
    // own, so the window that asked keeps painting (its input is dropped)
    // while a slow or hostile file is read. The time limit is a deadline
    // for the whole reading, and the text taken never passes the output
    // limit: a reader writing without end is stopped there. Each piece is
    // read into the sheet at once, so the till holds the sheet and at most
    // the one line not yet ended, never the text as a whole.
    XlsMetni::Okuyucu metin(sinirlar);
    std::optional<VeldHata> red;
    qint64 alinan = 0;
    QByteArray parca;
    QEventLoop dongu;
    const auto topla = [&] {
        while (!red) {
            const qint64 n = qMin<qint64>(okuyucu.bytesAvailable(), qint64(1) << 20);
            if (n <= 0)
                break;
            parca.resize(n);
            const qint64 okunan = okuyucu.read(parca.data(), n);
            if (okunan <= 0)
                break;
            alinan += okunan;
            if (alinan > sinirlar.sayfaMetni) {
                // Rows past the limit belong to a sheet too big to import, sound or not.
                red = VeldHata(ExcelMesaj::cokBuyuk(sinirlar.sayfaMetni));
                break;
            }
            try {
                metin.ekle(QByteArrayView(parca.constData(), okunan));
            } catch (const VeldHata &h) {
                red = h;
            }
        }
        if (red)
            dongu.quit();
    };
    QObject::connect(&okuyucu, &QProcess::readyReadStandardOutput, &dongu, topla);
    QObject::connect(&okuyucu, &QProcess::finished, &dongu, &QEventLoop::quit, Qt::QueuedConnection);
    QObject::connect(&okuyucu, &QProcess::errorOccurred, &dongu, [&](QProcess::ProcessError hata) {
        if (hata == QProcess::FailedToStart)
            dongu.quit();
    }, Qt::QueuedConnection);
    QTimer son;
    son.setSingleShot(true);
    QObject::connect(&son, &QTimer::timeout, &dongu, &QEventLoop::quit);
    son.start(sinirlar.xlsSuresi);
    okuyucu.setReadChannel(QProcess::StandardOutput);
    // Until the sheet is made from the last rows, and whatever the outcome.
    GirdiYutucu yutucu;
    okuyucu.start(QIODevice::ReadOnly);
    dongu.exec();
    if (!red && okuyucu.state() == QProcess::NotRunning)
        topla();
    if (red) {
        okuyucu.kill();
        okuyucu.waitForFinished(-1);
        throw *red;
    }
    if (okuyucu.state() != QProcess::NotRunning) {
        okuyucu.kill();
        okuyucu.waitForFinished(-1);
        throw VeldHata(ExcelMesaj::cokUzun(sinirlar.xlsSuresi));
    }
    // A reader that dies by a signal met a fault of the library on this
    // file, which says nothing of the file: the shop is told what reads it.
    if (okuyucu.exitStatus() != QProcess::NormalExit)
        throw VeldHata(ExcelMesaj::xlsOkuyucuDurdu());
    if (okuyucu.exitCode() != 0)
        throw VeldHata(ExcelMesaj::bozuk());
    XlsMetni::Sonuc sonuc = metin.bitir();
    if (!sonuc.sayfa)
        throw VeldHata(xlsRetMetni(sonuc.ret, sayfaAdi, sinirlar));
    return std::move(*sonuc.sayfa);
}
} // namespace ExcelOkuyucu
