#include "platform/store/Baglanti.h"

#include "platform/KayitDosyasi.h"
#include "platform/store/AyriYazici.h"
#include "platform/store/BozukIsareti.h"
#include "platform/store/Gorunum.h"
#include "platform/store/Islem.h"
#include "platform/store/MotorDosyalari.h"
#include "platform/store/SatirOkuyucu.h"
#include "platform/store/StorePlace.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/AdAramasi.h"
#include "platform/store/TurkishFold.h"
#include "platform/store/VeriHatasi.h"
#include "platform/ui/Mesaj.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QStorageInfo>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <memory>

namespace {

QString uniqueConnectionName(const QString &name)
{
    static std::atomic<int> counter{0};
    return QStringLiteral("veld-%1-%2").arg(name).arg(++counter);
}

// The engine's own text, with anything that is not printable (a damaged
// page can put raw bytes into it) shown as "?", one for each character: a
// character outside the basic plane (a flag's half, an emoji) in a path it
// names is printable. A long one keeps its end, where the engine says what
// failed after the path it names, and is cut between whole characters as a
// reader sees them.
QString technicalText(const QString &text)
{
    QString t;
    const QString kirpik = text.trimmed();
    t.reserve(kirpik.size());
    for (const char32_t c : QStringView(kirpik).toUcs4()) {
        if (c == U'\n' || c == U'\t')
            t.append(QLatin1Char(' ')); // the server's texts come in lines
        else if (!QChar::isPrint(c))
            t.append(QLatin1Char('?'));
        else
            t.append(QStringView(QChar::fromUcs4(c)));
    }
    if (t.size() <= 500)
        return t;
    QTextBoundaryFinder harfler(QTextBoundaryFinder::Grapheme, t);
    harfler.setPosition(200);
    const qsizetype bas = harfler.isAtBoundary() ? 200 : harfler.toPreviousBoundary();
    harfler.setPosition(t.size() - 299);
    const qsizetype son = harfler.isAtBoundary() ? t.size() - 299 : harfler.toNextBoundary();
    return t.left(bas) + QChar(0x2026) + t.mid(son);
}

QString damagedSentence()
{
    return QStringLiteral("Veritabanı dosyası bozuk ya da bir veritabanı dosyası değil. Programı kapatın, dosyayı son "
                          "yedekten geri yükleyin ya da teknik destek alın.");
}

// What a shopkeeper reads when the store fails: what is wrong and what to do,
// in Turkish, with the engine's text below it for whoever gives support.
QString storeErrorText(int code, const QString &engineText)
{
    // The engine fails in the same words on a copy it writes for the shop
    // (a backup) as on the store: a full disk there is not the store's.
    const std::optional<MotorDosyalari::Hata> dosya = MotorDosyalari::sonHata();
    switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        if (dosya) {
            const QString kopya = KayitDosyasi::motorHatasi(dosya->yol, dosya->sistemHatasi);
            if (!kopya.isEmpty())
                return kopya;
        }
        break;
    default:
        break;
    }
    QString technical = technicalText(engineText);
    if (technical.isEmpty())
        technical = QStringLiteral("SQLite error %1").arg(code);
    QString user;
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        user = damagedSentence();
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        user = QStringLiteral("Veritabanı dosyasına yazılamıyor: dosya ya da klasörü salt okunur veya erişim izni yok. "
                              "Dosyanın ve klasörünün yazma iznini kontrol edin.");
        break;
    case SQLITE_FULL:
        user = QStringLiteral("Disk dolu: veritabanına yazılamadı, son işlem kaydedilmedi. Diskte yer açıp işlemi "
                              "yeniden deneyin.");
        break;
    case SQLITE_IOERR:
        user = QStringLiteral("Veritabanı dosyası okunurken ya da yazılırken disk hatası oluştu. Diski ve bağlantısını "
                              "kontrol edin, gerekirse son yedeği kullanın.");
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        user = QStringLiteral("Veritabanı başka bir işlem tarafından kullanılıyor. Biraz bekleyip işlemi yeniden deneyin.");
        break;
    default:
        if (technical.contains(QLatin1String("no such table")) || technical.contains(QLatin1String("no such column"))
            || technical.contains(QLatin1String("has no column")))
            user = QStringLiteral("Veritabanında bir tablo ya da sütun eksik: veritabanı bu programın sürümüne uymuyor. "
                                  "Teknik destek alın.");
        break;
    }
    if (user.isEmpty())
        return technical;
    return Mesaj::teknikBilgiIle(user, technical);
}

// The server went away or ended this session. Every error the server
// reports carries its SQLSTATE; one without comes from the client library,
// which has lost the connection. 25P03: the server ended a session of this
// till that sat idle inside a transaction past the bound (Store::connect).
bool isLostState(const QString &state)
{
    return state.isEmpty() || state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01")
           || state == QLatin1String("57P02") || state == QLatin1String("57P03") || state == QLatin1String("25P03");
}

