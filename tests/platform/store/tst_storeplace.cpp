// The store's place as libpq reads it: what is refused and why, what is
// shown, and that no secret libpq would use is shown, whatever its source,
// while every other word stays as it was.

#include "platform/store/StorePlace.h"
#include "support/LibpqOrtami.h"
#include "support/TestProgram.h"

#include <QtTest>

class TestStorePlace : public QObject
{
    Q_OBJECT

private slots:
    void readAsLibpqReadsIt_data()
    {
        QTest::addColumn<QString>("yer");        // the place as written
        QTest::addColumn<QString>("hizmet");     // ~/.pg_service.conf
        QTest::addColumn<QString>("ortam");      // libpq's variables, "AD=değer;…"
        // "" taken; "-" a folder, "-…" one refused so; else in the refusal
        QTest::addColumn<QString>("red");
        QTest::addColumn<QString>("gosterilen"); // what is shown
        // Never shown, and hidden in libpq's texts where it follows a
        // "password=" in a quoted value; "!" before a password libpq would
        // use, hidden there where it stands as the whole value too; "~"
        // before one that libpq does not read as a secret.
        QTest::addColumn<QStringList>("sirlar");

        const QString parola = QStringLiteral("Veritabanı adresinde parola olamaz");
        const auto ayni = [](const char *ad, const char *yer) {
            QTest::newRow(ad) << yer << QString() << QString() << QString() << yer << QStringList();
        };
        // Addresses carrying no password connect, and are shown as read.
        ayni("an @ in application_name", "postgresql://kasa@127.0.0.1/dukkan?application_name=kasa@magaza");
        QTest::newRow("an encoded @ in the user of the query")
            << "postgresql://127.0.0.1/dukkan?user=kasa%40magaza" << QString() << QString() << QString()
            << "postgresql://kasa%40magaza@127.0.0.1/dukkan" << QStringList();
        QTest::newRow("an @ in the user of the query")
            << "postgresql://kasa@127.0.0.1/dukkan?user=kasa@magaza" << QString() << QString() << QString()
            << "postgresql://kasa%40magaza@127.0.0.1/dukkan" << QStringList();
        ayni("paths holding an @", "postgresql://kasa@127.0.0.1/dukkan?passfile=/home/kasa/.pgpass@yedek"
                                   "&sslcert=/etc/veld/kasa@1.crt&sslkey=/etc/veld/kasa@1.key");
        ayni("a database holding an @", "postgresql://kasa@127.0.0.1/dukkan@2");
        ayni("the word password in a user, a host and a database",
             "postgresql://passwordless@password-sunucu/passwordless");
        ayni("Turkish letters", "postgresql://ayşe@127.0.0.1/dükkan?sslcert=/home/ayşe/kasa.crt");
        // libpq ends the user part at the first "@": the rest is the host.
        ayni("two @ before the host", "postgresql://kasa@Gizli55@127.0.0.1/dukkan");
        QTest::newRow("an @ in a host with no user")
            << "postgresql:///dukkan?host=Gizli56@127.0.0.1" << QString() << QString() << QString()
            << "postgresql://Gizli56%40127.0.0.1/dukkan" << QStringList();
        QTest::newRow("a blank in a value") << "postgresql://kasa@127.0.0.1/dukkan?application_name=kasa%201"
                                            << QString() << QString() << QString()
                                            << "postgresql://kasa@127.0.0.1/dukkan?application_name=kasa%201"
                                            << QStringList();
        ayni("several hosts and ports", "postgresql://kasa2@SUNUCU1:5432,SUNUCU2:5433/dukkan");
        ayni("a socket folder", "postgresql://kasa2@%2Fvar%2Frun%2Fpostgresql:5433/dukkan");
        ayni("IPv6", "postgresql://kasa@[fd00::1]:5432/dukkan?sslmode=verify-full");
        ayni("IPv6 with its zone", "postgresql://kasa@[fe80::1%25lo]:5432/dukkan");
        // A host holding a ":" that is no IPv6 address is a name.
        QTest::newRow("a : in a host name") << "postgresql://kasa@/dukkan?host=SUNUCU%3A1&port=5433" << QString()
                                            << QString() << QString() << "postgresql://kasa@SUNUCU%3A1:5433/dukkan"
                                            << QStringList();
        QTest::newRow("the server in the query") << "postgres:///dukkan?host=%2Ftmp%2Fpg&port=5433&user=kasa" << QString()
                                                 << QString() << QString() << "postgres://kasa@%2Ftmp%2Fpg:5433/dukkan"
                                                 << QStringList();
        // libpq reads a host and a port before the "/": no password.
        QTest::newRow("a user part holding a / and an @")
            << "postgresql://kasa:7391/Gizli57@127.0.0.1/dukkan" << QString() << QString() << QString()
            << "postgresql://kasa:7391/Gizli57@127.0.0.1%2Fdukkan" << QStringList();

        // A password is refused by the field libpq fills with it.
        QTest::newRow("password in the user part")
            << "postgresql://kasa:Gizli01@SUNUCU1,SUNUCU2/dukkan" << QString() << QString() << parola
            << "postgresql://kasa@SUNUCU1,SUNUCU2/dukkan?…" << QStringList{"Gizli01"};
        QTest::newRow("password option holding an @")
            << "postgresql://kasa@127.0.0.1/dukkan?password=abc@Gizli02" << QString() << QString() << parola
            << "postgresql://kasa@127.0.0.1/dukkan?…" << QStringList{"abc@Gizli02"};
        QTest::newRow("sslpassword option holding an @")
            << "postgresql://kasa@127.0.0.1/dukkan?sslpassword=abc@Gizli03" << QString() << QString() << parola
            << "postgresql://kasa@127.0.0.1/dukkan?…" << QStringList{"abc@Gizli03"};
        QTest::newRow("a password where the database goes")
            << "postgresql://kasa@127.0.0.1/password=abc@Gizli04" << QString() << QString() << parola
            << "postgresql://kasa@127.0.0.1/…" << QStringList{"abc@Gizli04"};
        QTest::newRow("a password with an @, the rest read as the host")
            << "postgresql://kasa:Gizli05@SUNUCU1@127.0.0.1/dukkan" << QString() << QString() << parola
            << "postgresql://kasa@SUNUCU1@127.0.0.1/dukkan?…" << QStringList{"Gizli05"};
        QTest::newRow("a password holding a ?") << "postgres://kasa:Gizli06?x@127.0.0.1/dukkan" << QString() << QString()
                                                << parola << "postgres://kasa@127.0.0.1/dukkan?…"
                                                << QStringList{"Gizli06?x"};
        QTest::newRow("a password in an option's value, read as libpq's pairs")
            << "postgresql://kasa@LOCALHOST/dukkan?sslmode=disable%20password%3DGizli13&port=5433" << QString()
            << QString() << QString() << "postgresql://kasa@LOCALHOST:5433/dukkan?sslmode=disable%20…"
            << QStringList{"Gizli13"};
        QTest::newRow("a password holding a : in the host")
            << "postgresql://kasa@/dukkan?host=127.0.0.1%20password%3Dab%3AGizli14&port=5433" << QString() << QString()
            << QString() << "postgresql://kasa@127.0.0.1%20…:5433/dukkan" << QStringList{"Gizli14"};
        QTest::newRow("a password holding a : in the host, no database")
            << "postgresql://kasa@/?host=127.0.0.1%20password%3Dab%3AGizli24&port=5433" << QString() << QString()
            << "veritabanının adı yok: postgresql://kasa@127.0.0.1%20…:5433/" << "postgresql://kasa@127.0.0.1%20…:5433/"
            << QStringList{"Gizli24"};
        // libpq's key=value form is no place the till takes: it says how
        // one is written, instead of looking for a folder of that name.
        const QString anahtarDeger = QStringLiteral("-biçiminde yazılamaz. Bir sunucu adres olarak yazılır: "
                                                    "postgresql://KULLANICI@SUNUCU:PORT/VERİTABANI");
        QTest::newRow("key/value") << "host=SUNUCU1 dbname=dukkan password=Gizli07 user=kasa" << QString() << QString()
                                   << anahtarDeger << "user=kasa … dbname=dukkan host=SUNUCU1" << QStringList{"Gizli07"};
        QTest::newRow("key/value, quoted") << "host=SUNUCU1 password = 'Gizli 08 \\' x' dbname=dukkan" << QString()
                                           << QString() << anahtarDeger << "… dbname=dukkan host=SUNUCU1"
                                           << QStringList{"Gizli 08 ' x"};
        QTest::newRow("key/value, a quote left open") << "host=SUNUCU1 sslmode='Gizli09 dbname=dukkan" << QString()
                                                      << QString() << anahtarDeger << "…" << QStringList{"~Gizli09"};
        QTest::newRow("key/value, no password") << "host=127.0.0.1 port=5433 dbname=d8 user=kasa" << QString()
                                                << QString() << anahtarDeger
                                                << "user=kasa dbname=d8 host=127.0.0.1 port=5433" << QStringList();

        // What libpq cannot read is not shown.
        QTest::newRow("an option libpq does not know")
            << "postgresql://kasa@127.0.0.1/dukkan?PASS%57ORD=Gizli10" << QString() << QString()
            << "tanınmayan seçenek: PASSWORD" << "postgresql://…" << QStringList{"~Gizli10"};
        QTest::newRow("a pair without its =") << "postgresql://kasa@127.0.0.1/dukkan?password%3DGizli11" << QString()
                                              << QString() << "Veritabanı adresi okunamadı: postgresql://…"
                                              << "postgresql://…" << QStringList{"~Gizli11"};
        QTest::newRow("unknown option first") << "postgresql://kasa@127.0.0.1/dukkan?foo=1&password=Gizli12"
                                              << QString() << QString() << "tanınmayan seçenek: foo"
                                              << "postgresql://…" << QStringList{"~Gizli12"};

        // Each refusal names its option and the real reason.
        QTest::newRow("a port that is no number") << "postgresql://kasa:Gizli15/dukkan" << QString() << QString()
                                                  << "port bir sayı olmalı" << "postgresql://kasa:…/dukkan"
                                                  << QStringList{"~Gizli15"};
        QTest::newRow("server options") << "postgresql://kasa@127.0.0.1/dukkan?options=-c%20lock_timeout%3D0"
                                        << QString() << QString() << "izin verilmeyen seçenek: options"
                                        << "postgresql://kasa@127.0.0.1/dukkan?…" << QStringList();
        QTest::newRow("a key through an engine") << "postgresql://kasa@127.0.0.1/dukkan?sslkey=/tmp/motor:anahtar"
                                                 << QString() << QString() << "izin verilmeyen seçenek: sslkey"
                                                 << "postgresql://kasa@127.0.0.1/dukkan?…" << QStringList();
        QTest::newRow("a known option without a value") << "postgresql://kasa@127.0.0.1/dukkan?sslmode=" << QString()
                                                        << QString() << "sslmode seçeneğinin değeri boş"
                                                        << "postgresql://kasa@127.0.0.1/dukkan?sslmode=" << QStringList();
        QTest::newRow("a ; the driver turns into a blank")
            << "postgresql://kasa@127.0.0.1/dukkan?application_name=a;b" << QString() << QString()
            << "application_name seçeneğinin değerinde \";\" olamaz"
            << "postgresql://kasa@127.0.0.1/dukkan?application_name=a%3Bb" << QStringList();
        QTest::newRow("no database") << "postgresql://kasa@127.0.0.1/" << QString() << QString()
                                     << "veritabanının adı yok" << "postgresql://kasa@127.0.0.1/" << QStringList();
        QTest::newRow("no database, PGDATABASE names it") << "postgresql://kasa@127.0.0.1/" << QString()
                                                          << "PGDATABASE=dukkan" << QString()
                                                          << "postgresql://kasa@127.0.0.1/" << QStringList();

        // A service and the environment: checked as libpq will use them,
        // their secrets hidden whatever holds them.
        const QString hizmet = QStringLiteral("[baska]\ndbname=postgres\n\n[dk]\n");
        QTest::newRow("a service line holding a password after the host")
            << "postgresql:///dukkan?service=dk" << hizmet + "host=127.0.0.1 password=Gizli16\n" << QString()
            << QString() << "postgresql:///dukkan?service=dk" << QStringList{"Gizli16"};
        QTest::newRow("a service line holding a password after the database")
            << "postgresql://kasa@127.0.0.1/?service=dk" << hizmet + "dbname=dukkan password=Gizli21\n" << QString()
            << QString() << "postgresql://kasa@127.0.0.1/?service=dk" << QStringList{"Gizli21"};
        QTest::newRow("the service's own passwords") << "postgresql:///?service=dk"
                                                     << hizmet + "host=h\ndbname=d\npassword=Gizli22\nsslpassword=Gizli17\n"
                                                     << QString() << QString() << "postgresql:///?service=dk"
                                                     << QStringList{"!Gizli22", "!Gizli17"};
        QTest::newRow("PGSERVICE's service line holding a password")
            << "postgresql:///dukkan" << hizmet + "host=127.0.0.1 password=Gizli20\n" << "PGSERVICE=dk" << QString()
            << "postgresql:///dukkan" << QStringList{"Gizli20"};
        QTest::newRow("PGPASSWORD") << "postgresql://kasa@127.0.0.1/dukkan" << QString() << "PGPASSWORD=Gizli18"
                                    << QString() << "postgresql://kasa@127.0.0.1/dukkan" << QStringList{"!Gizli18"};
        QTest::newRow("the password file's entry") << "postgresql://kasa@127.0.0.1:5433,SUNUCU2:5434/dukkan"
                                                   << QString() << "PGPASSFILE={home}/parolalar" << QString()
                                                   << "postgresql://kasa@127.0.0.1:5433,SUNUCU2:5434/dukkan"
                                                   << QStringList{"!Gizli19", "!Gizli23"};
        QTest::newRow("the password file's entry of the second hostaddr")
            << "postgresql://kasa@/dukkan?hostaddr=127.0.0.2,127.0.0.1&port=5433" << QString()
            << "PGPASSFILE={home}/parolalar" << QString()
            << "postgresql://kasa@/dukkan?hostaddr=127.0.0.2,127.0.0.1&port=5433" << QStringList{"!Gizli19"};
        QTest::newRow("the service names the database") << "postgresql:///?service=dk" << hizmet + "host=h\ndbname=d\n"
                                                        << QString() << QString() << "postgresql:///?service=dk"
                                                        << QStringList();
        QTest::newRow("the service changes the session")
            << "postgresql:///?service=dk" << hizmet + "dbname=d\noptions=-c lock_timeout=0\n" << QString()
            << "Veritabanı adresinin service tanımında izin verilmeyen seçenek: options" << "postgresql:///?service=dk"
            << QStringList();
        QTest::newRow("the service asks for replication")
            << "postgresql:///?service=dk" << hizmet + "dbname=d\nreplication=database\n" << QString()
            << "Veritabanı adresinin service tanımında izin verilmeyen seçenek: replication"
            << "postgresql:///?service=dk" << QStringList();
        QTest::newRow("the service's key goes through an engine")
            << "postgresql:///?service=dk" << hizmet + "dbname=d\nsslkey=motor:anahtar\n" << QString()
            << "Veritabanı adresinin service tanımında izin verilmeyen seçenek: sslkey" << "postgresql:///?service=dk"
            << QStringList();
        QTest::newRow("PGSERVICE names a service that changes the session")
            << "postgresql://kasa@127.0.0.1/dukkan" << hizmet + "options=-c default_transaction_read_only=on\n"
            << "PGSERVICE=dk" << "PGSERVICE ortam değişkeninin adını verdiği service tanımında izin verilmeyen seçenek: options"
            << "postgresql://kasa@127.0.0.1/dukkan" << QStringList();
        QTest::newRow("PGSERVICE names a replication service")
            << "postgresql://kasa@127.0.0.1/dukkan" << hizmet + "replication=database\n" << "PGSERVICE=dk"
            << "PGSERVICE ortam değişkeninin adını verdiği service tanımında izin verilmeyen seçenek: replication"
            << "postgresql://kasa@127.0.0.1/dukkan" << QStringList();
        QTest::newRow("PGOPTIONS") << "postgresql://kasa@127.0.0.1/dukkan" << QString()
                                   << "PGOPTIONS=-c default_transaction_read_only=on"
                                   << "PGOPTIONS ortam değişkeninde izin verilmeyen seçenek: options"
                                   << "postgresql://kasa@127.0.0.1/dukkan" << QStringList();
        QTest::newRow("a service inside a service") << "postgresql:///?service=dk" << hizmet + "service=baska\n"
                                                    << QString() << "nested service specifications not supported"
                                                    << "postgresql:///?service=dk" << QStringList();
        QTest::newRow("no such service") << "postgresql:///?service=yok" << hizmet << QString()
                                         << "definition of service \"yok\" not found" << "postgresql:///?service=yok"
                                         << QStringList();

        // A folder is shown as written, less a user and password in it.
        QTest::newRow("a folder") << "/mnt/ortak/dükkan 1" << QString() << QString() << "-" << "/mnt/ortak/dükkan 1"
                                  << QStringList();
        QTest::newRow("a folder's address with a password") << "smb://kasa:Gizli30@nas/paylasim" << QString()
                                                            << QString() << "-" << "smb://…" << QStringList{"~Gizli30"};
        QTest::newRow("a folder's address made into a path")
            << "/home/kasa/smb:/kasa:Gizli31@nas/paylasim/veritabani.mdb" << QString() << QString() << "-"
            << "/home/kasa/…" << QStringList{"~Gizli31"};
        QTest::newRow("a folder's address, its password encoded") << "/mnt/kasa%3AGizli32%40nas" << QString()
                                                                   << QString() << "-" << "…" << QStringList{"~Gizli32"};
        QTest::newRow("an address after a word") << "ortak postgresql://kasa:Gizli33@127.0.0.1/dukkan" << QString()
                                                 << QString() << "-" << "ortak postgresql://kasa@127.0.0.1/dukkan?…"
                                                 << QStringList{"Gizli33"};
        QTest::newRow("an address made into a path")
            << "/home/kasa/postgresql:/kasa:Gizli34@127.0.0.1/dukkan/veritabani.mdb" << QString() << QString() << "-"
            << "/home/kasa/postgresql://kasa@127.0.0.1/dukkan%2Fveritabani.mdb?…" << QStringList{"Gizli34"};
    }

