#include "platform/store/AdDizinleri.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/TurkishFold.h"

namespace AdDizinleri {

Onarim denetleVeOnar(Baglanti &baglanti)
{
    if (baglanti.dialect() != Dialect::Sqlite)
        return {};
    struct Dizin
    {
        QString ad, tablo, sutun;
    };
    QList<Dizin> dizinler;
    {
        // The indexes whose first key column compares by trfold.
        Sorgu q(baglanti, QStringLiteral(
                              "SELECT il.name, m.name, ii.name FROM sqlite_master m, pragma_index_list(m.name) il, "
                              "pragma_index_xinfo(il.name) ii WHERE m.type = 'table' AND ii.seqno = 0 AND ii.key = 1 "
                              "AND ii.coll = 'trfold' AND ii.name IS NOT NULL"));
        q.exec();
        while (q.next())
            dizinler.append({q.text(0), q.text(1), q.text(2)});
    }
    Onarim onarim;
    bool hepsiEskiSirada = true;
    for (const Dizin &d : std::as_const(dizinler)) {
        Sorgu q(baglanti, QStringLiteral("SELECT %1 FROM %2 INDEXED BY %3 WHERE %1 IS NOT NULL ORDER BY %1")
                              .arg(baglanti.quote(d.sutun), baglanti.quote(d.tablo), baglanti.quote(d.ad)));
        q.exec();
        QByteArray onceki;
        bool ilk = true;
        bool sirasiz = false;
        // Whether the index is in the order of earlier versions is only
        // asked once it is out of the till's order.
        bool eskiSirada = true;
        // The walk goes to the end even once the fault is seen: the kept
        // statement is then finished for its next user.
        while (q.next()) {
            if (sirasiz && !eskiSirada)
                continue;
            const QByteArray simdiki = q.text(0).toUtf8();
            if (!ilk) {
                const int a = int(onceki.size());
                const int b = int(simdiki.size());
                if (!sirasiz && TurkishFold::compareUtf8(onceki.constData(), a, simdiki.constData(), b) > 0)
                    sirasiz = true;
                if (eskiSirada
                    && TurkishFold::compareUtf8ByCodePoint(onceki.constData(), a, simdiki.constData(), b) > 0)
                    eskiSirada = false;
            }
            onceki = simdiki;
            ilk = false;
        }
        if (sirasiz) {
            onarim.dizinler.append(d.ad);
            hepsiEskiSirada = hepsiEskiSirada && eskiSirada;
        }
    }
    // Rebuilt only once every index was read whole: a damaged page found in
    // a later one leaves the store as it was.
    for (const QString &ad : std::as_const(onarim.dizinler))
        Sorgu(baglanti, QStringLiteral("REINDEX %1").arg(baglanti.quote(ad))).exec();
    onarim.eskiSira = !onarim.dizinler.isEmpty() && hepsiEskiSirada;
    return onarim;
}

QString onarimMesaji(const Onarim &onarim)
{
    const QString dizinler = onarim.dizinler.join(QStringLiteral(", "));
    if (onarim.eskiSira)
        return QStringLiteral("Listelerdeki adlar artık Türk alfabesi sırasıyla gösteriliyor; veritabanındaki ad "
                              "dizinleri buna göre bir kez yeniden düzenlendi (%1).")
            .arg(dizinler);
    return QStringLiteral("Veritabanındaki ad dizinleri başka bir programın sıralamasıyla yazılmıştı; ad ile arama "
                          "doğru sonuç versin diye yeniden düzenlendi (%1).")
        .arg(dizinler);
}

} // namespace AdDizinleri
