#include "sales/TFormUrunSatis.h"

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

void TFormUrunSatis::izgaraOdaginiHazirla()
{
    // However a cart cell edit ends (stored, refused with a message, or
    // cancelled), the next scan must reach the barcode field: a scan typed
    // into the grid would be lost without a word.
    connect(m_DBGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && m_seriNumarasi->isEnabled())
                m_seriNumarasi->setFocus(Qt::OtherFocusReason);
        });
    });
}
