#pragma once

#include "platform/report/RenderedReport.h"

#include <QDateTime>
#include <QString>

#include <optional>

class QWidget;
class VeriModulu;

// "ÇEKMECE": the cash drawer hangs on the receipt printer and opens whenever
// it prints, so an opening is a one-line ticket with the date, the time and
// the opening's number, printed without a dialog. Every opening is counted
// in the settings before it prints.
class CekmeceFisi
{
public:
    explicit CekmeceFisi(VeriModulu &veriModulu) : m_veri(veriModulu) {}

    // The moment counted and printed; now when not set.
    void setNow(const QDateTime &now) { m_now = now; }

    // Counts the opening and fills the ticket; nothing (the reason shown)
    // when the count could not be stored or the ticket not be made.
    std::optional<RenderedReport> hazirla(QWidget *parent = nullptr);
    // The whole command after the rights test: count, then print on the
    // receipt printer (the system's default one while none is chosen).
    bool ac(QWidget *parent = nullptr);

    static const QString Sablon;

private:
    void tablo3Bosalt();

    VeriModulu &m_veri;
    QDateTime m_now;
};
