/*
 * Runs the sqlite3 shell as a second process on a store this process has open, and compares what
 * each side sees. yanYana starts the rounds with baslat, inserts through its own connection until
 * that shell ends, then counts the rows there and once more in a fresh shell from calistir. What
 * goes wrong comes back as text; a script or lock table that cannot be opened ends the test
 * through qFatal. The lock functions stand apart and read the kernel's table for this process's
 * locks.
 */
#include "support/DisAraci.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace DisAraci {

namespace {

QString eklenti()
{
    // No suffix is given: SQLite tries the platform's own (.so) by itself.
    return qEnvironmentVariable("VELD_TEST_BINARY_DIR") + QStringLiteral("/src/libtrfold");
}

QString tirnakli(const QString &yol)
{
    return QLatin1Char('"') + yol + QLatin1Char('"');
}

} // namespace

std::unique_ptr<QProcess> baslat(const QString &depo, int tur, const QString &etiket)
{
    auto kabuk = std::make_unique<QProcess>();
    // The rounds come from a file: fed through the pipe, they would wait for
    // the test's event loop, which is busy writing beside them.
    auto *betik = new QTemporaryFile(kabuk.get());
    // The script is a child of the process object, so the file stays on disk as long as that
    // object does.
    if (!betik->open())
        qFatal("The outside tool's script could not be written: %s", qPrintable(betik->errorString()));
    QByteArray metin = ".bail on\n";
    for (int i = 1; i <= tur; ++i) {
        // Each .open starts a new connection, and the timeout and the extension belong to a
        // connection, so both are given again in every round.
        metin += ".open " + tirnakli(depo).toUtf8() + "\n.timeout 10000\n.load " + tirnakli(eklenti()).toUtf8() + "\n";
        metin += "SELECT count(*) FROM Kategoriler;\n";
        // `etiket` goes into the SQL as it is and must hold no single quote. "DIS" with two rounds
        // stores DIS-1 and DIS-2.
        metin += "INSERT INTO Kategoriler (KategoriAdi) VALUES ('" + etiket.toUtf8() + '-' + QByteArray::number(i) + "');\n";
    }
    betik->write(metin);
    // The shell reads the file, not this object's buffer; unflushed rounds would be missing from
    // it.
    betik->flush();
    kabuk->setStandardOutputFile(QProcess::nullDevice());
    kabuk->start(QStringLiteral("sqlite3"), {QStringLiteral(":memory:"), QStringLiteral(".read ") + tirnakli(betik->fileName())});
    return kabuk;
}

QString calistir(const QString &depo, const QStringList &sql)
{
    QProcess kabuk;
    kabuk.start(QStringLiteral("sqlite3"),
                QStringList{QStringLiteral("-bail"), depo, QStringLiteral(".timeout 10000"), QStringLiteral(".load ") + eklenti()}
                    + sql);
    // Also false when the shell could not be started. After a timeout the QProcess destructor
    // kills it.
    if (!kabuk.waitForFinished(60000))
        return QStringLiteral("HATA: ") + kabuk.errorString();
    if (kabuk.exitStatus() != QProcess::NormalExit || kabuk.exitCode() != 0)
        return QStringLiteral("HATA: ") + QString::fromUtf8(kabuk.readAllStandardError()).trimmed();
    return QString::fromUtf8(kabuk.readAllStandardOutput()).trimmed();
}

