#pragma once

#include "sales/FisBasligi.h"

#include <QDateTime>
#include <QStringList>

class QWidget;
class VeriModulu;

// Prints or previews the sale receipt of the open cart (SatisFisiYazdir):
// the header row goes into Tablo3, the template is the file named by
// FisTasarim or the one built into the program, the printer the one named
// by FisYazicisi or the system's default. Tablo3 is emptied before and after,
// whatever happens in between, so no receipt ever shows another's header.
class FisYazdirici
{
public:
    enum class Cikti { Yazdir, Onizle };

    explicit FisYazdirici(VeriModulu &veriModulu) : m_veri(veriModulu) {}

    // The moment printed as [Date] and [Time]; now when not set.
    void setNow(const QDateTime &now) { m_now = now; }

    // The header row (Alan1 … Alan5). False when the receipt could not be
    // printed; the reason has then been shown, and the sale must not be
    // stored as if it had been.
    bool yazdir(const QStringList &baslik, Cikti cikti, QWidget *parent = nullptr);
    // The same with the header row made from the sale (FisBasligiYaz).
    bool yazdir(const FisBasligi::Girdi &satis, Cikti cikti, QWidget *parent = nullptr);

    // The built-in receipt template.
    static const QString YerlesikSablon;

private:
    void tablo3Bosalt();

    VeriModulu &m_veri;
    QDateTime m_now;
};
