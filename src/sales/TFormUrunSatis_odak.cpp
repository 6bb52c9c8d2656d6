#include "sales/TFormUrunSatis.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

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
