#include "platform/ui/YazdirmaPenceresi.h"

#include "platform/KayitDosyasi.h"
#include "platform/ui/DosyaPenceresi.h"
#include "platform/ui/Mesaj.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <utility>

// Qt tries the output file as its print button is clicked, before the
// dialog accepts, by opening it for appending: a name not there is made,
// and one of the store's files is opened. So the name
// is checked first, as the button box says which button was clicked, and a
// refused name keeps the box from saying it was accepted.
//
// The file is then tried as the print will write it (KayitDosyasi), so a
// name that cannot be written is refused with the system's reason, before
// Qt would refuse it without one. And Qt removes a name it made by its
// try: a link to a file not there would go, and a file be left where it
// led. Qt tries the file the link leads to instead, and the printer is then
// given the name as typed, whose link the print keeps.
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
        if (dugmeler->buttonRole(dugme) != QDialogButtonBox::AcceptRole || !dosya->isEnabled() || ciktiDosyasiAlinir(dosya))
            return;
        dugmeler->blockSignals(true);
        QTimer::singleShot(0, dugmeler, [dugmeler] { dugmeler->blockSignals(false); });
    });
    // After Qt's own try and its setting up of the printer.
    connect(dugmeler, &QDialogButtonBox::accepted, this, [this, dosya] {
        if (m_yazilan.isEmpty())
            return;
        const QString denenen = dosya->text();
        dosya->setText(std::exchange(m_yazilan, QString()));
        if (printer()->outputFileName() == denenen)
            printer()->setOutputFileName(yazilacakAd(dosya->text()));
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

QString YazdirmaPenceresi::yazilacakAd(const QString &yazilan)
{
    // As Qt gives the name to the printer.
    return QDir::isRelativePath(yazilan) ? QDir::homePath() + QDir::separator() + yazilan : yazilan;
}

bool YazdirmaPenceresi::ciktiDosyasiAlinir(QLineEdit *dosya)
{
    if (DosyaPenceresi::depoDosyasiniReddet(dosya->text(), this))
        return false;
    const QString ad = yazilacakAd(dosya->text());
    try {
        KayitDosyasi::dene(QStringLiteral("PDF"), ad);
    } catch (const KayitHatasi &e) {
        Mesaj::uyari(e.metin(), this);
        return false;
    }
    const QString yazilacak = KayitDosyasi::yazilacakYol(ad);
    if (yazilacak != QFileInfo(ad).absoluteFilePath() && !QFileInfo::exists(yazilacak)) {
        m_yazilan = dosya->text();
        dosya->setText(QDir::toNativeSeparators(yazilacak));
    }
    return true;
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