// What a connection that libpq could not make failed on, read from libpq's
// own text (it gives no SQLSTATE): the names it quotes ("…") are left out,
// since a host, a database or a user may be named anything, a "password"
// or "does not exist" included. With several hosts the text holds each
// host's failure: one that answered (refused the user, lacks the database,
// fails the TLS check) tells more than one that was not found. `place`,
// when known, says where a value came from. Empty when the text tells none
// of these.
QString connectionFailureText(const QString &technical, QString *state, const StorePlace *place)
{
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    const QString said = QString(technical).remove(quoted);
    const auto says = [&](const char *words) { return said.contains(QLatin1String(words), Qt::CaseInsensitive); };
    const auto from = [&](const QString &key) {
        return place ? place->source(key) : QStringLiteral("Veritabanı adresinde");
    };
    // libpq's reading of the service file and of the values.
    const QString serviceWhere = place ? place->serviceSource() : QStringLiteral("Veritabanı adresinin service tanımında");
    if (says("nested service"))
        return QStringLiteral("%1 izin verilmeyen seçenek: service").arg(serviceWhere);
    if (says("definition of service"))
        return place && place->serviceSource().startsWith(QLatin1String("PGSERVICE"))
                   ? QStringLiteral("PGSERVICE ortam değişkenindeki service kullanılamıyor: PostgreSQL'in hizmet "
                                    "dosyasında (~/.pg_service.conf) bu adla bir tanım yok. PGSERVICE'teki adı ya da "
                                    "hizmet dosyasını kontrol edin.")
                   : QStringLiteral("Veritabanı adresindeki service seçeneği kullanılamıyor: PostgreSQL'in hizmet "
                                    "dosyasında (~/.pg_service.conf) bu adla bir tanım yok. Adresteki adı ya da hizmet "
                                    "dosyasını kontrol edin.");
    static const QRegularExpression line(QStringLiteral("line (\\d+)"));
    if (says("in service file") && (says("syntax error") || says("too long")))
        return QStringLiteral("PostgreSQL'in hizmet dosyasının %1. satırında hata var: her satır ad=değer biçiminde "
                              "ve 255 karakterden kısa olmalı. Hizmet dosyasını düzeltin.")
            .arg(line.match(said).captured(1));
    // libpq says "not found" of a file it could not open, whether it is
    // missing or closed to this user; the file itself tells which, looked
    // at with this user's rights. libpq looks only for a file that is
    // there, but for the one PGSERVICEFILE names.
    static const QRegularExpression serviceFile(QStringLiteral("service file \"(.*)\" not found"));
    if (const QRegularExpressionMatch m = serviceFile.match(technical); m.hasMatch()) {
        struct stat st;
        if (::stat(QFile::encodeName(m.captured(1)).constData(), &st) == 0)
            return QStringLiteral("PostgreSQL'in hizmet dosyası okunamıyor: dosya var ama bu kasanın kullanıcısı onu "
                                  "açamıyor. Dosyanın okuma iznini kontrol edin.");
        if (errno == ENOENT || errno == ENOTDIR)
            return QStringLiteral("PostgreSQL'in hizmet dosyası yok: PGSERVICEFILE ortam değişkeninin adını verdiği "
                                  "dosya bulunamadı. PGSERVICEFILE'daki yolu kontrol edin.");
        if (errno == EACCES)
            return QStringLiteral("PostgreSQL'in hizmet dosyası okunamıyor: bu kasanın kullanıcısı dosyanın "
                                  "bulunduğu klasörlerden birine giremiyor. Klasörlerin iznini kontrol edin.");
        return QStringLiteral("PostgreSQL'in hizmet dosyası okunamıyor: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    static const QRegularExpression badValue(QStringLiteral("invalid ([a-z_]+) value:"));
    static const QRegularExpression badNumber(
        QStringLiteral("invalid integer value \"[^\"]*\" for connection option \"([a-z_]+)\""));
    QString option = badValue.match(said).captured(1);
    if (option.isEmpty())
        option = badNumber.match(technical).captured(1);
    if (!option.isEmpty())
        return QStringLiteral("%1 %2 seçeneğinin değeri geçersiz: PostgreSQL bu değeri tanımıyor. Değeri düzeltin.")
            .arg(from(option), option);
    static const QRegularExpression ports(QStringLiteral("could not match (\\d+) port numbers to (\\d+) hosts"));
    if (const QRegularExpressionMatch m = ports.match(said); m.hasMatch())
        return QStringLiteral("%1 %2 sunucuya %3 port yazılmış: her sunucuya bir port ya da hepsine tek bir port yazın.")
            .arg(from(QStringLiteral("port")), m.captured(2), m.captured(1));
    static const QRegularExpression addresses(QStringLiteral("could not match (\\d+) host names to (\\d+) hostaddr values"));
    if (const QRegularExpressionMatch m = addresses.match(said); m.hasMatch())
        return QStringLiteral("%1 %2 sunucu adına (host) %3 IP adresi (hostaddr) yazılmış: ikisi aynı sayıda olmalı, "
                              "her sunucu için bir ad ve bir IP adresi.")
            .arg(from(QStringLiteral("hostaddr")), m.captured(1), m.captured(2));
    if (says("could not parse network address"))
        return QStringLiteral("%1 hostaddr bir IP adresi değil: hostaddr'a sunucunun IP adresi (192.168.1.10 gibi) "
                              "yazılır, adı ise host'a.")
            .arg(from(QStringLiteral("hostaddr")));
    // A host that answered.
    if (says("server certificate") && says("does not match host name"))
        return QStringLiteral("Veritabanı sunucusunun sertifikası adresteki sunucu adına uymuyor: sertifika başka bir ad "
                              "için verilmiş. Adreste sunucunun sertifikadaki adını yazın ya da sunucuya bu adla bir "
                              "sertifika verin.");
    if (says("certificate revoked"))
        return QStringLiteral("Veritabanı sunucusunun sertifikası iptal edilmiş: sertifika iptal listesinde (sslcrl). "
                              "Sunucuya yeni bir sertifika verin.");
    if (says("SSL error")
        && (says("protocol version") || says("unsupported protocol") || says("no protocols available")
            || says("wrong version number")))
        return QStringLiteral("Veritabanı sunucusuyla şifreli bağlantı (TLS) kurulamadı: kasa ile sunucu ortak bir TLS "
                              "sürümünde anlaşamadı. İki taraftaki TLS sürümü ayarlarını kontrol edin.");
    if (says("SSL error") || says("certificate") || says("does not support SSL"))
        return QStringLiteral("Veritabanı sunucusuyla şifreli bağlantı (TLS) kurulamadı: sunucunun sertifikası "
                              "doğrulanamadı ya da sunucu şifreli bağlantıyı kabul etmedi. Sertifika dosyalarını ve "
                              "sslmode ayarını kontrol edin.");
    if (says("authentication failed") || says("no password supplied") || says("no pg_hba.conf entry")
        || (says("role") && says("does not exist")) || says("SCRAM")) {
        *state = QStringLiteral("28000");
        return QString();
    }
    if (says("database") && says("does not exist")) {
        *state = QStringLiteral("3D000");
        return QString();
    }
    // No host answered.
    if (says("could not translate host name"))
        return QStringLiteral("Veritabanı sunucusu bulunamadı: adresteki (ya da service tanımındaki) sunucu adı ağda "
                              "bilinmiyor. Sunucunun adını ve ağ bağlantısını kontrol edin.");
    return QString();
}

// What a shopkeeper reads when the shared server fails, by the SQLSTATE
// class of the error; the server's own text follows for support. libpq's
// text about a place it could not connect to (`place`) repeats the
// place's values: it is shown as the place shows it.
QString serverErrorText(QString state, const QString &engineText, const StorePlace *place = nullptr)
{
    QString technical = technicalText(place ? place->libpqText(engineText) : engineText);
    // The client library reports some losses without a word (the answer
    // simply never came); support still needs to read what happened.
    if (technical.isEmpty())
        technical = QStringLiteral("no answer from the server: the connection was closed");
    // A refused connection comes without a SQLSTATE: libpq's text tells.
    QString user = state.isEmpty() ? connectionFailureText(technical, &state, place) : QString();
    if (user.isEmpty()) {
        // The server is there: it ended this session for sitting idle inside a
        // transaction, as it does to free the rows of a till that stopped. The
        // client library may report it without the code, with the server's text.
        if (state == QLatin1String("25P03")
            || (state.isEmpty() && technical.contains(QLatin1String("idle-in-transaction timeout"))))
            user = QStringLiteral("Veritabanı sunucusu bu kasanın bağlantısını kapattı: kasa bir işlemin ortasında %1 "
                                  "saniyeden uzun süre veritabanına bir şey göndermedi. Yarım kalan işlem kaydedilmedi; "
                                  "işlemi yeniden deneyin.")
                       .arg(Baglanti::serverIdleSeconds);
        else if (isLostState(state))
            user = QStringLiteral("Veritabanı sunucusuna ulaşılamıyor ya da bağlantı koptu. Sunucunun açık olduğunu ve "
                                  "ağ bağlantısını kontrol edin.");
        else if (state.startsWith(QLatin1String("28")))
            user = QStringLiteral("Veritabanı sunucusu kullanıcı adını ya da parolayı kabul etmedi. Parola dosyasını "
                                  "(~/.pgpass) kontrol edin.");
        else if (state == QLatin1String("3D000"))
            user = QStringLiteral("Veritabanı sunucusunda bu adla bir veritabanı yok.");
        else if (state == QLatin1String("42P01") || state == QLatin1String("42703"))
            user = QStringLiteral("Veritabanında bir tablo ya da sütun eksik: veritabanı bu programın sürümüne uymuyor. "
                                  "Teknik destek alın.");
        else if (state == QLatin1String("40001") || state == QLatin1String("40P01"))
            user = QStringLiteral("Veritabanı başka bir kasanın işlemiyle çakıştı. İşlemi yeniden deneyin.");
        // A lock another session holds, not had within the session's bound
        // (Store::connect): most often another till busy with the same rows (a
        // long change of many products), or a tool holding a row or table. A
        // till that hangs half-way is ended by the server before the bound.
        else if (state == QLatin1String("55P03"))
            user = QStringLiteral("Veritabanı sunucusunda başka bir kasa ya da bir program aynı kayıtlar üzerinde çalışıyor; "
                                  "beklerken süre doldu. Biraz sonra işlemi yeniden deneyin.");
    }
    if (user.isEmpty())
        return technical;
    return Mesaj::teknikBilgiIle(user, technical);
}

QString errorText(const QSqlError &error, Dialect dialect = Dialect::Sqlite)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    if (dialect == Dialect::Postgres)
        return serverErrorText(error.nativeErrorCode(), text);
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    return storeErrorText(numeric ? code : SQLITE_ERROR, text);
}

bool isConnectionLoss(const QSqlError &error)
{
    return isLostState(error.nativeErrorCode());
}

// A failure that a second try may not meet: another till's transaction won
// a conflict, or the connection to the server was lost.
bool isTransient(const QSqlError &error, Dialect dialect)
{
    if (dialect != Dialect::Postgres)
        return false;
    const QString state = error.nativeErrorCode();
    return state == QLatin1String("40001") || state == QLatin1String("40P01") || isConnectionLoss(error);
}

// Whether a statement that met a lost connection may simply be sent again
// on a new one. A read may. A write only when the server said it was ending
// the session (a restart, a terminated session): it ends a session between
// statements, or rolls back the one it interrupts. Any other loss can come
// after the server stored the write but before its answer arrived, and a
// second run would store it twice.
bool isRepeatable(const QString &sql, const QSqlError &error)
{
    static const QRegularExpression reads(QStringLiteral("^\\s*\\(?\\s*(SELECT|VALUES)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression changes(
        QStringLiteral("\\bFOR\\s+(NO\\s+KEY\\s+)?(UPDATE|SHARE)\\b|\\b(nextval|setval)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    if (error.nativeErrorCode() == QLatin1String("57P01"))
        return true;
    return reads.match(sql).hasMatch() && !changes.match(sql).hasMatch();
}

// LIKE is not defined on the case-blind collation of the text columns. A
// search with a bound pattern compares both sides lower-cased under the
// Turkish collation ("trharf"), whose lower case folds I to ı and İ to i as
// the SQLite side does: the very expression of the columns' search indexes
// (Schema::createStatements), so a name's beginning is found through the
// index. Any other LIKE is the same comparison as ILIKE under that collation.
QString forPostgres(const QString &sql)
{
    static const QRegularExpression bound(
        QStringLiteral("(\"[^\"]+\"|\\b(?!NOT\\b)[A-Za-z_][\\w.]*)\\s+(NOT\\s+)?LIKE\\s+\\?"),
        QRegularExpression::CaseInsensitiveOption);
    // "NOT" is never the column: after the rewrite above, ") NOT LIKE" is left.
    static const QRegularExpression like(QStringLiteral("(\"[^\"]+\"|\\b(?!NOT\\b)[A-Za-z_][\\w.]*)\\s+(NOT\\s+)?LIKE\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (!sql.contains(QLatin1String("LIKE"), Qt::CaseInsensitive))
        return sql;
    QString out = sql;
    out.replace(bound, Schema::searchExpression(QStringLiteral("\\1"))
                           + QStringLiteral(" \\2LIKE lower(CAST(? AS TEXT) COLLATE \"trharf\")"));
    out.replace(like, QStringLiteral("\\1 COLLATE \"trharf\" \\2ILIKE"));
    return out;
}

QString errorText(sqlite3 *db)
{
    return storeErrorText(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

// The first bytes of every SQLite 3 file. A file without them (empty, cut
// short, some other program's) is refused before the engine opens it, since
// the engine would write its own header and journal into it. They are read
// through the engine's own file layer: the file may already be open in this
// process (a backup's connection, a store named again), and closing a
// descriptor of our own would drop every lock the engine holds on it; the
// engine keeps its descriptor open until its locks go.
bool hasStoreHeader(const QString &path, QString *why)
{
    sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    const QByteArray native = QFile::encodeName(path);
    const std::unique_ptr<const char, decltype(&sqlite3_free_filename)> name(
        sqlite3_create_filename(native.constData(), "", "", 0, nullptr), &sqlite3_free_filename);
    const std::unique_ptr<sqlite3_file, decltype(&sqlite3_free)> file(
        vfs && name ? static_cast<sqlite3_file *>(sqlite3_malloc(vfs->szOsFile)) : nullptr, &sqlite3_free);
    if (!file) {
        *why = QStringLiteral("bellek yetmedi");
        return false;
    }
    std::memset(file.get(), 0, size_t(vfs->szOsFile));
    int flags = 0;
    if (vfs->xOpen(vfs, name.get(), file.get(), SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags) != SQLITE_OK) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
        if (file->pMethods)
            file->pMethods->xClose(file.get());
        return false;
    }
    sqlite3_int64 size = 0;
    char head[100];
    const bool whole = file->pMethods->xFileSize(file.get(), &size) == SQLITE_OK
                       && file->pMethods->xRead(file.get(), head, sizeof head, 0) == SQLITE_OK;
    file->pMethods->xClose(file.get());
    static const QByteArray magic("SQLite format 3\0", 16);
    if (!whole || !QByteArray::fromRawData(head, sizeof head).startsWith(magic)) {
        *why = QStringLiteral("dosyanın başı SQLite 3 başlığı değil (%1 bayt)").arg(size);
        return false;
    }
    return true;
}

// What PostgreSQL's PREPARE accepts.
bool isPreparable(const QString &sql)
{
    static const QRegularExpression dml(QStringLiteral("^\\s*\\(?\\s*(SELECT|INSERT|UPDATE|DELETE|WITH|VALUES)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return dml.match(sql).hasMatch();
}

// The damage sentence with the line of the mark below its first sentence,
// the mark's path as it is (not the engine's text, which is cut and
// filtered).
QString withMark(const QString &text, sqlite3 *db)
{
    const char *file = db ? sqlite3_db_filename(db, "main") : nullptr;
    if (!file || !*file || !text.startsWith(damagedSentence()))
        return text;
    const qsizetype end = damagedSentence().size();
    return text.left(end) + QLatin1Char('\n') + BozukIsareti::cumlesi(QFile::decodeName(file)) + text.mid(end);
}

// The sentence of a store found damaged before, in this run, by another
// till or in an earlier run; for support, what the check found.
QString damagedText(sqlite3 *db, const QString &what)
{
    const QString found = BozukIsareti::neden(QFile::decodeName(sqlite3_db_filename(db, "main")));
    return withMark(storeErrorText(SQLITE_CORRUPT, what + QStringLiteral("the file was found damaged")
                                                       + (found.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(found))),
                    db);
}

// A damaged file is told apart from other failures: whoever meets it must
// write nothing more into it. `db`, the connection that met the failure,
// is then kept from writing; its later refusals to write say why.
[[noreturn]] void throwStoreError(int code, const QString &text, sqlite3 *db = nullptr)
{
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        MotorDosyalari::bozukBulundu(db);
        throw BozukDepoHatasi(withMark(text, db));
    case SQLITE_READONLY:
        if (MotorDosyalari::bozukMu(db))
            throw BozukDepoHatasi(damagedText(db, QStringLiteral("writes refused: ")));
        throw VeriHatasi(text);
    default:
        throw VeriHatasi(text);
    }
}

[[noreturn]] void raise(const QSqlError &error, Dialect dialect, sqlite3 *db = nullptr)
{
    if (dialect == Dialect::Sqlite)
        throwStoreError(error.nativeErrorCode().toInt(), errorText(error, dialect), db);
    if (isTransient(error, dialect))
        throw GeciciVeriHatasi(errorText(error, dialect));
    if (dialect == Dialect::Postgres && error.nativeErrorCode() == QLatin1String("55P03"))
        throw KilitBeklemesiHatasi(errorText(error, dialect));
    throw VeriHatasi(errorText(error, dialect));
}

// The server's type numbers (pg_type) of the values read straight from libpq.
enum PgTip : Oid {
    PgBool = 16, PgBytea = 17, PgInt8 = 20, PgInt2 = 21, PgInt4 = 23, PgRegproc = 24, PgOid = 26, PgXid = 28,
    PgCid = 29, PgFloat4 = 700, PgFloat8 = 701, PgAbstime = 702, PgReltime = 703, PgDate = 1082, PgTime = 1083,
    PgTimestamp = 1114, PgTimestampTz = 1184, PgTimeTz = 1266, PgNumeric = 1700,
};

// A value as the text libpq sends for a parameter, as Qt's driver would have
// written it into the statement: false when it is of a kind only the driver
// knows how to send (the statement then goes through the driver).
bool pgParamText(const QVariant &value, QByteArray *text, bool *isNull)
{
    *isNull = !value.isValid() || value.isNull();
    if (*isNull)
        return true;
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        *text = QByteArray::number(value.toLongLong());
        return true;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        *text = QByteArray::number(value.toULongLong());
        return true;
    case QMetaType::Bool:
        *text = value.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        *text = QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        return true;
    case QMetaType::QString:
        *text = value.toString().toUtf8();
        // libpq would end the value at a zero character: such a text goes through the driver.
        return !text->contains('\0');
    default:
        return false;
    }
}

// A number column's text as a double, as Qt's driver reads numeric (its
// default precision) and floating point columns.
double pgDouble(const char *value, int length, bool *ok)
{
    double d = QByteArray::fromRawData(value, length).toDouble(ok);
    if (!*ok) {
        *ok = true;
        if (qstricmp(value, "NaN") == 0)
            d = qQNaN();
        else if (qstricmp(value, "Infinity") == 0)
            d = qInf();
        else if (qstricmp(value, "-Infinity") == 0)
            d = -qInf();
        else
            *ok = false;
    }
    return d;
}

// A date, time, date-time or byte column's text as Qt's driver reads it:
// a date-time without a zone is taken as local time.
QVariant pgDateOrBytes(Oid type, const char *value, int length)
{
    switch (type) {
    case PgTime:
    case PgTimeTz:
        return QTime::fromString(QString::fromLatin1(value, length), Qt::ISODate);
    case PgTimestamp:
    case PgTimestampTz: {
        QString text = QString::fromLatin1(value, length);
        if (text.size() >= 3 && (text.at(text.size() - 3) == QLatin1Char('+') || text.at(text.size() - 3) == QLatin1Char('-')))
            text += QLatin1String(":00");
        return QDateTime::fromString(text, Qt::ISODate).toLocalTime();
    }
    case PgBytea: {
        size_t n = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(value), &n);
        QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(n));
        PQfreemem(bytes);
        return out;
    }
    default:
        return QDate::fromString(QString::fromLatin1(value, length), Qt::ISODate);
    }
}

// One column of a row read straight from libpq, in the form Qt's driver
// gives it: numbers as numbers (numeric as a double, the driver's default
// precision), truth values as 1 or 0, dates and times through the driver's
// own reading, everything else as its UTF-8 text.
void pgCell(HamSatir &row, Oid type, const char *value, int length)
{
    switch (type) {
    case PgBool:
        row.addInt(value[0] == 't' ? 1 : 0);
        return;
    case PgInt8:
    case PgInt2:
    case PgInt4:
    case PgRegproc:
    case PgOid:
    case PgXid:
    case PgCid: {
        const QByteArray raw = QByteArray::fromRawData(value, length);
        row.addInt(type == PgInt8 ? (value[0] == '-' ? raw.toLongLong() : qint64(raw.toULongLong())) : std::atoi(value));
        return;
    }
    case PgNumeric:
    case PgFloat4:
    case PgFloat8: {
        bool ok = false;
        const double d = pgDouble(value, length, &ok);
        return ok ? row.addReal(d) : row.addNull();
    }
    case PgDate:
    case PgAbstime:
    case PgReltime:
    case PgTime:
    case PgTimeTz:
    case PgTimestamp:
    case PgTimestampTz:
    case PgBytea:
        row.addVariant(pgDateOrBytes(type, value, length));
        return;
    default:
        row.addText(value, length);
        return;
    }
}

// The statement with its "?" marks numbered as the server wants them
// ($1, $2, …), marks inside quoted texts and names left alone, as the
// driver numbers them. Empty when the text has a named mark (":name"),
// which only the driver binds.
QByteArray pgNumbered(const QString &sql, int *marks = nullptr)
{
    const QByteArray in = sql.toUtf8();
    QByteArray out;
    out.reserve(in.size() + 16);
    char quote = 0;
    int n = 0;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (quote) {
            if (c == quote)
                quote = 0;
            out += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            out += c;
        } else if (c == '?') {
            out += '$' + QByteArray::number(++n);
        } else if (c == ':' && i + 1 < in.size() && (std::isalpha(uchar(in.at(i + 1))) || in.at(i + 1) == '_')
                   && (i == 0 || in.at(i - 1) != ':')) {
            return QByteArray();
        } else {
            out += c;
        }
    }
    if (marks)
        *marks = n;
    return out;
}

// The answer to a statement sent with PQsend…, every result of it read so
// that the connection is free again. The first failure is kept: a server
// that ends the session sends its reason (SQLSTATE 57P01) before the
// connection closes, which libpq then reports again without a SQLSTATE.
PGresult *pgAnswer(PGconn *connection, bool sent)
{
    if (!sent)
        return nullptr;
    PGresult *kept = nullptr;
    while (PGresult *r = PQgetResult(connection)) {
        const ExecStatusType status = PQresultStatus(r);
        const bool failed = status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK;
        const bool keptFailed = kept && PQresultStatus(kept) != PGRES_TUPLES_OK && PQresultStatus(kept) != PGRES_COMMAND_OK;
        if (keptFailed || (!failed && kept)) {
            PQclear(r);
            continue;
        }
        PQclear(kept);
        kept = r;
    }
    return kept;
}

// A failure of a statement sent straight through libpq, worded as the
// driver words it, so that it is told and repeated as the driver's are.
QSqlError pgError(PGconn *connection, const PGresult *result)
{
    QString message = QString::fromUtf8(PQerrorMessage(connection));
    QString state;
    if (result) {
        state = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        if (message.isEmpty())
            message = QString::fromUtf8(PQresultErrorMessage(result));
        message += QStringLiteral("(%1)").arg(state);
    }
    return QSqlError(QStringLiteral("QPSQL: Unable to create query"), message, QSqlError::StatementError, state);
}

} // namespace

// One open store file: the engine connection with its prepared statements
// and its transaction. Two Baglanti share one when both serve the same file.
struct Baglanti::Store
{
    QString connectionName;
    // The name of the Baglanti that opened it, for the connections' names.
    QString name;
    QString filePath;
    Dialect dialect = Dialect::Sqlite;
    sqlite3 *sqlite = nullptr;
    bool writeAhead = false;
    std::unique_ptr<AyriYazici> separateWriter;
    QString uri;
    int depth = 0;
    // Statements sent to the engine: on a server, each is a round trip.
    quint64 sent = 0;
    QHash<QString, std::shared_ptr<QSqlQuery>> statements;
    QHash<QString, sqlite3_stmt *> sqliteStatements;
    // Every statement handed out on a server, while its users hold it: its
    // text, and the connection it was prepared on. A statement still held
    // when the connection is replaced is prepared again on the new one
    // before it next runs.
    struct Handed
    {
        QString sql;
        bool preparable = true;
        int connection = 0;
    };
    QHash<QSqlQuery *, Handed> handed;
    // Counts the server connections this store has opened.
    int connection = 0;
    // Statements prepared through libpq on the current server connection,
    // by their text: the name the server knows each by. A new connection
    // starts without any.
    struct PgStatement
    {
        QByteArray name;
        int marks = 0;
    };
    QHash<QString, PgStatement> pgStatements;
    int pgStatementsConnection = -1;
    quint64 pgStatementNames = 0;

    ~Store()
    {
        if (sqlite)
            MotorDosyalari::baglantiKapaniyor(sqlite);
        clearStatements();
        QSqlDatabase::database(connectionName, false).close();
        QSqlDatabase::removeDatabase(connectionName);
    }

    QSqlDatabase database() const { return QSqlDatabase::database(connectionName, false); }

    // Opens the server connection and sets the session the program expects.
    void connect()
    {
        QSqlDatabase db = database();
        if (!db.open()) {
            const QSqlError error = db.lastError();
            // Read again: the password file may have changed since.
            const StorePlace place(uri);
            const QString text = serverErrorText(
                error.nativeErrorCode(), error.databaseText().isEmpty() ? error.text() : error.databaseText(), &place);
            if (isTransient(error, Dialect::Postgres))
                throw GeciciVeriHatasi(text);
            throw VeriHatasi(text);
        }
        // Dates as the program writes them; texts in UTF-8 whatever the
        // server's default.
        exec(QStringLiteral("SET client_encoding = 'UTF8'"));
        exec(QStringLiteral("SET DateStyle = 'ISO, YMD'"));
        exec(QStringLiteral("SET TimeZone = 'UTC'"));
        // Every statement of the till waits for a lock only so long: a till
        // hung mid-sale, or a tool holding a table, must not freeze this
        // till's window; the statement fails, its transaction rolls back and
        // the cashier is told (serverErrorText). The till never waits for
        // the cashier inside a transaction, so a session of its own that sits
        // idle in one is a hung till: the server ends it, and with it the
        // locks it holds over the other tills, well before a till waiting on
        // those locks gives up.
        exec(QStringLiteral("SET lock_timeout = '%1s'").arg(Baglanti::serverWaitSeconds));
        exec(QStringLiteral("SET idle_in_transaction_session_timeout = '%1s'").arg(Baglanti::serverIdleSeconds));
    }

    // Finishes the kept statements nobody is reading from; one that a
    // Sorgu still walks stays as it is, its rows are its user's.
    void finishAll()
    {
        for (const auto &q : std::as_const(statements))
            if (q.use_count() == 1)
                q->finish();
    }

    void clearStatements()
    {
        finishAll();
        statements.clear();
        for (sqlite3_stmt *s : std::as_const(sqliteStatements))
            sqlite3_finalize(s);
        sqliteStatements.clear();
    }

    void exec(const QString &sql)
    {
        QSqlError error;
        if (!tryExec(sql, &error))
            raise(error, dialect, sqlite);
    }

    bool tryExec(const QString &sql, QSqlError *error)
    {
        ++sent;
        QSqlQuery q(database());
        if (q.exec(sql))
            return true;
        *error = q.lastError();
        return false;
    }

    // A new server connection in place of a lost one, under a new name: the
    // old driver goes with the old name, so the statements prepared on it
    // are dropped without sending anything to the new session.
    void replaceConnection(const QString &newName)
    {
        // A walk through rows of the lost connection ends here; its user
        // is told (Baglanti::next) instead of reading the end of the rows.
        for (auto it = handed.cbegin(); it != handed.cend(); ++it)
            it.key()->finish();
        ++connection;
        const QString old = connectionName;
        QSqlDatabase::cloneDatabase(old, newName);
        connectionName = newName;
        QSqlDatabase::database(old, false).close();
        QSqlDatabase::removeDatabase(old);
        // Kept statements nobody holds are prepared again when next asked for.
        for (auto it = statements.begin(); it != statements.end();)
            it = it.value().use_count() == 1 ? statements.erase(it) : std::next(it);
        // The server dropped the open transaction with the session.
        depth = 0;
        connect();
    }

    void reconnect()
    {
        // Views keep what they read and read again from the new connection.
        // The driver may already have closed the lost one: its statements
        // are replaced all the same.
        replaceConnection(uniqueConnectionName(name));
    }

    bool isAlive()
    {
        QSqlDatabase db = database();
        if (!db.isOpen())
            return false;
        ++sent;
        QSqlQuery q(db);
        return q.exec(QStringLiteral("SELECT 1"));
    }

    // After a failed statement on a server: connects again when the
    // connection was lost outside a transaction, else throws `error`.
    // Inside a transaction the work done so far went with the session: only
    // the whole transaction can run again (Islem::tekrarla).
    void reconnectAfter(const QSqlError &error)
    {
        if (depth > 0 || !isConnectionLoss(error) || isAlive())
            raise(error, Dialect::Postgres);
        reconnect();
    }

    // An earlier try found the server away: the next statement tries again.
    void ensureConnected()
    {
        if (dialect == Dialect::Postgres && depth == 0 && !database().isOpen())
            reconnect();
    }

    // Prepares a statement of a replaced connection again on the current
    // one, with the values its user bound.
    void renew(QSqlQuery &query)
    {
        const auto it = handed.find(&query);
        if (it == handed.end() || it->connection == connection)
            return;
        const Handed old = it.value();
        const QVariantList values = query.boundValues();
        query = QSqlQuery(database());
        query.setForwardOnly(true);
        handed[&query].connection = connection;
        if (!old.preparable)
            return;
        ++sent;
        if (!query.prepare(forPostgres(old.sql)))
            raise(query.lastError(), Dialect::Postgres);
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
    }

    // The libpq connection under Qt's driver, while it is open.
    PGconn *pgConnection() const
    {
        const QVariant handle = database().driver()->handle();
        // The driver hands libpq's connection under its struct's name.
        if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
            return nullptr;
        return *static_cast<PGconn *const *>(handle.constData());
    }

    // Runs `sql` on the server as a statement prepared once per connection
    // and then run with its values as parameters: the server neither parses
    // nor plans the values again, and nothing formats them into the text.
    // Fails as the driver's statements fail (the same errors, the same
    // repeat after a lost connection outside a transaction). The result
    // holds every row the statement gave.
    std::shared_ptr<PGresult> runDirect(const QString &sql, const QList<QByteArray> &texts, const QList<bool> &nulls)
    {
        ensureConnected();
        QSqlError error;
        if (auto result = tryDirect(sql, texts, nulls, &error))
            return result;
        reconnectAfter(error);
        if (isRepeatable(sql, error)) {
            if (auto result = tryDirect(sql, texts, nulls, &error))
                return result;
        }
        raise(error, Dialect::Postgres);
    }

    std::shared_ptr<PGresult> tryDirect(const QString &sql, const QList<QByteArray> &texts, const QList<bool> &nulls,
                                        QSqlError *error)
    {
        PGconn *pg = pgConnection();
        if (!pg || PQstatus(pg) != CONNECTION_OK) {
            ++sent;
            *error = pg ? pgError(pg, nullptr)
                        : QSqlError(QStringLiteral("QPSQL: Unable to create query"), QString(),
                                    QSqlError::ConnectionError, QString());
            return {};
        }
        // Rows of a query of the driver still being read are given up, as
        // the driver gives them up before its own next statement.
        if (PQtransactionStatus(pg) == PQTRANS_ACTIVE)
            while (PGresult *r = PQgetResult(pg))
                PQclear(r);
        if (pgStatementsConnection != connection) {
            pgStatements.clear();
            pgStatementsConnection = connection;
        }
        PgStatement statement = pgStatements.value(sql);
        if (statement.name.isEmpty()) {
            // Views filtered by what is typed make new texts all day; the
            // server keeps every statement of a session until told. Dropped
            // between transactions only: a failed drop inside one would end it.
            if (pgStatements.size() > 200 && depth == 0)
                forgetDirect(pg);
            statement.name = QByteArrayLiteral("veld_") + QByteArray::number(++pgStatementNames);
            const QByteArray text = pgNumbered(forPostgres(sql), &statement.marks);
            ++sent;
            PGresult *r = pgAnswer(pg, PQsendPrepare(pg, statement.name.constData(), text.constData(), 0, nullptr));
            const bool ok = r && PQresultStatus(r) == PGRES_COMMAND_OK;
            if (!ok)
                *error = pgError(pg, r);
            PQclear(r);
            if (!ok)
                return {};
            pgStatements.insert(sql, statement);
        }
        // A mark left without a value is null, and a value without a mark
        // is not sent, as the driver binds them.
        QVarLengthArray<const char *, 256> values(statement.marks);
        for (int i = 0; i < statement.marks; ++i)
            values[i] = i < texts.size() && !nulls.at(i) ? texts.at(i).constData() : nullptr;
        ++sent;
        PGresult *r = pgAnswer(pg, PQsendQueryPrepared(pg, statement.name.constData(), int(values.size()),
                                                       values.constData(), nullptr, nullptr, 0));
        const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            *error = pgError(pg, r);
            PQclear(r);
            return {};
        }
        return std::shared_ptr<PGresult>(r, PQclear);
    }

    // Drops this connection's statements on the server, in one round trip.
    // Names are never used twice, so one the server failed to drop is only
    // left unused.
    void forgetDirect(PGconn *pg)
    {
        QByteArray drop;
        for (const PgStatement &statement : std::as_const(pgStatements))
            drop += QByteArrayLiteral("DEALLOCATE ") + statement.name + ';';
        pgStatements.clear();
        ++sent;
        PQclear(PQexec(pg, drop.constData()));
    }

    bool execute(QSqlQuery &query)
    {
        ++sent;
        if (dialect == Dialect::Postgres) {
            const auto it = handed.constFind(&query);
            if (it != handed.cend() && !it->preparable) {
                if (!query.boundValues().isEmpty() && !query.boundValues().constFirst().isNull())
                    throw VeriHatasi(QStringLiteral("Bu komut değer alamaz: %1").arg(it->sql.left(80)));
                return query.exec(it->sql);
            }
        }
        return query.exec();
    }
};

Baglanti::Baglanti(const QString &name)
    : m_name(name)
{
}

Baglanti::~Baglanti()
{
    for (Gorunum *view : std::as_const(m_views))
        view->m_baglanti = nullptr;
    m_views.clear();
}

bool Baglanti::isNetworkFolder(const QString &path)
{
    static const QStringList network = {
        QStringLiteral("nfs"), QStringLiteral("nfs4"), QStringLiteral("cifs"), QStringLiteral("smb3"),
        QStringLiteral("smbfs"), QStringLiteral("smb2"), QStringLiteral("9p"), QStringLiteral("afs"),
        QStringLiteral("ncpfs"), QStringLiteral("fuse.sshfs"), QStringLiteral("fuse.gvfsd-fuse"),
        QStringLiteral("davfs"), QStringLiteral("fuse.davfs"), QStringLiteral("fuse.rclone"),
    };
    const QStorageInfo info(path);
    return network.contains(QString::fromLatin1(info.fileSystemType()).toLower());
}

void Baglanti::openFile(const QString &filePath, Journal journal)
{
    open(filePath, journal, false);
}

void Baglanti::openNewFile(const QString &filePath, Journal journal)
{
    open(filePath, journal, true);
}

void Baglanti::open(const QString &filePath, Journal journal, bool emptyAllowed)
{
    MotorDosyalari::kur();
    const QFileInfo info(filePath);
    if (!info.exists() || !info.isFile())
        throw VeriHatasi(QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(StorePlace::forDisplay(info.absoluteFilePath())));
    QString why;
    if (!(emptyAllowed && info.size() == 0) && !hasStoreHeader(info.absoluteFilePath(), &why)) {
        const int code = QFileInfo(info.absoluteFilePath()).isReadable() ? SQLITE_NOTADB : SQLITE_CANTOPEN;
        throwStoreError(code, storeErrorText(code, StorePlace::forDisplay(info.absoluteFilePath()) + QStringLiteral(": ") + why));
    }

    // A file marked damaged, by another till or an earlier run, is taken as
    // damaged before the engine reads a page of it unless the engine's check
    // says otherwise; a log left beside it is looked at before anything can
    // play it into the file (BozukIsareti::denetle).
    const BozukIsareti::Acilis acilis = BozukIsareti::denetle(info.absoluteFilePath());

    auto opened = std::make_shared<Store>();
    opened->connectionName = uniqueConnectionName(m_name);
    opened->filePath = info.absoluteFilePath();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), opened->connectionName);
    // mode=rw: the engine must not create a file that is not there.
    db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)
                       + QStringLiteral("?mode=rw"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open())
        raise(db.lastError(), Dialect::Sqlite);
    opened->dialect = dialectOf(db);
    const QVariant handle = db.driver()->handle();
    opened->sqlite = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                         ? *static_cast<sqlite3 *const *>(handle.constData())
                         : nullptr;
    if (!opened->sqlite || !TurkishFold::registerWithSqlite(opened->sqlite)
        || !AdAramasi::registerWithSqlite(opened->sqlite))
        throw VeriHatasi(QStringLiteral("Metin karşılaştırması kurulamadı."));
    if (acilis.bozuk)
        MotorDosyalari::bozukBulundu(opened->sqlite);
    MotorDosyalari::baglantiAcildi(opened->sqlite);
    // A quoted name that is not a column must be an error, never quietly a
    // text: a store lacking a column has to say so.
    sqlite3_db_config(opened->sqlite, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(opened->sqlite, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    {
        QSqlQuery q(db);
        // Reading the catalogue proves the file is a store and not some other file.
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            raise(q.lastError(), Dialect::Sqlite, opened->sqlite);
        const bool network = journal == Journal::Rollback
                             || (journal == Journal::Automatic && isNetworkFolder(info.absolutePath()));
        const QString mode = network ? QStringLiteral("DELETE") : QStringLiteral("WAL");
        // Setting a mode the file does not have yet writes its header; a
        // file the engine could open for reading only keeps its own, as
        // does a damaged one.
        const bool kept = journal == Journal::Kept || sqlite3_db_readonly(opened->sqlite, "main") == 1
                          || MotorDosyalari::bozukMu(opened->sqlite);
        if (!q.exec(kept ? QStringLiteral("PRAGMA journal_mode") : QStringLiteral("PRAGMA journal_mode=%1").arg(mode)))
            raise(q.lastError(), Dialect::Sqlite, opened->sqlite);
        // The engine answers with the mode it could set.
        opened->writeAhead = q.next() && q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        if (!q.exec(QStringLiteral("PRAGMA synchronous=FULL")))
            raise(q.lastError(), Dialect::Sqlite, opened->sqlite);
    }
    close();
    m_store = opened;
}

namespace {

// The address is read by libpq itself (StorePlace), so every form it takes
// for the server is taken; the driver gets the host, the database and the
// user as it quotes them, and the other options as one text.
void applyServerUri(QSqlDatabase &db, const StorePlace &place)
{
    if (!place.readFailure().isEmpty())
        throw VeriHatasi(serverErrorText(QString(), place.readFailure(), &place));
    if (!place.refusal().isEmpty())
        throw VeriHatasi(place.refusal());
    db.setHostName(place.host());
    db.setDatabaseName(place.database());
    db.setUserName(place.user());
    db.setConnectOptions(place.driverOptions());
}

} // namespace

void Baglanti::openUri(const QString &uri)
{
    auto opened = std::make_shared<Store>();
    opened->connectionName = uniqueConnectionName(m_name);
    opened->name = m_name;
    const StorePlace place(uri);
    opened->filePath = place.shown();
    opened->uri = uri.trimmed();
    opened->dialect = Dialect::Postgres;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), opened->connectionName);
        if (!db.isValid())
            throw VeriHatasi(QStringLiteral("PostgreSQL sürücüsü yüklenemedi (libqt6sql6-psql)."));
        applyServerUri(db, place);
        opened->connect();
    }
    close();
    m_store = opened;
}

