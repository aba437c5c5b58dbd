#include "InfoCodec.h"

#include <tavorin/runtime/crypto/C64Codec.h>
#include <tavorin/runtime/crypto/KIdea_p.h>
#include <tavorin/runtime/crypto/KMd5.h>

#include <climits>
#include <span>

namespace zrt::infocodec {
namespace {

constexpr std::size_t kRecordAlignment = 16;
constexpr std::size_t kCheckSize = 3;
constexpr std::size_t kSecondCheckedDigestByte = 8;
constexpr std::size_t kMixedBits = 20;
constexpr std::size_t kMixedBitsOfShortRecord[] = {0, 4};

void appendCheckBytes(std::vector<unsigned char> &message, unsigned char tag)
{
    KMd5 md5;
    md5.update(message.data(), message.size());
    const unsigned char *const digest = md5.digest();
    message.insert(message.end(), {digest[0], digest[kSecondCheckedDigestByte], tag});
}

/// Swaps check bit number `bit`, counted from the lowest of the first check byte, with the bit at the same place in
/// `cipherByte`.
void exchangeBit(unsigned char &cipherByte, std::span<unsigned char> check, std::size_t bit)
{
    unsigned char &checkByte = check[bit / CHAR_BIT];
    const auto difference = static_cast<unsigned char>((cipherByte ^ checkByte) & (1U << bit % CHAR_BIT));
    cipherByte ^= difference;
    checkByte ^= difference;
}

void mixBits(std::span<unsigned char> message)
{
    const auto check = message.last(kCheckSize);
    const std::size_t stride = (message.size() - kCheckSize) / kMixedBits;
    if (stride == 0) {
        for (const std::size_t bit : kMixedBitsOfShortRecord)
            exchangeBit(message.front(), check, bit);
        return;
    }
    for (std::size_t bit = 0; bit < kMixedBits; ++bit)
        exchangeBit(message[stride * bit], check, bit);
}

} // namespace

bool encode(const unsigned char *record, std::uint32_t size, const unsigned char *key, unsigned char tag,
            std::vector<unsigned char> &text)
{
    if (!record || size == 0)
        return false;
    std::vector<unsigned char> message(record, record + size);
    message.resize((size + kRecordAlignment - 1) / kRecordAlignment * kRecordAlignment);
    if (!KIdea::ecb(key, message.data(), message.data(), message.size()))
        return false;
    appendCheckBytes(message, tag);
    mixBits(message);
    C64Codec::encode(message.data(), message.size(), text);
    return true;
}

} // namespace zrt::infocodec
