#include "platform/store/TopluUrunYazimi.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Schema.h"
#include "platform/store/Sorgu.h"

namespace {

// The page cache of a bulk write, in KiB (a negative cache_size). The engine
// takes pages as they are used, so a small import holds little; 50,000
// products into a store of 200,000 with a year's movements change about
// 100 MB of pages.
constexpr int OnbellekKiB = 262144;

// The triggers of Schema::productExtras() that write names into the search
// table; the one on delete only removes rows, which a bulk write does not.
QStringList adTetikleri()
{
    const QString tablo = Schema::nameSearchTable();
    return {tablo + QStringLiteral("_ekle"), tablo + QStringLiteral("_degis")};
}

// A list of product numbers as a JSON array, bound as one value and read
// back with json_each(): one statement for any number of products.
QString jsonDizisi(const QList<qlonglong> &a, const QList<qlonglong> &b = {})
{
    QString s;
    s.reserve(int(a.size() + b.size()) * 8 + 2);
    s += QLatin1Char('[');
    for (const QList<qlonglong> *l : {&a, &b})
        for (qlonglong no : *l) {
            if (s.size() > 1)
                s += QLatin1Char(',');
            s += QString::number(no);
        }
    s += QLatin1Char(']');
    return s;
}

} // namespace

TopluUrunYazimi::TopluUrunYazimi(Baglanti &baglanti)
    : m_baglanti(baglanti)
{
    if (m_baglanti.dialect() != Dialect::Sqlite)
        return;
    Baglanti &b = m_baglanti;
    // The engine reads and sets the size when it prepares the pragma, not
    // when it runs it: a statement of its own each time.
    const auto okuma = b.prepareNew(QStringLiteral("PRAGMA cache_size"));
    b.run(*okuma);
    const int eski = b.next(*okuma) ? okuma->value(0).toInt() : 0;
    okuma->finish();
    if (eski != 0 && eski > -OnbellekKiB) {
        b.run(*b.prepareNew(QStringLiteral("PRAGMA cache_size = %1").arg(-OnbellekKiB)));
        m_eskiOnbellek = eski;
    }

    const QStringList tetikler = adTetikleri();
    Sorgu q(b, QStringLiteral("SELECT type, sql FROM sqlite_master WHERE name IN (?, ?, ?) ORDER BY name"));
    q.bind(Schema::nameSearchTable()).bind(tetikler.at(0)).bind(tetikler.at(1)).exec();
    while (q.next()) {
        if (q.text(0) == QLatin1String("trigger"))
            m_tetikler.append(q.text(1));
        else
            m_adTablosu = true;
    }
    if (!m_adTablosu) {
        m_tetikler.clear();
        return;
    }
    for (const QString &ad : tetikler)
        b.run(*b.prepareNew(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(b.quote(ad))));
}

TopluUrunYazimi::~TopluUrunYazimi()
{
    if (m_eskiOnbellek == 0)
        return;
    try {
        m_baglanti.run(*m_baglanti.prepareNew(QStringLiteral("PRAGMA cache_size = %1").arg(m_eskiOnbellek)));
    } catch (...) {
        // A destructor must not throw; a connection opened again has its usual cache.
    }
}

void TopluUrunYazimi::eklendi(qlonglong urunNo)
{
    if (m_adTablosu)
        m_eklenen.append(urunNo);
}

void TopluUrunYazimi::adDegisti(qlonglong urunNo)
{
    if (m_adTablosu)
        m_degisen.append(urunNo);
}

void TopluUrunYazimi::tamamla()
{
    if (!m_adTablosu)
        return;
    Baglanti &b = m_baglanti;
    const QString tablo = Schema::nameSearchTable();
    if (!m_degisen.isEmpty())
        Sorgu(b, QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT value FROM json_each(?))").arg(tablo))
            .bind(jsonDizisi(m_degisen))
            .exec();
    if (!m_eklenen.isEmpty() || !m_degisen.isEmpty())
        Sorgu(b, QStringLiteral("INSERT INTO %1 (rowid, ad) SELECT UrunNo, trkatla(UrunAdi) FROM Urunler "
                                "WHERE UrunNo IN (SELECT value FROM json_each(?)) AND UrunAdi IS NOT NULL")
                     .arg(tablo))
            .bind(jsonDizisi(m_eklenen, m_degisen))
            .exec();
    for (const QString &sql : std::as_const(m_tetikler))
        b.run(*b.prepareNew(sql));
    m_tetikler.clear();
    m_eklenen.clear();
    m_degisen.clear();
    m_adTablosu = false;
}
