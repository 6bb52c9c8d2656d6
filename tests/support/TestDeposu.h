#pragma once

#include "platform/store/VeriModulu.h"
#include "platform/text/Money.h"
#include "support/SunucuDeposu.h"
#include "support/TestEnv.h"

#include <QVariantList>

#include <memory>

class Baglanti;

// The start of every test that works on a store: a fresh working directory
// and settings folder (TestEnv), the delivered store made in it, and the
// data module opened on it. A test's own fixture derives from it and adds
// the rows its behaviour needs.
struct TestDeposu
{
    // Where the business tables are: in the working folder, or in a database
    // of its own on the test run's PostgreSQL server (VELD_TEST_PG_URI) with
    // the terminal's tables left in the folder, as on a till sharing a store.
    enum class Yer { Klasor, Sunucu };

    explicit TestDeposu(Yer yer = Yer::Klasor);
    ~TestDeposu();
    TestDeposu(const TestDeposu &) = delete;
    TestDeposu &operator=(const TestDeposu &) = delete;

    Baglanti &b() { return veri->baglanti; }
    Baglanti &terminal() { return veri->baglanti2; }

    // The amount in the first column of the first row the statement gives on
    // the business tables (zero when it gives none), its values bound in turn.
    Money para(const QString &sql, const QVariantList &degerler = {});

    // Declared first, so the server's database is dropped only after the
    // data module has closed its connections.
    std::unique_ptr<SunucuDeposu> sunucu;
    TestEnv env;
    std::unique_ptr<VeriModulu> veri;
};
