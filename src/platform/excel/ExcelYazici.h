#pragma once

#include "platform/text/Money.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVector>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

// One worksheet written as a real .xlsx file, cell by cell, as the list
// exports fill it (title in row 1, headers in row 2, records from row 3).
// Rows and columns count from 1. Rows are written in increasing order: the
// sheet streams each finished row to disk, so a list of any length costs
// little memory. Texts are always stored as texts, never read as formulas
// (a product name "=1+1" stays that text); numbers and money as numbers;
// dates and date-times as the spreadsheet's date values, shown the Turkish
// way ("10.12.2026", "10.12.2026 14:35:12").
// Column widths are fitted to the longest value of each column on saving.
//
//     ExcelYazici x;
//     x.metin(1, 1, "VELDKAS");
//     x.sayi(3, 1, 17);
//     x.kaydet(path);   // throws VeldHata with the reason on failure
class ExcelYazici
{
public:
    // The name of the one sheet.
    static constexpr const char *SayfaAdi = "Sayfa1";

    ExcelYazici();
    ~ExcelYazici();
    ExcelYazici(const ExcelYazici &) = delete;
    ExcelYazici &operator=(const ExcelYazici &) = delete;

    void metin(int satir, int sutun, const QString &deger);
    void sayi(int satir, int sutun, double deger);
    void para(int satir, int sutun, const Money &deger);
    // An invalid date leaves the cell empty; one before 1.1.1900, which
    // the spreadsheet cannot hold as a date, is written as its text.
    void tarih(int satir, int sutun, const QDate &deger);
    void tarihSaat(int satir, int sutun, const QDateTime &deger);
    // A value straight from the store: Money and numbers as numbers, dates
    // as dates, null as an empty cell, anything else as its text.
    void deger(int satir, int sutun, const QVariant &deger);

    // Writes the workbook to `hedef` (replaced only when written completely,
    // readable by the owner only). The writer cannot be used afterwards.
    void kaydet(const QString &hedef);

private:
    lxw_worksheet *sayfa(int satir, int sutun);
    void genislik(int sutun, int karakter);
    void tarihYaz(int satir, int sutun, const QDateTime &deger, bool saatli);
    // Closes the workbook, writing it into the temporary folder, and leaves
    // none of the library's files open whatever it returns (errno is the
    // library's).
    int kitabiKapat();

    QTemporaryDir m_gecici;
    lxw_workbook *m_kitap = nullptr;
    lxw_worksheet *m_sayfa = nullptr;
    lxw_format *m_tarihBicimi = nullptr;
    lxw_format *m_tarihSaatBicimi = nullptr;
    QVector<int> m_genislikler; // longest value per column, in characters
    int m_sonSatir = 0;
};
