#include "customers/TformAylikOdemeler.h"

#include "customers/CariRaporKomutlari.h"
#include "customers/TFormCARISMS.h"
#include "customers/TFormCariRapor.h"
#include "customers/TFormEXCELUYARI.h"
#include "platform/excel/ExcelAktarimi.h"
#include "platform/excel/ExcelYazici.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"

#include <QLabel>
#include <QTableWidget>

// The report, Excel and SMS keys: the dashboard's window prints and exports
// by itself, the sales window's opens the choosers and the SMS window.

void TformAylikOdemeler::BitBtn9Click()
{
    if (m_aile == Aile::Satis) {
        (new TFormCariRapor(this, m_b, [this] { return seciliNo(); }))->show();
        return;
    }
    if (seciliVar())
        CariRaporKomutlari::satisRaporu(this, m_b, seciliNo());
}

void TformAylikOdemeler::BitBtn7Click()
{
    if (m_aile == Aile::Pano) {
        if (seciliVar())
            CariRaporKomutlari::finansRaporu(this, m_b, seciliNo());
        return;
    }
    // With an empty list the name and phone stay empty; the SMS window says
    // so when a send is tried.
    const int satir = DBGrid1->currentRow();
    const bool var = seciliNo() != 0;
    cariSmsAc(this, m_b, var ? m_satirlar[satir].AdiSoyadi : QString(),
              var ? m_satirlar[satir].TelefonNumarasi : QString(), lBorc->text());
}

void TformAylikOdemeler::BitBtn5Click()
{
    if (m_aile == Aile::Satis) {
        (new TFormEXCELUYARI(this, m_b, [this] { yenidenListele(); }))->show();
        return;
    }
    if (m_satirlar.isEmpty()) {
        Mesaj::uyari(QStringLiteral("Lütfen Önce Müşteri Ekleyiniz."), this);
        return;
    }
    const QString hedef = ExcelAktarimi::kayitYeriSor(this, QStringLiteral("Cari Listesi.xlsx"));
    if (hedef.isEmpty())
        return;
    Komut::calistir(this, [&] {
        ExcelYazici sayfa;
        CariListesi::excelDoldur(sayfa, m_satirlar);
        ExcelAktarimi::kaydetVeAc(sayfa, hedef, this);
    });
}
