#include "platform/store/StorePlace.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <libpq-fe.h>
#include <netdb.h>
#include <unistd.h>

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

// The options libpq marks as secrets ("*" for display): shown by no text,
// refused in an address.
const QStringList &secretNames()
{
    static const QStringList names = [] {
        QStringList found;
        const Options defaults(PQconndefaults(), &PQconninfoFree);
        for (const PQconninfoOption *o = defaults.get(); o && o->keyword; ++o)
            if (o->dispchar && o->dispchar[0] == '*')
                found.append(QString::fromLatin1(o->keyword));
        return found;
    }();
    return names;
}

bool isSecret(const QString &key)
{
    return secretNames().contains(key);
}

// Whether `text`, read by libpq's reader as a connection string, gives a
// secret: a value of the place may itself be one ("dbname=password=…").
bool holdsSecret(const QString &text)
{
    char *failure = nullptr;
    const Options read(PQconninfoParse(text.toUtf8().constData(), &failure), &PQconninfoFree);
    PQfreemem(failure);
    const Values values = valuesOf(read.get(), false);
    return std::any_of(values.cbegin(), values.cend(), [](const auto &v) { return isSecret(v.first); });
}

// Where a value holds a password as libpq's reader would find one in it
// ("127.0.0.1 password=…", a service's line taken whole): the first
// "password" (any case) followed by "=". -1 when none.
qsizetype passwordStart(const QString &value)
{
    static const QRegularExpression password(QStringLiteral("password\\s*="), QRegularExpression::CaseInsensitiveOption);
    return password.match(value).capturedStart();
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
    return !isSecret(key) && addressOptions().contains(key) && !loadsAnEngine(key, value)
           && (key != QLatin1String("port") || arePorts(value));
}

// A value shown in an address: encoded as addressPiece does, from a
// "password=" in it to its end "…".
QString shownPiece(const QString &value, QLatin1String keep)
{
    const qsizetype password = passwordStart(value);
    return password < 0 ? addressPiece(value, keep) : addressPiece(value.left(password), keep) + QStringLiteral("…");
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

// Whether libpq reaches `host` as an IPv6 address: the system's resolver,
// which libpq hands the host to, reads it as one without a name lookup (a
// zone, "fe80::1%eth0", included). Any other host holding a ":" is a name,
// shown encoded and cut as every value is.
bool isIpv6Address(const QString &host)
{
    addrinfo hints{};
    hints.ai_family = AF_INET6;
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &found) != 0)
        return false;
    ::freeaddrinfo(found);
    return true;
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
        shown += shownPiece(user, QLatin1String("")) + QLatin1Char('@');
    if (hasHosts) {
        QStringList entries;
        for (qsizetype i = 0; i < hosts.size(); ++i) {
            const QString &h = hosts.at(i);
            QString entry = isIpv6Address(h) ? QLatin1Char('[') + addressPiece(h, QLatin1String(":")) + QLatin1Char(']')
                                             : shownPiece(h, user.isEmpty() ? QLatin1String("") : QLatin1String("@"));
            if (portsInline && !ports.at(i).isEmpty())
                entry += QLatin1Char(':') + (arePorts(ports.at(i)) ? ports.at(i) : QStringLiteral("…"));
            entries.append(entry);
        }
        shown += entries.join(QLatin1Char(','));
    }
    shown += QLatin1Char('/') + shownPiece(valueOf(read, QStringLiteral("dbname")), QLatin1String("@:"));
    QStringList options;
    for (const auto &[key, value] : read) {
        if (key == QLatin1String("user") || key == QLatin1String("host") || key == QLatin1String("dbname")
            || (key == QLatin1String("port") && portsInline))
            continue;
        if (isShown(key, value))
            options.append(key + QLatin1Char('=') + shownPiece(value, QLatin1String("@:/,")));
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
        if (isShown(key, value)) {
            const qsizetype password = passwordStart(value);
            shown.append(password < 0 ? keyValue(key, value) : keyValue(key, value.left(password)) + QStringLiteral("…"));
        }
        else
            appendUnshown(shown);
    }
    return shown.join(QLatin1Char(' '));
}

