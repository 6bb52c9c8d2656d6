/*
 * Folds text through TurkishFold for both sides of a name search: as an SQL function for SQLite,
 * and as the quoted MATCH operand built from what was typed.
 */
#include "platform/store/AdAramasi.h"

#include "platform/store/TurkishFold.h"

#include <QList>

#include <sqlite3.h>

namespace {

void trkatlaFonksiyonu(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *metin = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QByteArray katli =
        TurkishFold::fold(QString::fromUtf8(metin, sqlite3_value_bytes(argv[0]))).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as katli is gone on return.
    sqlite3_result_text(ctx, katli.constData(), int(katli.size()), SQLITE_TRANSIENT);
}

} // namespace

namespace AdAramasi {

bool registerWithSqlite(sqlite3 *db)
{
    return sqlite3_create_function(db, "trkatla", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                   trkatlaFonksiyonu, nullptr, nullptr)
           == SQLITE_OK;
}

QString eslesme(const QString &metin)
{
    const QString katli = TurkishFold::fold(metin);
    // Counted in code points: a character outside the BMP is two QChars but one here.
    if (katli.toUcs4().size() < 3)
        return QString();
    // One phrase: its trigrams in this order, i.e. the text itself.
    QString ic = katli;
    // Doubled, a quote cannot end the phrase early: a"bc becomes "a""bc".
    ic.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + ic + QLatin1Char('"');
}

} // namespace AdAramasi
