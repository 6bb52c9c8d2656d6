// The store's behaviour on both engines: a till's own SQLite file and the
// shared PostgreSQL server of several tills.

#include "platform/store/Baglanti.h"
#include "platform/store/StorePlace.h"
#include "platform/store/DegerDonusumu.h"
#include "platform/store/HamSatir.h"
#include "platform/store/DeliveredStore.h"
#include "platform/store/Gorunum.h"
#include "platform/store/Islem.h"
#include "platform/store/Schema.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "platform/store/VeriModulu.h"
#include "support/LibpqOrtami.h"
#include "support/OzelSunucu.h"
#include "support/SunucuDeposu.h"
#include "support/TestEnv.h"
#include "support/TestProgram.h"

#include <QProcess>
#include <QSqlError>
#include <QtTest>

#include <memory>

namespace {

// The business tables on the engine of the current global data row.
struct Depo
{
    TestEnv env;
    std::unique_ptr<SunucuDeposu> sunucu;
    Baglanti b{QStringLiteral("baglanti")};

    explicit Depo(bool sunucuda)
    {
        if (sunucuda) {
            sunucu = std::make_unique<SunucuDeposu>();
            b.openUri(sunucu->uri());
        } else {
            DeliveredStore::create(env.path());
            b.openFile(env.filePath(QStringLiteral("veritabani.mdb")));
        }
    }
    ~Depo() { b.close(); }
};

// `bicim` with the run's server put in as the server reports itself
// through `yonetici`: {host} its network address (the loopback one when
// `yonetici` came through the socket), {port}, {user}, {socket} its socket
// folder (percent-encoded); empty when it has no socket.
QString sunucununAdresi(Baglanti &yonetici, QString bicim)
{
    QString host = Sorgu(yonetici, "SELECT host(inet_server_addr())").scalar().toString();
    if (host.isEmpty())
        host = QStringLiteral("127.0.0.1");
    const QString soket = Sorgu(yonetici, "SELECT current_setting('unix_socket_directories')")
                              .scalar()
                              .toString()
                              .section(QLatin1Char(','), 0, 0)
                              .trimmed();
    if (soket.isEmpty())
        return QString();
    bicim.replace("{host}", host.contains(':') ? '[' + host + ']' : host)
        .replace("{port}", Sorgu(yonetici, "SELECT current_setting('port')").scalar().toString())
        .replace("{user}", Sorgu(yonetici, "SELECT current_user").scalar().toString())
        .replace("{socket}", QString::fromLatin1(QUrl::toPercentEncoding(soket)));
    return bicim + (bicim.contains('?') ? "&" : "?") + QStringLiteral("gssencmode=disable");
}

} // namespace

