// A small mutation driver for the fuzz targets under gcc, which has no
// libFuzzer: random edits of a pool of inputs (bytes flipped, inserted,
// deleted, chunks repeated to deepen nesting, pieces of the seeds spliced
// in), each fed to the target. Without coverage feedback it finds less than
// libFuzzer would, but under the sanitizers it still turns a crash, an
// overflow, a leak or a hang on deep input into a failing test.
//
// A run tries a fixed number of inputs for each seed, so the same seeds try
// the same inputs on any machine, however fast: CI runs fixed seeds, and a
// change never fails there by chance. Exploring new seeds is a run without
// any (one random seed, printed).
//
//   fuzz_x [inputs [seed...]]     `inputs` mutated inputs for each seed
//   fuzz_x --girdi FILE...        the saved inputs again, one by one
//
// The input being tried is kept in fuzz-girdileri/ of the working folder
// until it has passed; when the target crashes on it, or leaks memory with
// it (checked every few inputs in the sanitizer build), it stays there under
// a name of its own and the run prints the command that replays it.

#include "FuzzSurucusu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#define VELD_FUZZ_SIZINTI 1
#endif

namespace {

constexpr qsizetype MaxGirdi = 64 * 1024;
constexpr qsizetype MaxHavuz = 512;
// Inputs between two leak checks: a leak found is looked for among them.
constexpr int SizintiAraligi = 100;

QByteArray degistir(const QByteArray &girdi, const QByteArrayList &havuz, std::mt19937_64 &rng)
{
    QByteArray g = girdi;
    auto sayi = [&rng](qsizetype ust) { return ust <= 0 ? qsizetype(0) : qsizetype(rng() % std::uint64_t(ust)); };
    const int adim = 1 + int(rng() % 4);
    for (int i = 0; i < adim; ++i) {
        switch (rng() % 7) {
        case 0: // flip a bit
            if (!g.isEmpty())
                g[sayi(g.size())] ^= char(1 << (rng() % 8));
            break;
        case 1: // a random byte in
            g.insert(sayi(g.size() + 1), char(rng() % 256));
            break;
        case 2: // a range out
            if (!g.isEmpty()) {
                const qsizetype at = sayi(g.size());
                g.remove(at, 1 + sayi(std::min<qsizetype>(16, g.size() - at)));
            }
            break;
        case 3: { // a chunk repeated: deep nesting, long runs
            if (g.isEmpty())
                break;
            const qsizetype at = sayi(g.size());
            const qsizetype len = 1 + sayi(std::min<qsizetype>(8, g.size() - at));
            const QByteArray parca = g.mid(at, len).repeated(1 + int(sayi(2000)));
            g.insert(at, parca);
            break;
        }
        case 4: { // a piece of a pool entry spliced in
            const QByteArray &diger = havuz.at(sayi(havuz.size()));
            if (diger.isEmpty())
                break;
            const qsizetype at = sayi(diger.size());
            g.insert(sayi(g.size() + 1), diger.mid(at, 1 + sayi(diger.size() - at)));
            break;
        }
        case 5: // an interesting byte
            if (!g.isEmpty()) {
                static const char ilginc[] = {'\0', '[', ']', '(', ')', '<', '>', '"', '\'', ',', '.', '-', '9', '%', '&', '\xff'};
                g[sayi(g.size())] = ilginc[rng() % sizeof(ilginc)];
            }
            break;
        default: // cut short
            g.truncate(sayi(g.size() + 1));
            break;
        }
    }
    if (g.size() > MaxGirdi)
        g.truncate(MaxGirdi);
    return g;
}

void calistir(const QByteArray &g)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(g.constData()), std::size_t(g.size()));
}

bool dosyayaYaz(const QString &yol, const QByteArray &g)
{
    QFile f(yol);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(g) == g.size() && f.flush();
}

// What a dying run prints, made ready before each input: a signal handler
// may only write what is already there.
char g_olumMesaji[4096];

void olumMesajiniYaz()
{
    const ssize_t n = ::write(STDERR_FILENO, g_olumMesaji, std::strlen(g_olumMesaji));
    (void)n;
}

void sinyalde(int sinyal)
{
    olumMesajiniYaz();
    std::signal(sinyal, SIG_DFL);
    std::raise(sinyal);
}

class Kayit
{
public:
    explicit Kayit(const QString &hedef)
        : m_klasor(QDir::current().absoluteFilePath(QStringLiteral("fuzz-girdileri/") + hedef))
        , m_program(QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath())
    {
        QDir().mkpath(m_klasor);
    }

    // Keeps the input under its seed's and number's name before it runs.
    bool hazirla(std::uint64_t tohum, long long no, const QByteArray &g)
    {
        const QString yol = ad(tohum, no);
        if (!dosyayaYaz(yol, g))
            return false;
        std::snprintf(g_olumMesaji, sizeof g_olumMesaji,
                      "fuzz: the target failed on input %lld of seed %llu, kept as %s\n"
                      "fuzz: replay it with: %s --girdi %s\n",
                      no, static_cast<unsigned long long>(tohum), qPrintable(yol), qPrintable(m_program),
                      qPrintable(yol));
        return true;
    }
    void gecti(std::uint64_t tohum, long long no) { QFile::remove(ad(tohum, no)); }

