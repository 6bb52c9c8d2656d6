#include "support/TestDeposu.h"

#include "platform/store/DeliveredStore.h"

TestDeposu::TestDeposu()
{
    DeliveredStore::create(env.path());
    veri = std::make_unique<VeriModulu>();
}

// The data module closes its connections before the working directory goes.
TestDeposu::~TestDeposu() = default;
