/*
 * Starts a private cupsd in a temporary folder, adds a raw queue that points back at a TCP server
 * in this process, and collects what arrives there. Bytes and job counts are gathered by socket
 * signals, so they advance only while this process runs its event loop. Setup stops at the first
 * step that fails and keeps the reason as text; an empty text means the queue is ready.
 */
#include "support/CupsQueue.h"

#include "platform/report/ReportOutput.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

CupsQueue::CupsQueue(const QString &queueName, QObject *parent)
    : QObject(parent)
    , m_queue(queueName)
{
    m_problem = start();
}

CupsQueue::~CupsQueue()
{
    // Terminating first gives cupsd up to 10 seconds to shut down in order; the kill is for one
    // that hangs.
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000))
            m_cupsd.kill();
    }
}

// Leaves m_open alone: it counts live connections, and each of them still lowers it when it
// closes.
void CupsQueue::clear()
{
    m_received.clear();
    m_jobs = 0;
}

bool CupsQueue::waitUntilIdle(int timeoutMs)
{
    // Jobs the program handed to its print worker reach the queue first.
    ReportOutput::waitForPrints();
    QElapsedTimer timer;
    timer.start();
    int idleRounds = 0;
    QString out;
    // The limit is checked between rounds, so a slow lpstat, itself allowed 30 seconds, can carry
    // the wait past timeoutMs.
    while (timer.elapsed() < timeoutMs) {
        // Runs the event loop, without which the printer's connections would be neither accepted
        // nor read.
        QTest::qWait(50);
        // A finished job leaves the queue only after its connection closed;
        // two quiet rounds let the test process take in that connection too.
        const bool idle = m_open == 0 && !m_printer.hasPendingConnections()
                          && run(QStringLiteral("lpstat"), {QStringLiteral("-o"), m_queue}, &out) && out.trimmed().isEmpty();
        // One busy round starts the count again: idle, busy, idle, idle returns true on the fourth
        // round.
        idleRounds = idle ? idleRounds + 1 : 0;
        if (idleRounds == 2)
            return true;
    }
    return false;
}

// True only for a normal exit with code 0 within 30 seconds. The output is filled in either case,
// with standard error after standard output, so a caller can quote it on failure.
bool CupsQueue::run(const QString &program, const QStringList &args, QString *output)
{
    QProcess p;
    // The -h option goes first and names the private socket, so a system cupsd is not the one
    // addressed.
    p.start(program, QStringList{QStringLiteral("-h"), m_socket} + args);
    const bool ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    *output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return ok;
}

QString CupsQueue::start()
{
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (cupsd.isEmpty())
        return QStringLiteral("cupsd is not installed");
    if (QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty())
        return QStringLiteral("lpadmin is not installed");
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    const QString d = m_dir.path();
    for (const char *sub : {"etc", "spool", "cache", "state", "log", "run"})
        QDir(d).mkpath(QLatin1String(sub));
    // cupsd drops to its own user for jobs; it must reach its folders.
    QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                 | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    m_socket = d + QStringLiteral("/run/cups.sock");
    QFile conf(d + QStringLiteral("/etc/cupsd.conf"));
    if (!conf.open(QIODevice::WriteOnly))
        return conf.errorString();
    conf.write(QStringLiteral("Listen %1\nLogLevel warn\nErrorLog %2/log/error_log\nWebInterface No\nBrowsing Off\n"
                              "<Location />\n Order allow,deny\n Allow all\n</Location>\n"
                              "<Location /admin>\n Order allow,deny\n Allow all\n</Location>\n"
                              "<Policy default>\n <Limit All>\n  Order deny,allow\n </Limit>\n</Policy>\n")
                   .arg(m_socket, d)
                   .toUtf8());
    conf.close();
    QFile files(d + QStringLiteral("/etc/cups-files.conf"));
    if (!files.open(QIODevice::WriteOnly))
        return files.errorString();
    files.write(QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\nTempDir %1/spool\n"
                               "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nErrorLog %1/log/error_log\n"
                               "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n")
                    .arg(d)
                    .toUtf8());
    files.close();
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // cupsd stops its jobs and ends when the test process ends, however it
    // ends: a crashed or killed test leaves no cupsd behind.
    const pid_t test = getpid();
    m_cupsd.setChildProcessModifier([test] {
        // The parent may have died before prctl took effect, and then no signal would come; a
        // changed parent id reveals that and ends the child.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != test)
            _exit(1);
    });
    m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), conf.fileName(), QStringLiteral("-s"), files.fileName()});
    if (!m_cupsd.waitForStarted(10000))
        return QStringLiteral("cupsd does not start: ") + m_cupsd.errorString();
    // Waits up to 200 times 50 ms, 10 seconds, and gives up early if cupsd exits.
    for (int i = 0; i < 200 && !QFile::exists(m_socket) && m_cupsd.state() == QProcess::Running; ++i)
        QTest::qWait(50);
    if (!QFile::exists(m_socket))
        return QStringLiteral("cupsd did not come up: ") + QString::fromUtf8(m_cupsd.readAll()).trimmed();
    // Set for the whole process, and only once the socket exists.
    qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
    if (!m_printer.listen(QHostAddress::LocalHost))
        return QStringLiteral("no port for the test printer");
    connect(&m_printer, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the loop takes them all.
        while (QTcpSocket *s = m_printer.nextPendingConnection()) {
            ++m_open;
            connect(s, &QTcpSocket::readyRead, this, [this, s] { m_received += s->readAll(); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                // Takes the last bytes before the job is counted, so a raised count comes with its
                // complete data.
                m_received += s->readAll();
                ++m_jobs;
                --m_open;
                s->deleteLater();
            });
        }
    });
    QString out;
    // After -p, the -E option enables the queue and lets it accept jobs. The port is the one
    // listen() picked, so the server must be listening by now.
    if (!run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), m_queue, QStringLiteral("-E"), QStringLiteral("-v"),
              QStringLiteral("socket://127.0.0.1:%1").arg(m_printer.serverPort()), QStringLiteral("-m"), QStringLiteral("raw")},
             &out))
        return QStringLiteral("lpadmin refused the queue: ") + out.trimmed();
    // Makes this queue the default, for prints that name no printer.
    if (!run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), m_queue}, &out))
        return QStringLiteral("lpadmin refused the default printer: ") + out.trimmed();
    return {};
}
