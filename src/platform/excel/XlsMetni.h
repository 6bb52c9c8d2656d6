#pragma once

#include "platform/excel/ExcelOkuyucu.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The text the .xls reader process hands back to the till: one line per row,
// cells separated by tabs, a backslash, tab, line feed or carriage return in
// a cell written as \\, \t, \n or \r. The first line is the version, then
// "B" and the titles, "S" and each row, and "SON" at the end; a refusal is
// one line "HATA" and the kind of refusal. The till reads it as it reads any
// file from outside: the messages are its own, never a text of the reader.
namespace XlsMetni {

enum class Ret { Bozuk, CokBuyuk, CokFazlaSatir, CokFazlaSutun, SayfaYok };

QByteArray yaz(const ExcelSayfasi &sayfa);
QByteArray yazRet(Ret neden);

struct Sonuc
{
    std::optional<ExcelSayfasi> sayfa;
    Ret ret = Ret::Bozuk;
};

// Anything malformed, or a sheet past the limits, is a refusal.
Sonuc oku(QByteArrayView metin, const ExcelOkuyucu::Sinirlar &sinirlar);

} // namespace XlsMetni
