#include "platform/ui/Mesaj.h"

#include <QMessageBox>
#include <QScreen>

namespace {

// A box is as tall as its text: a long one (a list, a text quoted whole)
// would put its buttons below the screen, where a touch till cannot reach
// them. The box is held to the screen it shows on, its text cut with "…"
// where the rest would not fit.
class EkranaSiganKutu : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *olay) override
    {
        // The box takes its size for its text here.
        QMessageBox::showEvent(olay);
        sigdir();
    }

private:
    void sigdir()
    {
        const QScreen *ekran = screen();
        if (!ekran)
            return;
        const QRect alan = ekran->availableGeometry();
        // The window manager's frame (a title bar) comes on top of the box;
        // before the box is mapped it is not known yet.
        const int cerceve = qMax(frameGeometry().height() - height(), 40);
        const int enCok = alan.height() - cerceve;
        const QPoint merkez = frameGeometry().center();
        if (height() > enCok) {
            const QString tam = text();
            qsizetype sigan = 0;
            qsizetype sigmayan = tam.size();
            while (sigmayan - sigan > 1) {
                const qsizetype orta = (sigan + sigmayan) / 2;
                setText(kesik(tam, orta));
                (height() <= enCok ? sigan : sigmayan) = orta;
            }
            setText(kesik(tam, sigan));
        }
        // Placed over its opener as before, but never past the screen's
        // edge. On a screen of 1,024 pixels Qt makes a box of a long word as
        // wide as the screen: then its frame, not the box, stands past it.
        QRect yer = frameGeometry();
        const QPoint kenar = geometry().topLeft() - yer.topLeft();
        yer.moveCenter(merkez);
        const auto sinirla = [](int bas, int boy, int alanBasi, int alanBoyu, int kenarPayi) {
            if (boy > alanBoyu)
                return alanBasi - kenarPayi;
            return qBound(alanBasi, bas, alanBasi + alanBoyu - boy);
        };
        move(sinirla(yer.left(), yer.width(), alan.left(), alan.width(), kenar.x()),
             sinirla(yer.top(), yer.height(), alan.top(), alan.height(), kenar.y()));
    }

    static QString kesik(const QString &metin, qsizetype n)
    {
        // Never half of a character outside the basic plane.
        if (n > 0 && n < metin.size() && metin.at(n - 1).isHighSurrogate())
            --n;
        return metin.first(n) + QChar(0x2026);
    }
};

// A word longer than a box is wide (a long path, a pasted code) would run
// past the box's edge, its end never seen: it may break every so many
// characters, as a word may at a blank.
QString kirilabilir(const QString &metin)
{
    constexpr qsizetype EnUzunParca = 40;
    QString sonuc;
    sonuc.reserve(metin.size());
    qsizetype parca = 0;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const QChar c = metin.at(i);
        if (c.isSpace()) {
            parca = 0;
        } else if (parca >= EnUzunParca && !c.isLowSurrogate()) {
            sonuc += QChar(0x200B);
            parca = 0;
        }
        sonuc += c;
        if (!c.isSpace())
            ++parca;
    }
    return sonuc;
}

Mesaj::Cevap modalKutu(const Mesaj::Istek &istek, QWidget *parent)
{
    EkranaSiganKutu box(parent);
    box.setWindowTitle(istek.baslik.isEmpty() ? QStringLiteral("VELDKAS") : istek.baslik);
    box.setText(kirilabilir(istek.metin));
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
