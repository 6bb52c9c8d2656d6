/*
 * Reads a workbook by running an embedded Python script on it in a child process, which prints
 * what it found as one JSON object on standard output. oku() turns that object into cells, columns
 * and sheet names, while parcalar() uses a second script to fetch the raw parts of the package.
 * Both wait for the child to end, and a failed run yields no partial content.
 */
#include "support/XlsxIcerigi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// Shared strings and styles are loaded first because cells refer to them by index. A cell's style
// index leads to a number format id: an id with a custom code gives that code, id 0 without one
// gives an empty string, and another id, such as 14, is passed on as "14". A cell with a formula
// element counts as a formula whatever its type says, and so does one of type "str". The row count
// comes from the digits of the references, so "AB12" makes it at least 12.
const char *const Betik = R"PY(
import json, re, sys, zipfile
import xml.etree.ElementTree as ET
M = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
z = zipfile.ZipFile(sys.argv[1])
# A text element's "_xHHHH_" is the character of that code, as spreadsheet
# programs read it ("_x005F_" an underscore).
def text(t):
    return re.sub('_x([0-9A-Fa-f]{4})_', lambda m: chr(int(m.group(1), 16)), t.text or '')
shared = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).iter(M + 'si'):
        shared.append(''.join(text(t) for t in si.iter(M + 't')))
codes = {}
styles = []
if 'xl/styles.xml' in z.namelist():
    st = ET.fromstring(z.read('xl/styles.xml'))
    for nf in st.iter(M + 'numFmt'):
        codes[nf.get('numFmtId')] = nf.get('formatCode')
    xfs = st.find(M + 'cellXfs')
    if xfs is not None:
        styles = [x.get('numFmtId', '0') for x in xfs.iter(M + 'xf')]
def number_format(c):
    i = int(c.get('s', '0'))
    fid = styles[i] if i < len(styles) else '0'
    return codes.get(fid, '' if fid == '0' else fid)
sheet = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
cells = {}
rows = 0
for c in sheet.iter(M + 'c'):
    ref = c.get('r')
    t = c.get('t', 'n')
    v = c.find(M + 'v')
    if c.find(M + 'f') is not None:
        kind, value = 'formula', c.find(M + 'f').text or ''
    elif t == 'inlineStr':
        kind, value = 'text', ''.join(text(x) for x in c.iter(M + 't'))
    elif t == 's':
        kind, value = 'text', shared[int(v.text)]
    elif t == 'str':
        kind, value = 'formula', v.text if v is not None else ''
    elif t == 'n' and v is not None:
        kind, value = 'number', v.text
    else:
        kind, value = 'other', v.text if v is not None else ''
    cells[ref] = {'kind': kind, 'value': value, 'format': number_format(c)}
    rows = max(rows, int(''.join(ch for ch in ref if ch.isdigit())))
cols = [{'min': int(c.get('min')), 'max': int(c.get('max')), 'width': float(c.get('width'))}
        for c in sheet.iter(M + 'col')]
names = [s.get('name') for s in ET.fromstring(z.read('xl/workbook.xml')).iter(M + 'sheet')]
print(json.dumps({'cells': cells, 'cols': cols, 'rows': rows, 'sheets': names}))
)PY";

// JSON cannot hold arbitrary bytes, so each part travels as base64 and is decoded in parcalar().
const char *const ParcaBetigi = R"PY(
import base64, json, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
print(json.dumps({n: base64.b64encode(z.read(n)).decode() for n in z.namelist()}))
)PY";

} // namespace

XlsxIcerigi XlsxIcerigi::oku(const QString &dosya)
{
    XlsxIcerigi out;
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(Betik), dosya});
    // A false return covers both a python3 that did not start and one still running after two
    // minutes. A script that raises an exception exits with a non-zero code, and its traceback
    // goes into the error text.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        out.hata = QStringLiteral("python3 could not read %1: %2 %3")
                       .arg(dosya, p.errorString(), QString::fromUtf8(p.readAllStandardError()));
        return out;
    }
    const QJsonObject kok = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    const QJsonObject hucreler = kok.value(QStringLiteral("cells")).toObject();
    for (auto it = hucreler.begin(); it != hucreler.end(); ++it) {
        const QJsonObject h = it.value().toObject();
        const QString tur = h.value(QStringLiteral("kind")).toString();
        Hucre hucre;
        hucre.deger = h.value(QStringLiteral("value")).toString();
        hucre.bicim = h.value(QStringLiteral("format")).toString();
        // The names compared here must match the kinds the script prints; its "other", like an
        // unknown name, becomes Diger.
        hucre.tur = tur == QLatin1String("text")      ? Tur::Metin
                    : tur == QLatin1String("number")  ? Tur::Sayi
                    : tur == QLatin1String("formula") ? Tur::Formul
                                                      : Tur::Diger;
        out.hucreler.insert(it.key(), hucre);
    }
    // One entry may span several columns: min 2 and max 4 set the same width for B, C and D.
    for (const QJsonValue &v : kok.value(QStringLiteral("cols")).toArray()) {
        const QJsonObject c = v.toObject();
        out.sutunlar.append({c.value(QStringLiteral("min")).toInt(), c.value(QStringLiteral("max")).toInt(),
                             c.value(QStringLiteral("width")).toDouble()});
    }
    out.satirSayisi = kok.value(QStringLiteral("rows")).toInt();
    for (const QJsonValue &v : kok.value(QStringLiteral("sheets")).toArray())
        out.sayfalar.append(v.toString());
    return out;
}

QHash<QString, QByteArray> XlsxIcerigi::parcalar(const QString &dosya)
{
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(ParcaBetigi), dosya});
    // The same checks as in oku(), but the reason is not kept: the caller sees only an empty hash.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    QHash<QString, QByteArray> out;
    const QJsonObject kok = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    for (auto it = kok.begin(); it != kok.end(); ++it)
        out.insert(it.key(), QByteArray::fromBase64(it.value().toString().toLatin1()));
    return out;
}

double XlsxIcerigi::genislik(int sutun) const
{
    // Both ends of a range belong to it, and the first range that holds the column decides: with a
    // range of 2 to 4, column 4 gets its width and column 5 is looked for further on.
    for (const Sutun &s : sutunlar)
        if (sutun >= s.ilk && sutun <= s.son)
            return s.genislik;
    return 0;
}