    QString ad(std::uint64_t tohum, long long no) const
    {
        return m_klasor + QStringLiteral("/tohum%1-girdi%2.bin").arg(tohum).arg(no);
    }
    const QString &program() const { return m_program; }

private:
    QString m_klasor;
    QString m_program;
};

#ifdef VELD_FUZZ_SIZINTI
// The inputs since the last clean leak check, each tried again alone in a
// process of its own (whose leak check at exit fails it): the one that
// leaks is kept, the others go.
void sizintiyiBul(Kayit &kayit, std::uint64_t tohum, const QList<std::pair<long long, QByteArray>> &son)
{
    std::fprintf(stderr, "fuzz: memory leaked within inputs %lld to %lld of seed %llu; looking for the input\n",
                 son.first().first, son.last().first, static_cast<unsigned long long>(tohum));
    bool bulundu = false;
    for (const auto &[no, g] : son) {
        const QString yol = kayit.ad(tohum, no);
        if (bulundu || !dosyayaYaz(yol, g))
            continue;
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(kayit.program(), {QStringLiteral("--girdi"), yol});
        if (p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
            QFile::remove(yol);
            continue;
        }
        std::fprintf(stderr, "fuzz: input %lld of seed %llu leaks, kept as %s\nfuzz: replay it with: %s --girdi %s\n",
                     no, static_cast<unsigned long long>(tohum), qPrintable(yol), qPrintable(kayit.program()),
                     qPrintable(yol));
        bulundu = true;
    }
    if (!bulundu)
        std::fprintf(stderr, "fuzz: no single input leaks alone: run seed %llu again to see it\n",
                     static_cast<unsigned long long>(tohum));
}
#endif

int yeniden(const QStringList &dosyalar)
{
    for (const QString &yol : dosyalar) {
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "fuzz: cannot read %s\n", qPrintable(yol));
            return 2;
        }
        std::printf("fuzz: %s\n", qPrintable(yol));
        std::fflush(stdout);
        calistir(f.readAll());
    }
    return 0;
}

} // namespace

QByteArray fuzzDosyasi(const QString &yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s not found: set VELD_SOURCE_DIR\n", qPrintable(yol));
        std::abort();
    }
    return f.readAll();
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList argumanlar = app.arguments().mid(1);
    if (argumanlar.value(0) == QLatin1String("--girdi"))
        return yeniden(argumanlar.mid(1));

    const long long girdiSayisi = argumanlar.isEmpty() ? 2000 : argumanlar.takeFirst().toLongLong();
    QList<std::uint64_t> tohumlar;
    for (const QString &t : std::as_const(argumanlar))
        tohumlar.append(t.toULongLong());
    if (tohumlar.isEmpty())
        tohumlar.append(std::random_device{}());

    Kayit kayit(QFileInfo(app.applicationFilePath()).fileName());
    for (const int s : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(s, sinyalde);
#ifdef VELD_FUZZ_SIZINTI
    __sanitizer_set_death_callback(olumMesajiniYaz);
#endif

    const QByteArrayList tohumGirdileri = fuzzTohumlari();
    for (const QByteArray &t : tohumGirdileri)
        calistir(t);

    for (const std::uint64_t tohum : std::as_const(tohumlar)) {
        std::printf("fuzz: seed %llu, %lld inputs\n", static_cast<unsigned long long>(tohum), girdiSayisi);
        std::fflush(stdout);
        std::mt19937_64 rng(tohum);
        QByteArrayList havuz = tohumGirdileri;
        havuz.append(QByteArray());
        QList<std::pair<long long, QByteArray>> son; // since the last leak check
        for (long long no = 1; no <= girdiSayisi; ++no) {
            const QByteArray g = degistir(havuz.at(qsizetype(rng() % std::uint64_t(havuz.size()))), havuz, rng);
            if (!kayit.hazirla(tohum, no, g)) {
                std::fprintf(stderr, "fuzz: cannot keep the input in %s\n", qPrintable(kayit.ad(tohum, no)));
                return 2;
            }
            calistir(g);
            kayit.gecti(tohum, no);
#ifdef VELD_FUZZ_SIZINTI
            son.append({no, g});
            if (son.size() == SizintiAraligi || no == girdiSayisi) {
                if (__lsan_do_recoverable_leak_check() != 0) {
                    sizintiyiBul(kayit, tohum, son);
                    return 1;
                }
                son.clear();
            }
#endif
            if (havuz.size() < MaxHavuz)
                havuz.append(g);
            else if (rng() % 8 == 0)
                havuz[qsizetype(rng() % std::uint64_t(havuz.size()))] = g;
        }
    }
    g_olumMesaji[0] = '\0';
    return 0;
}
