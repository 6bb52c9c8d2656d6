/*
 * Runs the callback under handlers for VeldHata and StoreError; either one shows the error's text
 * over the window and makes the result false.
 */
#include "products/KatalogKomutu.h"

#include "platform/VeldHata.h"
#include "platform/store/StoreError.h"
#include "platform/ui/Mesaj.h"

bool katalogKomutu(QWidget *pencere, const std::function<void()> &is)
{
    try {
        is();
        return true;
    } catch (const VeldHata &e) {
        Mesaj::hataGoster(e.metin(), pencere);
    } catch (const StoreError &e) {
        Mesaj::hataGoster(e.text(), pencere);
    }
    return false;
}
