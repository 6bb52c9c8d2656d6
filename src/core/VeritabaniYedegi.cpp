#include "core/VeritabaniYedegi.h"

#include "platform/store/Baglanti.h"
#include "platform/store/Schema.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriHatasi.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace VeritabaniYedegi {

namespace {

QString baglantiAdi(const QString &ne)
{
    static std::atomic<int> sayac{0};
    return QStringLiteral("yedek-%1-%2").arg(ne).arg(++sayac);
}

Sonuc hata(const QString &ayrinti)
{
    Sonuc s;
    s.mesaj = hataMesaji();
    s.ayrinti = ayrinti;
    return s;
}

// The tables the copy must hold: every table when the business tables live
// in the file that also holds the terminal's, else the business ones.
QStringList beklenenTablolar(Baglanti &kaynak)
{
    QStringList hepsi;
    for (const TableDef &t : Schema::tables())
        hepsi.append(t.name);
    return kaynak.missingTables(hepsi).isEmpty() ? hepsi : Schema::businessTables();
}

} // namespace

QString basariMesaji()
{
    return QStringLiteral(" Veritabanınız başarılı bir şekilde yedeklendi.");
}

QString hataMesaji()
{
    return QStringLiteral("HATA! Şuanda işleminizi gerçekleştiremiyoruz.");
}

QString hedefAdi(const QString &secilen, const QDate &tarih)
{
    return secilen + tarih.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".mdb");
}

Sonuc al(Baglanti &baglanti, const QString &hedef)
{
    if (!baglanti.isOpen())
        return hata(QStringLiteral("Veritabanı açık değil."));
    if (baglanti.dialect() == Dialect::Postgres) {
        Sonuc s;
        s.mesaj = QStringLiteral("Ortak veritabanı sunucudadır; yedeğini sunucuda pg_dump ile alınız "
                                 "(örnek: pg_dump -Fc -f yedek.dump veritabani).");
        s.ayrinti = QStringLiteral("PostgreSQL");
        return s;
    }
    const QString kaynakDosya = baglanti.filePath();
    if (kaynakDosya.isEmpty())
        return hata(QStringLiteral("Veritabanı dosyası bilinmiyor."));
    const QFileInfo hedefBilgi(hedef);
    if (hedefBilgi.absoluteFilePath() == QFileInfo(kaynakDosya).absoluteFilePath())
        return hata(QStringLiteral("Yedek, kullanılan veritabanının üzerine yazılamaz."));

    // An empty file of our own beside the target: the engine writes the copy
    // into it, and only a complete, proven copy takes the target's name.
    QTemporaryFile gecici(hedefBilgi.absolutePath() + QStringLiteral("/.") + hedefBilgi.fileName()
                          + QStringLiteral(".XXXXXX"));
    if (!gecici.open())
        return hata(QStringLiteral("Geçici dosya açılamadı: ") + gecici.errorString());
    gecici.close();
    const QString geciciYol = gecici.fileName();

    try {
        // A connection of its own reads one snapshot of the store, whatever
        // the windows' connection is doing, while other writers go on.
        Baglanti kaynak(baglantiAdi(QStringLiteral("kaynak")));
        kaynak.openFile(kaynakDosya);
        const QStringList tablolar = beklenenTablolar(kaynak);
        Sorgu(kaynak, QStringLiteral("VACUUM INTO ?")).bind(geciciYol).exec();
        kaynak.close();

        Baglanti kopya(baglantiAdi(QStringLiteral("kopya")));
        // A single file without a write-ahead log beside it.
        kopya.openFile(geciciYol, Baglanti::Journal::Rollback);
        const QString denetim = Sorgu(kopya, QStringLiteral("PRAGMA quick_check")).scalar().toString();
        if (denetim != QLatin1String("ok"))
            throw VeriHatasi(QStringLiteral("Yedek denetimi: ") + denetim);
        const QStringList eksik = kopya.missingTables(tablolar);
        if (!eksik.isEmpty())
            throw VeriHatasi(QStringLiteral("Yedekte eksik tablolar: ") + eksik.join(QStringLiteral(", ")));
        kopya.close();
    } catch (const VeriHatasi &e) {
        return hata(e.metin());
    }

    QFile::setPermissions(geciciYol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // rename() puts the copy in place of an older backup of the same name in one step.
    if (std::rename(QFile::encodeName(geciciYol).constData(), QFile::encodeName(hedefBilgi.absoluteFilePath()).constData())
        != 0)
        return hata(QString::fromLocal8Bit(std::strerror(errno)));
    gecici.setAutoRemove(false);

    Sonuc s;
    s.basarili = true;
    s.mesaj = basariMesaji();
    s.dosya = hedefBilgi.absoluteFilePath();
    return s;
}

} // namespace VeritabaniYedegi
