#include "platform/ui/Komut.h"

#include "platform/VeldHata.h"
#include "platform/store/VeriHatasi.h"
#include "platform/ui/Mesaj.h"

#include <QDebug>
#include <QSet>

#include <exception>

namespace Komut {

namespace {

struct Soylenenler
{
    quint64 eylem = 0;
    quint64 soylendigiEylem = 0;
    QSet<QString> metinler;
    bool bozukluk = false;
};

Soylenenler &soylenenler()
{
    static Soylenenler s;
    return s;
}

} // namespace

void yeniEylem()
{
    ++soylenenler().eylem;
}

bool soylenecekMi(const VeldHata &hata, bool birKezAyni)
{
    Soylenenler &s = soylenenler();
    if (s.soylendigiEylem != s.eylem) {
        s.soylendigiEylem = s.eylem;
        s.metinler.clear();
        s.bozukluk = false;
    }
    if (dynamic_cast<const BozukDepoHatasi *>(&hata)) {
        if (s.bozukluk)
            return false;
        s.bozukluk = true;
        return true;
    }
    if (s.metinler.contains(hata.metin()))
        return !birKezAyni;
    s.metinler.insert(hata.metin());
    return true;
}

bool calistir(QWidget *parent, const std::function<void()> &komut)
{
    try {
        komut();
        return true;
    } catch (const VeldHata &hata) {
        if (soylenecekMi(hata, false))
            Mesaj::hataGoster(hata.metin(), parent);
        else
            qWarning().noquote() << "Bu işlemde söylenmiş hata yeniden söylenmedi:" << hata.metin();
    } catch (const std::exception &hata) {
        Mesaj::hataGoster(QString::fromUtf8(hata.what()), parent);
    } catch (...) {
        Mesaj::hataGoster(QStringLiteral("Beklenmeyen bir hata oluştu"), parent);
    }
    return false;
}

} // namespace Komut
