/*
 * Turns a text into its stored password form: 16 MD5 bytes as 32 hex characters.
 */
#include "core/Md5Hex.h"

#include "platform/text/Texts.h"

#include <QCryptographicHash>

QString Md5Hex(const QString &text)
{
    const QByteArray digest = QCryptographicHash::hash(Texts::toWindows1254(text), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex());
}
