#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The store's place as the shop wrote it (the settings, the command line,
// the dashboard's field): a folder, or the address of a PostgreSQL server
// ("postgresql://kasa@SUNUCU/dukkan"). An address is read once, by libpq's
// own reader, and what it is checked against are the values libpq will use
// when the till connects: the address's, then its service's (or that of
// PGSERVICE), then the environment's. What is shown of a place is built
// from the values read, never from the text as typed, so every text shows
// the place as the till and libpq read it.
class StorePlace
{
public:
    explicit StorePlace(const QString &place);

    // Whether `text` is written as a server's address.
    static bool isServerAddress(const QString &text);
    bool isServer() const { return m_server; }

    // The place as read, for every text that shows it: of an address its
    // scheme, user, hosts and ports, database and the options an address
    // may carry; of libpq's key=value form the same as pairs; a folder as
    // written, unless it holds a user and a password. A field libpq marks
    // as a secret, an option an address may not carry, and a value from a
    // "password=" in it to its end are "…".
    QString shown() const { return m_shown; }
    static QString forDisplay(const QString &place) { return StorePlace(place).shown(); }

    // Why the till does not use the place, in a sentence for the shop;
    // empty when it may. A failure of libpq's own reading (an unknown
    // service, a service inside a service) is in readFailure() instead.
    QString refusal() const { return m_refusal; }
    // libpq's own text when it could not read the service or the
    // environment the address leans on, as libpqText() shows it.
    QString readFailure() const { return m_readFailure; }

    // Where libpq took the value of option `key` from, as the start of a
    // sentence ("Veritabanı adresinde", "PGSSLMODE ortam değişkeninde",
    // "Veritabanı adresinin service tanımında", "PGSERVICE ortam
    // değişkeninin adını verdiği service tanımında").
    QString source(const QString &key) const;
    // The same for the service definition itself: the address's or PGSERVICE's.
    QString serviceSource() const;

    // What the driver is given: the host, database and user as written
    // in the address (empty when it leaves them to a service or the
    // environment), and the other options as libpq's key=value text, each
    // value quoted, with the till's own network bounds.
    QString host() const { return m_host; }
    QString database() const { return m_database; }
    QString user() const { return m_user; }
    QString driverOptions() const { return m_driverOptions; }

    // libpq's own text about this place (why it could not be read or
    // connected to), as the till shows it: inside each value libpq repeats
    // in quotes, from a "password=" (any case) to the value's end is "…",
    // and a password libpq would use for this place is "…" where it stands
    // as a whole quoted value. Nothing else of the text changes.
    QString libpqText(const QString &text) const;

    // The place as typed, less each password in it (the password of an
    // address's user part, a password option, a "password=" inside a
    // value, a port that is no number), for a field that keeps what was
    // typed: nothing else changes.
    static QString withoutPassword(const QString &typed);

private:
    void readAddress(const QString &address);
    void readValuesLibpqUses();
    void readFolder(const QString &folder);

    bool m_server = false;
    QString m_shown;
    QString m_refusal;
    QString m_readFailure;
    QString m_host;
    QString m_database;
    QString m_user;
    QString m_driverOptions;
    QString m_service;
    QList<QPair<QString, QString>> m_written;
    // The values libpq will use: the address's, its service's, the environment's.
    QList<QPair<QString, QString>> m_used;
    // The passwords libpq would use for this place: each host's.
    QStringList m_secrets;
};