QVariant Baglanti::lastInsertId(const QSqlQuery &query)
{
    if (dialect() != Dialect::Postgres)
        return query.lastInsertId();
    // The driver answers with an OID, which tables no longer have; the
    // identity column's sequence knows the number this session just took.
    ++store().sent;
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("SELECT lastval()")))
        raise(q.lastError(), Dialect::Postgres);
    return q.next() ? q.value(0) : QVariant();
}

bool Baglanti::isAlive()
{
    Store &s = store();
    return s.dialect != Dialect::Postgres || s.isAlive();
}

void Baglanti::reconnect()
{
    Store &s = store();
    if (s.dialect == Dialect::Postgres)
        s.reconnect();
}

void Baglanti::shareStore(Baglanti &other)
{
    if (&other == this)
        return;
    close();
    m_store = other.m_store;
}

void Baglanti::closeViews()
{
    for (Gorunum *view : std::as_const(m_views))
        view->close();
}

void Baglanti::close()
{
    closeViews();
    m_store.reset();
}

bool Baglanti::isOpen() const
{
    return m_store && m_store->database().isOpen();
}

namespace {

// The system's reason for refusing to write the file, 0 when it would not.
int writeRefusal(const QString &filePath)
{
    if (::access(QFile::encodeName(filePath).constData(), W_OK) == 0)
        return 0;
    return errno == EACCES || errno == EROFS || errno == EPERM ? errno : 0;
}

[[noreturn]] void throwReadOnly(const QString &filePath, int reason)
{
    throw VeriHatasi(QStringLiteral("Veritabanı dosyasına yazılamıyor, dosya yalnızca okunabiliyor: %1\nNeden: %2\n"
                                    "Dosyanın yazma iznini kontrol edin.")
                         .arg(StorePlace::forDisplay(QFileInfo(filePath).absoluteFilePath()),
                              KayitDosyasi::sistemNedeni(reason)));
}

} // namespace

