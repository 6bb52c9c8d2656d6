#pragma once

#include <QString>

class Baglanti;

// A database of its own on the test run's PostgreSQL server (scripts/test.sh
// starts one and names it in VELD_TEST_PG_URI), dropped again at the end.
// Without a server, or with an address the program refuses or a server
// that does not answer, available() is false and missingReason() says why:
// a test that needs the server then fails, it is never skipped.
class SunucuDeposu
{
public:
    // bos: an empty database; otherwise the business tables and first rows
    // are made in it as `veldkas --yeni-veritabani URI` does.
    explicit SunucuDeposu(bool bos = false);
    ~SunucuDeposu();
    SunucuDeposu(const SunucuDeposu &) = delete;
    SunucuDeposu &operator=(const SunucuDeposu &) = delete;

    static bool available();
    static QString missingReason();
    // The URI of the server's administrative database.
    static QString adminUri();
    // The address of `database` on the run's server, written as the run's
    // address is (socket folder, several hosts, options alike).
    static QString uriOf(const QString &database);

    // Makes the next `kez` statements of kind `olay` (INSERT, UPDATE or
    // DELETE) on `tablo` of the server store `b` fail as when another till
    // won a conflict (a serialization failure), so a test sees the work run
    // again. The count is a sequence: the failed transaction's rollback does
    // not take it back.
    static void catismaKur(Baglanti &b, const QString &tablo, const QString &olay, int kez = 1);

    QString uri() const { return m_uri; }
    QString name() const { return m_name; }

private:
    QString m_name;
    QString m_uri;
};