class TestSunucuDeposu : public QObject
{
    Q_OBJECT

private:
    bool sunucuda()
    {
        QFETCH_GLOBAL(bool, sunucu);
        return sunucu;
    }

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<bool>("sunucu");
        QTest::newRow("sqlite") << false;
        QTest::newRow("postgresql") << true;
    }

    void init()
    {
        if (sunucuda() && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
    }

    void deliveredStoreHoldsTheBusinessTablesAndFirstRows()
    {
        Depo d(sunucuda());
        QCOMPARE(d.b.missingTables(Schema::businessTables()), QStringList());
        QCOMPARE(Sorgu(d.b, "SELECT count(*) FROM Ureticiler").scalar().toInt(), 1);
        QVERIFY(Sorgu(d.b, "SELECT count(*) FROM KDVBIRIM").scalar().toInt() >= 1);
        // The terminal's tables stay in each till's own file.
        QCOMPARE(d.b.missingTables({"Kullanicilar"}).isEmpty(), !sunucuda());
    }

    void aSecondCreationIsRefused()
    {
        Depo d(sunucuda());
        const QString hedef = sunucuda() ? d.sunucu->uri() : d.env.path();
        QVERIFY_THROWS_EXCEPTION(VeriHatasi, DeliveredStore::create(hedef));
        QCOMPARE(DeliveredStore::runCommand(hedef), 1);
        // Nothing was changed: the first rows are there once.
        QCOMPARE(Sorgu(d.b, "SELECT count(*) FROM Ureticiler").scalar().toInt(), 1);
    }

    void textComparisonIgnoresTurkishCase_data()
    {
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<QStringList>("bulunan");
        QTest::newRow("ı matches I") << "[AdiSoyadi]='ışık'" << QStringList{"IŞIK"};
        QTest::newRow("i matches İ") << "[AdiSoyadi]='ilker'" << QStringList{"İLKER"};
        QTest::newRow("i does not match I") << "[AdiSoyadi]='isik'" << QStringList{};
        QTest::newRow("like, prefix") << "[AdiSoyadi] LIKE 'ı%'" << QStringList{"ISIK", "IŞIK"};
        QTest::newRow("like, lower ş") << "[AdiSoyadi] LIKE '%şı%'" << QStringList{"IŞIK"};
        QTest::newRow("like, İ") << "[AdiSoyadi] LIKE 'i%'" << QStringList{"İLKER"};
    }

    void textComparisonIgnoresTurkishCase()
    {
        QFETCH(QString, filtre);
        QFETCH(QStringList, bulunan);
        Depo d(sunucuda());
        for (const char *ad : {"IŞIK", "ISIK", "İLKER", "ÇAĞLA"})
            Sorgu::insert(d.b, "Musteriler", {{"AdiSoyadi", QString::fromUtf8(ad)}}).exec();
        Gorunum g(d.b, "Musteriler");
        g.setFilter(filtre);
        g.setFiltered(true);
        g.setSort("[AdiSoyadi]");
        g.open();
        QStringList adlar;
        for (g.first(); !g.eof(); g.next())
            adlar << g.text("AdiSoyadi");
        adlar.sort();
        QCOMPARE(adlar, bulunan);
        // A lookup compares as the filter does.
        QCOMPARE(g.lookup("AdiSoyadi", "çağla", "AdiSoyadi").toString(), QString("ÇAĞLA"));
    }

    void nameComparisonIsServedByAnIndex()
    {
        Depo d(true);
        Sorgu(d.b, "SET enable_seqscan = off").exec();
        Sorgu plan(d.b, "EXPLAIN SELECT MusteriNo FROM Musteriler WHERE AdiSoyadi = 'ışık'");
        plan.exec();
        QString metin;
        while (plan.next())
            metin += plan.text(0);
        QVERIFY2(metin.contains("Index"), qPrintable(metin));
    }

    // A search for a name's beginning, as the product lists run it with a
    // bound pattern, finds with Turkish case rules and goes through the
    // name's search index rather than reading every product.
    void aNamesBeginningIsFoundThroughAnIndex()
    {
        Depo d(true);
        Sorgu(d.b, "INSERT INTO Urunler (UrunAdi) SELECT 'ÜRÜN ' || g FROM generate_series(1, 5000) g").exec();
        for (const char *ad : {"IRMIK", "ırmak", "İNCİR", "KIRMIZI"})
            Sorgu::insert(d.b, "Urunler", {{"UrunAdi", QString::fromUtf8(ad)}}).exec();
        Sorgu(d.b, "ANALYZE Urunler").exec();

        Sorgu ara(d.b, "SELECT UrunAdi FROM Urunler WHERE UrunAdi LIKE ? ORDER BY UrunAdi");
        ara.bind(QString::fromUtf8("ır%")).exec();
        QStringList adlar;
        while (ara.next())
            adlar << ara.text(0);
        adlar.sort();
        QCOMPARE(adlar, QStringList({"IRMIK", QString::fromUtf8("ırmak")}));

        // The plan of the very statement the search ran.
        Sorgu hazir(d.b, "SELECT name FROM pg_prepared_statements WHERE statement LIKE ? AND statement NOT LIKE ?");
        const QString ad = hazir.bind("%SELECT UrunAdi FROM Urunler WHERE%").bind("%pg_prepared%").scalar().toString();
        QVERIFY(!ad.isEmpty());
        Sorgu plan(d.b, QString("EXPLAIN EXECUTE %1('İN%')").arg(d.b.quote(ad)));
        plan.exec();
        QString metin;
        while (plan.next())
            metin += plan.text(0) + '\n';
        QVERIFY2(metin.contains("Index") && metin.contains("_ara"), qPrintable(metin));
    }

    void moneyIsExact_data()
    {
        QTest::addColumn<QString>("tutar");
        QTest::newRow("a ten-thousandth") << "0,0001";
        QTest::newRow("negative") << "-12,3456";
        QTest::newRow("large") << "123456789012,3456";
        QTest::newRow("zero") << "0";
    }

    void moneyIsExact()
    {
        QFETCH(QString, tutar);
        const Money m = *Money::parse(tutar);
        Depo d(sunucuda());
        Gorunum g(d.b, "Musteriler");
        g.open();
        g.append();
        g.setText("AdiSoyadi", "PARA");
        g.setMoney("ToplamBorc", m);
        g.post();
        const QVariant no = g.keyValue();
        QVERIFY(no.toLongLong() > 0);
        g.close();
        g.open();
        QCOMPARE(g.lookup("MusteriNo", no, "ToplamBorc").value<Money>().units(), m.units());
        // Sums stay exact in the engine too.
        Sorgu::insert(d.b, "Musteriler", {{"AdiSoyadi", "PARA2"}, {"ToplamBorc", QVariant::fromValue(m)}}).exec();
        Sorgu toplam(d.b, "SELECT SUM(ToplamBorc) FROM Musteriler WHERE AdiSoyadi LIKE 'para%'");
        toplam.exec();
        QVERIFY(toplam.next());
        QCOMPARE(toplam.money(0).units(), (m + m).units());
    }

    // The rows a statement gives are the values Qt's driver reads from the
    // same statement, type and all: the windows and the logic read them
    // whichever way they came.
    void valuesReadAreTheDriversValues_data()
    {
        QTest::addColumn<QString>("ifade");
        QTest::newRow("bigint") << "CAST(-9000000000 AS BIGINT)";
        QTest::newRow("integer") << "CAST(42 AS INTEGER)";
        QTest::newRow("numeric") << "CAST('12.3456' AS NUMERIC(19,4))";
        QTest::newRow("double") << "CAST(0.1 AS DOUBLE PRECISION)";
        QTest::newRow("boolean") << "CAST(1 AS BOOLEAN)";
        QTest::newRow("date") << "CAST('2026-12-15' AS DATE)";
        QTest::newRow("time") << "CAST('10:11:12' AS TIME)";
        QTest::newRow("date-time") << "CAST('2026-12-15 10:11:12' AS TIMESTAMP)";
        QTest::newRow("Turkish text") << "'ŞEKERLİ ıİğĞ üÜ'";
        QTest::newRow("null number") << "CAST(NULL AS NUMERIC(19,4))";
        QTest::newRow("null date-time") << "CAST(NULL AS TIMESTAMP)";
        QTest::newRow("a mark in a quoted text") << "'?' || 'x'";
    }

    void valuesReadAreTheDriversValues()
    {
        QFETCH(QString, ifade);
        Depo d(sunucuda());
        const QString sql = "SELECT " + ifade + " WHERE 1 = ?";
        QSqlQuery surucu(d.b.database());
        QVERIFY(surucu.prepare(sql));
        surucu.bindValue(0, 1);
        QVERIFY2(surucu.exec() && surucu.next(), qPrintable(surucu.lastError().text()));
        const QVariant beklenen = surucu.value(0);
        surucu.finish();

        // One row read: on a server it comes through libpq.
        const QVariant okunan = Sorgu(d.b, sql).bind(1).scalar();
        QCOMPARE(okunan.metaType(), beklenen.metaType());
        QCOMPARE(okunan.isNull(), beklenen.isNull());
        QCOMPARE(okunan, beklenen);

        HamSatir ham;
        ham.addVariant(beklenen);
        const QList<HamSatir> satirlar = d.b.select(sql, {1});
        QCOMPARE(satirlar.size(), 1);
        QCOMPARE(satirlar.at(0).at(0), ham.at(0));
    }

    // Values bound to a statement reach the store as the driver sends them.
    void boundValuesArriveAsTheDriverSendsThem_data()
    {
        QTest::addColumn<QVariant>("deger");
        QTest::newRow("Turkish text with quotes and a mark") << QVariant("İĞNE 'ı' \\ ? şŞ");
        QTest::newRow("big integer") << QVariant(qlonglong(-9000000000));
        QTest::newRow("fraction") << QVariant(0.1);
        QTest::newRow("money") << QVariant::fromValue(*Money::parse("-12,3456"));
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2026, 12, 15), QTime(10, 11, 12)));
        QTest::newRow("truth") << QVariant(true);
        QTest::newRow("none") << QVariant();
    }

    void boundValuesArriveAsTheDriverSendsThem()
    {
        QFETCH(QVariant, deger);
        Depo d(sunucuda());
        const QString sql = "SELECT CAST(? AS TEXT)";
        QSqlQuery surucu(d.b.database());
        QVERIFY(surucu.prepare(sql));
        surucu.bindValue(0, DegerDonusumu::toStoreUntyped(deger, d.b.dialect()));
        QVERIFY2(surucu.exec() && surucu.next(), qPrintable(surucu.lastError().text()));
        const QVariant beklenen = surucu.value(0);
        surucu.finish();
        QCOMPARE(Sorgu(d.b, sql).bind(deger).scalar(), beklenen);
        HamSatir ham;
        ham.addVariant(beklenen);
        QCOMPARE(d.b.write(sql, {deger}).value(0).at(0), ham.at(0));
    }

    // A statement is prepared once on a connection, and again on a new one.
    void aStatementIsPreparedOncePerConnection()
    {
        Depo d(sunucuda());
        const QString sql = "SELECT COUNT(*) FROM Ureticiler WHERE UreticiNo > ?";
        QCOMPARE(Sorgu(d.b, sql).bind(0).scalar().toInt(), 1);
        quint64 once = d.b.statementsSent();
        QCOMPARE(Sorgu(d.b, sql).bind(0).scalar().toInt(), 1);
        QCOMPARE(d.b.statementsSent() - once, quint64(1));
        d.b.reconnect();
        once = d.b.statementsSent();
        QCOMPARE(Sorgu(d.b, sql).bind(0).scalar().toInt(), 1);
        // On the server the prepare is a round trip of its own.
        QCOMPARE(d.b.statementsSent() - once, quint64(sunucuda() ? 2 : 1));
    }

    void theStoreHoldsTextLengthsAndUniqueReceiptNumbers()
    {
        Depo d(sunucuda());
        const ColumnDef *ad = Schema::table("Musteriler")->column("AdiSoyadi");
        QVERIFY_THROWS_EXCEPTION(VeriHatasi, Sorgu::insert(d.b, "Musteriler", {{"AdiSoyadi", QString(ad->size + 1, 'A')}}).exec());
        Sorgu::insert(d.b, "Musteriler", {{"AdiSoyadi", QString(ad->size, 'A')}}).exec();

        Sorgu::insert(d.b, "Satislar", {{"SatisNo", 7000001}}).exec();
        QVERIFY_THROWS_EXCEPTION(VeriHatasi, Sorgu::insert(d.b, "Satislar", {{"SatisNo", 7000001}}).exec());
        QCOMPARE(Sorgu(d.b, "SELECT count(*) FROM Satislar").scalar().toInt(), 1);
    }

    void pagesReadByNumberAreTheRowsOfOneRead_data()
    {
        QTest::addColumn<QString>("siralama");
        QTest::addColumn<QString>("filtre");
        QTest::newRow("by key") << "" << "";
        QTest::newRow("by key, newest first") << "[MusteriNo] DESC" << "";
        QTest::newRow("by name, ties and empty names") << "[AdiSoyadi]" << "";
        QTest::newRow("by name, descending") << "[AdiSoyadi] DESC" << "";
        QTest::newRow("by balance, empty balances") << "[ToplamBorc] DESC" << "";
        QTest::newRow("two columns, mixed directions") << "[AdiSoyadi], [ToplamBorc] DESC" << "";
        QTest::newRow("filtered") << "[ToplamBorc]" << "[ToplamBorc] > 3";
    }

    void pagesReadByNumberAreTheRowsOfOneRead()
    {
        // A grid reads a view in pages by row number; each page goes on from
        // where the last one ended, so it must give the same rows, in the same
        // order, as reading everything at once, whatever the sort.
        QFETCH(QString, siralama);
        QFETCH(QString, filtre);
        Depo d(sunucuda());
        {
            Islem islem(d.b);
            const char *adlar[] = {"ışık", "IŞIK", "ÇAĞLA", "ali", "ALİ", "", "zeynep"};
            for (int i = 0; i < 230; ++i) {
                Sorgu::Sutunlar s;
                if (i % 9 != 4)
                    s.append({QStringLiteral("AdiSoyadi"), QVariant(QString::fromUtf8(adlar[i % 7]))});
                if (i % 5 != 0)
                    s.append({QStringLiteral("ToplamBorc"), QVariant::fromValue(Money::fromWhole(i % 11))});
                else
                    s.append({QStringLiteral("BabaAdi"), QVariant(QStringLiteral("x"))});
                Sorgu::insert(d.b, "Musteriler", s).exec();
            }
            islem.commit();
        }
        Gorunum g(d.b, "Musteriler");
        g.setFilter(filtre);
        g.setFiltered(!filtre.isEmpty());
        g.open();
        if (!siralama.isEmpty())
            g.setSort(siralama);
        const int anahtar = int(g.columnNames().indexOf("MusteriNo"));
        auto anahtarlar = [&](const QList<QVariantList> &satirlar) {
            QList<qlonglong> out;
            for (const QVariantList &r : satirlar)
                out.append(r.at(anahtar).toLongLong());
            return out;
        };
        const QList<qlonglong> hepsi = anahtarlar(g.rows(0, 1000));
        QCOMPARE(hepsi.size(), g.count());

        QList<qlonglong> sayfalar;
        for (int i = 0; i < hepsi.size(); i += 37)
            sayfalar += anahtarlar(g.rows(i, 37));
        QCOMPARE(sayfalar, hepsi);
        // Back to a page already passed, a page a little beyond the last one
        // read, the end, and moving to a row by its number.
        const int n = int(hepsi.size());
        QVERIFY(n > 100);
        QCOMPARE(anahtarlar(g.rows(n / 3, 10)), hepsi.mid(n / 3, 10));
        QCOMPARE(anahtarlar(g.rows(n / 3 + 20, 5)), hepsi.mid(n / 3 + 20, 5));
        QCOMPARE(anahtarlar(g.rows(n - 3, 10)), hepsi.mid(n - 3));
        g.moveTo(n * 2 / 3);
        QCOMPARE(g.keyValue().toLongLong(), hepsi.at(n * 2 / 3));
        QCOMPARE(g.rowNumber(), n * 2 / 3);
        g.next();
        QCOMPARE(g.keyValue().toLongLong(), hepsi.at(n * 2 / 3 + 1));

        // After a row is deleted the numbers move up by one.
        g.moveTo(40);
        g.remove();
        QList<qlonglong> kalan = hepsi;
        kalan.removeAt(40);
        QCOMPARE(anahtarlar(g.rows(n / 2, 20)), kalan.mid(n / 2, 20));
        sayfalar.clear();
        for (int i = 0; i < kalan.size(); i += 50)
            sayfalar += anahtarlar(g.rows(i, 50));
        QCOMPARE(sayfalar, kalan);
    }

    void aTransactionIsStoredWholeOrNotAtAll()
    {
        Depo d(sunucuda());
        try {
            Islem islem(d.b);
            Sorgu::insert(d.b, "Satislar", {{"SatisNo", 7000001}}).exec();
            Sorgu::insert(d.b, "Satislar", {{"SatisNo", 7000001}}).exec(); // refused: nothing stays
            islem.commit();
            QFAIL("a duplicate receipt number was stored");
        } catch (const VeriHatasi &) {
        }
        QCOMPARE(Sorgu(d.b, "SELECT count(*) FROM Satislar").scalar().toInt(), 0);
        {
            Islem islem(d.b);
            Sorgu::insert(d.b, "Satislar", {{"SatisNo", 7000001}}).exec();
            {
                // A part that fails alone leaves the rest.
                Islem parca(d.b);
                Sorgu::insert(d.b, "Satislar", {{"SatisNo", 7000002}}).exec();
            }
            islem.commit();
        }
        QCOMPARE(Sorgu(d.b, "SELECT SatisNo FROM Satislar").scalar().toLongLong(), 7000001);
    }

    void aLostConnectionIsRetriedWithNothingHalfWritten()
    {
        Depo d(true);
        int deneme = 0;
        Islem::tekrarla(d.b, [&] {
            Islem islem(d.b);
            Sorgu::insert(d.b, "Satislar", {{"SatisNo", 7000001 + deneme}}).exec();
            if (++deneme == 1) {
                // The server ends this session half-way through the transaction.
                Baglanti yonetici(QStringLiteral("yonetici"));
                yonetici.openUri(d.sunucu->uri());
                Sorgu(yonetici, "SELECT pg_terminate_backend(?)").bind(Sorgu(d.b, "SELECT pg_backend_pid()").scalar()).exec();
            }
            Sorgu::insert(d.b, "SatilanUrunler", {{"SatisNo", 7000001}}).exec();
            islem.commit();
        });
        QCOMPARE(deneme, 2);
        QCOMPARE(Sorgu(d.b, "SELECT SatisNo FROM Satislar").scalar().toLongLong(), 7000002);
        QCOMPARE(Sorgu(d.b, "SELECT count(*) FROM SatilanUrunler").scalar().toInt(), 1);
    }
};

