#pragma once

#include <QByteArray>

#include <cryptopp/filters.h>

#include <exception>
#include <string>
#include <string_view>

/// The glue between Qt's byte arrays and Crypto++. Only .cpp files include it: Crypto++'s headers are slow to compile.
namespace tavorin::crypto {

inline const CryptoPP::byte *bytesOf(const char *data)
{
    return reinterpret_cast<const CryptoPP::byte *>(data);
}

inline CryptoPP::byte *bytesOf(char *data)
{
    return reinterpret_cast<CryptoPP::byte *>(data);
}

inline std::string_view viewOf(const QByteArray &data)
{
    return {data.constData(), std::size_t(data.size())};
}

/// What comes out of a Crypto++ filter, such as `HexDecoder`, that is made from `arguments` and fed all of `input`.
template<typename Filter, typename... Arguments>
std::string filtered(std::string_view input, Arguments &&...arguments)
{
    std::string output;
    Filter filter(std::forward<Arguments>(arguments)...);
    filter.Attach(new CryptoPP::StringSink(output));
    filter.Put(bytesOf(input.data()), input.size());
    filter.MessageEnd();
    return output;
}

/// Reads a key from its DER encoding: PKCS#8 for a private key, SubjectPublicKeyInfo for a public one. Throws.
template<typename Key>
Key keyFromDer(const std::string &der)
{
    CryptoPP::StringSource source(der, true);
    Key key;
    key.Load(source);
    return key;
}

/// The answer of `work`, or false if it throws, which is how Crypto++ reports a bad key or bad data.
template<typename Work>
[[nodiscard]] bool succeeds(Work work)
{
    try {
        return work();
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace tavorin::crypto
