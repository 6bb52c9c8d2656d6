#pragma once

#include <QPrintDialog>

class QLineEdit;

// Qt's print dialog, for every "Yazdır" that lets the user choose. Printing
// to a file writes a PDF under the name given, and that name must not be
// one of the store's files (DosyaPenceresi::programdaAcik): the dialog says
// so, as the program's file dialog does, and stays open for another name.
class YazdirmaPenceresi : public QPrintDialog
{
    Q_OBJECT

public:
    YazdirmaPenceresi(QPrinter *yazici, QWidget *sahip);

private:
    void ciktiDosyasiniSec(QLineEdit *dosya);
};
