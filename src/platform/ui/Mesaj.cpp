#include "platform/ui/Mesaj.h"

#include <QMessageBox>

namespace Mesaj {

namespace {
Handler &installedMesaj()
{
    static Handler h;
    return h;
}

Cevap showModal(const Istek &istek, QWidget *parent)
{
    QMessageBox box(parent);
    box.setWindowTitle(istek.baslik.isEmpty() ? QStringLiteral("VELDKAS") : istek.baslik);
    box.setText(istek.metin);
    switch (istek.simge) {
    case Simge::Yok: box.setIcon(QMessageBox::NoIcon); break;
    case Simge::Bilgi: box.setIcon(QMessageBox::Information); break;
    case Simge::Uyari: box.setIcon(QMessageBox::Warning); break;
    case Simge::Hata: box.setIcon(QMessageBox::Critical); break;
    case Simge::Soru: box.setIcon(QMessageBox::Question); break;
    }
    switch (istek.dugmeler) {
    case Dugmeler::Tamam: box.setStandardButtons(QMessageBox::Ok); break;
    case Dugmeler::TamamIptal: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Dugmeler::EvetHayir: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Dugmeler::EvetHayirIptal:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return Cevap::Tamam;
    case QMessageBox::Yes: return Cevap::Evet;
    case QMessageBox::No: return Cevap::Hayir;
    default: return Cevap::Iptal;
    }
}
} // namespace

Cevap goster(const Istek &istek, QWidget *parent)
{
    Istek tam = istek;
    if (tam.baslik.isEmpty())
        tam.baslik = QStringLiteral("VELDKAS");
    if (installedMesaj())
        return installedMesaj()(tam);
    return showModal(tam, parent);
}

void bilgi(const QString &metin, QWidget *parent)
{
    goster({metin, {}, Simge::Yok, Dugmeler::Tamam}, parent);
}

void uyari(const QString &metin, QWidget *parent)
{
    goster({metin, {}, Simge::Uyari, Dugmeler::Tamam}, parent);
}

void hata(const QString &metin, QWidget *parent)
{
    goster({metin, {}, Simge::Hata, Dugmeler::Tamam}, parent);
}

bool soru(const QString &metin, QWidget *parent)
{
    return goster({metin, {}, Simge::Soru, Dugmeler::EvetHayir}, parent) == Cevap::Evet;
}

QString hataMetni(const QString &metin)
{
    if (!metin.isEmpty() && metin.back() > QLatin1Char('.'))
        return metin + QLatin1Char('.');
    return metin;
}

void hataGoster(const QString &metin, QWidget *parent)
{
    hata(hataMetni(metin), parent);
}

Handler setHandler(Handler handler)
{
    Handler old = std::move(installedMesaj());
    installedMesaj() = std::move(handler);
    return old;
}

} // namespace Mesaj
