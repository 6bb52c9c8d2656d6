#include "dashboard/TukenecekUrunler.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Islem.h"
#include "platform/store/Schema.h"
#include "platform/store/Sorgu.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <iterator>

namespace {

// The columns copied, in this order; the money ones go through Money so the
// copy is exact whatever engine either store uses.
struct Sutun
{
    const char *ad;
    bool para;
};
constexpr Sutun kKopyalananSutunlar[] = {
    {"SeriNumarasi", false},     {"UrunAdi", false},         {"GrupAdi", false},
    {"StoktakiBirimMiktari", true}, {"BirimAlisFiyati", true}, {"BirimSatisFiyati", true},
    {"BirimSatisFiyati2", true}, {"LIMIT", true},
};

// The rows of a query over the copied columns, each value as the copy
// compares and writes it.
QList<QVariantList> kopyaSatirlari(Sorgu &sorgu)
{
    QList<QVariantList> satirlar;
    while (sorgu.next()) {
        QVariantList degerler;
        for (int i = 0; i < int(std::size(kKopyalananSutunlar)); ++i) {
            if (sorgu.value(i).isNull())
                degerler << QVariant();
            else if (kKopyalananSutunlar[i].para)
                degerler << QVariant::fromValue(sorgu.money(i));
            else
                degerler << sorgu.text(i);
        }
        satirlar << degerler;
    }
    return satirlar;
}

} // namespace

namespace {

// The condition of the low-stock index (Schema::productExtras), so that the
// count reads only the products at or under their limit.
QString limitKosulu(Baglanti &urunler, TukenecekUrunler::Limit limit)
{
    return Schema::lowStockCondition(urunler.dialect(), limit == TukenecekUrunler::Limit::SifirdanBuyuk);
}

} // namespace

qint64 TukenecekUrunler::say(Baglanti &urunler, Limit limit)
{
    return Sorgu(urunler, QStringLiteral("SELECT COUNT(*) FROM Urunler WHERE ") + limitKosulu(urunler, limit))
        .scalar()
        .toLongLong();
}

bool TukenecekUrunler::varMi(Baglanti &urunler, Limit limit)
{
    return Sorgu(urunler, QStringLiteral("SELECT EXISTS (SELECT 1 FROM Urunler WHERE ") + limitKosulu(urunler, limit) +
                              QLatin1Char(')'))
        .scalar()
        .toBool();
}

int TukenecekUrunler::yenidenDoldur(Limit limit)
{
    QStringList sutunlar;
    QStringList yerTutucular;
    for (const Sutun &s : kKopyalananSutunlar) {
        sutunlar << m_urunler.quote(QLatin1String(s.ad));
        yerTutucular << QStringLiteral("?");
    }
    Sorgu secim(m_urunler, QStringLiteral("SELECT %1 FROM Urunler WHERE %2 ORDER BY UrunNo")
                               .arg(sutunlar.join(QStringLiteral(", ")), limitKosulu(m_urunler, limit)));
    secim.exec();

    QStringList hedefSutunlar;
    for (const Sutun &s : kKopyalananSutunlar)
        hedefSutunlar << m_yerel.quote(QLatin1String(s.ad));
    const QString ekle = QStringLiteral("INSERT INTO Tablo4 (%1) VALUES (%2)")
                             .arg(hedefSutunlar.join(QStringLiteral(", ")), yerTutucular.join(QStringLiteral(", ")));

    // Read first, then write: both connections may share one engine connection.
    const QList<QVariantList> satirlar = kopyaSatirlari(secim);

    // A store found damaged takes no more writes, and the shop has been
    // told: the banner counts what was read, and the copy stays as it was.
    if (m_yerel.isDamaged())
        return int(satirlar.size());
    // The same list again writes nothing: opening the dashboard then leaves
    // the store file and its journal as they were.
    Sorgu eski(m_yerel, QStringLiteral("SELECT %1 FROM Tablo4 ORDER BY %2")
                                .arg(hedefSutunlar.join(QStringLiteral(", ")), m_yerel.quote(QStringLiteral("UrunNo"))));
    eski.exec();
    if (kopyaSatirlari(eski) == satirlar)
        return int(satirlar.size());
    Islem islem(m_yerel);
    Sorgu(m_yerel, QStringLiteral("DELETE FROM Tablo4")).exec();
    for (const QVariantList &degerler : satirlar) {
        Sorgu satir(m_yerel, ekle);
        for (const QVariant &d : degerler)
            satir.bind(d);
        satir.exec();
    }
    islem.commit();
    return int(satirlar.size());
}

int TukenecekUrunler::satirSayisi()
{
    return Sorgu(m_yerel, QStringLiteral("SELECT COUNT(*) FROM Tablo4")).scalar().toInt();
}

void TukenecekUrunler::bosalt()
{
    Sorgu(m_yerel, QStringLiteral("DELETE FROM Tablo4")).exec();
}
