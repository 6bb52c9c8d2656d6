/*
 * Turns a security answer into a self-describing text and checks answers against it. ozet derives
 * a 32-byte PBKDF2 key from the answer and a fresh salt and joins four parts with '$', a character
 * Base64 does not use. dogrula splits them again, repeats the derivation with the stored salt and
 * rounds, and compares the keys; text without the prefix is compared directly.
 */
#include "core/GuvenlikCevabi.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace GuvenlikCevabi {

namespace {

const QString Onek = QStringLiteral("pbkdf2-sha256");
constexpr int Turlar = 20000;
constexpr int AnahtarBoyu = 32;

QByteArray turet(const QString &cevap, const QByteArray &tuz, int turlar)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, cevap.toUtf8(), tuz, turlar, AnahtarBoyu);
}

// Compares in time independent of where the texts first differ.
bool esit(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char fark = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        fark |= static_cast<unsigned char>(a[i] ^ b[i]);
    return fark == 0;
}

} // namespace

QString ozet(const QString &cevap)
{
    QByteArray tuz(16, Qt::Uninitialized);
    // fillRange counts 32-bit words: 16 bytes are 4 words.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(tuz.data()), tuz.size() / 4);
    return QStringList{Onek, QString::number(Turlar), QString::fromLatin1(tuz.toBase64()),
                       QString::fromLatin1(turet(cevap, tuz, Turlar).toBase64())}
        .join(QLatin1Char('$'));
}

bool ozetMi(const QString &saklanan)
{
    return saklanan.startsWith(Onek + QLatin1Char('$'));
}

bool dogrula(const QString &saklanan, const QString &cevap)
{
    if (!ozetMi(saklanan))
        return saklanan == cevap;
    const QStringList parca = saklanan.split(QLatin1Char('$'));
    bool sayi = false;
    // Rounds come from the stored text, not from Turlar, so changing Turlar leaves existing hashes
    // checkable.
    const int turlar = parca.size() == 4 ? parca[1].toInt(&sayi) : 0;
    if (!sayi || turlar < 1)
        return false;
    const QByteArray tuz = QByteArray::fromBase64(parca[2].toLatin1());
    const QByteArray beklenen = QByteArray::fromBase64(parca[3].toLatin1());
    // An empty salt or a key of another length counts as a wrong answer.
    if (tuz.isEmpty() || beklenen.size() != AnahtarBoyu)
        return false;
    return esit(turet(cevap, tuz, turlar), beklenen);
}

} // namespace GuvenlikCevabi
