#pragma once

#include <QString>
#include <QStringList>

// Skins: a small set of style sheets of our own, chosen by name. The skin in
// force is the application's one "veldTema" property (empty: the plain
// look); whoever sets it, every window follows at once, and windows that
// round their panels do so only while it is empty.
namespace Tema {

// The skins a shop can choose, in the order a selector lists them.
QStringList adlar();
// The style sheet of a skin; empty for the plain look and for a name that is
// not one of ours (a skin stored by an older program shows the plain look).
QString sayfa(const QString &ad);

// The skin in force; empty when none is.
QString etkin();
bool etkinMi();
// Puts the skin in force for every window; an empty name gives the plain look.
void uygula(const QString &ad);

} // namespace Tema
