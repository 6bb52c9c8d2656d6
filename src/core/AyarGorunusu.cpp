/*
 * Supplies settings windows with their fonts, colours and ready-styled command buttons.
 * komutKutusu takes its caption font from arial, while rounding is left to a separate yuvarla
 * call.
 */
#include "core/AyarGorunusu.h"

#include "platform/ui/Pencere.h"

namespace AyarGorunusu {

namespace {

// Red sits in the lowest byte: 41984 is 0x00A400, so red 0, green 164, blue 0.
QColor eskiRenk(quint32 bgr)
{
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

} // namespace

QFont arial(int piksel, bool kalin)
{
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    f.setPixelSize(piksel);
    f.setBold(kalin);
    return f;
}

QColor mavi() { return eskiRenk(12939041); }
QColor yesil() { return eskiRenk(41984); }
QColor kirmizi() { return QColor(Qt::red); }

QPushButton *komutKutusu(QWidget *ust, const QString &ad, const QString &baslik, const QRect &yer, const QColor &renk,
                 int yaziPiksel)
{
    auto *b = new QPushButton(baslik, ust);
    b->setObjectName(ad);
    b->setGeometry(yer);
    b->setCursor(Qt::PointingHandCursor);
    // Otherwise Enter in a dialog could press whichever tile has the focus.
    b->setAutoDefault(false);
    b->setFont(arial(yaziPiksel, true));
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; }"
                                    "QPushButton:pressed { background: %2; }"
                                    "QPushButton:disabled { background: #9a9a9a; }")
                         .arg(renk.name(), renk.darker(130).name()));
    return b;
}

void yuvarla(QWidget *kutu)
{
    // Measured from the present size, so set the geometry first and call again after a resize.
    Pencere::yuvarlakBolge(kutu, 7, 7, kutu->width() - 2, kutu->height() - 2, 27, 27);
}

} // namespace AyarGorunusu
