#include "ConfigCipher_p.h"

#include <tavorin/runtime/config/Deployment.h>
#include <tavorin/runtime/crypto/CryptoSupport_p.h>

#include <cryptopp/aes.h>
#include <cryptopp/base64.h>
#include <cryptopp/modes.h>

#include <algorithm>
#include <string_view>

namespace zrt {
namespace {

using tavorin::crypto::filtered;
using Cipher = CryptoPP::ECB_Mode<CryptoPP::AES>;

constexpr size_t kKeySize = 32;
constexpr size_t kBlockSize = CryptoPP::AES::BLOCKSIZE;

constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kGroupLength = 4;
constexpr std::string_view kStandardSymbols = "+/=";
constexpr std::string_view kStoredSymbols = "_-.";

/// Transforms whole blocks in place. False when the deployment has no key of the right size.
template<typename Direction>
bool transform(std::string &blocks)
{
    const std::string key = tavorin::deployment::value("Keys/Configuration");
    if (key.size() != kKeySize)
        return false;
    Direction cipher(CryptoPP::ConstBytePtr(key), key.size());
    cipher.ProcessString(CryptoPP::BytePtr(blocks), blocks.size());
    return true;
}

std::string translated(std::string text, std::string_view from, std::string_view to)
{
    for (char &character : text) {
        if (const size_t index = from.find(character); index != std::string_view::npos)
            character = to[index];
    }
    return text;
}

std::string encode(const std::string &bytes)
{
    const bool breakLines = false;
    return translated(filtered<CryptoPP::Base64Encoder>(bytes, nullptr, breakLines), kStandardSymbols, kStoredSymbols);
}

/// Crypto++ skips what it cannot decode, which would turn a damaged value into another one.
bool isBase64(std::string_view text)
{
    const size_t digits = std::min(text.find_first_not_of(kBase64Digits), text.size());
    const std::string_view padding = text.substr(digits);
    return text.size() % kGroupLength == 0 && (padding.empty() || padding == "=" || padding == "==");
}

std::string decode(const std::string &stored)
{
    const std::string text = translated(stored, kStoredSymbols, kStandardSymbols);
    return isBase64(text) ? filtered<CryptoPP::Base64Decoder>(text) : std::string();
}

} // namespace

std::string encryptConfigText(const std::string &plain)
{
    if (plain.empty())
        return {};
    const size_t padding = kBlockSize - plain.size() % kBlockSize;
    std::string blocks = plain + std::string(padding, static_cast<char>(padding));
    return transform<Cipher::Encryption>(blocks) ? encode(blocks) : std::string();
}

std::string decryptConfigText(const std::string &stored)
{
    std::string blocks = decode(stored);
    if (blocks.empty() || blocks.size() % kBlockSize != 0 || !transform<Cipher::Decryption>(blocks))
        return {};

    // Only the last byte of the padding counts, and a zero byte ends the text: installed files may rely on both.
    const size_t padding = static_cast<unsigned char>(blocks.back());
    if (padding > blocks.size())
        return {};
    blocks.resize(std::min(blocks.size() - padding, blocks.find('\0')));
    return blocks;
}

} // namespace zrt
