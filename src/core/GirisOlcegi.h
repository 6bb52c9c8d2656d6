#pragma once

// How the login window fits a screen of the given width. The window was drawn
// for 1000 pixels; the rule has three bands and leaves every other width at
// the design size.
struct GirisOlcegi
{
    double carpan = 1.0;
    // Font size in points the shop name gets after scaling; 0 keeps the scaled size.
    int dukkanAdiPuntosu = 0;
    // At exactly 1024 pixels the shop name is placed just right of the "3" key.
    bool dukkanAdiTusunYaninda = false;
};

GirisOlcegi girisOlcegi(int ekranGenisligi);