// The names of libpq's options, as its reader knows them.
const QStringList &libpqNames()
{
    static const QStringList names = [] {
        QStringList found;
        const Options defaults(PQconndefaults(), &PQconninfoFree);
        for (const PQconninfoOption *o = defaults.get(); o && o->keyword; ++o)
            found.append(QString::fromLatin1(o->keyword));
        return found;
    }();
    return names;
}

// Whether the text is written in libpq's key/value form ("host=…
// dbname=…"): it begins with a name of libpq's (in any case, with
// Qt::CaseInsensitive) and an "=".
bool isKeyValueText(const QString &text, Qt::CaseSensitivity names = Qt::CaseSensitive)
{
    static const QRegularExpression first(QStringLiteral("^([A-Za-z_]+)\\s*="));
    const QRegularExpressionMatch m = first.match(text);
    return m.hasMatch() && libpqNames().contains(m.captured(1), names);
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

// libpq warns on standard error, each time it looks a password up, about a
// password file others may read. The place is read before the till
// connects, and the connection looks the password up again: the readings
// keep that warning to themselves, so the shop reads it once. Whatever
// else reached standard error meanwhile (another thread's line) is passed
// on.
class QuietPasswordFile
{
public:
    QuietPasswordFile()
    {
        std::fflush(stderr);
        m_file = std::tmpfile();
        if (!m_file)
            return;
        m_saved = ::dup(STDERR_FILENO);
        if (m_saved >= 0)
            ::dup2(::fileno(m_file), STDERR_FILENO);
    }
    ~QuietPasswordFile()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            std::rewind(m_file);
            char line[4096];
            while (std::fgets(line, sizeof line, m_file))
                if (!QByteArray(line).startsWith("WARNING: password file "))
                    std::fputs(line, stderr);
            std::fflush(stderr);
        }
        if (m_file)
            std::fclose(m_file);
    }
    QuietPasswordFile(const QuietPasswordFile &) = delete;
    QuietPasswordFile &operator=(const QuietPasswordFile &) = delete;

private:
    std::FILE *m_file = nullptr;
    int m_saved = -1;
};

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
    const QuietPasswordFile quiet;
    return Reading(PQconnectStartParams(keys.data(), values.data(), 0), &PQfinish);
}

bool isOurRefusal(PGconn *reading)
{
    return PQstatus(reading) != CONNECTION_BAD
           || QString::fromUtf8(PQerrorMessage(reading)).contains(QLatin1String("channel_binding"));
}

// A text with each %XX that encodes an ASCII sign read, again and again (a
// "%" may encode a "%"), and for each sign read where it began in the text.
struct Decoded
{
    QString text;
    QList<qsizetype> from;
};

Decoded decodedSigns(const QString &text)
{
    Decoded d{text, {}};
    for (qsizetype i = 0; i < text.size(); ++i)
        d.from.append(i);
    for (int round = 0; round < 4; ++round) {
        Decoded next;
        for (qsizetype i = 0; i < d.text.size(); ++i) {
            bool ok = false;
            const int sign = d.text.at(i) == QLatin1Char('%') ? d.text.mid(i + 1, 2).toInt(&ok, 16) : 0;
            if (ok && d.text.mid(i + 1, 2).size() == 2 && sign > 0 && sign < 0x80) {
                next.text += QChar(sign);
                next.from.append(d.from.at(i));
                i += 2;
            } else {
                next.text += d.text.at(i);
                next.from.append(d.from.at(i));
            }
        }
        const bool changed = next.text != d.text;
        d = next;
        if (!changed)
            break;
    }
    return d;
}

