#pragma once

#include "platform/store/Schema.h"
#include "platform/text/Money.h"

#include <QString>
#include <QVariantList>

#include <memory>

class Baglanti;
class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

// A SELECT walked a row at a time, each row read the cheapest way the engine
// allows and kept only until the next: for passes over more rows than should
// be held at once (a catalogue of 200,000 products into a report). The
// statement is its own, so the connection stays free for other statements
// while the walk is under way.
class SatirOkuyucu
{
public:
    // Runs the statement with `values` bound in order; throws VeriHatasi.
    SatirOkuyucu(Baglanti &baglanti, const QString &sql, const QVariantList &values);
    ~SatirOkuyucu();
    SatirOkuyucu(const SatirOkuyucu &) = delete;
    SatirOkuyucu &operator=(const SatirOkuyucu &) = delete;

    // The next row; false at the end. A failed step throws VeriHatasi.
    bool next();

    // The current row's columns, as Sorgu reads them: read straight from
    // the engine's row, which stays valid until the next step.
    QVariant value(int column) const;
    QString text(int column) const;
    Money money(int column) const;

private:
    Baglanti &m_baglanti;
    Dialect m_dialect;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    std::shared_ptr<QSqlQuery> m_query; // engines without a direct path
};
