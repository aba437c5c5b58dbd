#include "C64Codec.h"

#include <climits>
#include <span>
#include <string_view>

namespace C64Codec {
namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";
constexpr int kBitsPerCharacter = 6;

} // namespace

void encode(const unsigned char *data, std::size_t size, std::vector<unsigned char> &text)
{
    text.clear();
    text.reserve((size * CHAR_BIT + kBitsPerCharacter - 1) / kBitsPerCharacter);

    unsigned pending = 0;
    int pendingBits = 0;
    const auto takeCharacter = [&] {
        text.push_back(uchar(kAlphabet[pending % kAlphabet.size()]));
        pending >>= kBitsPerCharacter;
        pendingBits -= kBitsPerCharacter;
    };
    for (const unsigned byte : std::span(data, size)) {
        pending |= byte << pendingBits;
        pendingBits += CHAR_BIT;
        while (pendingBits >= kBitsPerCharacter)
            takeCharacter();
    }
    if (pendingBits > 0)
        takeCharacter();
}

QByteArray encode(const QByteArray &data)
{
    std::vector<unsigned char> text;
    encode(reinterpret_cast<const unsigned char *>(data.constData()), std::size_t(data.size()), text);
    return {reinterpret_cast<const char *>(text.data()), int(text.size())};
}

} // namespace C64Codec
