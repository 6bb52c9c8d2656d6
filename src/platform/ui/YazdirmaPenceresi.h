#pragma once

#include <QPrintDialog>

class QLineEdit;

// Qt's print dialog, for every "Yazdır" that lets the user choose. Printing
// to a file writes a PDF under the name given, as every file for the shop
// is written (KayitDosyasi), and that name must not be one of the store's
// files (DosyaPenceresi::programdaAcik): the dialog says so, as the
// program's file dialog does, and stays open for another name. A name that
// cannot be written is refused the same way, with the system's reason.
class YazdirmaPenceresi : public QPrintDialog
{
    Q_OBJECT

public:
    YazdirmaPenceresi(QPrinter *yazici, QWidget *sahip);

private:
    void ciktiDosyasiniSec(QLineEdit *dosya);
    // Whether the output file may be printed to; says why not over the dialog.
    bool ciktiDosyasiAlinir(QLineEdit *dosya);
    static QString yazilacakAd(const QString &yazilan);

    // The output file as typed while Qt tries the file its link leads to.
    QString m_yazilan;
};