// The URI's handling needs no second engine: it runs once.
class TestSunucuAdresi : public QObject
{
    Q_OBJECT

private slots:
    // Every form libpq reads for where the server is, made from the address
    // of the run's server as the server itself reports it.
    void acceptedUris_data()
    {
        QTest::addColumn<QString>("bicim");
        QTest::newRow("host and port in the address") << "postgresql://{user}@{host}:{port}/{db}";
        QTest::newRow("port in the query") << "postgresql://{user}@{host}/{db}?port={port}";
        QTest::newRow("host and port in the query") << "postgresql:///{db}?host={host}&port={port}&user={user}";
        QTest::newRow("address by number") << "postgresql://{user}@/{db}?hostaddr={host}&port={port}";
        QTest::newRow("database in the query") << "postgres://{user}@{host}:{port}?dbname={db}";
        QTest::newRow("several hosts, IPv6 in brackets") << "postgresql://{user}@[::1]:1,{host}:{port}/{db}";
        QTest::newRow("socket folder as host, percent-encoded") << "postgresql://{user}@{socket}:{port}/{db}";
        QTest::newRow("socket folder in the query") << "postgresql:///{db}?host={socket}&port={port}&user={user}";
    }

    void acceptedUris()
    {
        QFETCH(QString, bicim);
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        SunucuDeposu sunucu(true);
        Baglanti yonetici(QStringLiteral("yonetici"));
        yonetici.openUri(sunucu.uri());
        const QString user = Sorgu(yonetici, "SELECT current_user").scalar().toString();
        const QString uri = sunucununAdresi(yonetici, QString(bicim).replace("{db}", sunucu.name()));
        QVERIFY2(!uri.isEmpty(), "the run's server listens on a network address and a socket");

        Baglanti b(QStringLiteral("b"));
        try {
            b.openUri(uri);
        } catch (const VeriHatasi &e) {
            QFAIL(qPrintable(uri + ": " + e.metin()));
        }
        QCOMPARE(Sorgu(b, "SELECT current_database()").scalar().toString(), sunucu.name());
        QCOMPARE(Sorgu(b, "SELECT current_user").scalar().toString(), user);
    }

