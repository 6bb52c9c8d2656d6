/*
 * Builds a new store from the table definitions in Schema and the rows in the first-rows.txt
 * resource, either as a SQLite file or inside a PostgreSQL database. runCommand hands the folder
 * or address to create, which picks the path: buildOnServer for an address, build for a folder.
 * Both run the create statements first and then share writeFirstRows, which puts the rows in
 * through Gorunum. For a folder, build works on a side file and create moves it to its final name
 * as the last step. A VeriHatasi thrown on the way travels up to runCommand, which turns it into
 * an exit code.
 */
#include "platform/store/DeliveredStore.h"

#include "platform/store/Baglanti.h"
#include "platform/store/StorePlace.h"
#include "platform/store/Gorunum.h"
#include "platform/store/Islem.h"
#include "platform/store/Schema.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

struct FirstRow
{
    QString table;
    QList<QPair<QString, QString>> values;
};

// Parses the resource in file order: "row X" starts a row of table X, and the lines after it each
// add one field to the latest row. Blank lines and lines starting with # are skipped; a field
// before the first "row" is an error.
QList<FirstRow> firstRows()
{
    QFile file(QStringLiteral(":/store/first-rows.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw VeriHatasi(QStringLiteral("İlk kayıtlar okunamadı."));
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QList<FirstRow> rows;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1String("row "))) {
            rows.append({trimmed.mid(4).trimmed(), {}});
            continue;
        }
        if (rows.isEmpty())
            throw VeriHatasi(QStringLiteral("first-rows.txt: satır başı yok"));
        const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
        // "Sifre " with nothing after it is an empty text, not a missing value.
        const QString name = space < 0 ? trimmed : trimmed.left(space);
        // Cut from the untrimmed line, so spaces that end a value survive: "  Ad Kasa 1 " gives
        // the name "Ad" and the value "Kasa 1 ".
        const QString value = space < 0 ? QString() : line.mid(line.indexOf(name) + name.size() + 1);
        rows.last().values.append({name, value});
    }
    return rows;
}

void writeFirstRows(Baglanti &b, bool businessOnly);

