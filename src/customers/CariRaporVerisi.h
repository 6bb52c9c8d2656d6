#pragma once

#include "platform/report/ReportData.h"

#include <memory>

class Baglanti;

// Report datasets the customer reports share, read on the business
// connection by their own statements, so no shared view is narrowed.
namespace CariRaporVerisi {

// The shop identity "frxDBDatasetureticiler": the first `Ureticiler` row.
std::shared_ptr<MemoryDataSource> dukkan(Baglanti &b);

} // namespace CariRaporVerisi
