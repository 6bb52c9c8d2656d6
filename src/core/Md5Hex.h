#pragma once

#include <QString>

// The form in which passwords are stored and compared: the lower-case
// hexadecimal MD5 digest of the text's windows-1254 bytes, nothing trimmed or
// added. The delivered store holds hashes made this way, so the digest must be
// the standard one for every input.
QString Md5Hex(const QString &text);
