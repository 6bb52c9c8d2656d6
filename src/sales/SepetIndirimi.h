#pragma once

#include <QString>

class Baglanti;

// The discount of the whole sale given to the open cart, kept in the
// terminal's file beside the cart's lines: a restart (a power cut, a kill)
// brings the cart back with it, so the customer pays what was agreed. It
// ends with the lines: emptying the cart, or storing its sale, removes it.
//
// Store failures throw VeriHatasi.
class SepetIndirimi
{
public:
    explicit SepetIndirimi(Baglanti &terminal);

    // The discount as the discounts window gave it; empty when none stands.
    QString oku();
    // Keeps this discount in place of any other; an empty one removes it.
    void yaz(const QString &indirim);
    // Removes the discount; writes nothing when none is kept.
    void sil();

    static QString tablo();

private:
    Baglanti &m_b;
};
