/*
 * Gathers changed table names in a set and emits degisti for each from one queued call.
 */
#include "platform/store/KayitDuyurusu.h"

#include <QCoreApplication>

#include <utility>

KayitDuyurusu &KayitDuyurusu::ornek()
{
    static KayitDuyurusu d;
    return d;
}

void KayitDuyurusu::duyur(const QString &tablo)
{
    KayitDuyurusu &d = ornek();
    const bool ilk = d.m_bekleyen.isEmpty();
    d.m_bekleyen.insert(tablo);
    if (ilk && QCoreApplication::instance())
        QMetaObject::invokeMethod(&d, &KayitDuyurusu::dagit, Qt::QueuedConnection);
}

void KayitDuyurusu::dagit()
{
    // Emptied before emitting, so a duyur() made from a slot starts a new set and queues its own
    // dagit().
    const QSet<QString> tablolar = std::exchange(m_bekleyen, {});
    for (const QString &t : tablolar)
        emit degisti(t);
}