void Baglanti::requireWritable(const QString &filePath)
{
    if (const int reason = writeRefusal(filePath))
        throwReadOnly(filePath, reason);
    // The engine keeps its journal (-wal, -shm or -journal) beside the file:
    // a folder it cannot make one in refuses every write as the file would.
    const QString folder = QFileInfo(filePath).absolutePath();
    if (const int reason = writeRefusal(folder))
        throw VeriHatasi(QStringLiteral("Veritabanının klasörüne yazılamıyor, klasör yalnızca okunabiliyor: %1\n"
                                        "Neden: %2\nVeritabanı günlük dosyalarını yanında, bu klasörde tutar. "
                                        "Klasörün yazma iznini kontrol edin.")
                             .arg(StorePlace::forDisplay(folder), KayitDosyasi::sistemNedeni(reason)));
}

void Baglanti::requireWritable() const
{
    if (m_store && m_store->sqlite && sqlite3_db_readonly(m_store->sqlite, "main") == 1) {
        // Where the system sees no reason, the engine was still refused the file.
        const int reason = writeRefusal(m_store->filePath);
        throwReadOnly(m_store->filePath, reason ? reason : EACCES);
    }
}

bool Baglanti::isDamaged() const
{
    return m_store && m_store->sqlite && MotorDosyalari::bozukMu(m_store->sqlite);
}

