#include <support/Test.h>

#include <tavorin/comm/services/DravoTypes.h>

#include <sstream>

using namespace qpx::dravo;

namespace {

template<typename Arg>
std::string printed(const Arg &arg)
{
    std::ostringstream text;
    arg.printTo(text);
    return text.str();
}

// The cloud client's log shows the arguments in this form.
TEST(DravoTypes, ArgumentsPrintTheirNameAndFields)
{
    GetCompanyInfoListArg company;
    EXPECT_EQ(printed(company), "GetCompanyInfoListArg(userId=<null>, needSync=<null>, forceUpdate=<null>)");
    company.userId = "u 1";
    company.needSync = true;
    company.forceUpdate = false;
    EXPECT_EQ(printed(company), "GetCompanyInfoListArg(userId=u 1, needSync=1, forceUpdate=0)");

    const DownloadCloudFileArg download{"f", "g", "p", "\xe6\x96\x87.pdf", "h", "r"};
    EXPECT_EQ(
        printed(download),
        "DownloadCloudFileArg(fileid=f, groupid=g, pid=p, displayName=\xe6\x96\x87.pdf, historyid=h, roamingid=r)");
    EXPECT_EQ(printed(GetContentSearchStatusArg()), "GetContentSearchStatusArg()");
}

} // namespace
