#pragma once

class Baglanti;
class ExcelYazici;

// The product list export: title "VELDKAS" in A1, the seven headers in row 2,
// then every product of `Urunler` in the table's own order from row 3 (number,
// name, barcode, group, stock, purchase price, sale price). Whatever narrows
// the browser's list, the export covers every product. Numbers and amounts
// are written as numbers, names and barcodes as texts. Gives the number of
// products written.
namespace UrunlerExcel {

int doldur(Baglanti &baglanti, ExcelYazici &sayfa);

} // namespace UrunlerExcel
