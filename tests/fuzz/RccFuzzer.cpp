/*
 * Registers the input as a Qt resource tree if isSoundRcc() accepts it, then opens, measures and
 * lists a fixed set of paths under the root "/fuzz".
 */
#include <fuzz/FuzzTarget.h>
#include <support/Test.h>
#include <support/skin/Rcc.h>

#include <tavorin/skin/resources/RccFormat_p.h>

#include <QDir>
#include <QResource>

namespace tavorin::fuzz {

QList<QByteArray> seeds()
{
    const test::FileTree files{{"a", "One"}, {"icons/b", "Two"}, {"icons/c", QByteArray(200, 'c')}};
    return {test::compileRcc(files, {"--format-version", "1"}), test::compileRcc(files, {"--format-version", "3"})};
}

// Whatever passes the check must be safe for Qt to read.
void consume(Bytes input)
{
    const QString root = "/fuzz";
    if (!isSoundRcc(input) || !QResource::registerResource(input.data(), root))
        return;

    for (const char *name : {":/fuzz", ":/fuzz/a", ":/fuzz/icons", ":/fuzz/icons/b", ":/fuzz/icons/c", ":/fuzz/none"}) {
        const QResource resource{QLatin1String(name)};
        const Bytes content(resource.data(), resource.size());
        // Folders and missing names have no content and pass at once; other content may not end
        // beyond the input.
        EXPECT_TRUE(content.empty() || std::to_address(content.end()) <= std::to_address(input.end()));
        static_cast<void>(QDir(QLatin1String(name)).entryList());
    }
    // Qt keeps using the registered memory, so the tree must go, under the same pointer and root,
    // before the input does.
    EXPECT_TRUE(QResource::unregisterResource(input.data(), root));
}

} // namespace tavorin::fuzz