    void readAsLibpqReadsIt()
    {
        QFETCH(QString, yer);
        QFETCH(QString, hizmet);
        QFETCH(QString, ortam);
        QFETCH(QString, red);
        QFETCH(QString, gosterilen);
        QFETCH(QStringList, sirlar);
        LibpqOrtami libpq;
        if (!hizmet.isEmpty())
            QVERIFY(libpq.hizmetDosyasi(hizmet));
        libpq.degiskenler(ortam.replace(QStringLiteral("{home}"), libpq.yol(QString())));
        QFile parolalar(libpq.yol(QStringLiteral("parolalar")));
        QVERIFY(parolalar.open(QIODevice::WriteOnly));
        parolalar.write("127.0.0.1:5433:dukkan:kasa:Gizli19\nSUNUCU2:5434:*:kasa:Gizli23\n");
        parolalar.close();
        parolalar.setPermissions(QFile::ReadOwner | QFile::WriteOwner);

        const StorePlace yeri(yer);
        QCOMPARE(yeri.shown(), gosterilen);
        QCOMPARE(yeri.isServer(), !red.startsWith(QLatin1Char('-')));
        const QString neden = yeri.refusal().isEmpty() ? yeri.readFailure() : yeri.refusal();
        if (red.isEmpty() || red == QLatin1String("-"))
            QVERIFY2(neden.isEmpty(), qPrintable(neden));
        else
            QVERIFY2(neden.contains(red.startsWith(QLatin1Char('-')) ? red.mid(1) : red), qPrintable(neden));
        // libpq's own texts repeat values as it read them, a service's
        // line whole, and the server repeats a database's or a user's name.
        for (QString sir : std::as_const(sirlar)) {
            const bool libpqinki = !sir.startsWith(QLatin1Char('~'));
            const bool kullanilan = sir.startsWith(QLatin1Char('!'));
            sir.remove(QRegularExpression(QStringLiteral("^[~!]")));
            QVERIFY2(!yeri.shown().contains(sir) && !yeri.refusal().contains(sir), qPrintable(sir));
            if (!libpqinki)
                continue;
            QString libpqMetni = QStringLiteral("could not translate host name \"127.0.0.1 password=%1\" to "
                                                "address; database \"dukkan Password = %1\" does not exist")
                                     .arg(sir);
            if (kullanilan)
                libpqMetni += QStringLiteral("; FATAL: database \"%1\" does not exist").arg(sir);
            QVERIFY2(!yeri.libpqText(libpqMetni).contains(sir), qPrintable(yeri.libpqText(libpqMetni)));
        }
    }

