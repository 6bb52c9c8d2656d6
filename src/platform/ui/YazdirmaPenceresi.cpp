#include "platform/ui/YazdirmaPenceresi.h"

#include "platform/ui/DosyaPenceresi.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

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
    // The "…" beside the output file opened Qt's own file dialog, which
    // reads every file of the folder it lists to tell its type (the store's
    // log and index among them, beside the store): the program's dialog,
    // which names files by their names, chooses it instead.
    auto *gozat = findChild<QToolButton *>(QStringLiteral("fileBrowser"));
    if (gozat && buPencerenin(gozat)) {
        disconnect(gozat, &QAbstractButton::clicked, nullptr, nullptr);
        connect(gozat, &QAbstractButton::clicked, this, [this, dosya] { ciktiDosyasiniSec(dosya); });
    }
}

void YazdirmaPenceresi::ciktiDosyasiniSec(QLineEdit *dosya)
{
    // As Qt's chooser did: the file is asked about ("replace?") as the
    // dialog prints, and choosing one prints to a file.
    const QString secilen = DosyaPenceresi::kaydedilecekDosya(this, QPrintDialog::tr("Print To File ..."), dosya->text(),
                                                              QString(), QFileDialog::DontConfirmOverwrite);
    if (secilen.isEmpty())
        return;
    dosya->setText(QDir::toNativeSeparators(secilen));
    if (auto *yazicilar = findChild<QComboBox *>(QStringLiteral("printers")))
        yazicilar->setCurrentIndex(yazicilar->count() - 1);
}
