/*
 * Creates the period and stock controls of a detail window and fits that window to the screen.
 * donem hands the period controls back through its reference parameters, and aralik later reads
 * those same controls to give either a date range or nothing. The widgets are made with the passed
 * widget as their parent, which deletes them, so callers keep plain pointers. ekranaYerlestir
 * belongs after the controls and grid columns are in place, because it enlarges what it finds at
 * that moment.
 */
#include "backoffice/DetayKontrolleri.h"

#include "platform/text/Texts.h"
#include "platform/ui/Pencere.h"

#include <QDateEdit>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>

#include <algorithm>

namespace DetayKontrolleri {

void donem(QWidget *w, QRadioButton *&tum, QRadioButton *&aralik, QDateEdit *&t1, QDateEdit *&t2, int x, int y)
{
    tum = new QRadioButton(QStringLiteral("Tüm Kayıtlar"), w);
    tum->setObjectName(QStringLiteral("tumKayitlar"));
    tum->setGeometry(x, y, 130, 24);
    // Radio buttons under one parent exclude each other, so checking one clears the other. Another
    // radio button placed directly in `w` would join the same group.
    tum->setChecked(true);
    aralik = new QRadioButton(QStringLiteral("Zaman Aralığı"), w);
    aralik->setObjectName(QStringLiteral("zamanAraligi"));
    aralik->setGeometry(x + 138, y, 140, 24);
    auto *b1 = new QLabel(QStringLiteral("Başlangıç"), w);
    b1->setGeometry(x, y + 26, 130, 18);
    auto *b2 = new QLabel(QStringLiteral("Bitiş"), w);
    b2->setGeometry(x + 138, y + 26, 130, 18);
    t1 = new QDateEdit(QDate::currentDate().addDays(-30), w);
    t1->setObjectName(QStringLiteral("tarih1"));
    t1->setGeometry(x, y + 44, 130, 28);
    t2 = new QDateEdit(QDate::currentDate(), w);
    t2->setObjectName(QStringLiteral("tarih2"));
    t2->setGeometry(x + 138, y + 44, 130, 28);
    // No signal is connected here: enabling the pickers on the switch to range mode is left to the
    // caller.
    for (QDateEdit *t : {t1, t2}) {
        t->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        t->setCalendarPopup(true);
        t->setEnabled(false);
    }
}

void stokBilgileri(QWidget *kutu, const QStringList &ozelKodlar, int degerGenisligi,
                   std::initializer_list<QLabel **> hedefler)
{
    // Codes past the fourth are dropped. With fewer than four, value(i) below gives an empty
    // caption, and the value label is still created.
    const QStringList basliklar = QStringList{QStringLiteral("Ürün Adı :"), QStringLiteral("Stok Miktarı :"),
                                              QStringLiteral("2. Fiyat :")}
                                  + ozelKodlar.mid(0, 4);
    int y = 24;
    int i = 0;
    for (QLabel **hedef : hedefler) {
        auto *baslik = new QLabel(basliklar.value(i), kutu);
        baslik->setGeometry(8, y, 110, 22);
        *hedef = new QLabel(kutu);
        (*hedef)->setObjectName(QStringLiteral("sLabel%1").arg(9 + i));
        (*hedef)->setGeometry(120, y, degerGenisligi, 22);
        // With seven targets the last row has i = 6: it sits at y = 24 + 6 × 24 = 168 and is named
        // sLabel15.
        y += 24;
        ++i;
    }
}

QLabel *sonucEtiketi(QWidget *w, const char *ad, const QString &baslik, int x, int y)
{
    auto *b = new QLabel(baslik, w);
    b->setGeometry(x, y, 190, 24);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *l = new QLabel(w);
    l->setObjectName(QLatin1String(ad));
    l->setGeometry(x + 195, y, 180, 24);
    l->setFont(Pencere::arial(14));
    return l;
}

std::optional<SatisDetayi::Aralik> aralik(QRadioButton *aralik, QDateEdit *t1, QDateEdit *t2)
{
    if (!aralik->isChecked())
        return std::nullopt;
    return SatisDetayi::Aralik{t1->date(), t2->date()};
}

void ekranaYerlestir(QWidget *pencere)
{
    const QScreen *ekran = QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect alan = ekran->geometry();
    // A 1920 × 1080 screen gives min(1.875, 1.40625) = 1.40625. At 1.0 or below the layout keeps
    // its size and is just centred.
    const double oran = std::min(alan.width() / 1024.0, alan.height() / 768.0);
    if (oran > 1.0) {
        // Texts that follow the window's font grow with it.
        if (!pencere->testAttribute(Qt::WA_SetFont)) {
            QFont yazi = pencere->font();
            // A font set in points reports a pixel size of -1, so the size really in use is taken
            // from QFontInfo.
            yazi.setPixelSize(QFontInfo(yazi).pixelSize());
            pencere->setFont(yazi);
        }
        for (QTableView *grid : pencere->findChildren<QTableView *>()) {
            QHeaderView *baslik = grid->horizontalHeader();
            // Column widths live in the header's sections, so columns that a model adds after this
            // call keep their unscaled width.
            for (int c = 0; c < baslik->count(); ++c)
                baslik->resizeSection(c, Texts::roundHalfEven(baslik->sectionSize(c) * oran));
            QHeaderView *satirlar = grid->verticalHeader();
            satirlar->setDefaultSectionSize(Texts::roundHalfEven(satirlar->defaultSectionSize() * oran));
        }
        Pencere::olcekle(pencere, oran);
    }
    // Placed when shown, after the window system has had its say.
    class Ortala : public QObject
    {
    public:
        using QObject::QObject;
        bool eventFilter(QObject *nesne, QEvent *olay) override
        {
            if (olay->type() == QEvent::Show) {
                auto *w = static_cast<QWidget *>(nesne);
                if (const QScreen *e = w->screen())
                    w->move(e->geometry().center() - w->rect().center());
            }
            return false;
        }
    };
    // The window owns the filter. A second call would scale the window again and add another
    // filter.
    pencere->installEventFilter(new Ortala(pencere));
}

} // namespace DetayKontrolleri
