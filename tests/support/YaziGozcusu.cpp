#include "support/YaziGozcusu.h"

#include <QMutex>
#include <QObject>
#include <QUrl>
#include <QVariant>

#include <cstdio>
#include <unistd.h>

namespace {

QMutex kayitKilidi;
QStringList *kayitlar = nullptr;
QtMessageHandler oncekiIsleyici = nullptr;

void kaydet(QtMsgType tur, const QMessageLogContext &yer, const QString &metin)
{
    {
        QMutexLocker kilit(&kayitKilidi);
        if (kayitlar)
            kayitlar->append(metin);
    }
    if (oncekiIsleyici)
        oncekiIsleyici(tur, yer, metin);
}

} // namespace

YaziGozcusu::YaziGozcusu()
{
    {
        QMutexLocker kilit(&kayitKilidi);
        kayitlar = &m_metinler;
    }
    oncekiIsleyici = qInstallMessageHandler(kaydet);
    // Standard error goes to a file of the watcher's while it lives.
    std::fflush(stderr);
    if (m_hataCikisi.open()) {
        m_eskiHataCikisi = ::dup(STDERR_FILENO);
        ::dup2(m_hataCikisi.handle(), STDERR_FILENO);
    }
}

YaziGozcusu::~YaziGozcusu()
{
    std::fflush(stderr);
    if (m_eskiHataCikisi >= 0) {
        ::dup2(m_eskiHataCikisi, STDERR_FILENO);
        ::close(m_eskiHataCikisi);
    }
    qInstallMessageHandler(oncekiIsleyici);
    QMutexLocker kilit(&kayitKilidi);
    kayitlar = nullptr;
}

void YaziGozcusu::pencere(const QObject *pencere)
{
    QList<const QObject *> nesneler{pencere};
    for (const QObject *n : pencere->findChildren<QObject *>())
        nesneler.append(n);
    for (const QObject *n : std::as_const(nesneler)) {
        if (!n->property("visible").toBool())
            continue;
        for (const char *ozellik : {"text", "plainText", "windowTitle", "toolTip", "currentText"}) {
            const QVariant deger = n->property(ozellik);
            if (deger.isValid() && !deger.toString().isEmpty())
                m_metinler.append(deger.toString());
        }
    }
}

QStringList YaziGozcusu::icerenler(const QString &sir)
{
    std::fflush(stderr);
    QStringList hepsi;
    {
        QMutexLocker kilit(&kayitKilidi);
        hepsi = m_metinler;
    }
    hepsi += m_mesajlar.texts();
    if (m_hataCikisi.isOpen()) {
        m_hataCikisi.seek(0);
        hepsi.append(QString::fromLocal8Bit(m_hataCikisi.readAll()));
    }
    QStringList bulunan;
    for (const QString &metin : std::as_const(hepsi)) {
        QString acik = metin;
        for (int i = 0; i < 4 && acik.contains(QLatin1Char('%')); ++i)
            acik = QUrl::fromPercentEncoding(acik.toUtf8());
        if (metin.contains(sir, Qt::CaseInsensitive) || acik.contains(sir, Qt::CaseInsensitive))
            bulunan.append(metin);
    }
    return bulunan;
}

