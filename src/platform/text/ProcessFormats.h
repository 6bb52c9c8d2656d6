#pragma once

// What Qt takes for the machine's language (QLocale::system()) is read once,
// from the locale variables of the environment, and some of Qt's own views
// write in it rather than in the default locale: a file dialog's sizes and
// dates would read "5.42 KiB" and "16 Dec 2026" on a till set up in English.
// Qt's public interface has no other way to name it, so the program names
// Turkish there while Qt reads it:
namespace Texts {

// Called right before the application object is made: the locale variables
// name Turkish for what Qt formats (numbers, dates, money, messages), the
// machine's character set staying as it is.
void prepareTurkishSystemLocale();

// Called right after: Qt reads what it takes for the machine's language and
// keeps it for the life of the process; then the machine's own locale
// variables are put back, which programs the till starts inherit, and the C
// library's locale is the machine's again in every category (printf, strtod
// and the like keep the machine's decimal point), as the application object
// had set it from the machine's variables. Does nothing without the first.
void settleTurkishSystemLocale();

} // namespace Texts
