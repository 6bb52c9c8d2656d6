#include "platform/ui/YazdirmaPenceresi.h"

#include "platform/ui/DosyaPenceresi.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTimer>

// Qt tries the output file as its print button is clicked, before the
// dialog accepts, by opening it for appending: a name not there is made,
// and one of the store's files is opened. So the name
// is checked first, as the button box says which button was clicked, and a
// refused name keeps the box from saying it was accepted.
YazdirmaPenceresi::YazdirmaPenceresi(QPrinter *yazici, QWidget *sahip)
    : QPrintDialog(yazici, sahip)
{
    const auto buPencerenin = [this](QWidget *w) { return w->window() == this; };
    QDialogButtonBox *dugmeler = nullptr;
    for (QDialogButtonBox *d : findChildren<QDialogButtonBox *>()) {
        if (buPencerenin(d))
            dugmeler = d;
    }
    QLineEdit *dosya = findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!dugmeler || !dosya || !buPencerenin(dosya))
        return;
    connect(dugmeler, &QDialogButtonBox::clicked, this, [this, dugmeler, dosya](QAbstractButton *dugme) {
        // Qt asks for the file only while printing to one.
        if (dugmeler->buttonRole(dugme) != QDialogButtonBox::AcceptRole || !dosya->isEnabled()
            || !DosyaPenceresi::depoDosyasiniReddet(dosya->text(), this))
            return;
        dugmeler->blockSignals(true);
        QTimer::singleShot(0, dugmeler, [dugmeler] { dugmeler->blockSignals(false); });
    });
}
