#pragma once

#include <QStringList>

class Baglanti;

// The indexes of the store's name columns are ordered by the "trfold"
// comparison. An outside tool that registered another rule under that name
// and wrote to the store leaves them in an order the till cannot search (a
// name lookup then finds nothing); so does a store written by an earlier
// version, which ordered names by code point instead of by the alphabet. At
// start each such index is read in its own order; one that is out of the
// till's order is rebuilt, once all were read. A damaged page met on the way
// throws BozukDepoHatasi before anything is written.
namespace AdDizinleri {

struct Onarim
{
    // The indexes that were rebuilt; empty when all were in order.
    QStringList dizinler;
    // All of them were in the order of earlier versions of the till.
    bool eskiSira = false;
};

Onarim denetleVeOnar(Baglanti &baglanti);

// The message for the shop when indexes were rebuilt.
QString onarimMesaji(const Onarim &onarim);

} // namespace AdDizinleri
