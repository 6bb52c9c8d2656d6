#pragma once

#include "platform/store/VeriModulu.h"
#include "support/TestEnv.h"

#include <memory>

class Baglanti;

// The start of every test that works on a store: a fresh working directory
// and settings folder (TestEnv), the delivered store made in it, and the
// data module opened on it. A test's own fixture derives from it and adds
// the rows its behaviour needs.
struct TestDeposu
{
    TestDeposu();
    ~TestDeposu();
    TestDeposu(const TestDeposu &) = delete;
    TestDeposu &operator=(const TestDeposu &) = delete;

    Baglanti &b() { return veri->baglanti; }
    Baglanti &terminal() { return veri->baglanti2; }

    TestEnv env;
    std::unique_ptr<VeriModulu> veri;
};