    // Every address that carries no password and that libpq reads
    // connects: an "@" in a value, the word "password" in a name, Turkish
    // letters; the role and database of such names are made for the case.
    void addressesWithoutAPasswordConnect_data()
    {
        QTest::addColumn<QString>("rol");        // a role made for the case, or "" for the run's own
        QTest::addColumn<QString>("veritabani"); // the database made for the case
        QTest::addColumn<QString>("bicim");      // the address; {rol%} the role percent-encoded
        const QString n = QString::number(QCoreApplication::applicationPid());
        QTest::newRow("an @ in application_name")
            << "" << "veld_at_" + n << "postgresql://{user}@{host}:{port}/{db}?application_name=kasa@magaza";
        QTest::newRow("an encoded @ in the user of the query")
            << "kasa@magaza_" + n << "veld_at_" + n << "postgresql://{host}:{port}/{db}?user={rol%}";
        QTest::newRow("an @ in the user of the query")
            << "kasa@magaza_" + n << "veld_at_" + n << "postgresql://{user}@{host}:{port}/{db}?user={rol}";
        QTest::newRow("paths holding an @")
            << "" << "veld_at_" + n
            << "postgresql://{user}@{host}:{port}/{db}?sslmode=disable&sslcert=/yok/kasa@1.crt"
               "&sslkey=/yok/kasa@1.key&passfile=/yok/.pgpass@yedek";
        QTest::newRow("a database holding an @") << "" << "dukkan@2_" + n << "postgresql://{user}@{host}:{port}/{db}";
        QTest::newRow("the word password in a user and a database")
            << "passwordless_" + n << "passwordless_" + n << "postgresql://{rol}@{host}:{port}/{db}";
        QTest::newRow("Turkish letters")
            << "ayşe_" + n << "dükkan_" + n
            << "postgresql://{rol}@{host}:{port}/{db}?sslmode=disable&sslcert=/home/ayşe/kasa.crt";
    }

