#include "platform/excel/XlsMetni.h"

namespace XlsMetni {

namespace {

const QByteArray XlsSurum = QByteArrayLiteral("VELDXLS 1");

const char *retAdi(Ret neden)
{
    switch (neden) {
    case Ret::CokBuyuk:
        return "buyuk";
    case Ret::CokFazlaSatir:
        return "satir";
    case Ret::CokFazlaSutun:
        return "sutun";
    case Ret::SayfaYok:
        return "sayfa";
    case Ret::Bozuk:
        break;
    }
    return "bozuk";
}

void xlsSatirYaz(QByteArray &cikti, char tur, const QStringList &hucreler)
{
    cikti += tur;
    for (const QString &h : hucreler) {
        cikti += '\t';
        for (const char c : h.toUtf8()) {
            switch (c) {
            case '\\':
                cikti += "\\\\";
                break;
            case '\t':
                cikti += "\\t";
                break;
            case '\n':
                cikti += "\\n";
                break;
            case '\r':
                cikti += "\\r";
                break;
            default:
                cikti += c;
            }
        }
    }
    cikti += '\n';
}

std::optional<QString> xlsHucreCoz(QByteArrayView b)
{
    QByteArray cikti;
    cikti.reserve(b.size());
    for (qsizetype i = 0; i < b.size(); ++i) {
        const char c = b[i];
        if (c != '\\') {
            cikti += c;
            continue;
        }
        if (++i == b.size())
            return std::nullopt;
        switch (b[i]) {
        case '\\':
            cikti += '\\';
            break;
        case 't':
            cikti += '\t';
            break;
        case 'n':
            cikti += '\n';
            break;
        case 'r':
            cikti += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return QString::fromUtf8(cikti);
}

} // namespace

QByteArray yaz(const ExcelSayfasi &sayfa)
{
    QByteArray cikti = XlsSurum + '\n';
    xlsSatirYaz(cikti, 'B', sayfa.basliklar);
    for (const QStringList &satir : sayfa.satirlar)
        xlsSatirYaz(cikti, 'S', satir);
    cikti += "SON\n";
    return cikti;
}

QByteArray yazRet(Ret neden)
{
    return XlsSurum + "\nHATA\t" + retAdi(neden) + '\n';
}

Sonuc oku(const QByteArray &metin, const ExcelOkuyucu::Sinirlar &sinirlar)
{
    Sonuc sonuc;
    if (!metin.endsWith('\n'))
        return sonuc;
    const QList<QByteArray> satirlar = metin.chopped(1).split('\n');
    if (satirlar.size() < 2 || satirlar.first() != XlsSurum)
        return sonuc;
    if (satirlar.size() == 2 && satirlar.at(1).startsWith("HATA\t")) {
        const QByteArray ad = satirlar.at(1).mid(5);
        for (const Ret r : {Ret::CokBuyuk, Ret::CokFazlaSatir, Ret::CokFazlaSutun, Ret::SayfaYok}) {
            if (ad == retAdi(r))
                sonuc.ret = r;
        }
        return sonuc;
    }
    if (satirlar.last() != "SON" || !satirlar.at(1).startsWith('B'))
        return sonuc;
    // The reader is held to the same limits as in the till, and checked again here.
    if (satirlar.size() - 3 > sinirlar.satirSayisi) {
        sonuc.ret = Ret::CokFazlaSatir;
        return sonuc;
    }
    ExcelSayfasi sayfa;
    for (qsizetype i = 1; i < satirlar.size() - 1; ++i) {
        const QByteArray &satir = satirlar.at(i);
        if (satir.isEmpty() || satir.at(0) != (i == 1 ? 'B' : 'S'))
            return sonuc;
        QStringList hucreler;
        if (satir.size() > 1) {
            if (satir.at(1) != '\t')
                return sonuc;
            for (const QByteArray &h : satir.mid(2).split('\t')) {
                const std::optional<QString> c = xlsHucreCoz(h);
                if (!c || c->size() > sinirlar.hucreMetni)
                    return sonuc;
                hucreler.append(*c);
            }
        }
        if (i == 1) {
            if (hucreler.size() > sinirlar.sutunSayisi) {
                sonuc.ret = Ret::CokFazlaSutun;
                return sonuc;
            }
            sayfa.basliklar = hucreler;
        } else {
            if (hucreler.size() != sayfa.basliklar.size())
                return sonuc;
            sayfa.satirlar.append(hucreler);
        }
    }
    sonuc.sayfa = std::move(sayfa);
    return sonuc;
}

} // namespace XlsMetni
