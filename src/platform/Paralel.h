#pragma once

#include <QtConcurrent/QtConcurrentMap>

#include <numeric>
#include <vector>

// Work split over the cores through Qt's global thread pool: decoding the
// quick-sale pictures, sorting a catalogue's names. The one place the
// program runs its own code in parallel.
namespace Paralel {

// Calls is(i) for every i in [0, adet), several at a time, and returns when
// all calls are done. Each call must touch only its own part of the result;
// it must not throw.
template<typename Is>
void herBiri(qsizetype adet, Is &&is)
{
    if (adet <= 0)
        return;
    if (adet == 1) {
        is(qsizetype(0));
        return;
    }
    std::vector<qsizetype> sira(std::size_t(adet), 0);
    std::iota(sira.begin(), sira.end(), qsizetype(0));
    QtConcurrent::blockingMap(sira, [&is](qsizetype i) { is(i); });
}

} // namespace Paralel
