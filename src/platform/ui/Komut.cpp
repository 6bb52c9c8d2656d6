/*
 * Runs a handler's work and turns whatever it throws into a false result, with an error box unless
 * the error was already told. What has been told is kept in one process-wide record, which
 * soylenecekMi() both asks and fills and yeniEylem() empties. The record has no lock, so these
 * calls belong on one thread.
 */
#include "platform/ui/Komut.h"

#include "platform/VeldHata.h"
#include "platform/store/VeriHatasi.h"
#include "platform/ui/Mesaj.h"

#include <QDebug>
#include <QSet>

#include <exception>

namespace Komut {

namespace {

// What has been told in the action under way.
struct Soylenenler
{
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
    soylenenler() = {};
}

bool soylenecekMi(const VeldHata &hata, bool birKezAyni)
{
    Soylenenler &s = soylenenler();
    // Damage is matched by type, whatever its text, and birKezAyni has no say in it.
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
