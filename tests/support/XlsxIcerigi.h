#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What a written .xlsx file holds, read back independently of the program's
// own code (python's zipfile and XML parser): each cell of the first sheet
// by its reference ("A1") with its kind and number format (a text as
// spreadsheet programs read it, its "_xHHHH_" codes as their characters),
// the column widths and the names of the sheets.
struct XlsxIcerigi
{
    enum class Tur { Metin, Sayi, Formul, Diger };
    struct Hucre
    {
        Tur tur = Tur::Diger;
        QString deger;
        // The number format's code ("dd.mm.yyyy"), a built-in format's
        // number ("14"), or empty for the general format.
        QString bicim;
    };
    struct Sutun
    {
        int ilk = 0; // 1-based
        int son = 0;
        double genislik = 0;
    };

    QHash<QString, Hucre> hucreler;
    QList<Sutun> sutunlar;
    int satirSayisi = 0; // the highest row that holds a cell
    QStringList sayfalar; // the sheets' names, in the workbook's order
    QString hata;        // why the file could not be read; empty when it was

    static XlsxIcerigi oku(const QString &dosya);
    // Every part of the package by its name, as stored bytes; empty when the
    // file could not be read.
    static QHash<QString, QByteArray> parcalar(const QString &dosya);
    // The width set for a column (1-based), 0 when none is set.
    double genislik(int sutun) const;
};
