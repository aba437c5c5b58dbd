#include "KIdea_p.h"

#include <cryptopp/idea.h>

bool KIdea::ecb(const unsigned char *key, const unsigned char *input, unsigned char *output, std::size_t size)
{
    if (!key || !input || !output || size % kBlockSize != 0)
        return false;
    const CryptoPP::IDEA::Encryption cipher(key, kKeySize);
    for (std::size_t offset = 0; offset < size; offset += kBlockSize)
        cipher.ProcessBlock(input + offset, output + offset);
    return true;
}
