#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/plugin/KPluginFilter_p.h>
#include <tavorin/pluginpkg/Attribute.h>

namespace tavorin::test {
namespace {

TEST(KPluginFilter, MatchesHostsAndTheirVersionRanges)
{
    struct Case
    {
        QString hosts;
        QString application;
        bool accepted;
    };
    const Case cases[] = {
        {";qpx; pzx ", "PZX", true},
        {"qpx;pzx", "vcs", false},
        {"Common", "pdf", true},
        {"common", "qpxoffice", false},
        {"qpx:11.1", "qpx", true},
        {"qpx:11.2", "qpx", false},
        {"qpx:11.2;common:11:ignored", "qpx", true},
        {"qpx:", "qpx", false},
        {"qpx:11.1.0.10-", "qpx", true},
        {"qpx:11.1.0.11-", "qpx", false},
        {"qpx: 9 - 11.1.0.10", "qpx", true},
        {"qpx:-11.1.0.9", "qpx", false},
        {"qpx:11.2-11.1", "qpx", false},
        {"qpx:1-2-3", "qpx", true},
    };
    for (const auto &[hosts, application, accepted] : cases)
        EXPECT_EQ(KPluginFilter::acceptHost(hosts, application, "11.1.0.10"), accepted) << hosts;
}

TEST(KPluginFilter, TakesOnlyCompleteCurrentRecordsOfThisDistribution)
{
    setProductValue("Product/DistributionChannelNumber", "abc");
    const TestApplication application;
    Attribute sound;
    sound.name = "notes";
    sound.version = "1.0.0.1";
    sound.type = "dll";
    sound.host = "qpx";
    sound.include_dictnum = "100;ABC";

    struct Case
    {
        QString Attribute::*field;
        QString value;
        bool accepted;
    };
    const Case cases[] = {
        {&Attribute::type, "", false},
        {&Attribute::host, "vcs", false},
        {&Attribute::expired, "2000-01-01 00:00:00", false},
        {&Attribute::expired, "2999-01-01 23:00:00", true},
        {&Attribute::expired, "yesterday", true},
        {&Attribute::include_dictnum, "ab;abcd", false},
        {&Attribute::exclude_dictnum, "100;abc", false},
        {&Attribute::exclude_dictnum, "100;", true},
    };
    for (const auto &[field, value, accepted] : cases) {
        Attribute record = sound;
        record.*field = value;
        EXPECT_EQ(KPluginFilter().accept(record, false), accepted) << value;
        EXPECT_EQ(KPluginFilter().accept(record, true), accepted || field == &Attribute::host) << value;
    }
}

} // namespace
} // namespace tavorin::test
