#include "DravoTypes.h"

#include <ostream>

namespace qpx::dravo {
namespace {

template<typename Value>
std::ostream &operator<<(std::ostream &out, const std::optional<Value> &field)
{
    return field ? out << *field : out << "<null>";
}

} // namespace

void ChangeContentSearchStatusArg::printTo(std::ostream &out) const
{
    out << "ChangeContentSearchStatusArg(status=" << status << ')';
}

void GetContentSearchStatusArg::printTo(std::ostream &out) const
{
    out << "GetContentSearchStatusArg()";
}

void GetCompanyInfoListArg::printTo(std::ostream &out) const
{
    out << "GetCompanyInfoListArg(userId=" << userId << ", needSync=" << needSync << ", forceUpdate=" << forceUpdate
        << ')';
}

void DownloadCloudFileArg::printTo(std::ostream &out) const
{
    out << "DownloadCloudFileArg(fileid=" << fileid << ", groupid=" << groupid << ", pid=" << pid
        << ", displayName=" << displayName << ", historyid=" << historyid << ", roamingid=" << roamingid << ')';
}

} // namespace qpx::dravo