void Baglanti::requireUndamaged() const
{
    if (isDamaged())
        throw BozukDepoHatasi(damagedText(m_store->sqlite, QString()));
}

QString Baglanti::filePath() const
{
    return m_store ? m_store->filePath : QString();
}

Dialect Baglanti::dialect() const
{
    return m_store ? m_store->dialect : Dialect::Sqlite;
}

Baglanti::Store &Baglanti::store() const
{
    if (!m_store)
        throw VeriHatasi(QStringLiteral("Veritabanı bağlantısı kapalı (%1).").arg(m_name));
    return *m_store;
}

QSqlDatabase Baglanti::database() const
{
    return store().database();
}

AyriYazici *Baglanti::separateWriter()
{
    Store &s = store();
    // A damaged file's writes go the connection's way, which refuses them.
    if (s.dialect != Dialect::Sqlite || !s.writeAhead || s.filePath.isEmpty() || isDamaged())
        return nullptr;
    if (!s.separateWriter)
        s.separateWriter = std::make_unique<AyriYazici>(s.filePath);
    return s.separateWriter.get();
}

QString Baglanti::journalMode()
{
    QSqlQuery q(database());
    if (q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next())
        return q.value(0).toString().toLower();
    return QString();
}

void Baglanti::swapStore(Baglanti &other)
{
    closeViews();
    other.closeViews();
    std::swap(m_store, other.m_store);
}