void build(const QString &path)
{
    {
        // Made empty and closed before the engine opens it, so the file mode is in place before
        // the first table or row is written.
        QFile empty(path);
        if (!empty.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw VeriHatasi(QStringLiteral("Dosya yazılamadı: %1").arg(StorePlace::forDisplay(path)));
        // The shop's sales and customers: owner-only. The engine gives its
        // journal the file's own mode.
        empty.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    Baglanti b(QStringLiteral("yeni-veritabani"));
    b.openNewFile(path, Baglanti::Journal::Rollback);
    {
        Islem islem(b);
        for (const TableDef &t : Schema::tables())
            for (const QString &sql : Schema::createStatements(t, b.dialect()))
                Sorgu(b, sql).exec();
        // Set in the same transaction as the tables, so a file carries both or neither.
        Sorgu(b, QStringLiteral("PRAGMA user_version = 1")).exec();
        islem.commit();
    }
    writeFirstRows(b, false);
    // create renames the file next, so the connection has to let go of it here.
    b.close();
}

// The business tables on a PostgreSQL server, with their first rows, all in
// one transaction: the database is left as it was when anything fails. The
// terminal's tables stay in each till's own file.
void buildOnServer(const QString &uri)
{
    Baglanti b(QStringLiteral("yeni-veritabani"));
    b.openUri(uri);
    // Satislar alone is the sign of an existing store: when it is not among the missing tables,
    // nothing gets written.
    if (b.missingTables({QStringLiteral("Satislar")}).isEmpty())
        throw VeriHatasi(QStringLiteral("Bu veritabanında zaten VELDKAS tabloları var: %1")
                             .arg(StorePlace::forDisplay(uri)));
    for (const QString &sql : Schema::serverStatements())
        Sorgu(b, sql).exec();
    Islem islem(b);
    for (const TableDef &t : Schema::tables())
        if (t.home != TableHome::Terminal)
            for (const QString &sql : Schema::createStatements(t, b.dialect()))
                Sorgu(b, sql).exec();
    writeFirstRows(b, true);
    islem.commit();
    b.close();
}

} // namespace

namespace {

void writeFirstRows(Baglanti &b, bool businessOnly)
{
    // Called from buildOnServer this runs while the caller's own Islem is still open, and that one
    // commits after it.
    Islem islem(b);
    for (const FirstRow &row : firstRows()) {
        const TableDef *table = Schema::table(row.table);
        if (!table)
            throw VeriHatasi(QStringLiteral("first-rows.txt: bilinmeyen tablo %1").arg(row.table));
        if (businessOnly && table->home == TableHome::Terminal)
            continue;
        Gorunum view(b, table->name);
        view.open();
        view.append();
        QString expectedKey;
        for (const auto &v : row.values) {
            if (table->key() && v.first.compare(table->key()->name, Qt::CaseInsensitive) == 0)
                expectedKey = v.second; // given by the store, in order; checked below
            else
                view.setText(v.first, v.second);
        }
        // A row that lists no field besides its key still goes in: post() then inserts the table's
        // default values.
        view.post();
        // The store hands out the keys, so the order of the rows in the resource decides them. If
        // a table's second row is listed as 3 but gets 2, the build stops. A row listed without a
        // key is not checked.
        if (!expectedKey.isEmpty() && view.keyValue().toString() != expectedKey)
            throw VeriHatasi(QStringLiteral("first-rows.txt: %1 satırı %2 numarasını almadı").arg(row.table, expectedKey));
        view.close();
    }
    islem.commit();
}

} // namespace

namespace DeliveredStore {

void create(const QString &folder)
{
    if (StorePlace::isServerAddress(folder))
        return buildOnServer(folder);
    if (const StorePlace place(folder); !place.refusal().isEmpty())
        throw VeriHatasi(place.refusal());
    const QDir dir(folder);
    if (!dir.exists())
        throw VeriHatasi(QStringLiteral("Klasör bulunamadı: %1").arg(StorePlace::forDisplay(folder)));
    const QString target = dir.absoluteFilePath(QStringLiteral("veritabani.mdb"));
    if (QFileInfo::exists(target))
        throw VeriHatasi(QStringLiteral("Bu klasörde zaten bir veritabanı var: %1").arg(StorePlace::forDisplay(target)));
    // The side file sits in the same folder as the target, so the last step is a plain rename and
    // not a copy across disks.
    const QString work = target + QStringLiteral(".yeni");
    // Left over from a run that was cut short; an old journal must not lie beside a new file of
    // the same name.
    QFile::remove(work);
    QFile::remove(work + QStringLiteral("-journal"));
    try {
        build(work);
    } catch (...) {
        // build's connection has gone out of scope by now, so the files can be removed before the
        // error is passed on.
        QFile::remove(work);
        QFile::remove(work + QStringLiteral("-journal"));
        throw;
    }
    // QFile::rename does not overwrite, so a store that appeared at the target since the check
    // above is kept and this run fails.
    if (!QFile::rename(work, target)) {
        QFile::remove(work);
        throw VeriHatasi(QStringLiteral("Veritabanı dosyası yerine konamadı: %1").arg(StorePlace::forDisplay(target)));
    }
}

// Exit codes: 2 for a missing argument, 1 for a VeriHatasi, whose text goes to stderr, and 0 when
// the store was made.
int runCommand(const QString &folder)
{
    if (folder.isEmpty()) {
        std::fprintf(stderr, "Kullanım: veldkas --yeni-veritabani KLASÖR|postgresql://KULLANICI@SUNUCU/VERİTABANI\n");
        return 2;
    }
    try {
        create(folder);
    } catch (const VeriHatasi &e) {
        std::fprintf(stderr, "%s\n", e.metin().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

} // namespace DeliveredStore
