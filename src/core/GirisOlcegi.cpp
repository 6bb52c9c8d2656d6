/*
 * Picks the scale by width band: 1920 gives 1.92, 1024 about 1.253 with a 62-point name, 3840
 * about 2.876 with 234 points; 1025 to 1027 stay at 1.0.
 */
#include "core/GirisOlcegi.h"

#include "platform/text/Texts.h"

GirisOlcegi girisOlcegi(int w)
{
    GirisOlcegi o;
    if (w >= 1028 && w <= 2566) {
        o.carpan = w / 1000.0;
    } else if (w == 1024) {
        o.carpan = 1024.0 / 817.0;
        o.dukkanAdiPuntosu = Texts::roundHalfEven(w * 61 / 1000.0);
        o.dukkanAdiTusunYaninda = true;
    } else if (w >= 2567) {
        o.carpan = w / 1335.0;
        o.dukkanAdiPuntosu = Texts::roundHalfEven(w * 61 / 1000.0);
    }
    return o;
}
