#include "platform/excel/ExcelOkuyucu.h"

#include "platform/VeldHata.h"
#include "platform/excel/SayfaToplayici.h"
#include "platform/text/Texts.h"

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
#include <sys/resource.h>

#include <cmath>
#include <exception>
#include <memory>
#include <optional>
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

namespace {

// While it lives, input given to any window of the program is dropped: a
// local event loop that merely leaves it out has Qt deliver it once the loop
// ends, so a tap made during a read would act after it on what the user has
// not seen. Spontaneous closes (the window's close button) go too, as the
// window must outlive the read that runs from it.
class GirdiYutucu : public QObject
{
public:
    GirdiYutucu()
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(this);
    }
    ~GirdiYutucu() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }

    // Drops the input that came while the read ended and still waits to be
    // handed out: it was given during the read all the same.
    void bosalt() { QCoreApplication::processEvents(); }

protected:
    bool eventFilter(QObject *, QEvent *olay) override
    {
        switch (olay->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::NativeGesture:
            olay->accept();
            return true;
        case QEvent::Close:
            if (!olay->spontaneous())
                return false;
            olay->ignore();
            return true;
        default:
            return false;
        }
    }
};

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
    {
        GirdiYutucu yutucu;
        is->start();
        dongu.exec();
        yutucu.bosalt();
    }
    is->wait();
    if (hata)
        std::rethrow_exception(hata);
    return std::move(*sayfa);
}

} // namespace

ExcelSayfasi oku(const QString &dosyaYolu, const QString &sayfaAdi, const Sinirlar &sinirlar)
{
    if (!QFileInfo::exists(dosyaYolu))
        throw VeldHata(ExcelMesaj::acilamadi(dosyaYolu));
    switch (turu(dosyaYolu)) {
    case Tur::Xlsx:
        return okuXlsxArkada(dosyaYolu, sayfaAdi, sinirlar);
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
        return ExcelMesaj::cokBuyuk(sinirlar.sayfaMetni);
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
    // own, so the window that asked keeps painting (its input is dropped)
    // while a slow or hostile file is read. The time limit is a deadline for
    // the whole reading, and what is gathered never passes the output limit
    // by more than a byte: a reader writing without end is stopped there.
    // The text is gathered into one buffer and read where it lies: it is
    // held once, never joined or split into a copy. The buffer is taken for
    // the limit at once, so it never moves as it fills; the system gives it
    // memory only as it is written.
    QByteArray cikti;
    cikti.reserve(sinirlar.sayfaMetni + 1);
    bool asildi = false;
    QEventLoop dongu;
    const auto topla = [&] {
        const qint64 n = qMin(okuyucu.bytesAvailable(), sinirlar.sayfaMetni + 1 - cikti.size());
        if (n > 0) {
            const qsizetype once = cikti.size();
            cikti.resize(once + n);
            cikti.resize(once + qMax<qint64>(0, okuyucu.read(cikti.data() + once, n)));
        }
        if (cikti.size() > sinirlar.sayfaMetni) {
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
    std::optional<GirdiYutucu> yutucu;
    if (donguVar())
        yutucu.emplace();
    okuyucu.start(QIODevice::ReadOnly);
    dongu.exec();
    if (yutucu)
        yutucu->bosalt();
    yutucu.reset();
    if (!asildi && okuyucu.state() == QProcess::NotRunning)
        topla();
    // Rows past the limit belong to a sheet too big to import, sound or not.
    if (asildi) {
        okuyucu.kill();
        okuyucu.waitForFinished(-1);
        throw VeldHata(ExcelMesaj::cokBuyuk(sinirlar.sayfaMetni));
    }
    if (okuyucu.state() != QProcess::NotRunning) {
        okuyucu.kill();
        okuyucu.waitForFinished(-1);
        throw VeldHata(ExcelMesaj::bozuk());
    }
    if (okuyucu.exitStatus() != QProcess::NormalExit || okuyucu.exitCode() != 0)
        throw VeldHata(ExcelMesaj::bozuk());
    XlsMetni::Sonuc sonuc = XlsMetni::oku(cikti, sinirlar);
    if (!sonuc.sayfa)
        throw VeldHata(xlsRetMetni(sonuc.ret, sayfaAdi, sinirlar));
    return std::move(*sonuc.sayfa);
}
} // namespace ExcelOkuyucu
