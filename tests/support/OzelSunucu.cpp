/*
 * Builds and runs a throwaway PostgreSQL cluster for one test. The constructor finds the server
 * programs, prepares the folder, picks a port, runs initdb, makes a certificate when a name was
 * given and starts the server; a failing step leaves its reason in m_error and ends the
 * construction. Later starts, restarts and stops go through pg_ctl, and new databases are made
 * over the loopback address. Nothing clears m_error, so after one failed step ready() stays false,
 * even if a later call succeeds.
 */
#include "support/OzelSunucu.h"

#include "platform/store/Baglanti.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>

#include <algorithm>

#include <pwd.h>
#include <unistd.h>

namespace {

// The newest installed server's programs.
QString serverPrograms()
{
    QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    // Numeric order puts 9 before 10, where plain text order would put 10 first; the walk from the
    // end then meets 10 before 9.
    std::sort(versions.begin(), versions.end(), numeric);
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString bin = root.filePath(*it + QStringLiteral("/bin"));
        // A version folder can lack the server programs, for instance when only the client is
        // installed; the next older one is tried then.
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    return QString();
}

// Asking for port 0 lets the system choose a free port. The probe closes on return, which leaves
// the number to the server; 0 means that listening failed.
int freeLoopbackPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// The server refuses to run as root; as root it runs as "postgres".
bool runsAsRoot()
{
    return ::geteuid() == 0;
}

} // namespace

OzelSunucu::OzelSunucu(const QString &sertifikaAdi)
{
    m_bin = serverPrograms();
    if (m_bin.isEmpty()) {
        m_error = QStringLiteral("no PostgreSQL server programs under /usr/lib/postgresql/*/bin (the package "
                                 "postgresql is needed by this test)");
        return;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder: %1").arg(m_dir.errorString());
        return;
    }
    // The server's user must reach its folder.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup
                                            | QFile::ExeOther);
    // This has to come before initdb, which runs as "postgres" and creates the data folder inside
    // this one.
    if (runsAsRoot()) {
        const passwd *pg = ::getpwnam("postgres");
        if (!pg || ::chown(QFile::encodeName(m_dir.path()).constData(), pg->pw_uid, pg->pw_gid) != 0) {
            m_error = QStringLiteral("the test runs as root and there is no user \"postgres\" to run the server");
            return;
        }
    }
    m_data = m_dir.filePath(QStringLiteral("data"));
    m_port = freeLoopbackPort();
    if (m_port == 0) {
        m_error = QStringLiteral("no free loopback port");
        return;
    }
    // With "trust" the server asks for no password, which is why uri() carries none.
    if (!run({m_bin + QStringLiteral("/initdb"), QStringLiteral("-D"), m_data, QStringLiteral("-U"),
              QStringLiteral("postgres"), QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
              QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8")},
             120000))
        return;
    // The certificate and its key belong to the server's user, the key
    // readable by it alone, or the server refuses to start.
    m_tls = !sertifikaAdi.isEmpty();
    // The -nodes option leaves the key without a passphrase, so the server can start unattended.
    // The name goes into the subject and into subjectAltName, where clients look first when they
    // check the host.
    if (m_tls
        && !run({QStringLiteral("openssl"), QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-x509"),
                 QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-nodes"), QStringLiteral("-subj"),
                 QStringLiteral("/CN=") + sertifikaAdi, QStringLiteral("-addext"),
                 QStringLiteral("subjectAltName=DNS:") + sertifikaAdi, QStringLiteral("-keyout"),
                 m_dir.filePath(QStringLiteral("sunucu.key")), QStringLiteral("-out"), sertifika()},
                60000))
        return;
    if (m_tls)
        QFile::setPermissions(m_dir.filePath(QStringLiteral("sunucu.key")), QFile::ReadOwner | QFile::WriteOwner);
    if (!baslat())
        return;
}

