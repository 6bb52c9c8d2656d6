#pragma once

#include <QStringList>

class Baglanti;

// The indexes of the store's name columns are ordered by the "trfold"
// comparison. An outside tool that registered another rule under that name
// and wrote to the store leaves them in an order the till cannot search (a
// name lookup then finds nothing). At start each such index is read in its
// own order; one that is out of the till's order is rebuilt.
namespace AdDizinleri {

// The indexes that were rebuilt; empty when all were in order.
QStringList denetleVeOnar(Baglanti &baglanti);

// The message for the shop when indexes were rebuilt.
QString onarimMesaji(const QStringList &dizinler);

} // namespace AdDizinleri
