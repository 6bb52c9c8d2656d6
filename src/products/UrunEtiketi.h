#pragma once

#include "platform/report/RenderedReport.h"

#include <QString>
#include <QStringList>

#include <optional>

class VeriModulu;

// Shelf labels of one product: the built-in label, or a design file of the
// shop chosen by its bare name in the working directory.
namespace UrunEtiketi {

inline constexpr const char *YerlesikSablon = ":/reports/barkod.xml";

struct Hazirlik
{
    RenderedReport rapor;
    // Why the built-in label is used instead of the chosen design; empty when
    // the design was used as asked.
    QString sorun;
};

// The label pages of product urunNo (one label per copy is the printer's
// job). The template reads the product under "frxDBDatasetURUNLER" and the
// data module's other datasets as usual. Throws VeriHatasi.
Hazirlik hazirla(VeriModulu &veri, qlonglong urunNo, const QString &tasarim);

// The copies text of the window: its number when above 0, else 1; nullopt
// for a text that is no whole number (too long, say), which prints nothing.
std::optional<int> kopyaSayisi(const QString &metin);

// The label designs offered: the ".fr3" files of the working directory.
QStringList tasarimlar();

} // namespace UrunEtiketi
