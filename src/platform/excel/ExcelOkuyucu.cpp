#include "platform/excel/ExcelOkuyucu.h"

#include "platform/VeldHata.h"
#include "platform/excel/SayfaToplayici.h"
#include "platform/text/Texts.h"

#include "platform/excel/XlsMetni.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <dlfcn.h>
#include <sys/resource.h>

#include <cmath>
#include <utility>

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

ExcelSayfasi oku(const QString &dosyaYolu, const QString &sayfaAdi, const Sinirlar &sinirlar)
{
    if (!QFileInfo::exists(dosyaYolu))
        throw VeldHata(ExcelMesaj::acilamadi(dosyaYolu));
    switch (turu(dosyaYolu)) {
    case Tur::Xlsx:
        return okuXlsx(dosyaYolu, sayfaAdi, sinirlar);
    case Tur::Xls:
        return okuXls(dosyaYolu, sayfaAdi, sinirlar);
    case Tur::Bilinmiyor:
        break;
    }
    throw VeldHata(ExcelMesaj::bozuk());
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
        return ExcelMesaj::cokBuyuk();
    case XlsMetni::Ret::CokFazlaSatir:
        return ExcelMesaj::cokFazlaSatir(sinirlar.satirSayisi);
    case XlsMetni::Ret::CokFazlaSutun:
        return ExcelMesaj::cokFazlaSutun(sinirlar.sutunSayisi);
    case XlsMetni::Ret::SayfaYok:
        return ExcelMesaj::sayfaYok(sayfaAdi);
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
        throw VeldHata(ExcelMesaj::cokBuyuk());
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
                          QString::number(sinirlar.dosyaBoyu)});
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
    // The reader's rows are gathered as they come, in an event loop of their
    // own, so the window that asked keeps painting (the user's input waits)
    // while a slow or hostile file is read. The time limit is a deadline for
    // the whole reading, and what is gathered never passes the output limit
    // by more than a byte: a reader writing without end is stopped there.
    // Gathered in the pieces it comes in and joined once at the end, so no
    // growing copy holds the memory twice over.
    QByteArrayList parcalar;
    qint64 toplam = 0;
    bool asildi = false;
    QEventLoop dongu;
    const auto topla = [&] {
        const qint64 n = qMin(okuyucu.bytesAvailable(), sinirlar.xlsCiktisi + 1 - toplam);
        if (n > 0) {
            parcalar.append(okuyucu.read(n));
            toplam += parcalar.last().size();
        }
        if (toplam > sinirlar.xlsCiktisi) {
            asildi = true;
            dongu.quit();
        }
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
    okuyucu.start(QIODevice::ReadOnly);
    dongu.exec(QEventLoop::ExcludeUserInputEvents);
    if (okuyucu.state() != QProcess::NotRunning) {
        okuyucu.kill();
        okuyucu.waitForFinished(-1);
        throw VeldHata(ExcelMesaj::bozuk());
    }
    if (!asildi)
        topla();
    if (asildi || okuyucu.exitStatus() != QProcess::NormalExit
        || okuyucu.exitCode() != 0)
        throw VeldHata(ExcelMesaj::bozuk());
    XlsMetni::Sonuc sonuc = XlsMetni::oku(parcalar.join(), sinirlar);
    if (!sonuc.sayfa)
        throw VeldHata(xlsRetMetni(sonuc.ret, sayfaAdi, sinirlar));
    return std::move(*sonuc.sayfa);
}
} // namespace ExcelOkuyucu
