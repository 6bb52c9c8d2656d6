#include "platform/store/TopluUrunYazimi.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Schema.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"

#include <cstdlib>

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

TopluDegerler::TopluDegerler(Baglanti &baglanti, const QList<Sutun> &sutunlar)
    : m_dialect(baglanti.dialect())
    , m_sutunlar(sutunlar)
{
    temizle();
}

void TopluDegerler::temizle()
{
    m_diziler.clear();
    if (m_dialect == Dialect::Postgres) {
        for (qsizetype i = 0; i < m_sutunlar.size(); ++i)
            m_diziler.append(QStringLiteral("{"));
    } else {
        m_diziler.append(QStringLiteral("["));
    }
    m_sutun = 0;
    m_satir = 0;
}

void TopluDegerler::hucre(const QString &deger, bool tirnakli)
{
    const bool sunucu = m_dialect == Dialect::Postgres;
    QString &d = m_diziler[sunucu ? m_sutun : 0];
    if (sunucu) {
        if (m_satir > 0)
            d += QLatin1Char(',');
    } else if (m_sutun == 0) {
        d += m_satir > 0 ? QLatin1String(",[") : QLatin1String("[");
    } else {
        d += QLatin1Char(',');
    }
    if (!tirnakli) {
        d += deger;
    } else {
        // An array element in double quotes with '"' and '\' escaped is
        // taken as it is; JSON escapes the same two and the control characters.
        d += QLatin1Char('"');
        for (const QChar c : deger) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
                d += QLatin1Char('\\');
                d += c;
            } else if (!sunucu && c.unicode() < 0x20) {
                d += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            } else {
                d += c;
            }
        }
        d += QLatin1Char('"');
    }
    if (!sunucu && m_sutun + 1 == m_sutunlar.size())
        d += QLatin1Char(']');
    if (++m_sutun == m_sutunlar.size()) {
        m_sutun = 0;
        ++m_satir;
    }
}

void TopluDegerler::tamsayi(qlonglong deger)
{
    hucre(QString::number(deger), false);
}

void TopluDegerler::para(Money deger)
{
    if (m_dialect != Dialect::Postgres) {
        hucre(QString::number(deger.units()), false); // the column holds ten-thousandths
        return;
    }
    // The decimal itself: exact, as the numeric column takes it.
    const std::int64_t u = deger.units();
    const std::uint64_t mutlak = u < 0 ? 0 - std::uint64_t(u) : std::uint64_t(u);
    hucre(QStringLiteral("%1%2.%3")
              .arg(u < 0 ? QStringLiteral("-") : QString())
              .arg(mutlak / Money::Scale)
              .arg(mutlak % Money::Scale, 4, 10, QLatin1Char('0')),
          false);
}

void TopluDegerler::metin(const QString &deger)
{
    hucre(deger, true);
}

void TopluDegerler::bos()
{
    hucre(m_dialect == Dialect::Postgres ? QStringLiteral("NULL") : QStringLiteral("null"), false);
}

QString TopluDegerler::kaynak(const QString &ad) const
{
    QStringList sutunlar;
    if (m_dialect == Dialect::Postgres) {
        QStringList diziler;
        for (const Sutun &s : m_sutunlar) {
            diziler.append(s.tur == Tamsayi ? QStringLiteral("?::bigint[]")
                           : s.tur == Para  ? QStringLiteral("?::numeric[]")
                                            : QStringLiteral("?::text[]"));
            sutunlar.append(s.ad);
        }
        sutunlar.append(QStringLiteral("sira"));
        return QStringLiteral("unnest(%1) WITH ORDINALITY AS %2(%3)")
            .arg(diziler.join(QStringLiteral(", ")), ad, sutunlar.join(QStringLiteral(", ")));
    }
    for (qsizetype i = 0; i < m_sutunlar.size(); ++i)
        sutunlar.append(QStringLiteral("json_extract(value, '$[%1]') AS %2").arg(i).arg(m_sutunlar.at(i).ad));
    sutunlar.append(QStringLiteral("key + 1 AS sira"));
    return QStringLiteral("(SELECT %1 FROM json_each(?)) AS %2").arg(sutunlar.join(QStringLiteral(", ")), ad);
}

void TopluDegerler::bagla(Sorgu &sorgu) const
{
    for (const QString &d : m_diziler)
        sorgu.bind(d + (m_dialect == Dialect::Postgres ? QStringLiteral("}") : QStringLiteral("]")));
}

void TopluDegerler::birak(Sorgu &sorgu, int oncekiler, const TopluDegerler &degerler)
{
    for (qsizetype i = 0; i < oncekiler + degerler.m_diziler.size(); ++i)
        sorgu.bind(QVariant());
}

void TopluDegerler::hepsiniYaz(Baglanti &baglanti, const QString &sql, const QString &gitti,
                              const QVariantList &oncekiler) const
{
    Sorgu sorgu(baglanti, sql);
    for (const QVariant &v : oncekiler)
        sorgu.bind(v);
    bagla(sorgu);
    const int yazilan = sorgu.exec().rowsAffected();
    birak(sorgu, int(oncekiler.size()), *this);
    if (yazilan != satirSayisi())
        throw GeciciVeriHatasi(gitti);
}