void Baglanti::addLaterTables()
{
    const QStringList missing = missingTables(Schema::laterTables());
    if (!missing.isEmpty()) {
        Islem islem(*this);
        for (const QString &name : missing)
            for (const QString &sql : Schema::createStatements(*Schema::table(name), dialect())) {
                auto statement = prepareNew(sql);
                run(*statement);
            }
        islem.commit();
    }
    // Columns added since to a table an older store already has; a table
    // made just above has them.
    // A server keeps the names in lower case, and its driver looks the
    // table up by the name as given.
    QList<std::pair<QString, const ColumnDef *>> sutunlar;
    for (const auto &[tablo, sutun] : Schema::laterColumns())
        if (missingTables({tablo}).isEmpty()
            && !database().record(dialect() == Dialect::Postgres ? tablo.toLower() : tablo).contains(sutun))
            sutunlar.append({tablo, Schema::table(tablo)->column(sutun)});
    if (!sutunlar.isEmpty()) {
        Islem islem(*this);
        for (const auto &[tablo, sutun] : std::as_const(sutunlar)) {
            auto statement = prepareNew(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                            .arg(quote(tablo), quote(sutun->name), Schema::sqlType(*sutun, dialect())));
            run(*statement);
        }
        islem.commit();
    }
    addProductExtras();
}

