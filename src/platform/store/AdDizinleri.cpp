#include "platform/store/AdDizinleri.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/TurkishFold.h"

#include <algorithm>
#include <cstring>

namespace {

// A name as its index holds it: its kind and its stored bytes.
struct DizinDegeri
{
    // In the order the engine gives the kinds, whatever the comparison.
    enum class Tur { Sayi, Metin, Blob };
    Tur tur = Tur::Metin;
    QByteArray bayt;
};

using MetinKarsilastirma = int (*)(const char *, int, const char *, int);

// Compares two names as the engine orders them in the index: the
// comparison is asked only between two texts, and is given their stored
// bytes; a name that an outside tool wrote as a blob goes after every text
// whatever its bytes say. Numbers (a name column turns them into text) would
// go first, ordered by value without the comparison, so they pass as they are.
int dizinSirasi(const DizinDegeri &a, const DizinDegeri &b, MetinKarsilastirma metin)
{
    if (a.tur != b.tur)
        return a.tur < b.tur ? -1 : 1;
    const int la = int(a.bayt.size());
    const int lb = int(b.bayt.size());
    switch (a.tur) {
    case DizinDegeri::Tur::Sayi:
        return 0;
    case DizinDegeri::Tur::Metin:
        return metin(a.bayt.constData(), la, b.bayt.constData(), lb);
    case DizinDegeri::Tur::Blob:
        break;
    }
    const int c = std::memcmp(a.bayt.constData(), b.bayt.constData(), size_t(std::min(la, lb)));
    return c != 0 ? c : la - lb;
}

DizinDegeri::Tur turu(const QString &typeOf)
{
    if (typeOf == QLatin1String("text"))
        return DizinDegeri::Tur::Metin;
    if (typeOf == QLatin1String("blob"))
        return DizinDegeri::Tur::Blob;
    return DizinDegeri::Tur::Sayi;
}

} // namespace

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
        // The stored bytes, as a blob: read as text, a name that is not
        // valid UTF-8 comes back with other bytes than the index compared.
        Sorgu q(baglanti,
                QStringLiteral("SELECT typeof(%1), CAST(%1 AS BLOB) FROM %2 INDEXED BY %3 WHERE %1 IS NOT NULL "
                               "ORDER BY %1")
                    .arg(baglanti.quote(d.sutun), baglanti.quote(d.tablo), baglanti.quote(d.ad)));
        q.exec();
        DizinDegeri onceki;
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
            const DizinDegeri simdiki{turu(q.text(0)), q.value(1).toByteArray()};
            if (!ilk) {
                if (!sirasiz && dizinSirasi(onceki, simdiki, TurkishFold::compareUtf8) > 0)
                    sirasiz = true;
                if (eskiSirada && dizinSirasi(onceki, simdiki, TurkishFold::compareUtf8ByCodePoint) > 0)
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
