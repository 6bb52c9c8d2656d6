/*
 * Puts two writes on a customer, deletion and the blacklist flag, behind refusals and questions.
 * The number 0 is turned away before any store access; the write itself goes to CariDefteri inside
 * Komut::calistir, and the returned bool says whether it was done.
 */
#include "customers/CariKomutlari.h"

#include "customers/CariDefteri.h"
#include "platform/ui/Komut.h"
#include "platform/ui/Mesaj.h"

namespace CariKomutlari {

bool sil(QWidget *parent, Baglanti &b, qint64 musteriNo)
{
    if (musteriNo == 0) {
        Mesaj::uyari(QStringLiteral("Lütfen Önce Müşteri Ekleyiniz."), parent);
        return false;
    }
    // Set after musteriSil has returned. The early returns below also end the lambda normally, so
    // the result of calistir could not tell a refusal or a "no" from a deletion; a failing delete
    // leaves it false as well.
    bool silindi = false;
    Komut::calistir(parent, [&] {
        CariDefteri defter(b);
        const auto m = defter.bul(musteriNo);
        if (!m)
            return; // already gone, e.g. deleted on another till
        // The stored balance decides, not the rounded text on the screen.
        if (!m->ToplamBorc.isZero()) {
            Mesaj::uyari(
                QStringLiteral("Bu Müşterinin Aktif Tahsilat/Ödemesi Olduğundan Kayıtlardan Silmenize İzin Verilmedi."),
                parent);
            return;
        }
        if (Mesaj::goster({QStringLiteral("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?"),
                           QStringLiteral("Cari Listesi"), Mesaj::Simge::Soru, Mesaj::Dugmeler::EvetHayir},
                          parent)
            != Mesaj::Cevap::Evet)
            return;
        defter.musteriSil(musteriNo);
        silindi = true;
    });
    return silindi;
}

bool karaListe(QWidget *parent, Baglanti &b, qint64 musteriNo, bool al)
{
    if (musteriNo == 0)
        return false;
    const QString soru = al ? QStringLiteral("Kara Listeye Almak İstediğinizden Emin misiniz ?")
                            : QStringLiteral("Kara Listeden Çıkarmak İstediğinizden Emin misiniz ?");
    if (!Mesaj::soru(soru, parent))
        return false;
    // Here the question is asked before calistir and the lambda has no early exit, so the result
    // of calistir can be passed on as it is.
    return Komut::calistir(parent, [&] { CariDefteri(b).karaListeyeAl(musteriNo, al); });
}

} // namespace CariKomutlari
