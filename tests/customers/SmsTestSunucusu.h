#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QFile>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// A small HTTP server on loopback standing in for the SMS gateway: it
// records every request (path, content type, body) and answers each from a
// queue of replies (200 "OK" with an empty body when the queue is empty).
// A reply marked `bekle` is never sent: the request hangs until the client
// gives up. A reply `Sel` sends a body without end (announced as 2 GB, or
// unannounced until the connection closes) as fast as the client takes it;
// `Parcali` the same in chunks of 64 KB that never reach the last one;
// `Damla` a byte every 50 ms. `gonderilen` counts the body bytes they sent,
// `kapanan` the connections that ended (closed by either side).
// A whole reply gives its length, comes in chunks of three bytes
// (`parcali`), or gives no length and ends by closing (`uzunlukSoyle` false).
// Given a certificate's name (tests/fixtures/sms-tls/NAME.pem and .key) it
// speaks HTTPS with that certificate.
class SmsTestSunucusu : public QObject
{
public:
    struct Istek
    {
        QString yol;
        QByteArray icerikTuru;
        QByteArray govde;
    };
    struct Yanit
    {
        int kod = 200;
        QByteArray neden = "OK";
        QByteArray govde;
        bool bekle = false;
        enum class Akis { Tam, Sel, Parcali, Damla } akis = Akis::Tam;
        bool uzunlukSoyle = true;
        bool parcali = false;
    };

    explicit SmsTestSunucusu(const QString &sertifika = QString())
        : m_sifreli(!sertifika.isEmpty())
    {
        if (m_sifreli) {
            auto *tls = new QSslServer(this);
            QSslConfiguration ayar = QSslConfiguration::defaultConfiguration();
            ayar.setLocalCertificate(QSslCertificate(sertifikaDosyasi(sertifika + QStringLiteral(".pem"))));
            ayar.setPrivateKey(QSslKey(sertifikaDosyasi(sertifika + QStringLiteral(".key")), QSsl::Ec));
            tls->setSslConfiguration(ayar);
            m_sunucu = tls;
        } else {
            m_sunucu = new QTcpServer(this);
        }
        m_sunucu->listen(QHostAddress::LocalHost);
        // A TLS connection is handed over once its handshake is done.
        connect(m_sunucu, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = m_sunucu->nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { oku(s); });
                connect(s, &QTcpSocket::disconnected, this, [this] { ++kapanan; });
            }
        });
    }

    QString adres() const
    {
        return QStringLiteral("%1://127.0.0.1:%2").arg(m_sifreli ? QLatin1String("https") : QLatin1String("http")).arg(m_sunucu->serverPort());
    }
    // One of the TLS test's certificates.
    static QByteArray sertifikaDosyasi(const QString &ad)
    {
        QFile f(qEnvironmentVariable("VELD_SOURCE_DIR") + QStringLiteral("/tests/fixtures/sms-tls/") + ad);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("%s is missing", qPrintable(f.fileName()));
        return f.readAll();
    }
    QList<Istek> istekler;
    QList<Yanit> yanitlar;
    qint64 gonderilen = 0;
    int kapanan = 0;

private:
    void oku(QTcpSocket *s)
    {
        QByteArray &tampon = m_tampon[s];
        tampon += s->readAll();
        const int son = int(tampon.indexOf("\r\n\r\n"));
        if (son < 0)
            return;
        const QList<QByteArray> satirlar = tampon.left(son).split('\n');
        Istek i;
        i.yol = QString::fromLatin1(satirlar.value(0).split(' ').value(1));
        qsizetype uzunluk = 0;
        for (const QByteArray &satir : satirlar) {
            const int iki = int(satir.indexOf(':'));
            if (iki < 0)
                continue;
            const QByteArray ad = satir.left(iki).trimmed().toLower();
            const QByteArray deger = satir.mid(iki + 1).trimmed();
            if (ad == "content-length")
                uzunluk = deger.toLongLong();
            else if (ad == "content-type")
                i.icerikTuru = deger;
        }
        if (tampon.size() < son + 4 + uzunluk)
            return;
        i.govde = tampon.mid(son + 4, uzunluk);
        m_tampon.remove(s);
        istekler.append(i);
        const Yanit y = yanitlar.isEmpty() ? Yanit() : yanitlar.takeFirst();
        if (y.bekle)
            return;
        if (y.akis != Yanit::Akis::Tam) {
            akit(s, y);
            return;
        }
        QByteArray cevap = "HTTP/1.1 " + QByteArray::number(y.kod) + ' ' + y.neden + "\r\nContent-Type: text/plain\r\n";
        if (y.parcali) {
            cevap += "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
            for (qsizetype i = 0; i < y.govde.size(); i += 3)
                cevap += QByteArray::number(qMin<qsizetype>(3, y.govde.size() - i), 16) + ";uzanti=1\r\n" + y.govde.mid(i, 3) + "\r\n";
            cevap += "0\r\n\r\n";
        } else if (y.uzunlukSoyle) {
            cevap += "Content-Length: " + QByteArray::number(y.govde.size()) + "\r\nConnection: close\r\n\r\n" + y.govde;
        } else {
            cevap += "Connection: close\r\n\r\n" + y.govde;
        }
        s->write(cevap);
        s->disconnectFromHost();
    }

    void akit(QTcpSocket *s, const Yanit &y)
    {
        QByteArray bas = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n";
        if (y.akis == Yanit::Akis::Parcali)
            bas += "Transfer-Encoding: chunked\r\n";
        else if (y.uzunlukSoyle)
            bas += "Content-Length: 2147483648\r\n";
        s->write(bas + "\r\n");
        if (y.akis == Yanit::Akis::Damla) {
            auto *zaman = new QTimer(s);
            connect(zaman, &QTimer::timeout, s, [this, s] {
                if (s->state() == QAbstractSocket::ConnectedState) {
                    s->write("0");
                    ++gonderilen;
                }
            });
            zaman->start(50);
            return;
        }
        // Topped up as the client reads, so only what the client takes is held.
        const bool parcali = y.akis == Yanit::Akis::Parcali;
        auto doldur = [this, s, parcali] {
            const QByteArray parca(64 * 1024, '0');
            while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 256 * 1024) {
                if (parcali)
                    s->write(QByteArray::number(parca.size(), 16) + "\r\n" + parca + "\r\n");
                else
                    s->write(parca);
                gonderilen += parca.size();
            }
        };
        connect(s, &QTcpSocket::bytesWritten, s, doldur);
        doldur();
    }

    bool m_sifreli = false;
    // A child, so the server goes along when moved to a thread of its own.
    QTcpServer *m_sunucu = nullptr;
    QHash<QTcpSocket *, QByteArray> m_tampon;
};
