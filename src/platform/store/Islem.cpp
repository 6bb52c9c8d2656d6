#include "platform/store/Islem.h"

#include "platform/store/Baglanti.h"
#include "platform/store/VeriHatasi.h"

#include <QRandomGenerator>
#include <QThread>

Islem::Islem(Baglanti &baglanti, Kip kip)
    : m_baglanti(baglanti)
{
    m_baglanti.beginTransaction(kip == Kip::Okuma, kip == Kip::Guncel);
    m_active = true;
}

Islem::~Islem()
{
    if (!m_active)
        return;
    try {
        m_baglanti.rollbackTransaction();
    } catch (...) {
        // A destructor must not throw; the engine drops the transaction with the connection.
    }
}

void Islem::commit()
{
    if (!m_active)
        return;
    m_baglanti.commitTransaction();
    m_active = false;
}

void Islem::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_baglanti.rollbackTransaction();
}

void Islem::tekrarla(Baglanti &baglanti, const std::function<void()> &is, const std::function<bool()> &onceDene,
                     int deneme)
{
    for (int kalan = deneme;; --kalan) {
        try {
            is();
            return;
        } catch (const GeciciVeriHatasi &) {
            if (kalan <= 1 || baglanti.transactionDepth() > 0)
                throw;
        }
        // Tills that met in a conflict should not meet again at once.
        QThread::msleep(5 + QRandomGenerator::global()->bounded(20 * (deneme - kalan + 1)));
        // A server that cannot be reached again is told at once: on a dead
        // network each try would hold the till for a whole connection
        // timeout, and every try alike.
        if (!baglanti.database().isOpen() || !baglanti.isAlive())
            baglanti.reconnect();
        try {
            if (onceDene && onceDene())
                return;
        } catch (const GeciciVeriHatasi &) {
            if (kalan <= 1)
                throw;
        }
    }
}
