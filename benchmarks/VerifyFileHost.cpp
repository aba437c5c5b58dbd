#include <tavorin/runtime/crypto/KSignature.h>

#include <QString>

#include <cstdlib>

/// Verifies the file of its first argument with the public key of its second, as a process of its own, so that its
/// peak of resident memory compares with another program's.
int main(int argc, char **argv)
{
    constexpr int kArgumentCount = 3;
    if (argc != kArgumentCount)
        return EXIT_FAILURE;
    return KSignature::verifyFile(QString::fromLocal8Bit(argv[1]), QString::fromLatin1(argv[2])) ? EXIT_SUCCESS
                                                                                                 : EXIT_FAILURE;
}
