#pragma once

#include "platform/excel/ExcelOkuyucu.h"

// Reads one sheet of an .xls file through FreeXL, in this process. Only the
// reader process (veldkas-xls) calls it: FreeXL has read past its buffers on
// damaged files, so the till never runs it in its own memory.
ExcelSayfasi xlsBuSurecteOku(const QString &dosyaYolu, const QString &sayfaAdi,
                             const ExcelOkuyucu::Sinirlar &sinirlar);