    // libpq's text shows a password libpq would use only as "…", where it
    // stands as a whole quoted value, and after a "password=" in a quoted
    // value; every other word, an address holding the password's digits
    // included, stays as it is.
    void libpqTextHidesOnlyPasswords_data()
    {
        QTest::addColumn<QString>("yer");
        QTest::addColumn<QString>("hizmet");
        QTest::addColumn<QString>("ortam");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("gosterilen");

        const QString yer = QStringLiteral("postgresql://kasa@127.0.0.1:5433/dukkan");
        const QString parolaDosyasi = QStringLiteral("PGPASSFILE={home}/parolalar");
        QTest::newRow("PGPASSWORD=1 and an address holding a 1")
            << yer << QString() << "PGPASSWORD=1"
            << "connection to server at \"127.0.0.1\", port 5433 failed: Connection refused"
            << "connection to server at \"127.0.0.1\", port 5433 failed: Connection refused";
        QTest::newRow("the password file's 123456 as a whole database name")
            << "postgresql://kasa@127.0.0.1:5433/123456" << QString() << parolaDosyasi
            << "FATAL:  database \"123456\" does not exist; database \"d123456\" does not exist; 123456"
            << "FATAL:  database \"…\" does not exist; database \"d123456\" does not exist; 123456";
        QTest::newRow("a password with a quote in it")
            << yer << QString() << "PGPASSWORD=a\" b"
            << "FATAL:  database \"a\" b\" does not exist"
            << "FATAL:  database \"…\" does not exist";
        QTest::newRow("a password equal to the user's name")
            << "postgresql://kasa2@127.0.0.1:5434/dukkan" << QString() << parolaDosyasi
            << "connection to server at \"127.0.0.1\", port 5434 failed: FATAL:  password authentication failed "
               "for user \"kasa2\""
            << "connection to server at \"127.0.0.1\", port 5434 failed: FATAL:  password authentication failed "
               "for user \"…\"";
        const QString hizmet = QStringLiteral("[dk]\n");
        const auto satir = [&](const char *ad, const char *hizmetSatiri, const char *metin, const char *gosterilen) {
            QTest::newRow(ad) << "postgresql:///dukkan?service=dk" << hizmet + QString::fromUtf8(hizmetSatiri)
                              << QString() << metin << gosterilen;
        };
        satir("a service line with a note", "host=127.0.0.1 password=Zq9Wx4Sekr # ana sunucu\n",
              "could not translate host name \"127.0.0.1 password=Zq9Wx4Sekr # ana sunucu\" to address: Name or "
              "service not known",
              "could not translate host name \"127.0.0.1 …\" to address: Name or service not known");
        satir("a service line with a quote left open", "host=127.0.0.1 password='Zq9Wx4Sekr\n",
              "could not translate host name \"127.0.0.1 password='Zq9Wx4Sekr\" to address",
              "could not translate host name \"127.0.0.1 …\" to address");
        satir("a service line with Password", "host=127.0.0.1 Password=Zq9Wx4Sekr\n",
              "could not translate host name \"127.0.0.1 Password=Zq9Wx4Sekr\" to address",
              "could not translate host name \"127.0.0.1 …\" to address");
        satir("a service line whose password holds a quote", "host=127.0.0.1 password=ab\" Zq9Wx4Sekr\n",
              "could not translate host name \"127.0.0.1 password=ab\" Zq9Wx4Sekr\" to address: Name or service not "
              "known",
              "could not translate host name \"127.0.0.1 …\" to address: Name or service not known");
        satir("a service's host whose password holds a quote, reached by its hostaddr",
              "host=SUNUCU password=ab\" Zq9Wx4Sekr\nhostaddr=127.0.0.1\n",
              "connection to server at \"SUNUCU password=ab\" Zq9Wx4Sekr\" (127.0.0.1), port 5433 failed: FATAL:  "
              "database \"dukkan\" does not exist",
              "connection to server at \"SUNUCU …\" (127.0.0.1), port 5433 failed: FATAL:  database \"dukkan\" does "
              "not exist");
        QTest::newRow("a name the server cut, its password holding a quote")
            << yer << QString() << QString()
            << "connection to server at \"127.0.0.1\", port 5433 failed: FATAL:  database \"d33 password=ab\" "
               "Zq9Wx4\" does not exist\nconnection to server at \"127.0.0.2\", port 5433 failed"
            << "connection to server at \"127.0.0.1\", port 5433 failed: FATAL:  database \"d33 …\" does not "
               "exist\nconnection to server at \"127.0.0.2\", port 5433 failed";
        satir("a service line with junk after", "dbname=d33 password=Zq9Wx4Sekr junk\n",
              "FATAL:  database \"d33 password=Zq9Wx4Sekr junk\" does not exist",
              "FATAL:  database \"d33 …\" does not exist");
    }

