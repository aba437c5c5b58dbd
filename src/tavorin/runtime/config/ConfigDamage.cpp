#include "ConfigDamage_p.h"

#include <tavorin/platform/KnownFolders.h>
#include <tavorin/runtime/config/ConfigCipher_p.h>
#include <tavorin/runtime/config/ProfileFile_p.h>
#include <tavorin/runtime/log/Log_p.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

namespace zrt::configs {
namespace {

namespace fs = std::filesystem;

constexpr char kLogTag[] = "Configuration";

struct Findings
{
    std::vector<std::string> damage;
    bool productFileIsReadable = false;
};

/// Why the file cannot be read; empty when it can.
std::string readingError(const fs::path &path)
{
    std::error_code error;
    if (!fs::exists(path, error))
        return "it is missing";
    if (fs::is_directory(path, error))
        return "it is a folder";
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    return file ? std::string() : std::strerror(errno);
}

/// A stored name that the readers can find: deciphering it and enciphering the result again gives it back. Under a
/// wrong key, a name may still decipher to some text, but hardly ever to one that leads back to it.
bool canBeFound(std::string_view stored)
{
    const std::string plain = decryptConfigText(std::string(stored));
    return !plain.empty() && encryptConfigText(plain) == stored;
}

Findings examine(const fs::path &folder)
{
    Findings findings;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        findings.damage.push_back("The configuration folder " + folder.string()
                                  + " is missing, so the product has no edition, no switches and no keys");
        return findings;
    }

    const fs::path deployment = folder / "deployment.ini";
    // Enciphering fails only without a key of the right size.
    const bool hasKey = !encryptConfigText("key").empty();
    if (const std::string why = readingError(deployment); !why.empty())
        findings.damage.push_back(deployment.string() + " cannot be read: " + why);
    else if (!hasKey)
        findings.damage.push_back(deployment.string() + " is damaged: it has no Keys/Configuration of 32 characters");

    const fs::path product = folder / "product.dat";
    const tavorin::ProfileFile productFile(product);
    const std::vector<std::string_view> names = productFile.names();
    if (const std::string why = readingError(product); !why.empty()) {
        findings.damage.push_back(product.string() + " cannot be read: " + why);
    } else if (!hasKey) {
        findings.damage.push_back(product.string() + " cannot be deciphered without the key of deployment.ini");
    } else if (names.empty() || !std::ranges::all_of(names, canBeFound)) {
        findings.damage.push_back(product.string() + " cannot be deciphered with the key of deployment.ini");
    } else {
        findings.productFileIsReadable = true;
    }

    // The suite's version lies in setup.cfg, which is shipped; oem.ini is an edition's own and may be absent.
    const fs::path setup = folder / "setup.cfg";
    if (const std::string why = readingError(setup); !why.empty())
        findings.damage.push_back(setup.string() + " cannot be read: " + why);
    const fs::path oem = folder / "oem.ini";
    if (const std::string why = readingError(oem); !why.empty() && fs::exists(oem, error))
        findings.damage.push_back(oem.string() + " cannot be read: " + why);
    return findings;
}

const Findings &findings()
{
    // Never destroyed: the log asks while the process exits.
    static const auto &findings = *new Findings(examine(tavorin::platform::folders::library() / "cfgs"));
    return findings;
}

} // namespace

const std::vector<std::string> &configurationDamage()
{
    return findings().damage;
}

bool productFileIsReadable()
{
    return findings().productFileIsReadable;
}

void warnOfConfigurationDamage()
{
    for (const std::string &damage : configurationDamage())
        tavorin::logAndPrintWarning(kLogTag, QString::fromStdString(damage));
}

} // namespace zrt::configs