    void addressesWithoutAPasswordConnect()
    {
        QFETCH(QString, rol);
        QFETCH(QString, veritabani);
        QFETCH(QString, bicim);
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        Baglanti yonetici(QStringLiteral("yonetici"));
        yonetici.openUri(SunucuDeposu::adminUri());
        const auto sil = [&] {
            Sorgu(yonetici, "DROP DATABASE IF EXISTS " + yonetici.quote(veritabani) + " WITH (FORCE)").exec();
            if (!rol.isEmpty())
                Sorgu(yonetici, "DROP ROLE IF EXISTS " + yonetici.quote(rol)).exec();
        };
        sil();
        const auto temizle = qScopeGuard(sil);
        if (!rol.isEmpty())
            Sorgu(yonetici, "CREATE ROLE " + yonetici.quote(rol) + " LOGIN").exec();
        Sorgu(yonetici, "CREATE DATABASE " + yonetici.quote(veritabani) + " TEMPLATE template0").exec();
        const QString uri = sunucununAdresi(yonetici, bicim)
                                .replace("{rol%}", QString::fromUtf8(QUrl::toPercentEncoding(rol)))
                                .replace("{rol}", rol)
                                .replace("{db}", veritabani);
        QVERIFY2(!uri.isEmpty(), "the run's server listens on a network address and a socket");
        {
            Baglanti b(QStringLiteral("b"));
            try {
                b.openUri(uri);
            } catch (const VeriHatasi &e) {
                QFAIL(qPrintable(uri + ": " + e.metin()));
            }
            QCOMPARE(Sorgu(b, "SELECT current_database()").scalar().toString(), veritabani);
            if (!rol.isEmpty())
                QCOMPARE(Sorgu(b, "SELECT current_user").scalar().toString(), rol);
            if (bicim.contains("application_name"))
                QCOMPARE(Sorgu(b, "SHOW application_name").scalar().toString(), QStringLiteral("kasa@magaza"));
        }
    }

