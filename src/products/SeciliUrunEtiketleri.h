#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class QWidget;
class VeriModulu;

// Labels of the products selected in the stock browser: one label job per
// product, in the order given, each with the label report narrowed to that
// product by its number (two products of one name get a label each). A
// design chosen in the browser is loaded into the label report and stays
// there; with none chosen the report keeps the design it had. With a label
// printer in the settings every job prints at once with the report's copy
// count; without one the user is told to choose a printer and each job is
// previewed.
class SeciliUrunEtiketleri
{
public:
    explicit SeciliUrunEtiketleri(VeriModulu &veriModulu) : m_veri(veriModulu) {}

    // Returns the number of jobs handed to the printer or the preview.
    int bas(const QList<qlonglong> &urunNolari, const QString &secilenTasarim, QWidget *parent = nullptr);

    static inline const QString YaziciYokMesaji = QStringLiteral("AYARLARDAN BARKOD YAZICISINI SEÇİNİZ.");

private:
    VeriModulu &m_veri;
};
