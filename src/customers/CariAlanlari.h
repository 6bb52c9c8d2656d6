#pragma once

#include <QStringList>

class QLineEdit;

// The entry fields every customer editor shares.
namespace CariAlanlari {

// The four customer types, in the order the type lists show them.
QStringList tipler();
// Names and codes are kept in capitals, with the Turkish i/İ and ı/I.
void buyukHarfle(QLineEdit *alan);
// The mobile number field: "05" and nine digit places, a blank one shown as "_".
void telefonMaskesi(QLineEdit *alan);

} // namespace CariAlanlari
