// Report templates (.fr3 files of the shop), read as the receipt printing reads them.
#include "FuzzSurucusu.h"

#include "platform/report/ReportTemplate.h"

#include <QFile>

// Parses each input as a report template and, when it is accepted, writes it back to XML and
// parses that too.
QByteArrayList fuzzTohumlari()
{
    QByteArrayList out;
    for (const char *kaynak : {":/reports/fis.xml"}) {
        QFile f(QString::fromLatin1(kaynak));
        // A resource that does not open is skipped, so the small template below is a seed in any
        // case.
        if (f.open(QIODevice::ReadOnly))
            out.append(f.readAll());
    }
    out.append("<report name='k'><page width='58' height='100'><band type='MasterData' dataset='d' height='5'>"
               "<text left='0' top='0' width='10' height='5' format='%2.2n'>[SUM(&lt;d.\"T\"&gt;, B)]</text>"
               "</band></page></report>");
    return out;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QString hata;
    const auto t = ReportTemplate::fromXml(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &hata);
    // The second result is not compared with the first: this only exercises toXml and the reading
    // of its output.
    if (t)
        ReportTemplate::fromXml(t->toXml(), &hata);
    return 0;
}
