/*
 * Looks up which product carries a button number, frees numbers and moves a product onto a button.
 * A move makes its store changes in one transaction and renames the picture file just before the
 * commit. A rollback reaches only the store, so a failed commit also has to rename the file back
 * by hand.
 */
#include "quickbuttons/HizliButonBaglama.h"

#include "platform/store/Islem.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"
#include "quickbuttons/ButonResmi.h"
#include "quickbuttons/HizliButonModeli.h"

#include <QFile>
#include <QFileInfo>

namespace HizliButonBaglama {

namespace {

// satirdan reads these columns by position, so the two must change together. The trailing blank
// lets each caller append its WHERE.
const QString kSecim = QStringLiteral(
    "SELECT UrunNo, UrunAdi, BirimSatisFiyati, HIZLIBUTON_NO, URUN_RESIM, BUTON_RENK FROM Urunler ");

Urun satirdan(const Sorgu &q)
{
    Urun u;
    u.urunNo = q.integer(0);
    u.urunAdi = q.text(1);
    // A null price leaves `fiyat` without a value instead of making it zero.
    if (!q.isNull(2))
        u.fiyat = q.money(2);
    u.butonNo = q.text(3);
    u.resim = q.text(4);
    u.renk = q.text(5);
    return u;
}

std::optional<Urun> ilki(Sorgu &q)
{
    q.exec();
    if (!q.next())
        return std::nullopt;
    return satirdan(q);
}

void resmiYaz(Baglanti &is, qint64 urunNo, const QString &yol)
{
    Sorgu(is, QStringLiteral("UPDATE Urunler SET URUN_RESIM = ? WHERE UrunNo = ?")).bind(yol).bind(urunNo).exec();
}

} // namespace

std::optional<Urun> bagliUrun(Baglanti &is, int n)
{
    if (!HizliButonModeli::gecerli(n))
        return std::nullopt;
    Sorgu q(is, kSecim + QStringLiteral("WHERE HIZLIBUTON_NO = ? ORDER BY UrunNo LIMIT 1"));
    q.bind(QString::number(n));
    return ilki(q);
}

std::optional<Urun> urunOku(Baglanti &is, qint64 urunNo)
{
    Sorgu q(is, kSecim + QStringLiteral("WHERE UrunNo = ?"));
    q.bind(urunNo);
    return ilki(q);
}

int numarayiBosalt(Baglanti &is, int n)
{
    if (!HizliButonModeli::gecerli(n))
        return 0;
    Sorgu q(is, QStringLiteral("UPDATE Urunler SET HIZLIBUTON_NO = '', BUTON_RENK = '' WHERE HIZLIBUTON_NO = ?"));
    q.bind(QString::number(n)).exec();
    return q.rowsAffected();
}

Atama urunuAta(Baglanti &is, qint64 urunNo, int n, const QString &resimKlasoru)
{
    if (!HizliButonModeli::gecerli(n))
        throw VeriHatasi(QStringLiteral("Geçersiz buton numarası: %1").arg(n));
    Islem islem(is);
    // Read before the updates, since the old button number and picture path are needed further
    // down.
    std::optional<Urun> u = urunOku(is, urunNo);
    if (!u)
        throw VeriHatasi(QStringLiteral("Ürün bulunamadı (%1).").arg(urunNo));

    Atama atama;
    // Stays empty when the stored text is no valid number or the product is already on N: moving
    // from "7" to 12 gives 7, binding to 12 again gives nothing.
    if (const auto m = HizliButonModeli::numaraOku(u->butonNo); m && *m != n)
        atama.eskiButon = *m;

    {
        // Leaving out the product itself lets it be bound again to its own button without losing
        // its colour or being reported as taken from another.
        Sorgu bosalt(is, QStringLiteral("UPDATE Urunler SET HIZLIBUTON_NO = '', BUTON_RENK = '' "
                                        "WHERE HIZLIBUTON_NO = ? AND UrunNo <> ?"));
        bosalt.bind(QString::number(n)).bind(urunNo).exec();
        atama.baskasindanAlindi = bosalt.rowsAffected() > 0;
    }
    Sorgu(is, QStringLiteral("UPDATE Urunler SET HIZLIBUTON_NO = ? WHERE UrunNo = ?"))
        .bind(QString::number(n))
        .bind(urunNo)
        .exec();

    // The picture follows the product to the name of its new button.
    QString eskiYol, yeniYol;
    if (!u->resim.isEmpty() && ButonResmi::klasorde(u->resim, resimKlasoru)) {
        const QString hedef = ButonResmi::dosyaYolu(resimKlasoru, n, ButonResmi::uzanti(u->resim));
        if (!QFileInfo::exists(u->resim)) {
            // A picture whose file is gone names nothing the program wrote.
            resmiYaz(is, urunNo, QString());
            u->resim.clear();
        } else if (QFileInfo(hedef).absoluteFilePath() != QFileInfo(u->resim).absoluteFilePath()) {
            // A product taken off button N earlier may still name its file.
            Sorgu(is, QStringLiteral("UPDATE Urunler SET URUN_RESIM = '' WHERE URUN_RESIM = ? AND UrunNo <> ?"))
                .bind(hedef)
                .bind(urunNo)
                .exec();
            resmiYaz(is, urunNo, hedef);
            // QFile::rename does not overwrite, so a file already under the new name has to go
            // first.
            QFile::remove(hedef);
            if (QFile::rename(u->resim, hedef)) {
                // Set only after a successful rename; an empty `yeniYol` tells the handler below
                // that there is no file to move back.
                eskiYol = u->resim;
                yeniYol = hedef;
                u->resim = hedef;
            } else {
                // The old file stays where it was, and so does the column.
                resmiYaz(is, urunNo, u->resim);
            }
        }
    }
    try {
        islem.commit();
    } catch (...) {
        // The rolled-back column names the old path again, so the file has to return there.
        if (!yeniYol.isEmpty())
            QFile::rename(yeniYol, eskiYol);
        throw;
    }
    // `u` was read before the updates, so the new number is filled in here instead of reading the
    // row again.
    u->butonNo = QString::number(n);
    atama.urun = *u;
    return atama;
}

} // namespace HizliButonBaglama
