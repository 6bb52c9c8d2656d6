// The sales window's product name field completes the typed letters from the
// store: one indexed look-up per letter, never a list of every name.
#include "platform/store/TurkishFold.h"
#include "platform/ui/Komut.h"
#include "sales/TFormUrunSatis.h"
#include "sales/UrunAdlari.h"

#include <QComboBox>
#include <QLineEdit>

void TFormUrunSatis::adTamamlamayiHazirla()
{
    // The combo's own completer would match only the names already read,
    // and without the Turkish folding.
    m_urunAdi->setCompleter(nullptr);
    m_urunTamamlama =
        new UrunAdlari::AdListesi(isBaglantisi(), QStringLiteral("Urunler"), QStringLiteral("UrunAdi"), this);
    connect(m_urunAdi->lineEdit(), &QLineEdit::textEdited, this, &TFormUrunSatis::urunAdiYazildi);
    // A text put in by the program (emptied after a sale line, written by
    // the on-screen keyboard) is where the next typed letter adds to.
    connect(m_urunAdi->lineEdit(), &QLineEdit::textChanged, this, [this](const QString &metin) {
        if (!TurkishFold::fold(metin).startsWith(TurkishFold::fold(m_urunAdiYazilan)))
            m_urunAdiYazilan = metin;
    });
}

void TFormUrunSatis::urunAdiYazildi(const QString &metin)
{
    // Deleting letters must not bring the completion straight back.
    const bool eklendi = metin.size() > m_urunAdiYazilan.size()
                         && TurkishFold::fold(metin).startsWith(TurkishFold::fold(m_urunAdiYazilan));
    m_urunAdiYazilan = metin;
    if (!eklendi || metin.isEmpty())
        return;
    if (!Komut::calistir(this, [&] { m_urunTamamlama->setOnEk(metin); }))
        return;
    const QString ad = m_urunTamamlama->ilkEslesen();
    if (ad.size() <= metin.size())
        return;
    // The name shows as the store holds it; what was not typed is selected,
    // so the next letter replaces it.
    QLineEdit *alan = m_urunAdi->lineEdit();
    alan->setText(ad);
    alan->setSelection(int(metin.size()), int(ad.size() - metin.size()));
}