QList<ParolaYazimi> YaziGozcusu::parolaYazimlari()
{
    const QStringList sir{QStringLiteral("Qx7"), QStringLiteral("Vr9")};
    const QString hizmet = QStringLiteral("[veld_gizli]\nhost=127.0.0.1 password=Gizli191\n");
    const QString satirlar = QStringLiteral("[veld_not]\nhost=127.0.0.1 password=Zq9Wx4Sekr # ana sunucu\n"
                                            "[veld_tirnak]\nhost=127.0.0.1 password='Zq9Wx4Sekr\n"
                                            "[veld_buyuk]\nhost=127.0.0.1 Password=Zq9Wx4Sekr\n"
                                            "[veld_fazla]\ndbname=d33 password=Zq9Wx4Sekr junk\n");
    return {
        {"user part", QStringLiteral("postgresql://kasa:Qx7Vr9@127.0.0.1/dukkan"), sir},
        // libpq ends the user part at the first "@": the rest is the host.
        {"user part, an @ after the password", QStringLiteral("postgresql://kasa:Qx7Vr9@Vr8@SUNUCU1/dukkan"),
         {QStringLiteral("Qx7Vr9")}},
        {"user part, a ? in the password", QStringLiteral("postgres://kasa:Qx7?Vr9@127.0.0.1/dukkan"), sir},
        {"user part, no host after it", QStringLiteral("postgresql://kasa:Qx7Vr9/dukkan"), sir},
        {"option", QStringLiteral("postgresql://kasa@127.0.0.1/dukkan?password=Qx7Vr9"), sir},
        {"option holding an @", QStringLiteral("postgresql://kasa@127.0.0.1/dukkan?password=abc@Gizli123"),
         {QStringLiteral("Gizli123")}},
        {"key's password holding an @", QStringLiteral("postgresql://kasa@127.0.0.1/dukkan?sslpassword=abc@Gizli124"),
         {QStringLiteral("Gizli124")}},
        {"where the database goes", QStringLiteral("postgresql://kasa@127.0.0.1/password=abc@Gizli125"),
         {QStringLiteral("Gizli125")}},
        {"option in capitals, encoded", QStringLiteral("postgresql://kasa@127.0.0.1/dukkan?PASS%57ORD=Qx7Vr9"), sir},
        {"option with its = encoded", QStringLiteral("postgresql://kasa@127.0.0.1/dukkan?password%3DQx7Vr9"), sir},
        {"option encoded twice", QStringLiteral("postgresql://kasa@127.0.0.1/dukkan?password%253DQx7Vr9"), sir},
        {"option after an unknown one", QStringLiteral("postgresql://kasa@127.0.0.1/dukkan?foo=1&password%3DQx7Vr9"), sir},
        {"option inside a value", QStringLiteral("postgresql://kasa@127.0.0.1/dukkan?sslmode=disable%20password%3DQx7Vr9"), sir},
        {"key/value", QStringLiteral("host=127.0.0.1 dbname=dukkan password=Qx7Vr9"), sir},
        {"key/value, quoted with blanks", QStringLiteral("host=127.0.0.1 password = 'Qx7 \\' Vr9' dbname=dukkan"), sir},
        {"key/value in capitals, first", QStringLiteral("PASSWORD=Qx7Vr9 host=127.0.0.1 dbname=dukkan"), sir},
        {"address after a word", QStringLiteral("ortak postgresql://kasa:Qx7Vr9@127.0.0.1/dukkan"), sir},
        // libpq quotes with "'" only: to it this is one pair and a word.
        {"key/value, a password in double quotes", QStringLiteral("host=127.0.0.1 password=\"Zq9 Wx4Sekr\" dbname=dukkan"),
         {QStringLiteral("Zq9"), QStringLiteral("Wx4Sekr")}},
        {"key/value, an escaped blank in the password",
         QStringLiteral("host=127.0.0.1 dbname=dukkan user=kasa password=abc\\ Qx7Vr9"), sir},
        {"a folder's address", QStringLiteral("smb://kasa:Qx7Vr9@nas/paylasim"), sir},
        // libpq takes the whole line for the host, and repeats it in its
        // text when the host is not found.
        {"a service's line holding a password", QStringLiteral("postgresql:///dukkan?service=veld_gizli"),
         {QStringLiteral("Gizli191")}, hizmet},
        {"PGSERVICE's line holding a password", QStringLiteral("postgresql:///dukkan"), {QStringLiteral("Gizli191")},
         hizmet, QStringLiteral("PGSERVICE=veld_gizli")},
        // Lines that carry more than libpq's reader takes: libpq still takes
        // each whole for the host or the database.
        {"a service line with a note", QStringLiteral("postgresql:///dukkan?service=veld_not"), {QStringLiteral("Zq9Wx4Sekr")},
         satirlar},
        {"a service line with a quote left open", QStringLiteral("postgresql:///dukkan?service=veld_tirnak"),
         {QStringLiteral("Zq9Wx4Sekr")}, satirlar},
        {"a service line with Password", QStringLiteral("postgresql:///dukkan?service=veld_buyuk"),
         {QStringLiteral("Zq9Wx4Sekr")}, satirlar},
        {"a service line with more after the password", QStringLiteral("postgresql://kasa@127.0.0.1/?service=veld_fazla"),
         {QStringLiteral("Zq9Wx4Sekr")}, satirlar},
    };
}
