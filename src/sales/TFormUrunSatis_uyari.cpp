#include "sales/TFormUrunSatis.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTouchEvent>

namespace {

// The low-stock strip lies over the top of the window; once the cashier
// touches or types anywhere else in the window it slides away by itself, so
// it never covers the keys while selling goes on. Its own keys, and the sign
// that opens and closes it, leave it as it is.
class UyariPaneliKapatici : public QObject
{
public:
    UyariPaneliKapatici(QWidget *pencere, QWidget *panel, QList<QWidget *> acicilar)
        : QObject(panel)
        , m_pencere(pencere)
        , m_panel(panel)
        , m_acicilar(std::move(acicilar))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        switch (olay->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::KeyPress:
            break;
        default:
            return false;
        }
        auto *alan = qobject_cast<QWidget *>(nesne);
        if (!alan || !m_panel->isVisible() || alan->window() != m_pencere)
            return false;
        // An event a child leaves unused goes on to its parents: judge it by
        // the control it was meant for, not by each parent it reaches.
        QWidget *w = alan;
        if (olay->type() == QEvent::KeyPress) {
            w = QApplication::focusWidget();
        } else if (auto *nokta = dynamic_cast<QSinglePointEvent *>(olay)) {
            w = m_pencere->childAt(m_pencere->mapFromGlobal(nokta->globalPosition().toPoint()));
        } else if (auto *dokunma = dynamic_cast<QTouchEvent *>(olay); dokunma && !dokunma->points().isEmpty()) {
            w = m_pencere->childAt(m_pencere->mapFromGlobal(dokunma->points().first().globalPosition().toPoint()));
        }
        if (!w)
            w = m_pencere;
        if (w == m_panel || m_panel->isAncestorOf(w))
            return false;
        for (QWidget *acici : m_acicilar)
            if (w == acici || acici->isAncestorOf(w))
                return false;
        m_panel->hide();
        return false;
    }

private:
    QWidget *m_pencere;
    QWidget *m_panel;
    QList<QWidget *> m_acicilar;
};

} // namespace

void TFormUrunSatis::uyariPaneliniHazirla()
{
    new UyariPaneliKapatici(this, m_sSplitView1, {m_warningLabel, m_image1});
}