    // A service named by the address or by PGSERVICE, and the environment,
    // as libpq reads them: the session stays the till's own, a failure is
    // told by its real reason, and a password the service holds in another
    // value's line is not shown.
    void theServiceAndTheEnvironmentAsLibpqReadsThem_data()
    {
        QTest::addColumn<QString>("tanim"); // the service "dk"
        QTest::addColumn<QString>("ortam");
        QTest::addColumn<QString>("bicim");
        QTest::addColumn<QString>("hata");  // the refusal's beginning, or "" when the store opens
        const QString sunucu = QStringLiteral("host={host}\nport={port}\nuser={user}\ngssencmode=disable\n");
        QTest::newRow("PGSERVICE names the server and the database")
            << sunucu + "dbname={db}\n" << "PGSERVICE=dk" << "postgresql://" << "";
        QTest::newRow("PGSERVICE names a service that changes the session")
            << sunucu + "dbname={db}\noptions=-c default_transaction_read_only=on\n" << "PGSERVICE=dk"
            << "postgresql://" << "PGSERVICE ortam değişkeninin adını verdiği service tanımında izin verilmeyen seçenek: options";
        QTest::newRow("PGOPTIONS") << sunucu + "dbname={db}\n" << "PGOPTIONS=-c default_transaction_read_only=on"
                                   << "postgresql:///?service=dk"
                                   << "PGOPTIONS ortam değişkeninde izin verilmeyen seçenek: options";
        QTest::newRow("a service line holding a password after the host")
            << "host={host} password=Gizli191\nport={port}\nuser={user}\ngssencmode=disable\ndbname={db}\n" << ""
            << "postgresql:///?service=dk" << "Veritabanı sunucusu bulunamadı";
        QTest::newRow("a service line holding a password after the database")
            << sunucu + "dbname={db} password=Gizli192\n" << "" << "postgresql:///?service=dk"
            << "Veritabanı sunucusunda bu adla bir veritabanı yok";
    }

    void theServiceAndTheEnvironmentAsLibpqReadsThem()
    {
        QFETCH(QString, tanim);
        QFETCH(QString, ortam);
        QFETCH(QString, bicim);
        QFETCH(QString, hata);
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        SunucuDeposu sunucu(true);
        QString tanimMetni;
        {
            Baglanti yonetici(QStringLiteral("yonetici"));
            yonetici.openUri(sunucu.uri());
            tanimMetni = sunucununAdresi(yonetici, tanim.replace("{db}", sunucu.name())).section('?', 0, 0);
        }
        LibpqOrtami libpq;
        QVERIFY(libpq.hizmetDosyasi("[dk]\n" + tanimMetni));
        libpq.degiskenler(ortam);
        Baglanti b(QStringLiteral("b"));
        try {
            b.openUri(bicim);
            QVERIFY2(hata.isEmpty(), "opened");
        } catch (const VeriHatasi &e) {
            QVERIFY2(!hata.isEmpty() && e.metin().startsWith(hata), qPrintable(e.metin()));
            QVERIFY2(!e.metin().contains("Gizli19"), qPrintable(e.metin()));
            return;
        }
        QCOMPARE(Sorgu(b, "SELECT current_database()").scalar().toString(), sunucu.name());
        QCOMPARE(Sorgu(b, "SHOW default_transaction_read_only").scalar().toString(), QStringLiteral("off"));
        QCOMPARE(Sorgu(b, "SHOW lock_timeout").scalar().toString(), QStringLiteral("10s"));
    }

    void serviceValuesCount_data()
    {
        QTest::addColumn<QString>("dosya");  // where the service file is: "home" or "PGSERVICEFILE"
        QTest::addColumn<QString>("tanim");  // the service's definition
        QTest::addColumn<QString>("bicim");  // the address
        QTest::addColumn<QString>("hata");   // the refusal, or "" when the store opens
        const QString sunucu = QStringLiteral("host={host}\nport={port}\nuser={user}\ngssencmode=disable\n");
        QTest::newRow("the service names the database, in ~/.pg_service.conf")
            << "home" << sunucu + "dbname={db}\n" << "postgresql:///?service=dk" << "";
        QTest::newRow("the service names the database, in PGSERVICEFILE")
            << "PGSERVICEFILE" << "# the shared store\n" + sunucu + "dbname={db}\n" << "postgres://?service=dk" << "";
        QTest::newRow("the address names the database, the service the server")
            << "home" << sunucu << "postgresql:///{db}?service=dk" << "";
        QTest::newRow("the service names a database, the address another")
            << "home" << sunucu + "dbname=postgres\n" << "postgresql:///{db}?service=dk" << "";
        QTest::newRow("neither names the database")
            << "home" << sunucu << "postgresql:///?service=dk" << "veritabanının adı yok";
        QTest::newRow("the service changes the session")
            << "home" << sunucu + "dbname={db}\noptions=-c lock_timeout=0\n" << "postgresql:///?service=dk"
            << "service tanımında izin verilmeyen seçenek: options";
        QTest::newRow("no such service") << "home" << sunucu + "dbname={db}\n" << "postgresql:///?service=yok"
                                         << "bu adla bir tanım yok";
        // The technician's own settings for libpq: none runs anything or
        // undoes the till's own bounds, which outrank them.
        QTest::newRow("the service sets what libpq alone reads")
            << "home"
            << sunucu + "dbname={db}\nssl_min_protocol_version=TLSv1.2\nssl_max_protocol_version=TLSv1.3\n"
                        "keepalives_interval=4\nkeepalives_count=5\ntcp_user_timeout=20000\nclient_encoding=LATIN5\n"
                        "fallback_application_name=kasa\nsslcompression=0\nsslsni=1\nsslpassword=anahtarin\n"
                        "krbsrvname=postgres\n"
            << "postgresql:///?service=dk" << "";
        QTest::newRow("the service asks for a replication session")
            << "home" << sunucu + "dbname={db}\nreplication=database\n" << "postgresql:///?service=dk"
            << "service tanımında izin verilmeyen seçenek: replication";
        QTest::newRow("the service's key goes through an engine")
            << "home" << sunucu + "dbname={db}\nsslkey=motor:anahtar\n" << "postgresql:///?service=dk"
            << "service tanımında izin verilmeyen seçenek: sslkey";
    }