QString yanYana(Baglanti &b, int tur)
{
    // Counts by prefix, so the store must hold no "KASA-" or "DIS-" rows beforehand: the first
    // check expects exactly 1.
    const auto sayi = [&b](const QString &onEk) {
        return Sorgu(b, QStringLiteral("SELECT count(*) FROM Kategoriler WHERE KategoriAdi LIKE ?"))
            .bind(onEk + QStringLiteral("-%"))
            .scalar()
            .toLongLong();
    };
    const auto arac = baslat(b.filePath(), tur, QStringLiteral("DIS"));
    if (!arac->waitForStarted())
        return QStringLiteral("sqlite3: ") + arac->errorString();
    qlonglong kaydedilen = 0;
    try {
        // A timeout of 0 only asks whether the shell has ended, and lets QProcess notice it
        // without an event loop.
        while (!arac->waitForFinished(0)) {
            Sorgu(b, QStringLiteral("INSERT INTO Kategoriler (KategoriAdi) VALUES (?)"))
                .bind(QStringLiteral("KASA-%1").arg(kaydedilen + 1))
                .exec();
            ++kaydedilen;
            if (sayi(QStringLiteral("KASA")) != kaydedilen)
                return QStringLiteral("the till's row %1 is not there for the till").arg(kaydedilen);
            // A till stores a sale now and then, not without a pause: the
            // tool's writes get their turn.
            QThread::msleep(2);
        }
    } catch (const VeriHatasi &e) {
        // Leaving destroys the QProcess, which would kill a shell still at work; it gets a minute
        // to end by itself.
        arac->waitForFinished(60000);
        return QStringLiteral("the till failed after %1 rows: %2").arg(kaydedilen).arg(e.metin());
    }
    if (arac->exitStatus() != QProcess::NormalExit || arac->exitCode() != 0)
        return QStringLiteral("the outside tool failed: ") + QString::fromUtf8(arac->readAllStandardError());
    // A shell that ended before the first insert had no till beside it, so the run would prove
    // nothing.
    if (kaydedilen == 0)
        return QStringLiteral("the till stored nothing beside the outside tool");
    // With 40 rows of the till and 10 rounds both texts read "40 10 ok"; integrity_check answers
    // "ok" for a sound store.
    const QString tillSees = QStringLiteral("%1 %2 %3")
                                 .arg(sayi(QStringLiteral("KASA")))
                                 .arg(sayi(QStringLiteral("DIS")))
                                 .arg(Sorgu(b, QStringLiteral("PRAGMA integrity_check")).scalar().toString());
    const QString beklenen = QStringLiteral("%1 %2 ok").arg(kaydedilen).arg(tur);
    if (tillSees != beklenen)
        return QStringLiteral("the till sees %1 (rows of the till, rows of the tool, check), not %2").arg(tillSees, beklenen);
    // The three results come on a line each and are joined by spaces to compare. An error text
    // from calistir differs too and so ends up in the message.
    const QString yeniGelen = calistir(b.filePath(), {QStringLiteral("SELECT count(*) FROM Kategoriler WHERE KategoriAdi LIKE 'KASA-%';"),
                                                     QStringLiteral("SELECT count(*) FROM Kategoriler WHERE KategoriAdi LIKE 'DIS-%';"),
                                                     QStringLiteral("PRAGMA integrity_check;")})
                                  .replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (yeniGelen != beklenen)
        return QStringLiteral("a newcomer sees %1 (rows of the till, rows of the tool, check), not %2").arg(yeniGelen, beklenen);
    return {};
}

bool kilitTutuluyor(const QString &dosya, qint64 bayt)
{
    struct stat bilgi;
    if (::stat(QFile::encodeName(dosya).constData(), &bilgi) != 0)
        return false;
    // The kernel's table of locks: "1: POSIX  ADVISORY  READ 1234 fe:00:5678 128 128";
    // a waiting request has "->" after the number.
    QFile kilitler(QStringLiteral("/proc/locks"));
    if (!kilitler.open(QIODevice::ReadOnly))
        qFatal("/proc/locks could not be read: %s", qPrintable(kilitler.errorString()));
    const QString pid = QString::number(::getpid());
    // The table has no paths, only device and inode. The colon keeps inode 5678 from matching
    // 15678.
    const QString inode = QLatin1Char(':') + QString::number(bilgi.st_ino);
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    for (const QString &satir : QString::fromLatin1(kilitler.readAll()).split(QLatin1Char('\n'))) {
        const QStringList p = satir.split(bosluk, Qt::SkipEmptyParts);
        if (p.size() < 8 || p.at(1) == QLatin1String("->") || p.at(4) != pid || !p.at(5).endsWith(inode))
            continue;
        const bool sonaKadar = p.at(7) == QLatin1String("EOF");
        // The range includes both ends: 1073741826 to 1073742335 covers PaylasimliOkuma, which is
        // 1073741826. "EOF" is no number and stands for a lock without an end.
        if (p.at(6).toLongLong() <= bayt && (sonaKadar || bayt <= p.at(7).toLongLong()))
            return true;
    }
    return false;
}

bool depoKilitleriTutuluyor(const QString &depo)
{
    return kilitTutuluyor(depo, PaylasimliOkuma) && kilitTutuluyor(depo + QStringLiteral("-shm"), DizinKullanimda);
}

} // namespace DisAraci