// A name that is a secret's, in whatever case it was typed.
bool namesASecret(const QString &key)
{
    return secretNames().contains(key.trimmed(), Qt::CaseInsensitive);
}

using Cuts = QList<QPair<qsizetype, qsizetype>>;

// One piece of an address (its database, one option): the whole of it when
// its name, however spelt or encoded, is a secret's; else from a
// "password=" in its value to its end. A whole option goes with its "&".
void cutPiece(const QString &text, qsizetype from, qsizetype to, bool option, Cuts &cuts)
{
    const Decoded piece = decodedSigns(text.mid(from, to - from));
    const qsizetype equals = piece.text.indexOf(QLatin1Char('='));
    if (equals >= 0 && namesASecret(piece.text.left(equals))) {
        if (option && from > 0 && text.at(from - 1) == QLatin1Char('&'))
            --from;
        else if (option && to < text.size() && text.at(to) == QLatin1Char('&'))
            ++to;
        cuts.append({from, to});
        return;
    }
    if (const qsizetype password = passwordStart(piece.text); password >= 0)
        cuts.append({from + piece.from.at(password), to});
}

// An address from `from` on, the way libpq reads one: the user part ends
// at the first "@" before any "/", its password after its first ":"; of a
// server's address also a port that is no number (where a password lands
// when the host is left out), the database and the options.
void cutAddress(const QString &text, qsizetype from, bool server, Cuts &cuts)
{
    const qsizetype n = text.size();
    qsizetype at = from;
    while (at < n && text.at(at) != QLatin1Char('@') && text.at(at) != QLatin1Char('/'))
        ++at;
    if (at < n && text.at(at) == QLatin1Char('@')) {
        if (const qsizetype colon = text.indexOf(QLatin1Char(':'), from); colon >= 0 && colon < at)
            cuts.append({colon, at});
        from = at + 1;
    }
    if (!server)
        return;
    qsizetype hostsEnd = from;
    while (hostsEnd < n && text.at(hostsEnd) != QLatin1Char('/') && text.at(hostsEnd) != QLatin1Char('?'))
        ++hostsEnd;
    for (qsizetype entry = from; entry < hostsEnd;) {
        qsizetype end = text.indexOf(QLatin1Char(','), entry);
        if (end < 0 || end > hostsEnd)
            end = hostsEnd;
        qsizetype port = entry;
        if (text.at(entry) == QLatin1Char('[')) {
            const qsizetype close = text.indexOf(QLatin1Char(']'), entry);
            port = close < 0 || close > end ? end : close;
        }
        port = text.indexOf(QLatin1Char(':'), port);
        if (port >= 0 && port < end && !arePorts(text.mid(port + 1, end - port - 1)))
            cuts.append({port, end});
        entry = end + 1;
    }
    qsizetype query = text.indexOf(QLatin1Char('?'), hostsEnd);
    if (query < 0)
        query = n;
    if (hostsEnd < n && text.at(hostsEnd) == QLatin1Char('/'))
        cutPiece(text, hostsEnd + 1, query, false, cuts);
    for (qsizetype option = query + 1; option < n;) {
        qsizetype end = text.indexOf(QLatin1Char('&'), option);
        if (end < 0)
            end = n;
        cutPiece(text, option, end, true, cuts);
        option = end + 1;
    }
}