    // An address naming a service (~/.pg_service.conf, or the file
    // PGSERVICEFILE names) takes what the service defines for all the
    // address leaves out, the database included, and the service's values
    // pass the same checks as the address's own.
    void serviceValuesCount()
    {
        QFETCH(QString, dosya);
        QFETCH(QString, tanim);
        QFETCH(QString, bicim);
        QFETCH(QString, hata);
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        TestEnv env;
        SunucuDeposu sunucu(true);
        Baglanti yonetici(QStringLiteral("yonetici"));
        yonetici.openUri(sunucu.uri());
        const QString tanimMetni = sunucununAdresi(yonetici, tanim.replace("{db}", sunucu.name())).section('?', 0, 0);
        QVERIFY(!tanimMetni.isEmpty());
        const QString yol = dosya == QLatin1String("home") ? env.filePath(QStringLiteral(".pg_service.conf"))
                                                          : env.filePath(QStringLiteral("hizmetler.conf"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[baska]\ndbname=postgres\n\n[dk]\n%1").arg(tanimMetni).toUtf8());
        f.close();
        const QByteArray eskiHome = qgetenv("HOME");
        const QByteArray eskiDosya = qgetenv("PGSERVICEFILE");
        const auto geriKoy = qScopeGuard([&] {
            qputenv("HOME", eskiHome);
            if (eskiDosya.isNull())
                qunsetenv("PGSERVICEFILE");
            else
                qputenv("PGSERVICEFILE", eskiDosya);
        });
        qputenv("HOME", env.path().toLocal8Bit());
        if (dosya == QLatin1String("home"))
            qunsetenv("PGSERVICEFILE");
        else
            qputenv("PGSERVICEFILE", yol.toLocal8Bit());

        Baglanti b(QStringLiteral("b"));
        try {
            b.openUri(bicim.replace("{db}", sunucu.name()));
            QVERIFY2(hata.isEmpty(), "opened");
        } catch (const VeriHatasi &e) {
            QVERIFY2(!hata.isEmpty() && e.metin().contains(hata), qPrintable(e.metin()));
            return;
        }
        QCOMPARE(Sorgu(b, "SELECT current_database()").scalar().toString(), sunucu.name());
        QCOMPARE(Sorgu(b, "SHOW client_encoding").scalar().toString(), QStringLiteral("UTF8"));
    }

    // The tests take every address the program takes: the run's server
    // named through its socket folder or among several hosts serves a
    // test's own database, and a whole test program runs on it.
    void theTestsTakeEveryAddressForm_data()
    {
        QTest::addColumn<QString>("bicim");
        QTest::newRow("socket folder as host") << "postgresql://{user}@{socket}:{port}/postgres";
        QTest::newRow("socket folder in the query") << "postgresql:///postgres?host={socket}&port={port}&user={user}";
        QTest::newRow("several hosts, the first away") << "postgresql://{user}@{host}:1,{host}:{port}/postgres";
        QTest::newRow("database in the query") << "postgresql://{user}@{socket}:{port}?dbname=postgres";
    }

    void theTestsTakeEveryAddressForm()
    {
        QFETCH(QString, bicim);
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        const QString calisanAdres = SunucuDeposu::adminUri();
        QString uri;
        {
            Baglanti yonetici(QStringLiteral("yonetici"));
            yonetici.openUri(calisanAdres);
            uri = sunucununAdresi(yonetici, bicim);
        }
        QVERIFY2(!uri.isEmpty(), "the run's server listens on a network address and a socket");
        qputenv("VELD_TEST_PG_URI", uri.toLocal8Bit());
        const auto geriKoy = qScopeGuard([&] { qputenv("VELD_TEST_PG_URI", calisanAdres.toLocal8Bit()); });
        {
            SunucuDeposu sunucu;
            Baglanti b(QStringLiteral("b"));
            try {
                b.openUri(sunucu.uri());
            } catch (const VeriHatasi &e) {
                QFAIL(qPrintable(uri + " -> " + sunucu.uri() + ": " + e.metin()));
            }
            QCOMPARE(Sorgu(b, "SELECT current_database()").scalar().toString(), sunucu.name());
            QCOMPARE(Sorgu(b, "SELECT count(*) FROM Ureticiler").scalar().toInt(), 1);
        }

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELD_TEST_PG_URI", uri);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationDirPath() + "/tests_platform", {"tst_sinirlikilitbeklemesi"});
        QVERIFY(p.waitForFinished(120000));
        const QString cikti = QString::fromUtf8(p.readAll());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(cikti));
        QVERIFY2(cikti.contains(QRegularExpression("Totals: [1-9][0-9]* passed, 0 failed")), qPrintable(cikti));
    }

    // With sslmode=verify-full the till checks that the server's certificate
    // is made out to the name in the address: one for another name is told
    // as such, not as a server that cannot be reached.
    void aCertificateForAnotherNameIsToldAsSuch_data()
    {
        QTest::addColumn<QString>("sunucuAdi");
        QTest::addColumn<QString>("metin");
        QTest::newRow("the certificate's own name") << "baska-sunucu" << QString();
        QTest::newRow("another name") << "127.0.0.1"
                                      << "Veritabanı sunucusunun sertifikası adresteki sunucu adına uymuyor";
    }

    void aCertificateForAnotherNameIsToldAsSuch()
    {
        QFETCH(QString, sunucuAdi);
        QFETCH(QString, metin);
        OzelSunucu sunucu(QStringLiteral("baska-sunucu"));
        QVERIFY2(sunucu.ready(), qPrintable(sunucu.error()));
        // The name is checked, the address by number is where it connects.
        const QString uri = QStringLiteral("postgresql://postgres@%1:%2/postgres?hostaddr=127.0.0.1&sslmode=verify-full"
                                           "&sslrootcert=%3&gssencmode=disable")
                                .arg(sunucuAdi)
                                .arg(sunucu.port())
                                .arg(sunucu.sertifika());
        Baglanti b(QStringLiteral("b"));
        QString hata;
        try {
            b.openUri(uri);
        } catch (const VeriHatasi &e) {
            hata = e.metin();
        }
        if (metin.isEmpty()) {
            QVERIFY2(hata.isEmpty(), qPrintable(hata));
            QVERIFY(Sorgu(b, "SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()").scalar().toBool());
        } else {
            QVERIFY2(hata.startsWith(metin), qPrintable(hata));
            QVERIFY2(hata.contains("\n\nTeknik bilgi: ") && hata.contains("does not match host name"), qPrintable(hata));
        }
    }

    // A test run given an address the program refuses fails each case that
    // needs the server with the program's reason, and goes on to the next.
    void aRefusedTestServerAddressFailsEachCase()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELD_TEST_PG_URI", "postgresql://postgres@127.0.0.1/postgres?options=-c%20x%3Dy");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationDirPath() + "/tests_platform", {"tst_islemtekrari"});
        QVERIFY(p.waitForFinished(120000));
        const QString cikti = QString::fromUtf8(p.readAll());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit, qPrintable(cikti));
        QVERIFY2(p.exitCode() != 0, qPrintable(cikti));
        QVERIFY2(cikti.contains("izin verilmeyen seçenek: options"), qPrintable(cikti));
        QVERIFY2(cikti.contains("Totals:"), qPrintable(cikti));
    }

    void failuresSayWhatFailedAndKeepTheLocalStore_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("sunucuGerekir");
        QTest::newRow("server unreachable") << "postgresql://kasa@127.0.0.1:1/dukkan" << "sunucusuna ulaşılamıyor" << false;
        // libpq ends the user part at the first "@": the host is "Gizli55@127.0.0.1".
        QTest::newRow("host not found") << "postgresql://kasa@Gizli55@127.0.0.1/dukkan"
                                        << "Veritabanı sunucusu bulunamadı" << false;
        QTest::newRow("database missing") << "" << "bu adla bir veritabanı yok" << true;
        QTest::newRow("database without the tables") << "" << "Veritabanında şu tablolar yok" << true;
        QTest::newRow("service the service file lacks")
            << "postgresql://kasa@127.0.0.1:1/dukkan?service=veld_yok_boyle_bir_hizmet"
            << "Veritabanı adresindeki service seçeneği kullanılamıyor" << false;
    }

    void failuresSayWhatFailedAndKeepTheLocalStore()
    {
        QFETCH(QString, uri);
        QFETCH(QString, metin);
        QFETCH(bool, sunucuGerekir);
        if (sunucuGerekir && !SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        TestEnv env;
        DeliveredStore::create(env.path());
        VeriModulu veri;
        std::unique_ptr<SunucuDeposu> bos;
        if (QByteArray(QTest::currentDataTag()) == "database missing") {
            uri = SunucuDeposu::uriOf("veld_yok_boyle_bir_veritabani");
        } else if (uri.isEmpty()) {
            bos = std::make_unique<SunucuDeposu>(true);
            uri = bos->uri();
        }
        const VeriModulu::BaglantiSonucu s = veri.uzakVeritabaniBagla(uri);
        QVERIFY(!s.basarili);
        QVERIFY2(s.metin.startsWith("Uzak Bağlantı sırasında hata: "), qPrintable(s.metin));
        QVERIFY2(s.metin.contains(metin), qPrintable(s.metin));
        QCOMPARE(veri.baglanti.dialect(), Dialect::Sqlite);
        QVERIFY(veri.tableUrunler.isOpen());
    }

    void aServerStoreServesTheBusinessViews()
    {
        if (!SunucuDeposu::available())
            QFAIL(qPrintable(SunucuDeposu::missingReason()));
        TestEnv env;
        DeliveredStore::create(env.path());
        SunucuDeposu sunucu;
        VeriModulu veri;
        const VeriModulu::BaglantiSonucu s = veri.uzakVeritabaniBagla(sunucu.uri());
        QVERIFY2(s.basarili, qPrintable(s.metin));
        QCOMPARE(s.metin, QString("Uzak Bağlantı başarıyla sağlandı."));
        QCOMPARE(veri.baglanti.dialect(), Dialect::Postgres);
        QVERIFY(veri.tableUreticiler.isOpen());
        QCOMPARE(veri.tableUreticiler.count(), 1);
        // The terminal's tables stay in the local file.
        QCOMPARE(veri.baglanti2.dialect(), Dialect::Sqlite);
        QVERIFY(veri.tableKullanicilar.count() > 0);
    }
};

static int sunucuDeposuMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int status = 0;
    {
        TestSunucuDeposu t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestSunucuAdresi t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

VELD_TEST_OWN_MAIN(sunucuDeposuMain)
#include "tst_sunucudeposu.moc"
