#pragma once

#include <QString>

// A database of its own on the test run's PostgreSQL server (scripts/test.sh
// starts one and names it in VELD_TEST_PG_URI), dropped again at the end.
// Without a server, available() is false and skipReason() says why.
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
    static QString skipReason();
    // The URI of the server's administrative database.
    static QString adminUri();

    QString uri() const { return m_uri; }
    QString name() const { return m_name; }

private:
    QString m_name;
    QString m_uri;
};
