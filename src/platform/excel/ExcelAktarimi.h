#pragma once

#include <QString>

#include <functional>

class ExcelYazici;
class QWidget;

// How a filled sheet reaches the user: the user chooses where the workbook
// is saved, the file is written there and opened with the desktop's default
// program for it. No spreadsheet program is needed to write it.
namespace ExcelAktarimi {

// Asks where to save (a save dialog proposing `onerilenAd` in the user's
// documents folder); empty when the user cancels. The dialog and its test
// seam are in the window library (ExcelKayitYeri.cpp).
QString kayitYeriSor(QWidget *parent, const QString &onerilenAd);

// Saves the sheet to `hedef` and hands it to the desktop's program; throws
// VeldHata when the file cannot be written. A missing desktop program is
// not an error: the file stays where the user put it, and a warning over
// `parent` says where that is and that nothing is set to open .xlsx files
// (whether no opener runs, the desktop names no program for the type, or
// the program it names fails to start). The desktop is asked without
// holding the window, so that warning comes from the event loop, after
// this has returned.
void kaydetVeAc(ExcelYazici &sayfa, const QString &hedef, QWidget *parent = nullptr);

using YerSecici = std::function<QString(QWidget *parent, const QString &onerilenAd)>;
// Replaces the save dialog (tests); an empty one restores it. Returns the previous one.
YerSecici setYerSecici(YerSecici secici);

// Hands the written file to the desktop; true when a program took it. One
// put in place answers at once, and its "no" is warned of at once.
using Acici = std::function<bool(const QString &yol)>;
// Replaces the desktop's opening (tests); an empty one restores it. Returns the previous one.
Acici setAcici(Acici acici);

} // namespace ExcelAktarimi
