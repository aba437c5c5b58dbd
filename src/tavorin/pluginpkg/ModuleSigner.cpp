/*
 * Decides whether a file carries a signature by the signer that the deployment names. The module
 * "signcheck" examines the signature, while this code picks the authority and compares the name
 * that comes back. Each failure gives the same plain false.
 */
#include "ModuleSigner_p.h"

#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Module.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/config/Deployment.h>

#include <QFileInfo>

namespace tavorin {

bool canVerifySigner()
{
    return !deployment::value("Signing/Authority").empty()
        && !(deployment::value("Signing/Signer").empty() && deployment::value("Signing/OtherSpelling").empty());
}

bool verifySigner(const QString &file)
{
    const QString signature = file + ".p7s";
    // Leaves before the module is loaded, so an unsigned file costs only a look at the disk.
    if (!canVerifySigner() || !QFileInfo(signature).isFile())
        return false;

    const std::string authority = deployment::value("Signing/Authority");
    const auto module = platform::Module::load(zrt::dirs::office() + "/signcheck.dll");
    const auto findSigner = module ? module->resolve<SignCheckSignerFunction>("SignCheckSigner") : nullptr;
    const std::filesystem::path authorityFile = platform::folders::library() / "cfgs" / authority;
    std::string name;
    // An unset spelling reads as "", so without the test for an empty name a certificate with no
    // name would equal it.
    return findSigner
        && findSigner(platform::toPath(file).c_str(), platform::toPath(signature).c_str(), authorityFile.c_str(), name)
        && !name.empty()
        && (name == deployment::value("Signing/Signer") || name == deployment::value("Signing/OtherSpelling"));
}

} // namespace tavorin
