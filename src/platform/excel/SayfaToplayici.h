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
    // Column numbers count from 0. Throws VeldHata past the limits. The
    // text is kept as it is given (a text many cells share stays one copy)
    // unless it is longer than a cell may be.
    void hucre(int sutun, const QString &metin);
    ExcelSayfasi bitir();

private:
    void satiriKapat();

    const ExcelOkuyucu::Sinirlar &m_sinirlar;
    QList<QStringList> m_satirlar;
    QStringList m_acik;
    bool m_acikVar = false;
    int m_genislik = 0;
    qint64 m_metinBoyu = 0; // counted as Sinirlar::sayfaMetni says
};

namespace ExcelMesaj {
QString bozuk(const QString &ayrinti = {});
// sinir: the limit broken, in bytes.
QString cokBuyuk(qint64 sinir);
QString cokFazlaSatir(int sinir);
QString cokFazlaSutun(int sinir);
QString sayfaYok(const QString &sayfaAdi);
QString acilamadi(const QString &dosyaYolu);
} // namespace ExcelMesaj
