#include "platform/store/AdDizinleri.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/TurkishFold.h"

namespace AdDizinleri {

QStringList denetleVeOnar(Baglanti &baglanti)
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
    QStringList onarilan;
    for (const Dizin &d : std::as_const(dizinler)) {
        Sorgu q(baglanti, QStringLiteral("SELECT %1 FROM %2 INDEXED BY %3 WHERE %1 IS NOT NULL ORDER BY %1")
                              .arg(baglanti.quote(d.sutun), baglanti.quote(d.tablo), baglanti.quote(d.ad)));
        q.exec();
        QByteArray onceki;
        bool ilk = true;
        bool sirasiz = false;
        // The walk goes to the end even once the fault is seen: the kept
        // statement is then finished for its next user.
        while (q.next()) {
            if (sirasiz)
                continue;
            const QByteArray simdiki = q.text(0).toUtf8();
            if (!ilk && TurkishFold::compareUtf8(onceki.constData(), int(onceki.size()), simdiki.constData(),
                                                 int(simdiki.size()))
                            > 0) {
                sirasiz = true;
                continue;
            }
            onceki = simdiki;
            ilk = false;
        }
        if (sirasiz) {
            Sorgu(baglanti, QStringLiteral("REINDEX %1").arg(baglanti.quote(d.ad))).exec();
            onarilan.append(d.ad);
        }
    }
    return onarilan;
}

QString onarimMesaji(const QStringList &dizinler)
{
    return QStringLiteral("Veritabanındaki ad dizinleri başka bir programın sıralamasıyla yazılmıştı; ad ile arama "
                          "doğru sonuç versin diye yeniden düzenlendi (%1).")
        .arg(dizinler.join(QStringLiteral(", ")));
}

} // namespace AdDizinleri