void Baglanti::addProductExtras()
{
    if (!missingTables({QStringLiteral("Urunler")}).isEmpty())
        return;
    const Dialect d = dialect();
    bool trigram = true;
    // On a server even CREATE INDEX IF NOT EXISTS locks the products table
    // against every till's writes: what is there already is not asked for.
    QStringList varolan;
    if (d == Dialect::Postgres) {
        auto q = prepareNew(QStringLiteral("SELECT indexname FROM pg_indexes WHERE tablename = 'urunler' UNION ALL "
                                           "SELECT extname FROM pg_extension WHERE extname = 'pg_trgm'"));
        run(*q);
        while (next(*q))
            varolan.append(q->value(0).toString());
        // The extension is the server's to give: without it the names are
        // still searched, by reading them all.
        if (!varolan.contains(QLatin1String("pg_trgm"))) {
            try {
                auto statement = prepareNew(Schema::trigramExtension());
                run(*statement);
            } catch (const VeriHatasi &e) {
                trigram = false;
                qWarning("pg_trgm: %s", qUtf8Printable(e.metin()));
            }
        }
    }
    const bool doldur = d == Dialect::Sqlite && !missingTables({Schema::nameSearchTable()}).isEmpty();
    Islem islem(*this);
    for (const QString &sql : Schema::productExtras(d)) {
        if (!trigram && sql.contains(QLatin1String("gin_trgm_ops")))
            continue;
        if (std::any_of(varolan.cbegin(), varolan.cend(),
                        [&](const QString &ad) { return sql.contains(QLatin1Char('"') + ad + QLatin1Char('"')); }))
            continue;
        auto statement = prepareNew(sql);
        run(*statement);
    }
    if (doldur) {
        // A store made before the search table: the names it already holds.
        auto statement = prepareNew(QStringLiteral("INSERT INTO %1 (rowid, ad) SELECT UrunNo, trkatla(UrunAdi) FROM "
                                                   "Urunler WHERE UrunAdi IS NOT NULL")
                                        .arg(Schema::nameSearchTable()));
        run(*statement);
    }
    islem.commit();
}

QStringList Baglanti::missingTables(const QStringList &names)
{
    const QStringList present = database().tables(QSql::Tables);
    QStringList missing;
    for (const QString &name : names) {
        bool found = false;
        for (const QString &p : present)
            found = found || p.compare(name, Qt::CaseInsensitive) == 0;
        if (!found)
            missing.append(name);
    }
    return missing;
}

std::shared_ptr<QSqlQuery> Baglanti::prepared(const QString &sql)
{
    Store &s = store();
    auto it = s.statements.find(sql);
    if (it != s.statements.end()) {
        // Held elsewhere means in use (a loop running the same statement
        // inside its own rows): that user keeps it, this one gets its own.
        if (it.value().use_count() == 1)
            return it.value();
        return prepareNew(sql);
    }
    // A handful of statements serve a window; an unbounded cache would hold
    // every search text ever typed. A statement still in use lives on with
    // its user.
    if (s.statements.size() > 200)
        s.clearStatements();
    auto q = prepareNew(sql);
    s.statements.insert(sql, q);
    return q;
}

std::shared_ptr<QSqlQuery> Baglanti::prepareNew(const QString &sql)
{
    const Dialect d = dialect();
    if (d != Dialect::Postgres) {
        auto q = std::make_shared<QSqlQuery>(database());
        q->setForwardOnly(true);
        if (!q->prepare(sql))
            raise(q->lastError(), d, store().sqlite);
        return q;
    }
    Store &s = store();
    s.ensureConnected();
    std::weak_ptr<Store> owner = m_store;
    std::shared_ptr<QSqlQuery> q(new QSqlQuery(database()), [owner](QSqlQuery *p) {
        if (auto st = owner.lock())
            st->handed.remove(p);
        delete p;
    });
    q->setForwardOnly(true);
    // The server prepares only queries and row changes; anything else
    // (making tables, session settings) runs as it is, without values.
    const bool preparable = isPreparable(sql);
    s.handed.insert(q.get(), {sql, preparable, s.connection});
    if (!preparable)
        return q;
    // The server prepares a statement in a round trip of its own.
    ++s.sent;
    if (!q->prepare(forPostgres(sql))) {
        s.reconnectAfter(q->lastError());
        s.renew(*q);
    }
    return q;
}

void Baglanti::run(QSqlQuery &query)
{
    Store &s = store();
    if (s.dialect == Dialect::Postgres) {
        s.ensureConnected();
        s.renew(query);
    }
    if (s.execute(query))
        return;
    QSqlError error = query.lastError();
    query.finish();
    if (s.dialect == Dialect::Postgres) {
        // A lost connection is replaced once; the statement then runs again
        // when that cannot store anything twice, and otherwise reports.
        s.reconnectAfter(error);
        const auto it = s.handed.constFind(&query);
        if (it != s.handed.cend() && isRepeatable(it->sql, error)) {
            s.renew(query);
            if (s.execute(query))
                return;
            error = query.lastError();
            query.finish();
        }
    }
    raise(error, s.dialect, s.sqlite);
}

void Baglanti::run(QSqlQuery &query, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    run(query);
}

bool Baglanti::next(QSqlQuery &query)
{
    if (query.next())
        return true;
    const QSqlError error = query.lastError();
    query.finish();
    if (error.type() != QSqlError::NoError)
        raise(error, dialect(), m_store ? m_store->sqlite : nullptr);
    if (m_store && !m_store->handed.isEmpty()) {
        // Rows of a connection since replaced were never all read.
        const auto it = m_store->handed.constFind(&query);
        if (it != m_store->handed.cend() && it->connection != m_store->connection)
            throw GeciciVeriHatasi(serverErrorText(QStringLiteral("08006"),
                                                   QStringLiteral("connection lost while the rows were read")));
    }
    return false;
}

void Baglanti::beginTransaction(bool readOnly, bool currentRows)
{
    Store &s = store();
    s.ensureConnected();
    // Reads still pending on cached statements would keep the old snapshot.
    s.finishAll();
    if (s.depth == 0) {
        // SQLite: the write lock at once, so a transaction never fails half-way
        // for another writer. PostgreSQL: one snapshot for the whole
        // transaction; a row another till changed since it began makes the
        // write fail with a serialization error instead of building on a
        // stale read, and the work runs again (Islem::tekrarla).
        // A read-only one on SQLite takes its snapshot at its first read
        // and keeps it to the end (write-ahead mode lets other connections
        // commit meanwhile; the rollback journal makes them wait for it).
        // A write that worked out its rows beforehand and locks each row it
        // replaces in the statement that reads it wants the row as it is
        // now: a sale committed meanwhile is no conflict for it.
        QString begin;
        if (s.dialect == Dialect::Sqlite)
            begin = readOnly ? QStringLiteral("BEGIN DEFERRED") : QStringLiteral("BEGIN IMMEDIATE");
        else if (readOnly)
            begin = QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        else if (currentRows)
            begin = QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED");
        else
            begin = QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ");
        QSqlError error;
        if (!s.tryExec(begin, &error)) {
            if (s.dialect != Dialect::Postgres)
                raise(error, s.dialect, s.sqlite);
            // Nothing has been done yet: a new connection can begin it.
            s.reconnectAfter(error);
            s.exec(begin);
        }
    } else {
        s.exec(QStringLiteral("SAVEPOINT veld_%1").arg(s.depth));
    }
    ++s.depth;
}

void Baglanti::commitTransaction()
{
    Store &s = store();
    if (s.depth <= 0)
        return;
    s.finishAll();
    if (s.depth == 1)
        s.exec(QStringLiteral("COMMIT"));
    else
        s.exec(QStringLiteral("RELEASE SAVEPOINT veld_%1").arg(s.depth - 1));
    --s.depth;
}

void Baglanti::rollbackTransaction()
{
    Store &s = store();
    if (s.depth <= 0)
        return;
    s.finishAll();
    --s.depth;
    // A lost session took its transaction with it: there is nothing to undo.
    if (s.dialect == Dialect::Postgres && !s.database().isOpen())
        return;
    if (s.depth == 0) {
        s.exec(QStringLiteral("ROLLBACK"));
    } else {
        s.exec(QStringLiteral("ROLLBACK TO SAVEPOINT veld_%1").arg(s.depth));
        s.exec(QStringLiteral("RELEASE SAVEPOINT veld_%1").arg(s.depth));
    }
}

int Baglanti::transactionDepth() const
{
    return m_store ? m_store->depth : 0;
}

void Baglanti::attach(Gorunum *view)
{
    m_views.append(view);
}

void Baglanti::detach(Gorunum *view)
{
    m_views.removeAll(view);
}

QList<HamSatir> Baglanti::write(const QString &sql, const QVariantList &values, int expectedRows)
{
    QVariantList engine;
    engine.reserve(values.size());
    const Dialect d = dialect();
    for (const QVariant &v : values)
        engine.append(DegerDonusumu::toStoreUntyped(v, d));
    return select(sql, engine, expectedRows);
}

