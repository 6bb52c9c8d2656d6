#include "platform/ui/Komut.h"

#include "platform/VeldHata.h"
#include "platform/ui/Mesaj.h"

#include <exception>

namespace Komut {

bool calistir(QWidget *parent, const std::function<void()> &komut)
{
    try {
        komut();
        return true;
    } catch (const VeldHata &hata) {
        Mesaj::hataGoster(hata.metin(), parent);
    } catch (const std::exception &hata) {
        Mesaj::hataGoster(QString::fromUtf8(hata.what()), parent);
    } catch (...) {
        Mesaj::hataGoster(QStringLiteral("Beklenmeyen bir hata oluştu"), parent);
    }
    return false;
}

} // namespace Komut
