#pragma once

#include "platform/excel/ExcelOkuyucu.h"

#include <QString>
#include <QStringList>

// Gathers the cells of one sheet row by row, in the order the reader meets
// them, and makes the sheet of them: rows without any text are left out, the
// first row left gives the titles, and a row ends at its last cell with
// text (never padded to the widest row). What it holds is counted as it
// comes, against the limits of the sheet's text (sayfaMetni) and of its
// memory (sayfaBellegi): every cell's place in its row, every text held on
// its own, every row, the shared strings an .xlsx keeps for its cells, and
// the note of each cell held shorter than it is (ExcelSayfasi::kisaltilanlar).
// A sheet past a limit is refused before it takes more.
class SayfaToplayici
{
public:
    explicit SayfaToplayici(const ExcelOkuyucu::Sinirlar &sinirlar) : m_sinirlar(sinirlar) {}

    // Starts a new sheet row; the cells that follow belong to it.
    void satirBasla();
    // Column numbers count from 0. Throws VeldHata past the limits. The
    // text is composed, cut to what an import stores (saklananMetin) and
    // kept in a block of its own size. `butunBoy`, when given, is the
    // length of the whole text a reader before this one already cut it
    // from (the .xls reader process).
    void hucre(int sutun, const QString &metin, qsizetype butunBoy = -1);

    // The shared strings of an .xlsx, in their order: held here for the
    // cells that name them by number, and counted once.
    void paylasilanMetin(QString metin);
    // A cell that holds shared string number `sira`; a number past the
    // strings read is a damaged workbook. Only the cell's place is counted
    // against the memory (its text is the shared one), its text in full
    // against the sheet's text.
    void paylasilanHucre(int sutun, qsizetype sira);

    ExcelSayfasi bitir();

    // What the sheet held was counted as, in bytes (tests and figures).
    qint64 bellek() const { return m_bellek; }

private:
    void satiriKapat();
    void yerAc(int sutun);
    void metinSay(const QString &metin);
    void bellekSay(qint64 bayt);
    // Notes the length of the open row's cell's whole text, or that it is
    // held whole (-1).
    void butunBoyu(int sutun, qsizetype boy);

    const ExcelOkuyucu::Sinirlar &m_sinirlar;
    QList<QStringList> m_satirlar;
    qsizetype m_satirKapasitesi = 0; // of m_satirlar, as counted
    QStringList m_acik; // the open row, its room kept from row to row
    bool m_acikVar = false;
    QStringList m_paylasilan;
    qsizetype m_paylasilanKapasitesi = 0;
    // The cells held shorter than they are: of the rows closed (the
    // titles' row counted), of the open row (column, length), of the
    // shared strings (number, length), each in order.
    QList<ExcelSayfasi::KisaltilanHucre> m_kisaltilanlar;
    qsizetype m_kisaltilanKapasitesi = 0;
    QList<std::pair<int, qsizetype>> m_acikKisaltilanlar;
    QList<std::pair<qsizetype, qsizetype>> m_paylasilanKisaltilanlar;
    qsizetype m_paylasilanKisaltilanKapasitesi = 0;
    int m_genislik = 0;
    qint64 m_metinBoyu = 0; // counted as Sinirlar::sayfaMetni says
    qint64 m_bellek = 0; // counted as Sinirlar::sayfaBellegi says
};

namespace ExcelMesaj {
QString bozuk(const QString &ayrinti = {});
// sinir: the limit broken, in bytes.
QString cokBuyuk(qint64 sinir);
QString cokFazlaSatir(int sinir);
QString cokFazlaSutun(int sinir);
QString sayfaYok(const QString &sayfaAdi);
// The read of a workbook went past its time bound (milliseconds).
QString cokUzun(int sure);
QString acilamadi(const QString &dosyaYolu);
// The .xls reader ended on the file by a signal (a crash in the library
// that reads the format): the file is not known to be damaged.
QString xlsOkuyucuDurdu();
// A shared text of an .xls runs over more records than the library that
// reads the format takes: more than two. Excel and LibreOffice split a text
// that far only past 4,000 to 8,000 characters, but a program that writes
// small records does it with a short one, so the sentence names the split.
QString xlsHucresiCokUzun();
// The check before that library could not follow the file's inner layout
// to its end (a size past the file, a broken chain, a record past its
// stream): the file is refused rather than read wrongly.
QString xlsYapisiIzlenemiyor();
} // namespace ExcelMesaj
