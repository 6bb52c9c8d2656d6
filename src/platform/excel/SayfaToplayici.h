#pragma once

#include "platform/excel/ExcelOkuyucu.h"

#include <QString>
#include <QStringList>

// Gathers the cells of one sheet row by row, in the order the reader meets
// them, and makes the sheet of them: rows without any text are left out, the
// first row left gives the titles, and every row is padded to the widest.
class SayfaToplayici
{
public:
    explicit SayfaToplayici(const ExcelOkuyucu::Sinirlar &sinirlar) : m_sinirlar(sinirlar) {}

    // Starts a new sheet row; the cells that follow belong to it.
    void satirBasla();
    // Column numbers count from 0. Throws VeldHata past the limits.
    void hucre(int sutun, const QString &metin);
    ExcelSayfasi bitir();

private:
    void satiriKapat();

    const ExcelOkuyucu::Sinirlar &m_sinirlar;
    QList<QStringList> m_satirlar;
    QStringList m_acik;
    bool m_acikVar = false;
    int m_genislik = 0;
};

namespace ExcelMesaj {
QString bozuk(const QString &ayrinti = {});
QString cokBuyuk();
QString cokFazlaSatir(int sinir);
QString cokFazlaSutun(int sinir);
QString sayfaYok(const QString &sayfaAdi);
QString acilamadi(const QString &dosyaYolu);
} // namespace ExcelMesaj
