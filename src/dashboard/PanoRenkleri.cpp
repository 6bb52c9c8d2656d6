/*
 * Reads the stored tile colours with one query and returns a colour for each tile in the layout
 * table, stored or default.
 */
#include "dashboard/PanoRenkleri.h"

#include "dashboard/PanoDuzeni.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "quickbuttons/RenkMetni.h"

#include <QStringList>

namespace PanoRenkleri {

QHash<int, QColor> oku(Baglanti &yerel)
{
    const QList<PanoDuzeni::Kutu> &kutular = PanoDuzeni::kutular();
    QStringList sutunlar;
    for (const PanoDuzeni::Kutu &k : kutular)
        sutunlar << QStringLiteral("BUTON%1").arg(k.numara);
    Sorgu sorgu(yerel, QStringLiteral("SELECT %1 FROM ANASAYFABUTONLAR WHERE no = 1").arg(sutunlar.join(QStringLiteral(", "))));
    sorgu.exec();
    const bool satirVar = sorgu.next();

    QHash<int, QColor> renkler;
    for (int i = 0; i < kutular.size(); ++i) {
        // The SELECT lists its columns in the order of kutular(), so column i belongs to tile i.
        // Both loops must keep walking the same list.
        const std::optional<QColor> renk = satirVar ? RenkMetni::oku(sorgu.text(i)) : std::nullopt;
        renkler.insert(kutular.at(i).numara, renk.value_or(PanoDuzeni::tasarimRengi()));
    }
    return renkler;
}

} // namespace PanoRenkleri