std::shared_ptr<pg_result> Baglanti::runOnServer(const QString &sql, const QVariantList &values)
{
    Store &s = store();
    if (s.dialect != Dialect::Postgres || !isPreparable(sql))
        return {};
    if (!(s.pgStatementsConnection == s.connection && s.pgStatements.contains(sql)) && pgNumbered(sql).isEmpty())
        return {};
    QList<QByteArray> texts(values.size());
    QList<bool> nulls(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        bool isNull = false;
        if (!pgParamText(values.at(i), &texts[i], &isNull))
            return {};
        nulls[i] = isNull;
    }
    return s.runDirect(sql, texts, nulls);
}

QVariant Baglanti::serverValue(const pg_result *result, int row, int column)
{
    // As Qt's driver reads a column: a null keeps its column's type.
    const Oid type = PQftype(result, column);
    QMetaType meta;
    switch (type) {
    case PgBool: meta = QMetaType(QMetaType::Bool); break;
    case PgInt8: meta = QMetaType(QMetaType::LongLong); break;
    case PgInt2: case PgInt4: case PgOid: case PgRegproc: case PgXid: case PgCid: meta = QMetaType(QMetaType::Int); break;
    case PgNumeric: case PgFloat4: case PgFloat8: meta = QMetaType(QMetaType::Double); break;
    case PgAbstime: case PgReltime: case PgDate: meta = QMetaType(QMetaType::QDate); break;
    case PgTime: case PgTimeTz: meta = QMetaType(QMetaType::QTime); break;
    case PgTimestamp: case PgTimestampTz: meta = QMetaType(QMetaType::QDateTime); break;
    case PgBytea: meta = QMetaType(QMetaType::QByteArray); break;
    default: meta = QMetaType(QMetaType::QString); break;
    }
    if (PQgetisnull(result, row, column))
        return QVariant(meta, nullptr);
    const char *value = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    switch (meta.id()) {
    case QMetaType::Bool:
        return QVariant(value[0] == 't');
    case QMetaType::LongLong:
        return value[0] == '-' ? QVariant(QByteArray::fromRawData(value, length).toLongLong())
                               : QVariant(QByteArray::fromRawData(value, length).toULongLong());
    case QMetaType::Int:
        return std::atoi(value);
    case QMetaType::QString:
        return QString::fromUtf8(value, length);
    case QMetaType::Double: {
        bool ok = false;
        const double d = pgDouble(value, length, &ok);
        return ok ? QVariant(d) : QVariant();
    }
    default:
        return pgDateOrBytes(type, value, length);
    }
}

int Baglanti::serverRows(const pg_result *result)
{
    return PQntuples(result);
}

int Baglanti::serverRowsAffected(const pg_result *result)
{
    return std::atoi(PQcmdTuples(const_cast<pg_result *>(result)));
}

QList<HamSatir> Baglanti::select(const QString &sql, const QVariantList &values, int expectedRows)
{
    QList<HamSatir> rows;
    Store &s0 = store();
    if (s0.dialect == Dialect::Postgres) {
        if (const std::shared_ptr<PGresult> r = runOnServer(sql, values)) {
            const int count = PQntuples(r.get());
            const int columns = PQnfields(r.get());
            QVarLengthArray<Oid, 32> types(columns);
            for (int c = 0; c < columns; ++c)
                types[c] = PQftype(r.get(), c);
            rows.reserve(std::min(std::max(expectedRows, count), 4096));
            for (int i = 0; i < count; ++i) {
                HamSatir row;
                row.reserve(columns);
                for (int c = 0; c < columns; ++c) {
                    if (PQgetisnull(r.get(), i, c))
                        row.addNull();
                    else
                        pgCell(row, types[c], PQgetvalue(r.get(), i, c), PQgetlength(r.get(), i, c));
                }
                rows.append(std::move(row));
            }
            return rows;
        }
    }
    if (!s0.sqlite) {
        auto q = prepared(sql);
        run(*q, values);
        // A failure half-way must not read as the end of the rows.
        while (next(*q)) {
            HamSatir row;
            const int n = q->record().count();
            row.reserve(n);
            for (int c = 0; c < n; ++c)
                row.addVariant(q->value(c));
            rows.append(row);
        }
        q->finish();
        return rows;
    }
    ++s0.sent;
    sqlite3_stmt *s = s0.sqliteStatements.value(sql, nullptr);
    if (!s) {
        if (s0.sqliteStatements.size() > 200)
            s0.clearStatements();
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(s0.sqlite, text.constData(), int(text.size()), &s, nullptr) != SQLITE_OK) {
            const QString error = errorText(s0.sqlite);
            const int code = sqlite3_extended_errcode(s0.sqlite);
            sqlite3_finalize(s);
            throwStoreError(code, error, s0.sqlite);
        }
        s0.sqliteStatements.insert(sql, s);
    }
    struct Bind
    {
        sqlite3_stmt *s;
        int at;
        void operator()() { sqlite3_bind_null(s, at); }
        void operator()(std::int64_t v) { sqlite3_bind_int64(s, at, v); }
        void operator()(double v) { sqlite3_bind_double(s, at, v); }
        void operator()(const QByteArray &utf8) { sqlite3_bind_text(s, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT); }
    };
    for (int i = 0; i < values.size(); ++i)
        toEngineForm(values.at(i), Bind{s, i + 1});
    const int columns = sqlite3_column_count(s);
    rows.reserve(std::min(expectedRows, 4096));
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        HamSatir row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER:
                row.addInt(sqlite3_column_int64(s, c));
                break;
            case SQLITE_FLOAT:
                row.addReal(sqlite3_column_double(s, c));
                break;
            case SQLITE_NULL:
                row.addNull();
                break;
            default: {
                const char *text = reinterpret_cast<const char *>(sqlite3_column_text(s, c));
                row.addText(text, sqlite3_column_bytes(s, c));
            }
            }
        }
        rows.append(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        const QString error = errorText(s0.sqlite);
        const int code = sqlite3_extended_errcode(s0.sqlite);
        sqlite3_reset(s);
        throwStoreError(code, error, s0.sqlite);
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rows;
}

SatirOkuyucu::SatirOkuyucu(Baglanti &baglanti, const QString &sql, const QVariantList &values)
    : m_baglanti(baglanti)
    , m_dialect(baglanti.dialect())
{
    const QVariant handle = baglanti.database().driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        m_db = *static_cast<sqlite3 *const *>(handle.constData());
    if (!m_db) {
        m_query = baglanti.prepareNew(sql);
        QVariantList stored;
        for (const QVariant &v : values)
            stored.append(DegerDonusumu::toStoreUntyped(v, m_dialect));
        baglanti.run(*m_query, stored);
        return;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK) {
        const QString error = errorText(m_db);
        const int code = sqlite3_extended_errcode(m_db);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throwStoreError(code, error, m_db);
    }
    struct Bind
    {
        sqlite3_stmt *s;
        int at;
        void operator()() { sqlite3_bind_null(s, at); }
        void operator()(std::int64_t v) { sqlite3_bind_int64(s, at, v); }
        void operator()(double v) { sqlite3_bind_double(s, at, v); }
        void operator()(const QByteArray &utf8) { sqlite3_bind_text(s, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT); }
    };
    for (int i = 0; i < values.size(); ++i)
        toEngineForm(DegerDonusumu::toStoreUntyped(values.at(i), m_dialect), Bind{m_stmt, i + 1});
}

SatirOkuyucu::~SatirOkuyucu()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
    if (m_query)
        m_query->finish();
}

bool SatirOkuyucu::next()
{
    if (m_query)
        return m_baglanti.next(*m_query);
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throwStoreError(rc, errorText(m_db), m_db);
}

QVariant SatirOkuyucu::value(int column) const
{
    if (m_query)
        return m_query->value(column);
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qlonglong>(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    case SQLITE_NULL:
        return QVariant();
    default:
        return text(column);
    }
}

QString SatirOkuyucu::text(int column) const
{
    if (m_query)
        return m_query->value(column).toString();
    if (sqlite3_column_type(m_stmt, column) != SQLITE_TEXT)
        return value(column).toString();
    const char *t = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(t, sqlite3_column_bytes(m_stmt, column));
}

Money SatirOkuyucu::money(int column) const
{
    // The file keeps money as a whole count of ten-thousandths.
    if (m_stmt && sqlite3_column_type(m_stmt, column) == SQLITE_INTEGER)
        return Money::fromUnits(sqlite3_column_int64(m_stmt, column));
    return DegerDonusumu::moneyFromStore(value(column), m_dialect);
}

quint64 Baglanti::statementsSent() const
{
    return m_store ? m_store->sent : 0;
}
