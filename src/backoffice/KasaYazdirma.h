#pragma once

#include "platform/report/RenderedReport.h"

#include <QString>

#include <functional>

class QWidget;

// Printing the cash desk's reports "with the print dialog": the dialog opens
// on the given printer (the system's default when empty), and the pages go
// to whatever the user confirms there.
namespace KasaYazdirma {

// False when the user cancelled or printing failed (the failure has been shown).
bool pencereyleYazdir(const RenderedReport &rapor, const QString &yazici, QWidget *sahip);

using Handler = std::function<bool(const RenderedReport &, const QString &yazici)>;
// Replaces the dialog and the printer (tests); an empty handler restores them. Returns the previous one.
Handler setHandler(Handler handler);

} // namespace KasaYazdirma
