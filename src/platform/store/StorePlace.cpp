#include "platform/store/StorePlace.h"

#include <QMutex>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <vector>

#include <libpq-fe.h>

namespace {

using Options = std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)>;
using Values = QList<QPair<QString, QString>>;

// The values libpq read, in its own order of options; with `keepEmpty` an
// option written without a value too.
Values valuesOf(const PQconninfoOption *options, bool keepEmpty)
{
    Values values;
    for (const PQconninfoOption *o = options; o && o->keyword; ++o)
        if (o->val && (keepEmpty || o->val[0] != '\0'))
            values.append({QString::fromLatin1(o->keyword), QString::fromUtf8(o->val)});
    return values;
}

QString valueOf(const Values &values, const QString &key)
{
    for (const auto &[k, v] : values)
        if (k == key)
            return v;
    return QString();
}

bool isSecret(const QString &key)
{
    return key == QLatin1String("password") || key == QLatin1String("sslpassword");
}

// The passwords libpq's reader finds in `text` read as a connection
// string: a value of the place may itself be one ("dbname=password=…"),
// and a line of a service file holding two values gives the first the
// second ("host=127.0.0.1 password=…").
QStringList secretsIn(const QString &text)
{
    char *failure = nullptr;
    const Options read(PQconninfoParse(text.toUtf8().constData(), &failure), &PQconninfoFree);
    PQfreemem(failure);
    QStringList found;
    for (const auto &[key, value] : valuesOf(read.get(), false))
        if (isSecret(key))
            found.append(value);
    return found;
}

QMutex secretsLock;

QStringList &knownSecrets()
{
    static QStringList secrets;
    return secrets;
}

