#include "platform/ui/Mesaj.h"

#include <QMessageBox>

namespace {

Mesaj::Cevap modalKutu(const Mesaj::Istek &istek, QWidget *parent)
{
    QMessageBox box(parent);
    box.setWindowTitle(istek.baslik.isEmpty() ? QStringLiteral("VELDKAS") : istek.baslik);
    box.setText(istek.metin);
    switch (istek.simge) {
    case Mesaj::Simge::Yok: box.setIcon(QMessageBox::NoIcon); break;
    case Mesaj::Simge::Bilgi: box.setIcon(QMessageBox::Information); break;
    case Mesaj::Simge::Uyari: box.setIcon(QMessageBox::Warning); break;
    case Mesaj::Simge::Hata: box.setIcon(QMessageBox::Critical); break;
    case Mesaj::Simge::Soru: box.setIcon(QMessageBox::Question); break;
    }
    switch (istek.dugmeler) {
    case Mesaj::Dugmeler::Tamam: box.setStandardButtons(QMessageBox::Ok); break;
    case Mesaj::Dugmeler::TamamIptal: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Mesaj::Dugmeler::EvetHayir: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Mesaj::Dugmeler::EvetHayirVarsayilanHayir:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    case Mesaj::Dugmeler::EvetHayirIptal:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Mesaj::Dugmeler::EvetHayirIptalVarsayilanIptal:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return Mesaj::Cevap::Tamam;
    case QMessageBox::Yes: return Mesaj::Cevap::Evet;
    case QMessageBox::No: return Mesaj::Cevap::Hayir;
    default: return Mesaj::Cevap::Iptal;
    }
}

// Any program with the windows linked in asks through the modal box; the
// plain classes below only know Mesaj's functions.
const bool kutuKuruldu = [] {
    Mesaj::setGosterici(modalKutu);
    return true;
}();

} // namespace
