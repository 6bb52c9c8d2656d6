/*
 * Asks the store which page holds a leaf of the table and how large pages are, then overwrites
 * that page in the raw file. The store connection lives in an inner block, so it is gone before
 * the file is opened for writing.
 */
#include "support/BozukSayfa.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"

#include <QFile>
#include <QRandomGenerator>

namespace BozukSayfa {

qint64 boz(const QString &dosya, const QString &tablo, int sondan)
{
    qint64 sayfa = 0;
    qint64 boy = 0;
    {
        Baglanti b(QStringLiteral("bozma"));
        b.openFile(dosya, Baglanti::Journal::Kept);
        Sorgu(b, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).exec();
        // The leaf last in the table's order has the greatest path.
        sayfa = Sorgu(b, QStringLiteral("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' "
                                        "ORDER BY path DESC LIMIT 1 OFFSET ?"))
                    .bind(tablo)
                    .bind(sondan)
                    .scalar()
                    .toLongLong();
        boy = Sorgu(b, QStringLiteral("PRAGMA page_size")).scalar().toLongLong();
    }
    // Page 1 carries SQLite's file header, so damage there would hit the whole store, not one
    // table.
    if (sayfa <= 1 || boy <= 0)
        qFatal("no leaf page of %s to damage", qPrintable(tablo));
    QFile f(dosya);
    // SQLite numbers pages from 1: page 5 of 4096 bytes starts at byte 16384.
    if (!f.open(QIODevice::ReadWrite) || !f.seek((sayfa - 1) * boy))
        qFatal("%s does not open to be damaged", qPrintable(dosya));
    QByteArray rastgele(int(boy), '\0');
    // The fixed seed writes the same bytes on each run.
    QRandomGenerator uretec(81);
    for (char &c : rastgele)
        c = char(uretec.bounded(256));
    if (f.write(rastgele) != boy)
        qFatal("%s was not damaged", qPrintable(dosya));
    return sayfa;
}

} // namespace BozukSayfa