void remember(const QStringList &secrets)
{
    QMutexLocker lock(&secretsLock);
    QStringList &known = knownSecrets();
    for (const QString &s : secrets)
        if (!s.isEmpty() && !known.contains(s))
            known.append(s);
    // A longer secret first, so that one holding a shorter is hidden whole.
    std::sort(known.begin(), known.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
}

// Every secret that the value `value` of option `key` is or holds.
QStringList secretsOf(const QString &key, const QString &value)
{
    QStringList found = secretsIn(value) + secretsIn(key + QLatin1Char('=') + value);
    if (isSecret(key))
        found.append(value);
    return found;
}

// `text` percent-encoded for a piece of an address, keeping letters (the
// Turkish ones too), digits and the signs in `keep`; what libpq would read
// otherwise than as the piece's own sign (or cannot read at all) encoded.
QString addressPiece(const QString &text, QLatin1String keep)
{
    QString out;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || QLatin1String("-._~+").contains(c) || keep.contains(c)) {
            out += c;
            continue;
        }
        for (const char byte : QString(c).toUtf8())
            out += QStringLiteral("%%1").arg(uint(uchar(byte)), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

// The options an address may carry: where the server is, who connects,
// how the connection is encrypted, and a few that change nothing of the
// session the till sets up.
const QStringList &addressOptions()
{
    static const QStringList names = {
        QStringLiteral("host"),         QStringLiteral("hostaddr"),     QStringLiteral("port"),
        QStringLiteral("dbname"),       QStringLiteral("user"),         QStringLiteral("sslmode"),
        QStringLiteral("sslrootcert"),  QStringLiteral("sslcert"),      QStringLiteral("sslkey"),
        QStringLiteral("connect_timeout"), QStringLiteral("application_name"), QStringLiteral("passfile"),
        QStringLiteral("service"),      QStringLiteral("target_session_attrs"), QStringLiteral("keepalives"),
        QStringLiteral("keepalives_idle"), QStringLiteral("gssencmode"), QStringLiteral("channel_binding"),
    };
    return names;
}

// A key written "engine:name" is loaded through an OpenSSL engine, a
// library that the value names (libpq takes any ":" so): a store's place
// never makes the till load code.
bool loadsAnEngine(const QString &key, const QString &value)
{
    return key == QLatin1String("sslkey") && value.contains(QLatin1Char(':'));
}

// Options the till takes from no source: `options` sets the session up
// otherwise than the till does (its lock and idle bounds among them), and a
// replication session is no till's session.
bool changesTheSession(const QString &key)
{
    return key == QLatin1String("options") || key == QLatin1String("replication");
}

// Ports as libpq takes them: numbers, one for each host, or one for all.
bool arePorts(const QString &value)
{
    static const QRegularExpression ports(QStringLiteral("^[0-9]*(,[0-9]*)*$"));
    return ports.match(value).hasMatch();
}

bool isShown(const QString &key, const QString &value)
{
    return addressOptions().contains(key) && !loadsAnEngine(key, value)
           && (key != QLatin1String("port") || arePorts(value));
}

void appendUnshown(QStringList &shown)
{
    if (shown.isEmpty() || shown.constLast() != QStringLiteral("…"))
        shown.append(QStringLiteral("…"));
}

// A value in libpq's key=value form: quoted when it is empty or holds a
// blank, a quote or a backslash.
QString keyValue(const QString &key, const QString &value)
{
    static const QRegularExpression plain(QStringLiteral("^[^\\s'\\\\]+$"));
    if (plain.match(value).hasMatch())
        return key + QLatin1Char('=') + value;
    QString quoted = value;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return key + QStringLiteral("='") + quoted + QLatin1Char('\'');
}

// An address built again from what libpq read of it: each piece encoded
// where libpq would read it otherwise, so that the text shown reads as the
// same address. An "@" stays in the hosts when a user part comes before
// them: libpq ends the user part at the first "@".
QString addressShown(const QString &scheme, const Values &read)
{
    const QString user = valueOf(read, QStringLiteral("user"));
    const QStringList hosts = valueOf(read, QStringLiteral("host")).split(QLatin1Char(','));
    const QStringList ports = valueOf(read, QStringLiteral("port")).split(QLatin1Char(','));
    const bool hasHosts = !valueOf(read, QStringLiteral("host")).isEmpty();
    const bool portsInline = hasHosts && ports.size() == hosts.size();
    QString shown = scheme;
    if (!user.isEmpty())
        shown += addressPiece(user, QLatin1String("")) + QLatin1Char('@');
    if (hasHosts) {
        QStringList entries;
        for (qsizetype i = 0; i < hosts.size(); ++i) {
            const QString &h = hosts.at(i);
            QString entry = h.contains(QLatin1Char(':')) && !h.startsWith(QLatin1Char('/'))
                                ? QLatin1Char('[') + h + QLatin1Char(']')
                                : addressPiece(h, user.isEmpty() ? QLatin1String("") : QLatin1String("@"));
            if (portsInline && !ports.at(i).isEmpty())
                entry += QLatin1Char(':') + (arePorts(ports.at(i)) ? ports.at(i) : QStringLiteral("…"));
            entries.append(entry);
        }
        shown += entries.join(QLatin1Char(','));
    }
    shown += QLatin1Char('/') + addressPiece(valueOf(read, QStringLiteral("dbname")), QLatin1String("@:"));
    QStringList options;
    for (const auto &[key, value] : read) {
        if (key == QLatin1String("user") || key == QLatin1String("host") || key == QLatin1String("dbname")
            || (key == QLatin1String("port") && portsInline))
            continue;
        if (isShown(key, value))
            options.append(key + QLatin1Char('=') + addressPiece(value, QLatin1String("@:/,")));
        else
            appendUnshown(options);
    }
    if (!options.isEmpty())
        shown += QLatin1Char('?') + options.join(QLatin1Char('&'));
    return shown;
}

QString keyValueShown(const Values &read)
{
    QStringList shown;
    for (const auto &[key, value] : read) {
        if (isShown(key, value))
            shown.append(keyValue(key, value));
        else
            appendUnshown(shown);
    }
    return shown.join(QLatin1Char(' '));
}

// Whether the text is written in libpq's key/value form ("host=…
// dbname=…"): it begins with a name of libpq's and an "=".
bool isKeyValueText(const QString &text)
{
    static const QStringList known = [] {
        QStringList names;
        const Options defaults(PQconndefaults(), &PQconninfoFree);
        for (const PQconninfoOption *o = defaults.get(); o && o->keyword; ++o)
            names.append(QString::fromLatin1(o->keyword));
        return names;
    }();
    static const QRegularExpression first(QStringLiteral("^([A-Za-z_]+)\\s*="));
    const QRegularExpressionMatch m = first.match(text);
    return m.hasMatch() && known.contains(m.captured(1));
}

// The option libpq's reader named when it stopped, when it names one.
QString unknownOption(const QString &failure)
{
    static const QRegularExpression named(
        QStringLiteral("^(?:invalid URI query parameter: |invalid connection option )\"([A-Za-z0-9_]{1,60})\"\\s*$"));
    return named.match(failure).captured(1);
}

// Whether a piece of a folder may carry a password, however spelt or
// encoded (a "%" encoding a "%" included): such a piece is never shown.
bool mentionsPassword(const QString &piece)
{
    QString text = piece;
    for (int i = 0; i < 4 && text.contains(QLatin1Char('%')); ++i)
        text = QUrl::fromPercentEncoding(text.toUtf8());
    return text.contains(QLatin1String("password"), Qt::CaseInsensitive);
}

// A connection libpq set up without connecting: the values it will use.
using Reading = std::unique_ptr<PGconn, decltype(&PQfinish)>;

// libpq reads the values it will use (the address's, its service's, the
// environment's, the password file's entry) when a connection is set up,
// and checks a few of them before it goes to the network. A value it
// refuses there is given on purpose, so that the values are read and
// nothing is sent: channel_binding, whose value no check of the till
// looks at. Should a libpq go on all the same, the connection is dropped
// before its first answer.
Reading readWithLibpq(const Values &written, const Values &instead)
{
    Values given;
    for (const auto &[key, value] : written)
        if (!value.isEmpty() && valueOf(instead, key).isEmpty())
            given.append({key, value});
    given += instead;
    given.append({QStringLiteral("channel_binding"), QStringLiteral("\x01")});
    std::vector<QByteArray> texts;
    for (const auto &[key, value] : std::as_const(given)) {
        texts.push_back(key.toUtf8());
        texts.push_back(value.toUtf8());
    }
    std::vector<const char *> keys, values;
    for (size_t i = 0; i < texts.size(); i += 2) {
        keys.push_back(texts[i].constData());
        values.push_back(texts[i + 1].constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    return Reading(PQconnectStartParams(keys.data(), values.data(), 0), &PQfinish);
}

bool isOurRefusal(PGconn *reading)
{
    return PQstatus(reading) != CONNECTION_BAD
           || QString::fromUtf8(PQerrorMessage(reading)).contains(QLatin1String("channel_binding"));
}

} // namespace

StorePlace::StorePlace(const QString &place)
{
    const QString t = place.trimmed();
    if (isServerAddress(t))
        readAddress(t);
    else
        readFolder(t);
    m_shown = withoutSecrets(m_shown);
    m_refusal = withoutSecrets(m_refusal);
}

bool StorePlace::isServerAddress(const QString &text)
{
    const QString t = text.trimmed();
    return t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString StorePlace::unknownServiceText()
{
    return QStringLiteral("Veritabanı adresindeki service seçeneği kullanılamıyor: PostgreSQL'in hizmet dosyasında "
                          "(~/.pg_service.conf) bu adla bir tanım yok. Adresteki adı ya da hizmet dosyasını "
                          "kontrol edin.");
}

QString StorePlace::withoutSecrets(const QString &text)
{
    QString out = text;
    QMutexLocker lock(&secretsLock);
    for (const QString &secret : std::as_const(knownSecrets())) {
        QString escaped = secret;
        escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
        for (const QString &form : {secret, addressPiece(secret, QLatin1String("@:/,")),
                                    QString::fromLatin1(QUrl::toPercentEncoding(secret)), escaped}) {
            // A secret of a few signs would take them out of every word
            // ("bilgi"): it is hidden where it stands alone.
            if (form.size() >= 4)
                out.replace(form, QStringLiteral("…"));
            else
                out.replace(QRegularExpression(QStringLiteral("(?<![\\p{L}\\p{N}])%1(?![\\p{L}\\p{N}])")
                                                   .arg(QRegularExpression::escape(form))),
                            QStringLiteral("…"));
        }
    }
    return out;
}

void StorePlace::readAddress(const QString &address)
{
    m_server = true;
    const QString scheme = address.left(address.indexOf(QLatin1String("://")) + 3);
    char *failure = nullptr;
    const Options read(PQconninfoParse(address.toUtf8().constData(), &failure), &PQconninfoFree);
    // Its text repeats what it could not read, a password as well.
    const QString why = failure ? QString::fromUtf8(failure).trimmed() : QString();
    PQfreemem(failure);
    if (!read) {
        m_shown = scheme + QStringLiteral("…");
        const QString option = unknownOption(why);
        m_refusal = option.isEmpty() ? QStringLiteral("Veritabanı adresi okunamadı: %1").arg(m_shown)
                                     : QStringLiteral("Veritabanı adresinde tanınmayan seçenek: %1").arg(option);
        return;
    }
    m_written = valuesOf(read.get(), true);
    QStringList secrets;
    for (const auto &[key, value] : std::as_const(m_written))
        secrets += secretsOf(key, value);
    remember(secrets);
    m_shown = addressShown(scheme, m_written);
    m_host = valueOf(m_written, QStringLiteral("host"));
    m_database = valueOf(m_written, QStringLiteral("dbname"));
    m_user = valueOf(m_written, QStringLiteral("user"));
    m_service = valueOf(m_written, QStringLiteral("service"));

    // A password is refused by the field libpq fills with it, and before
    // anything else. The database's name may itself be a connection string
    // to libpq's clients ("psql -d"): one that holds a password too.
    if (std::any_of(m_written.cbegin(), m_written.cend(), [](const auto &v) { return isSecret(v.first); })
        || !secretsIn(m_database).isEmpty()) {
        m_refusal = QStringLiteral("Veritabanı adresinde parola olamaz: parola, bu kasanın kullanıcısının ~/.pgpass "
                                   "dosyasına yazılır.");
        return;
    }
    // Taken, for addresses written so, but the till's own network bounds
    // below replace them: no address turns the bound off or stretches it.
    static const QStringList replaced = {QStringLiteral("keepalives"), QStringLiteral("keepalives_idle")};
    QStringList options;
    bool timeout = false;
    for (const auto &[key, value] : std::as_const(m_written)) {
        if (!addressOptions().contains(key) || loadsAnEngine(key, value)) {
            m_refusal = QStringLiteral("Veritabanı adresinde izin verilmeyen seçenek: %1").arg(key);
            return;
        }
        if (value.isEmpty()) {
            m_refusal = QStringLiteral("Veritabanı adresinde %1 seçeneğinin değeri boş.").arg(key);
            return;
        }
        if (key == QLatin1String("port") && !arePorts(value)) {
            m_refusal = QStringLiteral("Veritabanı adresindeki port bir sayı olmalı (birden çok sunucu için "
                                       "virgülle ayrılmış sayılar).");
            return;
        }
        if (key == QLatin1String("host") || key == QLatin1String("dbname") || key == QLatin1String("user"))
            continue;
        // Qt's driver turns every ";" of its options into a blank.
        if (value.contains(QLatin1Char(';'))) {
            m_refusal = QStringLiteral("Veritabanı adresinde %1 seçeneğinin değerinde \";\" olamaz: PostgreSQL "
                                       "sürücüsü onu boşluğa çevirir.")
                            .arg(key);
            return;
        }
        timeout = timeout || key == QLatin1String("connect_timeout");
        if (!replaced.contains(key))
            options.append(keyValue(key, value));
    }
    // A server that does not answer must not hold the till for minutes.
    if (!timeout)
        options.append(QStringLiteral("connect_timeout=5"));
    // Nor a network that stops answering: a pulled cable, a switch or a
    // server without power. An idle connection is probed after 5 s, every
    // 2 s, and counts as lost after 3 unanswered probes; data the server
    // does not acknowledge within 10 s loses it too. A statement waiting
    // for a lock or working long is answered by the server's own system,
    // so neither bound cuts it. Values written here outrank a service's and
    // the environment's; reconnections copy them.
    options.append(QStringLiteral("keepalives=1 keepalives_idle=5 keepalives_interval=2 keepalives_count=3 "
                                  "tcp_user_timeout=10000"));
    m_driverOptions = options.join(QLatin1Char(' '));
    readValuesLibpqUses();
}

// What the service (the address's, or the one PGSERVICE names) and the
// environment add to the address, as libpq itself reads them: their
// passwords join the secrets, and they pass the checks the address's own
// values pass.
void StorePlace::readValuesLibpqUses()
{
    const Reading reading = readWithLibpq(m_written, {});
    if (!reading || !isOurRefusal(reading.get())) {
        m_readFailure = reading ? QString::fromUtf8(PQerrorMessage(reading.get())) : QString();
        return;
    }
    const Options used(PQconninfo(reading.get()), &PQconninfoFree);
    const Values values = valuesOf(used.get(), false);
    QStringList secrets;
    for (const auto &[key, value] : values)
        secrets += secretsOf(key, value);
    // The password file's entry for each host: libpq looks it up per host.
    const QStringList hosts = valueOf(values, QStringLiteral("host")).split(QLatin1Char(','));
    const QStringList ports = valueOf(values, QStringLiteral("port")).split(QLatin1Char(','));
    for (qsizetype i = 0; i < hosts.size(); ++i) {
        Values oneHost{{QStringLiteral("host"), hosts.at(i)}};
        if (ports.size() == hosts.size() && !ports.at(i).isEmpty())
            oneHost.append({QStringLiteral("port"), ports.at(i)});
        Reading one = i == 0 ? Reading(nullptr, &PQfinish) : readWithLibpq(m_written, oneHost);
        PGconn *c = i == 0 ? reading.get() : one.get();
        if (c && isOurRefusal(c))
            secrets.append(QString::fromUtf8(PQpass(c)));
    }
    remember(secrets);

    for (const PQconninfoOption *o = used.get(); o && o->keyword; ++o) {
        if (!o->val || o->val[0] == '\0')
            continue;
        const QString key = QString::fromLatin1(o->keyword);
        const QString value = QString::fromUtf8(o->val);
        if (!changesTheSession(key) && !loadsAnEngine(key, value))
            continue;
        // Where the value came from, as libpq takes them: the address
        // (checked already), then a service, then the environment.
        QString where;
        if (o->envvar && qgetenv(o->envvar) == o->val)
            where = QStringLiteral("%1 ortam değişkeninde").arg(QString::fromLatin1(o->envvar));
        else if (!m_service.isEmpty())
            where = QStringLiteral("Veritabanı adresinin service tanımında");
        else
            where = QStringLiteral("PGSERVICE ortam değişkeninin adını verdiği service tanımında");
        m_refusal = QStringLiteral("%1 izin verilmeyen seçenek: %2").arg(where, key);
        return;
    }
    if (!m_database.isEmpty())
        return;
    // libpq takes the user's name for a database nobody named: the till
    // wants it named, in the address, its service or PGDATABASE.
    const QString nobody = QStringLiteral("\x01");
    const Reading named = readWithLibpq(m_written, {{QStringLiteral("user"), nobody}});
    if (named && isOurRefusal(named.get()) && QString::fromUtf8(PQdb(named.get())) == nobody)
        m_refusal = QStringLiteral("Veritabanı adresinde veritabanının adı yok: %1").arg(m_shown);
}

void StorePlace::readFolder(const QString &t)
{
    // An address written after something else (a folder name, a blank),
    // or made into a path (which joins its two slashes), is still an
    // address: it may hold a password.
    static const QRegularExpression scheme(QStringLiteral("(postgres(ql)?:)/+"), QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch uri = scheme.match(t); uri.hasMatch()) {
        const QString before = t.left(uri.capturedStart());
        qsizetype blanks = 0;
        while (blanks < before.size() && before.at(before.size() - 1 - blanks).isSpace())
            ++blanks;
        m_shown = StorePlace(before).shown() + before.right(blanks)
                  + StorePlace(uri.captured(1) + QStringLiteral("//") + t.mid(uri.capturedEnd())).shown();
        return;
    }
    if (isKeyValueText(t)) {
        char *failure = nullptr;
        const Options read(PQconninfoParse(t.toUtf8().constData(), &failure), &PQconninfoFree);
        PQfreemem(failure);
        const Values values = valuesOf(read.get(), true);
        QStringList secrets;
        for (const auto &[key, value] : values)
            secrets += secretsOf(key, value);
        remember(secrets);
        m_shown = read ? keyValueShown(values) : QStringLiteral("…");
        return;
    }
    // A folder is shown as written, unless it holds a user and a password
    // as an address of any kind does ("smb://kasa:…@nas/…"), or names a
    // password: then only the folders before the one that holds it.
    static const QRegularExpression leadingScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:/+"));
    static const QRegularExpression userAndSecret(QStringLiteral(":[^@]*@"));
    const QString before = leadingScheme.match(t).captured(0);
    const QString rest = t.mid(before.size());
    if (const QRegularExpressionMatch secret = userAndSecret.match(rest); secret.hasMatch()) {
        m_shown = before + rest.left(rest.lastIndexOf(QLatin1Char('/'), secret.capturedStart()) + 1) + QStringLiteral("…");
        return;
    }
    if (userAndSecret.match(QUrl::fromPercentEncoding(rest.toUtf8())).hasMatch()) {
        m_shown = before + QStringLiteral("…");
        return;
    }
    if (mentionsPassword(t)) {
        static const QRegularExpression start(QStringLiteral("%|password"), QRegularExpression::CaseInsensitiveOption);
        m_shown = t.left(t.indexOf(start)).trimmed() + QStringLiteral("…");
        return;
    }
    m_shown = t;
}