// Runs a program as the server's user, in the server's folder.
bool OzelSunucu::run(QStringList arguments, int msecs)
{
    // As root the list becomes "-u postgres -- initdb -D ..." and the program is runuser;
    // otherwise the first element is taken off the list and is itself the program.
    if (runsAsRoot())
        arguments = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + arguments;
    QProcess p;
    p.setWorkingDirectory(m_dir.path());
    p.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = runsAsRoot() ? QStringLiteral("runuser") : arguments.takeFirst();
    p.start(program, arguments);
    // The wait also returns false when the program could not be started, so this one condition
    // covers a missing program, a timeout, a crash and a non-zero exit code.
    if (!p.waitForFinished(msecs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = QStringLiteral("%1 failed: %2 %3")
                      .arg(arguments.join(QLatin1Char(' ')), p.errorString(), QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    return true;
}

// The server must be down before m_dir, destroyed after this body, removes the folder. m_data is
// still empty when the constructor gave up early, and postmaster.pid is there only while the
// cluster counts as running, so a server that was never started or is already stopped is left
// alone. Immediate mode is enough, as the data is thrown away.
OzelSunucu::~OzelSunucu()
{
    if (!m_data.isEmpty() && QFile::exists(m_data + QStringLiteral("/postmaster.pid")))
        durdur(true);
}

// With -w pg_ctl returns only when the action is complete, or gives up after the 60 seconds of -t.
// The wait of 90 seconds below is longer, so that pg_ctl's own timeout comes first.
bool OzelSunucu::pgCtl(const QStringList &arguments)
{
    QStringList all{m_bin + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), m_data, QStringLiteral("-w"),
                    QStringLiteral("-t"), QStringLiteral("60")};
    all += arguments;
    if (runsAsRoot())
        all = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + all;
    QProcess ctl;
    ctl.setWorkingDirectory(m_dir.path());
    ctl.setProcessChannelMode(QProcess::MergedChannels);
    // The server started keeps no pipe of this process open.
    ctl.setStandardOutputFile(QProcess::nullDevice());
    const QString program = runsAsRoot() ? QStringLiteral("runuser") : all.takeFirst();
    ctl.start(program, all);
    if (!ctl.waitForFinished(90000) || ctl.exitStatus() != QProcess::NormalExit || ctl.exitCode() != 0) {
        // The output of pg_ctl went to the null device, so the reason is taken from the last 2000
        // bytes of the server's log.
        QFile log(m_dir.filePath(QStringLiteral("server.log")));
        log.open(QIODevice::ReadOnly);
        m_error = QStringLiteral("pg_ctl %1 failed; server log: %2")
                      .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(log.readAll().right(2000)));
        return false;
    }
    return true;
}

// The socket goes into the test's own folder, where soket() looks for it. Turning fsync off saves
// time, and the data need not outlive the machine. The port fills %1 first; the folder and the TLS
// options then fill %2 and %3 together, the last one empty without a certificate.
bool OzelSunucu::baslat()
{
    return pgCtl({QStringLiteral("-l"), m_dir.filePath(QStringLiteral("server.log")), QStringLiteral("-o"),
                  QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -c unix_socket_directories=%2 -c fsync=off "
                                 "-c max_connections=40%3")
                      .arg(m_port)
                      .arg(m_dir.path(),
                           m_tls ? QStringLiteral(" -c ssl=on -c ssl_cert_file=%1 -c ssl_key_file=%2")
                                       .arg(sertifika(), m_dir.filePath(QStringLiteral("sunucu.key")))
                                 : QString()),
                  QStringLiteral("start")});
}

// No -o is given: pg_ctl restart reuses the options of the last start, so the port, the socket
// folder and TLS stay the same.
bool OzelSunucu::yenidenBaslat()
{
    return pgCtl({QStringLiteral("-l"), m_dir.filePath(QStringLiteral("server.log")), QStringLiteral("-m"),
                  QStringLiteral("fast"), QStringLiteral("restart")});
}

// An immediate stop skips the shutdown checkpoint, so the next baslat() goes through crash
// recovery; a fast one rolls open transactions back and shuts down in order.
bool OzelSunucu::durdur(bool immediate)
{
    return pgCtl({QStringLiteral("-m"), immediate ? QStringLiteral("immediate") : QStringLiteral("fast"),
                  QStringLiteral("stop")});
}

// PostgreSQL names its socket after the port: port 5433 gives ".s.PGSQL.5433".
QString OzelSunucu::soket() const
{
    return m_dir.filePath(QStringLiteral(".s.PGSQL.%1").arg(m_port));
}

QString OzelSunucu::sertifika() const
{
    return m_dir.filePath(QStringLiteral("sunucu.crt"));
}

QString OzelSunucu::uri(const QString &database) const
{
    return QStringLiteral("postgresql://postgres@127.0.0.1:%1/%2?gssencmode=disable").arg(m_port).arg(database);
}

// Successive calls on one server make dukkan_1, dukkan_2 and so on, so a test can hold several
// stores side by side.
QString OzelSunucu::yeniDepo()
{
    const QString name = QStringLiteral("dukkan_%1").arg(++m_databases);
    {
        // CREATE DATABASE needs a session on a database that already exists, here "postgres".
        // Copying template0 allows the encoding to be chosen whatever template1 has.
        Baglanti admin(QStringLiteral("ozel-yonetici"));
        admin.openUri(uri(QStringLiteral("postgres")));
        Sorgu(admin, QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(admin.quote(name)))
            .exec();
    }
    DeliveredStore::create(uri(name));
    return uri(name);
}
