#pragma once

class QCoreApplication;

// A field the program fills shows the start of its text: a long product
// name, address or customer code otherwise shows its end with the first
// letters scrolled away ("ize Turist Çayı 1 kg"). What the user types, and
// what a keypad adds one key at a time, keeps the cursor where the typing is.
namespace AlanBasi {

// Watches every line field of the application from now on.
void kur(QCoreApplication *uygulama);

} // namespace AlanBasi
