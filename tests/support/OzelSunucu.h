#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A PostgreSQL server of one test's own, for a test that stops or restarts
// its server: the run's shared server (SunucuDeposu) serves tests running
// alongside. The server lives in a temporary folder on a free loopback
// port, as the postgres user when the test runs as root, and is stopped
// and removed at the end. Without the server's programs the server is not
// ready and error() says why: the test fails.
class OzelSunucu
{
public:
    // sertifikaAdi: the server speaks TLS with a certificate that signs
    // itself, made out to that name (sertifika() is its file).
    explicit OzelSunucu(const QString &sertifikaAdi = QString());
    ~OzelSunucu();
    OzelSunucu(const OzelSunucu &) = delete;
    OzelSunucu &operator=(const OzelSunucu &) = delete;

    bool ready() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    int port() const { return m_port; }
    // The server's socket, for a client that reaches it by its folder.
    QString soket() const;
    QString sertifika() const;
    // The URI of `database` on the server, through the loopback network.
    QString uri(const QString &database) const;

    // The URI of a database made on the server with the business tables and
    // first rows, as `veldkas --yeni-veritabani URI` makes them.
    QString yeniDepo();

    // As after an update of the server: every session ends (fast shutdown)
    // and the server answers again when this returns.
    bool yenidenBaslat();
    // immediate: as a power cut, without ending the sessions first.
    bool durdur(bool immediate = false);
    bool baslat();

private:
    bool pgCtl(const QStringList &arguments);
    bool run(QStringList arguments, int msecs);

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_data;
    int m_port = 0;
    int m_databases = 0;
    bool m_tls = false;
    QString m_error;
};
