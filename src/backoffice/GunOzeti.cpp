/*
 * Prepares the printed day summary. canliOzetten() fills the two text rows from live figures,
 * kapanistan() fills them from an archived close, and hazirla() passes either result through
 * veri() into the report engine. Both sources must put each figure at the same position, because
 * the layout knows the cells only as Alan1 to Alan10 and cannot tell where a row came from.
 */
#include "backoffice/GunOzeti.h"

#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportTemplates.h"
#include "platform/report/StoreReportData.h"
#include "platform/store/Baglanti.h"
#include "platform/store/Sorgu.h"
#include "platform/store/VeriModulu.h"
#include "platform/text/Texts.h"

#include <memory>

namespace GunOzeti {

namespace {

// The names count from 1 while the lists count from 0, so satir1[3] is printed as Alan4.
QStringList alanAdlari()
{
    QStringList a;
    for (int i = 1; i <= 10; ++i)
        a << QStringLiteral("Alan%1").arg(i);
    return a;
}

} // namespace

Satirlar canliOzetten(const KasaOzeti &o, const GunKapsami &kapsam,
                      const std::optional<GunHesabi::HesapBaslangici> &baslangic)
{
    // The roll is narrow: a line holds about 27 characters.
    QString donem1;
    QString donem2;
    // A range of one day prints its date once. The open account is split over two lines because
    // "GÜN HESABI 12.12.2026 18:00" already fills the 27 characters; without a known start both
    // lines stay empty.
    if (!kapsam.acikGun)
        donem1 = QStringLiteral("TARİH :") + Texts::date(kapsam.ilk)
                 + (kapsam.son == kapsam.ilk ? QString() : QStringLiteral(" - ") + Texts::date(kapsam.son));
    else if (baslangic) {
        donem1 = QStringLiteral("GÜN HESABI ") + baslangic->metin();
        donem2 = QStringLiteral("TARİHİNDEN BERİ AÇIK.");
    }
    auto p = [](const Money &m) { return Texts::money(m); };
    Satirlar s;
    // The order is fixed by the layout and must match kapanistan(). In satir2 the positions 5 and
    // 6 are free text lines and 7 is the internet sales; the last two only pad the row to ten.
    s.satir1 = {p(o.ciro),        QString::number(o.satisSayisi), p(o.kar),         p(o.indirim),       p(o.masraflar),
                p(o.nakitSatis),  p(o.kartliSatis),               p(o.borcluSatis), p(o.tahsilatNakit), p(o.tahsilatKart)};
    s.satir2 = {p(o.tahsilatCek), p(o.odemeNakit), p(o.odemeKart), p(o.odemeCek), p(o.iade),
                donem1,           donem2,          p(o.internetSatis), QString(),  QString()};
    return s;
}

Satirlar kapanistan(Baglanti &b, std::optional<qint64> no)
{
    // The reads below go by position in this list: 0 to 9 fill satir1, 10 to 14 start satir2, then
    // come 15 the moment, 16 the user and 17 the internet sales. A column inserted in the middle
    // shifts all that follow.
    QStringList sutunlar = {QStringLiteral("CIRO"),          QStringLiteral("SATISSAYISI"), QStringLiteral("KAR"),
                            QStringLiteral("INDIRIM"),       QStringLiteral("MASRAFLAR"),   QStringLiteral("NAKITSATIS"),
                            QStringLiteral("KARTLISATIS"),   QStringLiteral("BORCLUSATIS"), QStringLiteral("TAHSILATNAKIT"),
                            QStringLiteral("TAHSILATKART"),  QStringLiteral("TAHSILATCEK"), QStringLiteral("ODEMENAKIT"),
                            QStringLiteral("ODEMEKART"),     QStringLiteral("ODEMECEK"),    QStringLiteral("IADE"),
                            QStringLiteral("DETAYLITARIH"),  QStringLiteral("KULLANICI"),   QStringLiteral("INTERNETSATIS")};
    QStringList secim;
    for (const QString &s : sutunlar)
        secim << b.quote(s);
    const QString noSutunu = b.quote(QStringLiteral("NO"));
    const QString tablo = b.quote(QStringLiteral("GunSonlari"));
    // The newest close is the one with the highest NO, not the latest date. Only the first form
    // has a placeholder, hence the conditional bind after it.
    Sorgu q(b, no ? QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(secim.join(QStringLiteral(", ")), tablo, noSutunu)
                  : QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 DESC LIMIT 1")
                        .arg(secim.join(QStringLiteral(", ")), tablo, noSutunu));
    if (no)
        q.bind(*no);
    q.exec();
    Satirlar s;
    // Ten empty texts are set up first, so the cells can be assigned by index and a missing close
    // still gives two full rows.
    s.satir1 = QStringList(10);
    s.satir2 = QStringList(10);
    if (!q.next())
        return s;
    for (int i = 0; i < 10; ++i)
        s.satir1[i] = q.text(i);
    for (int i = 0; i < 5; ++i)
        s.satir2[i] = q.text(10 + i);
    // If the moment cannot be read as a date, the label is printed with nothing after it.
    const QDateTime zaman = q.dateTime(15);
    s.satir2[5] = QStringLiteral("TARİH :")
                  + (zaman.isValid() ? Texts::date(zaman.date()) + QLatin1Char(' ') + Texts::time(zaman.time()) : QString());
    s.satir2[6] = QStringLiteral("KULLANICI :") + q.text(16);
    s.satir2[7] = q.text(17);
    return s;
}

ReportData veri(const Satirlar &satirlar, VeriModulu &veriModulu)
{
    ReportData data;
    // Makes a source of exactly one record. value(i) gives an empty text past the end of the list,
    // so a shorter list is padded to ten cells and a longer one is cut.
    auto satir = [](const QStringList &degerler) {
        auto kaynak = std::make_shared<MemoryDataSource>(alanAdlari());
        QVariantList r;
        for (int i = 0; i < 10; ++i)
            r << degerler.value(i);
        kaynak->addRow(r);
        return kaynak;
    };
    data.add(QStringLiteral("frxDBDatasetGunOzeti"), satir(satirlar.satir1));
    data.add(QStringLiteral("frxDBDatasetGunOzeti2"), satir(satirlar.satir2));
    // The report reads the module's own table, where a filter still set could hide rows from it.
    // The filter is not put back afterwards.
    veriModulu.tableUreticiler.setFiltered(false);
    data.add(QStringLiteral("frxDBDatasetureticiler"), std::make_shared<ViewDataSource>(veriModulu.tableUreticiler));
    return data;
}

RenderedReport hazirla(const Satirlar &satirlar, VeriModulu &veriModulu, const QDateTime &simdi)
{
    const ReportData data = veri(satirlar, veriModulu);
    ReportEngine engine(data);
    // Without a valid time, as by default, the engine keeps its own; passing one fixes the time
    // for the report.
    if (simdi.isValid())
        engine.setNow(simdi);
    return engine.run(ReportTemplates::builtIn(QString::fromLatin1(Sablon)));
}

} // namespace GunOzeti
