/*
 * Supplies the shop's identity as a dataset of at most one row. The field names serve both as the
 * quoted SELECT list and as the dataset's columns, so the values must be added in that order. An
 * empty table gives a dataset without rows.
 */
#include "customers/CariRaporVerisi.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"

namespace CariRaporVerisi {

std::shared_ptr<MemoryDataSource> dukkan(Baglanti &b)
{
    const QStringList alanlar{QStringLiteral("UreticiAdi"), QStringLiteral("Adres"), QStringLiteral("TelefonNumarasi")};
    QStringList sutunlar;
    for (const QString &a : alanlar)
        sutunlar << b.quote(a);
    Sorgu s(b, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                   .arg(sutunlar.join(QLatin1String(", ")), b.quote(QStringLiteral("Ureticiler")),
                        b.quote(QStringLiteral("UreticiNo"))));
    s.exec();
    auto kaynak = std::make_shared<MemoryDataSource>(alanlar);
    if (s.next())
        kaynak->addRow(QVariantList{s.text(0), s.text(1), s.text(2)});
    // Fetches and drops the remaining rows, so the statement is read to its end while the dataset
    // keeps just the first.
    while (s.next()) {
    }
    return kaynak;
}

} // namespace CariRaporVerisi
