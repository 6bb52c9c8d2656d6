#include "sales/TFormUrunSatis.h"

#include "quickbuttons/HizliButonIzgarasi.h"
#include "quickbuttons/TiklanirEtiket.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

void TFormUrunSatis::izgaraOdaginiHazirla()
{
    // However a cart cell edit ends (stored, refused with a message, or
    // cancelled), the grid takes the focus back from its closed editor; the
    // next scan must reach the barcode field instead, since a scan typed into
    // the grid would be lost without a word.
    m_izgaraOdakBaglantisi = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *eski, QWidget *yeni) {
        const bool editordenIzgaraya = eski && yeni == m_DBGrid1 && eski != m_DBGrid1 && m_DBGrid1->isAncestorOf(eski);
        if (!editordenIzgaraya)
            return;
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && m_seriNumarasi->isEnabled() && m_DBGrid1->hasFocus())
                m_seriNumarasi->setFocus(Qt::OtherFocusReason);
        });
    });
}

// A cashier scans next whatever was touched last: no key of the window keeps
// the focus, and when a command ends or a window or message it opened closes,
// the barcode field takes the focus back. A scan that reaches another control
// is lost without a word (the field turns red: "not ready").
// The keys are built without focus (kutu, and the grid's tabs); here each
// of them hands the focus back once its command has run.
void TFormUrunSatis::barkodOdaginiHazirla()
{
    const auto sonra = [this] { QTimer::singleShot(0, this, &TFormUrunSatis::barkodaDon); };
    for (QAbstractButton *tus : std::as_const(m_tuslar))
        connect(tus, &QAbstractButton::clicked, this, sonra);
    connect(m_teraziButon, &QAbstractButton::clicked, this, sonra);
    for (QToolButton *tus : m_izgara->tuslar())
        connect(tus, &QAbstractButton::clicked, this, sonra);
    // The quick-sale keys and the user label.
    connect(m_izgara, &HizliButonIzgarasi::butonTiklandi, this, sonra);
    connect(m_kullaniciLabel, &TiklanirEtiket::tiklandi, this, sonra);
}

bool TFormUrunSatis::event(QEvent *olay)
{
    // Back from a dialog: it was either modal (the window is activated or
    // unblocked again) or it held the window disabled while it was open; a
    // window of its own that closes leaves as a child widget.
    const QEvent::Type tur = olay->type();
    const bool pencereGitti =
        tur == QEvent::ChildRemoved && static_cast<QChildEvent *>(olay)->child()->isWidgetType();
    if (tur == QEvent::WindowActivate || tur == QEvent::WindowUnblocked || pencereGitti
        || (tur == QEvent::EnabledChange && isEnabled()))
        QTimer::singleShot(0, this, &TFormUrunSatis::barkodaDon);
    return QWidget::event(olay);
}

void TFormUrunSatis::barkodaDon()
{
    if (!isVisible() || !isEnabled() || !m_seriNumarasi->isEnabled() || !m_seriNumarasi->isVisible())
        return;
    // A window or list the command opened is still in use.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    if (!isActiveWindow()) {
        // Another window of the till is in use; without a window manager
        // nobody activates the sales window once the last one closed. A
        // window that has just closed may still be reported active until
        // the window system says otherwise: it is in use no more.
        const QWidget *aktif = QApplication::activeWindow();
        if (aktif && aktif->isVisible())
            return;
        activateWindow();
    }
    m_seriNumarasi->setFocus(Qt::OtherFocusReason);
}

void TFormUrunSatis::pencereKapaninca()
{
    // Asked for while the closing window is still on screen: once it is
    // gone the window system may hand its focus to no window at all (a
    // touch that closes it quickly), and an activation asked for later
    // can come too late.
    if (isVisible() && isEnabled())
        activateWindow();
    QTimer::singleShot(0, this, &TFormUrunSatis::barkodaDon);
}
