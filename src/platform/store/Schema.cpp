#include "platform/store/Schema.h"

#include "platform/store/VeriHatasi.h"
#include "platform/text/Money.h"

#include <QFile>
#include <QSqlDatabase>
#include <QHash>
#include <QTextStream>

bool ColumnDef::isNumeric() const
{
    switch (type) {
    case ColumnType::AutoNumber:
    case ColumnType::Integer:
    case ColumnType::SmallInt:
    case ColumnType::Currency:
    case ColumnType::Float:
        return true;
    default:
        return false;
    }
}

const ColumnDef *TableDef::column(const QString &name) const
{
    for (const ColumnDef &c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const ColumnDef *TableDef::key() const
{
    for (const ColumnDef &c : columns)
        if (c.type == ColumnType::AutoNumber)
            return &c;
    return nullptr;
}

namespace {

ColumnType parseType(const QString &word, int lineNo)
{
    static const QHash<QString, ColumnType> types = {
        {QStringLiteral("auto"), ColumnType::AutoNumber},
        {QStringLiteral("integer"), ColumnType::Integer},
        {QStringLiteral("small"), ColumnType::SmallInt},
        {QStringLiteral("text"), ColumnType::Text},
        {QStringLiteral("currency"), ColumnType::Currency},
        {QStringLiteral("float"), ColumnType::Float},
        {QStringLiteral("datetime"), ColumnType::DateTime},
        {QStringLiteral("yesno"), ColumnType::YesNo},
        {QStringLiteral("memo"), ColumnType::Memo},
    };
    const auto it = types.find(word);
    if (it == types.end())
        throw VeriHatasi(QStringLiteral("schema.txt %1: bilinmeyen tür %2").arg(lineNo).arg(word));
    return it.value();
}

QList<TableDef> load()
{
    QFile file(QStringLiteral(":/store/schema.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw VeriHatasi(QStringLiteral("Veritabanı şeması okunamadı."));
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QList<TableDef> tables;
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString raw = in.readLine();
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.at(0) == QLatin1String("table")) {
            TableDef t;
            t.name = words.value(1);
            const QString home = words.value(2);
            t.home = home == QLatin1String("terminal") ? TableHome::Terminal
                   : home == QLatin1String("both")     ? TableHome::Both
                                                       : TableHome::Business;
            tables.append(t);
            continue;
        }
        if (tables.isEmpty())
            throw VeriHatasi(QStringLiteral("schema.txt %1: tablo yok").arg(lineNo));
        TableDef &t = tables.last();
        if (words.at(0) == QLatin1String("index") || words.at(0) == QLatin1String("unique")) {
            IndexDef ix;
            ix.unique = words.at(0) == QLatin1String("unique");
            ix.columns = words.mid(1);
            t.indexes.append(ix);
            continue;
        }
        ColumnDef c;
        c.name = words.at(0);
        c.type = parseType(words.value(1), lineNo);
        int next = 2;
        if (c.type == ColumnType::Text) {
            c.size = words.value(2).toInt();
            next = 3;
        }
        if (words.value(next) == QLatin1String("default"))
            c.defaultText = words.value(next + 1);
        t.columns.append(c);
    }
    return tables;
}

QString defaultLiteral(const ColumnDef &c, Dialect dialect)
{
    if (c.type == ColumnType::Currency) {
        const auto m = Money::parse(c.defaultText);
        if (!m)
            throw VeriHatasi(QStringLiteral("schema.txt: %1 varsayılanı geçersiz").arg(c.name));
        if (dialect == Dialect::Sqlite)
            return QString::number(m->units());
        return QString::number(m->units() / double(Money::Scale), 'f', 4);
    }
    return QString::number(c.defaultText.toLongLong());
}

} // namespace

Dialect dialectOf(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL") ? Dialect::Postgres : Dialect::Sqlite;
}

namespace Schema {

const QList<TableDef> &tables()
{
    static const QList<TableDef> all = load();
    return all;
}

const TableDef *table(const QString &name)
{
    for (const TableDef &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QStringList businessTables()
{
    QStringList names;
    for (const TableDef &t : tables())
        if (t.home != TableHome::Terminal)
            names.append(t.name);
    return names;
}

QStringList laterTables()
{
    return {QStringLiteral("FiyatDegisikligi"), QStringLiteral("FiyatDegisikligiUrunleri"),
            QStringLiteral("DegisimAlacagi"), QStringLiteral("Sayaclar"), QStringLiteral("DegisimIsareti"),
            QStringLiteral("KayitIsareti"), QStringLiteral("BeklemeDegisimi"),
            QStringLiteral("SepetIndirimi"), QStringLiteral("SatirIndirimleri"),
            QStringLiteral("BekleyenDegisimler"), QStringLiteral("KasaKimligi")};
}

QList<std::pair<QString, QString>> laterColumns()
{
    QList<std::pair<QString, QString>> sutunlar;
    for (const char *tablo : {"DegisimAlacagi", "DegisimIsareti"})
        for (const char *sutun : {"Nakit", "Kart", "Internet"})
            sutunlar.append({QLatin1String(tablo), QLatin1String(sutun)});
    for (const char *tablo : {"DegisimAlacagi", "BeklemeDegisimi", "DegisimIsareti"})
        sutunlar.append({QLatin1String(tablo), QStringLiteral("Anahtar")});
    return sutunlar;
}

QString quoteName(const QString &name, Dialect dialect)
{
    QString n = name;
    // PostgreSQL folds a name written without quotes to lower case, and the
    // program's statements write most names so: its tables and columns are
    // made in lower case, and a quoted name must say the same.
    if (dialect == Dialect::Postgres)
        for (QChar &c : n)
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                c = c.toLower();
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString sqlType(const ColumnDef &c, Dialect dialect)
{
    const bool lite = dialect == Dialect::Sqlite;
    switch (c.type) {
    case ColumnType::AutoNumber:
        return lite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                    : QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::SmallInt:
        return QStringLiteral("SMALLINT");
    case ColumnType::Text:
        // SQLite does not hold a text to its declared length; the check does,
        // for every writer, and the Turkish collation makes comparisons and
        // indexes ignore case as shop staff expect.
        if (lite)
            return QStringLiteral("VARCHAR(%1) COLLATE trfold CHECK (length(%2) <= %1)")
                .arg(c.size).arg(quoteName(c.name, dialect));
        // The server holds the length itself; "trfold" is its case-blind
        // Turkish collation (serverStatements()).
        return QStringLiteral("VARCHAR(%1) COLLATE \"trfold\"").arg(c.size);
    case ColumnType::Currency:
        // Ten-thousandths as a 64-bit integer: exact, and sums stay exact.
        return lite ? QStringLiteral("BIGINT") : QStringLiteral("NUMERIC(19,4)");
    case ColumnType::Float:
        return QStringLiteral("DOUBLE PRECISION");
    case ColumnType::DateTime:
        // Sortable text "yyyy-MM-dd HH:mm:ss" in SQLite; the type's name
        // gives the column text affinity, so nothing is ever taken for a number.
        return lite ? QStringLiteral("DATETIME_TEXT") : QStringLiteral("TIMESTAMP(0)");
    case ColumnType::YesNo:
        return QStringLiteral("BOOLEAN");
    case ColumnType::Memo:
        return lite ? QStringLiteral("TEXT COLLATE trfold") : QStringLiteral("TEXT COLLATE \"trfold\"");
    }
    return QString();
}

QStringList createStatements(const TableDef &t, Dialect dialect)
{
    QStringList columns;
    for (const ColumnDef &c : t.columns) {
        QString def = quoteName(c.name, dialect) + QLatin1Char(' ') + sqlType(c, dialect);
        if (!c.defaultText.isEmpty())
            def += QStringLiteral(" DEFAULT ") + defaultLiteral(c, dialect);
        columns.append(def);
    }
    QStringList statements;
    statements.append(QStringLiteral("CREATE TABLE %1 (%2)")
                          .arg(quoteName(t.name, dialect), columns.join(QStringLiteral(", "))));
    int n = 0;
    for (const IndexDef &ix : t.indexes) {
        QStringList cols;
        for (const QString &c : ix.columns)
            cols.append(quoteName(c, dialect));
        statements.append(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                              .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(),
                                   quoteName(QStringLiteral("ix_%1_%2").arg(t.name).arg(++n), dialect),
                                   quoteName(t.name, dialect), cols.join(QStringLiteral(", "))));
        const ColumnDef *tek = ix.columns.size() == 1 ? t.column(ix.columns.constFirst()) : nullptr;
        if (dialect == Dialect::Postgres && !ix.unique && tek && tek->type == ColumnType::Text)
            // The comparison of LIKE is byte-wise on the lower-cased text:
            // text_pattern_ops lets a pattern's fixed beginning use the index.
            statements.append(QStringLiteral("CREATE INDEX %1 ON %2 ((%3) text_pattern_ops)")
                                  .arg(quoteName(QStringLiteral("ix_%1_%2_ara").arg(t.name).arg(n), dialect),
                                       quoteName(t.name, dialect), searchExpression(cols.constFirst())));
    }
    if (t.name == QLatin1String("Urunler")) {
        if (dialect == Dialect::Postgres)
            statements.append(trigramExtension());
        statements.append(productExtras(dialect));
    }
    return statements;
}

QString lowStockCondition(Dialect dialect, bool positiveOnly)
{
    const QString limit = quoteName(QStringLiteral("LIMIT"), dialect);
    const QString stock = quoteName(QStringLiteral("StoktakiBirimMiktari"), dialect);
    // Written without COALESCE: SQLite uses a partial index only when the
    // query repeats its condition, and it does not compare function calls.
    return QStringLiteral("%1 %2 AND (%3 <= %1 OR (%3 IS NULL AND %1 >= 0))")
        .arg(limit, positiveOnly ? QStringLiteral("> 0") : QStringLiteral("IS NOT NULL"), stock);
}

QString nameSearchTable()
{
    return QStringLiteral("UrunAdiArama");
}

QStringList productExtras(Dialect dialect)
{
    const QString urunler = quoteName(QStringLiteral("Urunler"), dialect);
    const QString no = quoteName(QStringLiteral("UrunNo"), dialect);
    const QString ad = quoteName(QStringLiteral("UrunAdi"), dialect);
    QStringList s;
    // A sale lowers the stock of a few products; only those can enter or
    // leave this index, so the sales window's count after every sale reads
    // the low-stock products alone instead of the whole table.
    // The index holds the two columns of its condition, so the count is
    // answered from it alone.
    s.append(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3, %4) WHERE %5")
                 .arg(quoteName(QStringLiteral("ix_Urunler_azalan"), dialect), urunler,
                      quoteName(QStringLiteral("StoktakiBirimMiktari"), dialect),
                      quoteName(QStringLiteral("LIMIT"), dialect), lowStockCondition(dialect, false)));
    if (dialect == Dialect::Postgres) {
        // The very expression a bound LIKE on the name is rewritten to.
        s.append(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 USING gin ((%3) gin_trgm_ops)")
                     .arg(quoteName(QStringLiteral("ix_Urunler_ad_trgm"), dialect), urunler, searchExpression(ad)));
        return s;
    }
    // The folded name is stored with its trigrams (not only indexed), so a
    // row is removed by its number whatever its name was folded to.
    const QString tablo = nameSearchTable();
    s.append(QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS %1 USING fts5(ad, tokenize = 'trigram case_sensitive 1')")
                 .arg(tablo));
    s.append(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_ekle AFTER INSERT ON %2 WHEN new.%4 IS NOT NULL BEGIN "
                            "INSERT INTO %1 (rowid, ad) VALUES (new.%3, trkatla(new.%4)); END")
                 .arg(tablo, urunler, no, ad));
    s.append(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_sil AFTER DELETE ON %2 BEGIN "
                            "DELETE FROM %1 WHERE rowid = old.%3; END")
                 .arg(tablo, urunler, no));
    s.append(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_degis AFTER UPDATE OF %3, %4 ON %2 BEGIN "
                            "DELETE FROM %1 WHERE rowid = old.%3; "
                            "INSERT INTO %1 (rowid, ad) SELECT new.%3, trkatla(new.%4) WHERE new.%4 IS NOT NULL; END")
                 .arg(tablo, urunler, no, ad));
    return s;
}

QString trigramExtension()
{
    return QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm");
}

QString searchExpression(const QString &column)
{
    return QStringLiteral("lower(%1 COLLATE \"trharf\")").arg(column);
}

QStringList serverStatements()
{
    // "trfold" compares ignoring case with Turkish rules (ı/I, i/İ) and is
    // what the text columns, their indexes and ORDER BY use. LIKE is not
    // defined on a case-blind collation, so searches run as ILIKE under
    // "trharf", the plain Turkish one (Baglanti rewrites them).
    return {QStringLiteral("CREATE COLLATION IF NOT EXISTS \"trfold\" (provider = icu, locale = 'tr-u-ks-level2', "
                           "deterministic = false)"),
            QStringLiteral("CREATE COLLATION IF NOT EXISTS \"trharf\" (provider = icu, locale = 'tr')")};
}

QString typeName(ColumnType type)
{
    switch (type) {
    case ColumnType::AutoNumber: return QStringLiteral("auto");
    case ColumnType::Integer: return QStringLiteral("integer");
    case ColumnType::SmallInt: return QStringLiteral("small");
    case ColumnType::Text: return QStringLiteral("text");
    case ColumnType::Currency: return QStringLiteral("currency");
    case ColumnType::Float: return QStringLiteral("float");
    case ColumnType::DateTime: return QStringLiteral("datetime");
    case ColumnType::YesNo: return QStringLiteral("yesno");
    case ColumnType::Memo: return QStringLiteral("memo");
    }
    return QString();
}

} // namespace Schema
