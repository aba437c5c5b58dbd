/*
 * Parses the input as an update list and checks that both names of each item stay strictly inside
 * the target folder once the path is normalised.
 */
#include <fuzz/FuzzTarget.h>
#include <support/Test.h>
#include <support/patch/UpdateWriter.h>

#include <tavorin/pluginpkg/patch/UpdateList_p.h>
#include <tavorin/pluginpkg/patch/UpdateSupport_p.h>

namespace tavorin::fuzz {

QList<QByteArray> seeds()
{
    const QStringList lines = {
        "dir|add|a\\..\\b",
        "dir|delete|./.a/",
        test::updateLine("add", "a/../..b", ""),
        test::updateLine("copy", QStringLiteral("\U0001F600"), ""),
        test::updateLine("change", "a/b|a/./b.patch", ""),
    };
    // Drops the first UTF-16 unit, two bytes, since consume() passes its input on without one.
    return {test::makeUpdateList(lines).mid(sizeof(char16_t))};
}

void consume(Bytes input)
{
    std::vector<UpdateItem> items;
    // The result is dropped: items gathered before a failure are checked as well.
    static_cast<void>(update::parseList(input, items));
    for (const UpdateItem &item : items) {
        for (const std::wstring &name : {item.filename, item.fakename}) {
            // As the system gets it, which ends it at a NUL.
            const std::string path = update::below("/folder", name).lexically_normal().c_str();
            // Joined and normalised, "a/../..b" gives "/folder/..b", which is inside, while
            // "a/../.." would give "/". The trailing slash also rules out a neighbour such as
            // "/folder2".
            EXPECT_TRUE(path.starts_with("/folder/") && path != "/folder/") << path;
        }
    }
}

} // namespace tavorin::fuzz
