#include "support/TestDeposu.h"

#include "platform/store/DeliveredStore.h"
#include "platform/store/Sorgu.h"

TestDeposu::TestDeposu(Yer yer)
{
    DeliveredStore::create(env.path());
    veri = std::make_unique<VeriModulu>();
    if (yer == Yer::Sunucu) {
        // A test that needs the server checks for it first and fails with the
        // reason; reaching here without one is a fault in the test.
        if (!SunucuDeposu::available())
            qFatal("no test server: %s", qPrintable(SunucuDeposu::missingReason()));
        sunucu = std::make_unique<SunucuDeposu>();
        if (!veri->uzakVeritabaniBagla(sunucu->uri()).basarili)
            qFatal("the server's store does not open");
    }
}

// The data module closes its connections before the working directory goes.
TestDeposu::~TestDeposu() = default;

Money TestDeposu::para(const QString &sql, const QVariantList &degerler)
{
    Sorgu q(b(), sql);
    for (const QVariant &d : degerler)
        q.bind(d);
    q.exec();
    const Money m = q.next() ? q.money(0) : Money();
    q.drain();
    return m;
}
