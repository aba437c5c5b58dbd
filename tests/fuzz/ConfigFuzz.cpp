/*
 * Writes each input as both the product configuration and auth.dll, then looks up two keys in it.
 */
#include <fuzz/FuzzTarget.h>
#include <support/Test.h>

#include <tavorin/runtime/config/Configs.h>

namespace tavorin::fuzz {

QList<QByteArray> seeds()
{
    return {test::readFile(test::buildPath("stage/suite6/cfgs/product.dat")),
            test::readFile(test::sourcePath("tests/runtime/config/data/auth.dll"))};
}

void consume(Bytes input)
{
    const QByteArray content(asChars(input).data(), static_cast<int>(input.size()));
    test::writeFile(zrt::configs::productConfigFilePath(), content);
    test::writeFile(test::installationPath("auth.dll"), content);

    // The value is dropped, since damaged content may give any; the lookup only has to come back.
    static_cast<void>(zrt::configs::getRawConfig("Support/WriteLog"));
    static_cast<void>(zrt::configs::getRawConfig("Support/Licensed"));
}

} // namespace tavorin::fuzz
