#pragma once

#include "platform/excel/ExcelOkuyucu.h"
#include "platform/excel/SayfaToplayici.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The text the .xls reader process hands back to the till: one line per row,
// cells separated by tabs, a backslash, tab, line feed or carriage return in
// a cell written as \\, \t, \n or \r; a record's cell that the reader held
// shorter than it is starts with \k, the length of its whole text and ";"
// (ExcelSayfasi::kisaltilanlar). The first line is the version, then
// "B" and the titles, "S" and each row (a row may end before the titles
// do), and "SON" at the end; a refusal is one line "HATA" and the kind of
// refusal. The till reads it as it reads any file from outside: the
// messages are its own, never a text of the reader.
namespace XlsMetni {

enum class Ret { Bozuk, CokBuyuk, BellekYetmez, CokFazlaSatir, CokFazlaSutun, SayfaYok, UzunHucre, Izlenemez };

QByteArray yaz(const ExcelSayfasi &sayfa);
QByteArray yazRet(Ret neden);

// A cell's UTF-8 text as it is, a byte-order mark at its start too: that
// is a character of the cell (an invisible one that keeps a barcode from
// ever being scanned), and the sheet read as .xlsx holds it.
QString hucreMetni(QByteArrayView utf8);

struct Sonuc
{
    std::optional<ExcelSayfasi> sayfa;
    Ret ret = Ret::Bozuk;
};

// Reads the text as it arrives, line by line, into a sheet held to the
// limits as an .xlsx sheet is (SayfaToplayici): what it holds is the sheet
// and the line not yet ended, never the text as a whole.
class Okuyucu
{
public:
    explicit Okuyucu(const ExcelOkuyucu::Sinirlar &sinirlar) : m_sinirlar(sinirlar), m_toplayici(sinirlar) {}

    // The next bytes of the text. Throws VeldHata when it is malformed
    // (damaged) or its sheet breaks a limit.
    void ekle(QByteArrayView parca);
    // At the end of the text: the sheet, or the refusal the reader sent.
    // Anything malformed, or a text cut short, is a refusal as damaged.
    Sonuc bitir();

private:
    void satir(QByteArrayView satir);

    enum class Durum { Surum, Baslik, Satirlar, Ret, Son };

    const ExcelOkuyucu::Sinirlar &m_sinirlar;
    SayfaToplayici m_toplayici;
    QByteArray m_kalan; // the line not yet ended
    Durum m_durum = Durum::Surum;
    Ret m_ret = Ret::Bozuk;
    qsizetype m_baslikSayisi = 0;
};

} // namespace XlsMetni