// libpq's key=value form, read as its reader reads it: a value quoted with
// "'" or running to a blank, "\\" escaping the next sign. A pair whose name
// is a secret's goes whole; else a value loses what follows a
// "password=" in it.
void cutPairs(const QString &text, Cuts &cuts)
{
    const qsizetype n = text.size();
    const auto blanks = [&](qsizetype at) {
        while (at < n && text.at(at).isSpace())
            ++at;
        return at;
    };
    bool secret = false;
    // libpq's reader stops at a word it cannot read as a pair, and at a name
    // it does not know: what it would make of the rest is unknown, and so is
    // where a password before it ends ("password=\"Zq9 Wx4Sekr\"" is one
    // pair and a word to libpq). The rest goes, with the blanks and cuts
    // before it, when a password came before it or is named in it.
    const auto stop = [&](qsizetype from) {
        if (!secret && !mentionsPassword(text.mid(from)))
            return;
        const auto cut = [&](qsizetype i) {
            return std::any_of(cuts.cbegin(), cuts.cend(), [&](const auto &c) { return c.first <= i && i < c.second; });
        };
        while (from > 0 && (text.at(from - 1).isSpace() || cut(from - 1)))
            --from;
        cuts.append({from, n});
    };
    qsizetype at = blanks(0);
    while (at < n) {
        const qsizetype key = at;
        while (at < n && text.at(at) != QLatin1Char('=') && !text.at(at).isSpace())
            ++at;
        const QString name = text.mid(key, at - key);
        at = blanks(at);
        if (at >= n || text.at(at) != QLatin1Char('=') || (!namesASecret(name) && !libpqNames().contains(name)))
            return stop(key);
        const qsizetype value = at = blanks(at + 1);
        const bool quoted = at < n && text.at(at) == QLatin1Char('\'');
        if (quoted)
            ++at;
        while (at < n && (quoted ? text.at(at) != QLatin1Char('\'') : !text.at(at).isSpace()))
            at += text.at(at) == QLatin1Char('\\') ? 2 : 1;
        at = std::min(at + (quoted && at < n ? 1 : 0), n);
        if (namesASecret(name)) {
            // The pair goes with the blanks after it, or, last of the text,
            // with those before it: no blank stands where it was.
            qsizetype from = key;
            if (blanks(at) == n)
                while (from > 0 && text.at(from - 1).isSpace())
                    --from;
            cuts.append({from, blanks(at)});
            secret = true;
        } else if (const qsizetype password = passwordStart(text.mid(value, at - value)); password >= 0) {
            cuts.append({value + password, quoted && text.at(at - 1) == QLatin1Char('\'') ? at - 1 : at});
            secret = true;
        }
        at = blanks(at);
    }
}

// Whether libpq's reader finds a password in `text`: a field it marks
// secret, or a value holding one ("dbname=password=…", "host=… password=…").
// A text it cannot read gives it none.
bool readsAPassword(const QString &text)
{
    char *failure = nullptr;
    const Options read(PQconninfoParse(text.trimmed().toUtf8().constData(), &failure), &PQconninfoFree);
    PQfreemem(failure);
    const Values values = valuesOf(read.get(), false);
    return std::any_of(values.cbegin(), values.cend(),
                       [](const auto &v) { return isSecret(v.first) || passwordStart(v.second) >= 0 || holdsSecret(v.second); });
}

} // namespace

QString StorePlace::withoutPassword(const QString &typed)
{
    Cuts cuts;
    static const QRegularExpression scheme(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*):/+"));
    if (isKeyValueText(typed.trimmed(), Qt::CaseInsensitive)) {
        cutPairs(typed, cuts);
    } else if (const QRegularExpressionMatch address = scheme.match(typed); address.hasMatch()) {
        const bool server = address.captured(1).compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0
                            || address.captured(1).compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0;
        cutAddress(typed, address.capturedEnd(), server, cuts);
    }
    std::sort(cuts.begin(), cuts.end());
    QString out;
    qsizetype at = 0;
    for (const auto &[from, to] : std::as_const(cuts)) {
        if (from > at)
            out += typed.mid(at, from - at);
        at = std::max(at, to);
    }
    out += typed.mid(at);
    // The cut keeps the text as typed, so it cannot be libpq's own reading;
    // libpq has the last word. Where its reader still finds a password in
    // what is left, the place is shown rebuilt from libpq's fields instead.
    return readsAPassword(out) ? StorePlace(typed).shown() : out;
}

StorePlace::StorePlace(const QString &place)
{
    const QString t = place.trimmed();
    if (isServerAddress(t))
        readAddress(t);
    else
        readFolder(t);
}

