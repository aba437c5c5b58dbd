#pragma once

#include <tavorin/runtime/crypto/CryptoSupport_p.h>

#include <QString>

#include <cryptopp/base64.h>

namespace tavorin::crypto {

/// Base64 in lines of 72 characters, with no line feed after the last.
inline QString toBase64Text(std::string_view bytes)
{
    return QString::fromStdString(filtered<CryptoPP::Base64Encoder>(bytes)).trimmed();
}

/// Skips every character that is not in the Base64 alphabet.
inline std::string fromBase64Text(const QString &text)
{
    return filtered<CryptoPP::Base64Decoder>(text.toStdString());
}

} // namespace tavorin::crypto
