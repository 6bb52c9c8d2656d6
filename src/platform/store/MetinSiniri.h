#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The length of the store's text columns, checked before a write: a text
// longer than its column would be refused by the engine with a message the
// user cannot act on ("CHECK constraint failed …"), or cut by another.
namespace MetinSiniri {

// The most characters the column takes, from the store's schema; 0 when
// the column has no limit or is not a text column.
int uzunluk(const QString &tablo, const QString &sutun);

// The characters of a text as the store counts them against a column's
// length: code points, not UTF-16 units.
qsizetype karakterSayisi(const QString &metin);

// Empty when the text fits the column and is whole Unicode; otherwise the
// message that names the field (and the length it takes). For a text no
// field shows, carried from the store and back unchanged.
QString sigmaDenetle(const QString &tablo, const QString &sutun, const QString &alan, const QString &metin);

// Empty when the text fits the column, is whole Unicode and holds no
// control character (see denetimKarakteriVar); otherwise the message that
// names the field as the window shows it (and the length it takes). Every
// window checks the texts typed into its fields here before it writes them.
QString denetle(const QString &tablo, const QString &sutun, const QString &alan, const QString &metin);

// The message for a text of `girilen` characters in a field of `enCok`.
QString mesaj(const QString &alan, int enCok, qsizetype girilen);

// Whether the text is whole Unicode: a half of a character outside the basic
// plane (an emoji cut in two) has no UTF-8 form, so one engine would store
// bytes no reader can decode and the other a different character.
bool gecerli(const QString &metin);

// The message for a text that is not whole Unicode.
QString gecersizMesaj(const QString &alan);

// The text composed (NFC): a letter kept as its base letter and a separate
// mark ("S" and a cedilla for "Ş") would count twice against a column,
// could be cut from its mark, and would not be found by the letter typed on
// the till. A run of more than 30 combining marks keeps its first 30 (see
// Nfc). `imlec` stays after the same letters.
QString bilesik(const QString &metin, int &imlec);

// The text composed, then cut to at most `enCok` characters, counted as
// karakterSayisi() counts them, by dropping the excess just before `imlec` (where typed or
// pasted text has just gone in), then from the end. Only whole letters as a
// reader sees them go: a letter with its marks, emoji joined into one, a
// flag's two halves; so a cut may take a few more code points than the
// excess. A cursor inside such a letter stands after it. `imlec` follows
// the cut.
QString kirp(const QString &metin, int enCok, int &imlec);

// The text cut at its end as above: what a column takes of a longer text.
QString kirp(const QString &metin, int enCok);

// Whether the column's field is a text of several lines (an address, a
// note): there a line break is part of the text.
bool satirli(const QString &tablo, const QString &sutun);

// Whether the text holds a control character: a tab, a line break (but in a
// text of several lines) or one of the invisible others: a control or
// format character (a zero-width space, a byte order mark, a direction
// mark, a soft hyphen) or a line or paragraph separator. Such a text would
// carry characters nobody sees into receipts, grids and workbooks, and a
// barcode holding one can never be scanned. The zero-width joiner and
// non-joiner, and the tags of a region's flag, are part of letters a reader
// sees, and stay.
bool denetimKarakteriVar(const QString &metin, bool satirli);

// The message for such a text in the field `alan`.
QString denetimKarakteriMesaji(const QString &alan, bool satirli);

// The first such character of the text by its code ("U+200B"); empty when
// there is none. A message about a text whose every character is seen to be
// right (eleven digits of a phone number) names what is wrong with it so.
QString denetimKarakteriKodu(const QString &metin, bool satirli);

// The text a search matches: composed, and without the characters a field
// refuses. No text a field stores holds one, so a search typed or pasted with
// one (a zero-width space copied from a web page, a byte order mark) finds
// what it would without it. Every search or filter built from a typed text
// takes the text from here.
QString aranan(const QString &yazilan);

// A text a window is about to write, with the name of the field that shows
// it.
struct AlanMetni
{
    QString sutun;
    QString alan;
    QString metin;
    // A text no field shows, carried from the store and back unchanged: only
    // its length and its wholeness are checked (see sigmaDenetle).
    bool gosterilmez = false;
};

// Every text of a record checked as denetle() (or, for a text no field
// shows, sigmaDenetle()) checks one; empty when all may be written. Otherwise
// one message that names every refused field, so that a record an older
// version or an outside tool stored is mended in one go rather than one
// field a press; for a single refused field it is that field's own message.
// `ilkRed` gets the index of the first refused text. Every check of a
// record's fields before a save ends here.
QString alanlariDenetle(const QString &tablo, const QList<AlanMetni> &metinler, qsizetype *ilkRed = nullptr);

// The field a column is typed in, as its window names it; the column's own
// name for a column that no window types.
QString alanAdi(const QString &tablo, const QString &sutun);

// The message for the texts of a row to be written that their columns
// cannot take, or that are not whole Unicode (all of them, as
// alanlariDenetle() names them); empty when all fit. Every insert and update of the store
// layer asks it, so no write reaches the engine's length check. A column
// typed in a field (one alanAdi() names) is checked as denetle() checks it,
// so a field a window writes through the store layer keeps no control
// character either.
QString satirDenetle(const QString &tablo, const QList<QPair<QString, QVariant>> &sutunlar);

} // namespace MetinSiniri