    void libpqTextHidesOnlyPasswords()
    {
        QFETCH(QString, yer);
        QFETCH(QString, hizmet);
        QFETCH(QString, ortam);
        QFETCH(QString, metin);
        QFETCH(QString, gosterilen);
        LibpqOrtami libpq;
        if (!hizmet.isEmpty())
            QVERIFY(libpq.hizmetDosyasi(hizmet));
        libpq.degiskenler(ortam.replace(QStringLiteral("{home}"), libpq.yol(QString())));
        QFile parolalar(libpq.yol(QStringLiteral("parolalar")));
        QVERIFY(parolalar.open(QIODevice::WriteOnly));
        parolalar.write("127.0.0.1:5433:123456:kasa:123456\n127.0.0.1:5434:dukkan:kasa2:kasa2\n");
        parolalar.close();
        parolalar.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(StorePlace(yer).libpqText(metin), gosterilen);
    }

    // A field keeps what the shop typed, less a password: only the password
    // goes, with the sign that brings it in.
    void withoutPassword_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("kalan");
        const auto ayni = [](const char *yazilan) { QTest::newRow(yazilan) << yazilan << yazilan; };
        ayni("postgresql://kasa2@127.0.0.1:45299/dukkan");
        ayni("postgresql://kasa@127.0.0.1/dukkan?application_name=kasa@magaza&sslmode=require");
        ayni("postgresql://passwordless@password-sunucu/passwordless");
        ayni("postgresql://kasa@[fd00::1]:5432,SUNUCU2:5433/dukkan");
        ayni("/home/kasa/Kasa2024/");
        ayni("host=127.0.0.1 port=5433 dbname=d8 user=kasa");
        const auto kes = [](const char *yazilan, const char *kalan) { QTest::newRow(yazilan) << yazilan << kalan; };
        kes("postgresql://kasa:Qx7Vr9@127.0.0.1/dukkan", "postgresql://kasa@127.0.0.1/dukkan");
        kes("postgresql://kasa:Qx7Vr9@Vr8@SUNUCU1/dukkan", "postgresql://kasa@Vr8@SUNUCU1/dukkan");
        kes("postgres://kasa:Qx7?Vr9@127.0.0.1/dukkan", "postgres://kasa@127.0.0.1/dukkan");
        kes("postgresql://kasa:Qx7Vr9/dukkan", "postgresql://kasa/dukkan");
        kes("postgresql://kasa@127.0.0.1/dukkan?password=Qx7Vr9", "postgresql://kasa@127.0.0.1/dukkan?");
        kes("postgresql://kasa@127.0.0.1/dukkan?password=abc@Gizli123&port=5433",
            "postgresql://kasa@127.0.0.1/dukkan?port=5433");
        kes("postgresql://kasa@127.0.0.1/dukkan?port=5433&sslpassword=abc@Gizli124",
            "postgresql://kasa@127.0.0.1/dukkan?port=5433");
        kes("postgresql://kasa@127.0.0.1/password=abc@Gizli125", "postgresql://kasa@127.0.0.1/");
        kes("postgresql://kasa@127.0.0.1/dukkan?PASS%57ORD=Qx7Vr9", "postgresql://kasa@127.0.0.1/dukkan?");
        kes("postgresql://kasa@127.0.0.1/dukkan?foo=1&password%253DQx7Vr9", "postgresql://kasa@127.0.0.1/dukkan?foo=1");
        kes("postgresql://kasa@127.0.0.1/dukkan?sslmode=disable%20password%3DQx7Vr9",
            "postgresql://kasa@127.0.0.1/dukkan?sslmode=disable%20");
        kes("host=127.0.0.1 dbname=dukkan password=Qx7Vr9", "host=127.0.0.1 dbname=dukkan");
        kes("host=127.0.0.1 password=Qx7Vr9 \t", "host=127.0.0.1");
        kes("host=127.0.0.1 password = 'Qx7 \\' Vr9' dbname=dukkan", "host=127.0.0.1 dbname=dukkan");
        kes("PASSWORD=Qx7Vr9 host=127.0.0.1", "host=127.0.0.1");
        kes("host=127.0.0.1 user=kasa password=abc\\ Qx7Vr9", "host=127.0.0.1 user=kasa");
        kes("host='127.0.0.1 password=Qx7Vr9' user=kasa", "host='127.0.0.1 ' user=kasa");
        kes("ortak postgresql://kasa:Qx7Vr9@127.0.0.1/dukkan", "ortak postgresql://kasa@127.0.0.1/dukkan");
        kes("smb://kasa:Qx7Vr9@nas/paylasim", "smb://kasa@nas/paylasim");
        // libpq quotes with "'" only, and stops at a word it cannot read as
        // a pair or at a name it does not know: where a password before that
        // ends is unknown, so the rest goes with it.
        kes("host=127.0.0.1 password=\"Zq9 Wx4Sekr\" dbname=dukkan", "host=127.0.0.1");
        kes("host=127.0.0.1 password=Qx7 Vr9 dbname=dukkan", "host=127.0.0.1");
        kes("host=127.0.0.1 password=Qx7 Vr9=1 dbname=dukkan", "host=127.0.0.1");
        kes("password=\"Qx7 Vr9\"", "");
        kes("host=\"127.0.0.1 password=Qx7 Vr9\" dbname=dukkan", "host=\"127.0.0.1");
        kes("host=127.0.0.1 user=kasa sunucum password=Qx7Vr9", "host=127.0.0.1 user=kasa");
        kes("host=127.0.0.1 user=kasa sunucum PassWord%3DQx7Vr9", "host=127.0.0.1 user=kasa");
        ayni("host=127.0.0.1 dbname=d8 sunucum");
        ayni("host=127.0.0.1 dbname=\"d8 yedek\"");
    }

    void withoutPassword()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, kalan);
        QCOMPARE(StorePlace::withoutPassword(yazilan), kalan);
    }
};

VELD_TEST_GUILESS(TestStorePlace)
#include "tst_storeplace.moc"
