#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the printer and template window shows for the stored print settings,
// and what each of its "Kaydet" buttons writes. No widgets: the window
// TFormTASARIMDIZAYN puts these choices on its controls.
namespace PrintSettings {

// A group of exclusive choices; each choice stores its own value.
struct ChoiceGroup
{
    QString setting;       // e.g. "NakitSatisFisi"
    QString title;         // e.g. "NAKİT SATIŞ FİŞİ"
    QStringList captions;  // the choices, top to bottom
    QStringList values;    // what each choice stores
    QString savedMessage;  // shown after "Kaydet"
};

// The five receipt-mode groups, then "KARGO KAĞIDI" and "KAYITSIZ FİŞ".
const QList<ChoiceGroup> &receiptModeGroups();
const ChoiceGroup &cargoLabelGroup();
const ChoiceGroup &informalReceiptGroup();
// The Z report: paper, and print mode.
const ChoiceGroup &zPaperGroup();
const ChoiceGroup &zModeGroup();

// The choice shown for a stored value; -1 for none.
int receiptModeChoice(const QString &stored);  // "1".."4" -> 0..3, empty -> "Yazdırmak için Sor", other -> none
int printOrPreviewChoice(const QString &stored); // "1" -> 0, anything else -> 1
int exactChoice(const ChoiceGroup &group, const QString &stored); // exact, case-sensitive

// What the shop is told at start of the receipt modes whose stored value is
// none of their choices ("NakitSatisFisi=abc"): the setting, its value, the
// file, and that the default is in use; empty when every mode reads.
QString unreadableReceiptModes();

// The list item selected for a stored name (compared without case); -1 for none.
int itemFor(const QStringList &items, const QString &stored);
// Printer lists: an empty setting selects the first printer.
int printerFor(const QStringList &printers, const QString &stored);

// The ".fr3" templates of the working directory.
QStringList templateFiles();

extern const QString NothingSavedMessage;

// The outcome of a "Kaydet": the message to show, and whether the writes succeeded.
struct SaveResult
{
    QString message;
    bool ok = true;
};

// A group of choices: the value of the checked choice (-1: none checked, nothing written).
SaveResult saveChoice(const ChoiceGroup &group, int checked);

// "YAZDIRMA AYARI": each list writes its shown item; a list without one leaves its setting.
SaveResult savePrinters(const QString &receiptPrinter, const QString &receiptTemplate, const QString &labelPrinter);
extern const QString PrintersSavedMessage;

// "Z - RAPORU YAZDIRMA": the paper (with the printer, empty when none) when a
// paper is checked, and the print mode when one is checked.
SaveResult saveZReport(int paper, const QString &printer, int mode);

} // namespace PrintSettings