bool StorePlace::isServerAddress(const QString &text)
{
    const QString t = text.trimmed();
    return t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString StorePlace::serviceSource() const
{
    return m_service.isEmpty() ? QStringLiteral("PGSERVICE ortam değişkeninin adını verdiği service tanımında")
                               : QStringLiteral("Veritabanı adresinin service tanımında");
}

QString StorePlace::source(const QString &key) const
{
    if (!valueOf(m_written, key).isEmpty())
        return QStringLiteral("Veritabanı adresinde");
    const QString used = valueOf(m_used, key);
    const Options defaults(PQconndefaults(), &PQconninfoFree);
    for (const PQconninfoOption *o = defaults.get(); o && o->keyword; ++o)
        if (QLatin1String(o->keyword) == key && o->envvar && qEnvironmentVariableIsSet(o->envvar)
            && (used.isEmpty() || qgetenv(o->envvar) == used.toUtf8()))
            return QStringLiteral("%1 ortam değişkeninde").arg(QString::fromLatin1(o->envvar));
    if (!m_service.isEmpty() || qEnvironmentVariableIsSet("PGSERVICE"))
        return serviceSource();
    return QStringLiteral("Veritabanı adresinde");
}

QString StorePlace::libpqText(const QString &text) const
{
    // A longer text first: one may begin as another does.
    const auto longestFirst = [](QStringList texts) {
        texts.removeAll(QString());
        texts.removeDuplicates();
        std::sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        return texts;
    };
    const QStringList secrets = longestFirst(m_secrets);
    // What libpq repeats in quotes are values it read, a host of a list
    // one by one.
    QStringList read;
    for (const Values *values : {&m_written, &m_used})
        for (const auto &[key, value] : *values) {
            read.append(value);
            if (key == QLatin1String("host") || key == QLatin1String("hostaddr") || key == QLatin1String("port"))
                read += value.split(QLatin1Char(','));
        }
    read = longestFirst(read);
    // libpq and the server quote a value with nothing escaped, so a value
    // may hold a quote itself: a quote ends a value where a word of the
    // text goes on after it.
    const auto endsValue = [&](qsizetype at) {
        return at < text.size() && text.at(at) == QLatin1Char('"')
               && (at + 1 == text.size() || text.at(at + 1).isSpace() || QStringLiteral(",.:;)]").contains(text.at(at + 1)));
    };
    const auto quotedAt = [&](qsizetype open, const QStringList &values) {
        return std::find_if(values.cbegin(), values.cend(), [&](const QString &v) {
            return QStringView(text).mid(open + 1, v.size()) == v && endsValue(open + 1 + v.size());
        });
    };
    QString out;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('"'), at);
        if (open < 0) {
            out += text.mid(at);
            break;
        }
        out += text.mid(at, open + 1 - at);
        if (const auto whole = quotedAt(open, secrets); whole != secrets.cend()) {
            out += QStringLiteral("…\"");
            at = open + 1 + whole->size() + 1;
            continue;
        }
        qsizetype close = open + 1;
        const auto known = quotedAt(open, read);
        if (known != read.cend()) {
            close += known->size();
        } else {
            while (close < text.size() && !endsValue(close))
                ++close;
        }
        const QString value = text.mid(open + 1, close - open - 1);
        const qsizetype password = passwordStart(value);
        // A value libpq did not read as such (a name the server cut) may
        // hold a quote before its end: the password is hidden up to the
        // last quote of its line that may end it.
        if (password >= 0 && known == read.cend()) {
            qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), close);
            if (lineEnd < 0)
                lineEnd = text.size();
            for (qsizetype q = close + 1; q < lineEnd; ++q)
                if (endsValue(q))
                    close = q;
        }
        out += password < 0 ? value : value.left(password) + QStringLiteral("…");
        if (close < text.size())
            out += QLatin1Char('"');
        at = close + 1;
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
    m_shown = addressShown(scheme, m_written);
    m_host = valueOf(m_written, QStringLiteral("host"));
    m_database = valueOf(m_written, QStringLiteral("dbname"));
    m_user = valueOf(m_written, QStringLiteral("user"));
    m_service = valueOf(m_written, QStringLiteral("service"));

    // A password is refused by the field libpq fills with it, and before
    // anything else. The database's name may itself be a connection string
    // to libpq's clients ("psql -d"): one that holds a password too.
    if (std::any_of(m_written.cbegin(), m_written.cend(), [](const auto &v) { return isSecret(v.first); })
        || holdsSecret(m_database)) {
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
// environment add to the address, as libpq itself reads them: they pass
// the checks the address's own values pass, and the passwords libpq would
// use are known, to be hidden in its texts.
void StorePlace::readValuesLibpqUses()
{
    const Reading reading = readWithLibpq(m_written, {});
    // A value libpq refuses has been read all the same, and its text repeats it.
    if (reading) {
        const Options used(PQconninfo(reading.get()), &PQconninfoFree);
        m_used = valuesOf(used.get(), false);
    }
    if (!reading || !isOurRefusal(reading.get())) {
        m_readFailure = reading ? libpqText(QString::fromUtf8(PQerrorMessage(reading.get()))) : QString();
        return;
    }
    const Values &values = m_used;
    for (const auto &[key, value] : values)
        if (isSecret(key))
            m_secrets.append(value);
    // The password file's entry for each host: libpq looks it up per host,
    // by its hostaddr when it has one.
    const QString host = valueOf(values, QStringLiteral("host"));
    const QString hostaddr = valueOf(values, QStringLiteral("hostaddr"));
    const QStringList hosts = host.split(QLatin1Char(','));
    const QStringList addresses = hostaddr.split(QLatin1Char(','));
    const QStringList ports = valueOf(values, QStringLiteral("port")).split(QLatin1Char(','));
    const qsizetype count = std::max(host.isEmpty() ? 1 : hosts.size(), hostaddr.isEmpty() ? 1 : addresses.size());
    for (qsizetype i = 0; i < count; ++i) {
        Values oneHost;
        if (!host.isEmpty() && i < hosts.size())
            oneHost.append({QStringLiteral("host"), hosts.at(i)});
        if (!hostaddr.isEmpty() && i < addresses.size())
            oneHost.append({QStringLiteral("hostaddr"), addresses.at(i)});
        if (ports.size() == count && !ports.at(i).isEmpty())
            oneHost.append({QStringLiteral("port"), ports.at(i)});
        Reading one = i == 0 ? Reading(nullptr, &PQfinish) : readWithLibpq(m_written, oneHost);
        PGconn *c = i == 0 ? reading.get() : one.get();
        if (c && isOurRefusal(c) && PQpass(c) && PQpass(c)[0] != '\0')
            m_secrets.append(QString::fromUtf8(PQpass(c)));
    }
    m_secrets.removeDuplicates();

    for (const auto &[key, value] : values) {
        if (!changesTheSession(key) && !loadsAnEngine(key, value))
            continue;
        // The address's own values were checked already.
        m_refusal = QStringLiteral("%1 izin verilmeyen seçenek: %2").arg(source(key), key);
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
        m_shown = read ? keyValueShown(valuesOf(read.get(), true)) : QStringLiteral("…");
        // Other PostgreSQL programs take this form; the till takes a folder
        // or an address, and would look for a folder of this name.
        m_refusal = QStringLiteral("Veritabanının yeri PostgreSQL'in \"ad=değer\" biçiminde yazılamaz. Bir sunucu "
                                   "adres olarak yazılır: postgresql://KULLANICI@SUNUCU:PORT/VERİTABANI (örneğin "
                                   "postgresql://kasa@192.168.1.10:5432/dukkan); ortak bir klasör ise yolu ile.");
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
