#include "Hdid_p.h"

#include <tavorin/diag/identity/HdidInputs_p.h>
#include <tavorin/diag/identity/KHdidMgr_p.h>

using namespace tavorin;

namespace {

constexpr std::chrono::milliseconds kTimeout(5000);

struct Managers
{
    KHdidMgr first{{u"_KHDIDMGR_3E67DFEF-DF4E-4CC6-9413-5F71C7C96C04", "InfoHD", "InfoHDt",
                    [] { return hdid::identityV1(platform::Hardware()); }}};
    KHdidMgr second{{u"_KHDID2MGR_3E67DFEF-DF4E-4CC6-9413-5F71C7C96C04", "InfoHD2", "InfoHD2t",
                     [] { return hdid::identityV2(platform::Hardware()); }}};
};

Managers &managers()
{
    // Never destroyed, since a thread that was abandoned at exit may still ask.
    static Managers &instance = *new Managers;
    return instance;
}

unsigned int copyIdentity(KHdidMgr &manager, wchar_t *buffer, unsigned int size)
{
    if (!buffer || size == 0)
        return 0;
    const std::wstring identity = manager.get(kTimeout).toStdWString();
    if (identity.empty() || identity.size() >= size)
        return 0;
    buffer[identity.copy(buffer, identity.size())] = L'\0';
    return static_cast<unsigned int>(identity.size());
}

} // namespace

unsigned int hdidGetString(wchar_t *buffer, unsigned int size)
{
    return copyIdentity(managers().first, buffer, size);
}

unsigned int hdid2GetString(wchar_t *buffer, unsigned int size)
{
    return copyIdentity(managers().second, buffer, size);
}
