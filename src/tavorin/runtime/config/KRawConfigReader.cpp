#include "KRawConfigReader_p.h"

#include <tavorin/platform/Unicode.h>
#include <tavorin/runtime/config/ConfigCipher_p.h>
#include <tavorin/runtime/config/InstallRoot_p.h>
#include <tavorin/runtime/config/KFileVersionInfo_p.h>
#include <tavorin/runtime/config/ProfileFile_p.h>

using tavorin::ProfileFile;
namespace platform = tavorin::platform;

namespace zrt {
namespace {

std::string encipheredValue(const ProfileFile &file, ProfileFile::Key key)
{
    const std::string name = encryptConfigText(std::string(key.name));
    return decryptConfigText(file.value({key.section, name}, tavorin::NameMatch::Exact));
}

std::string versionResourceValue(const std::filesystem::path &file, ProfileFile::Key key)
{
    KFileVersionInfo version;
    std::string text;
    if (version.load(file))
        version.queryString('\\' + std::string(key.section) + '\\' + std::string(key.name), text);
    return text;
}

} // namespace

KRawConfigReader::KRawConfigReader(const std::wstring &root)
    : m_root(platform::toUtf8(root))
{
}

KRawConfigReader &KRawConfigReader::instance()
{
    static auto &reader = *new KRawConfigReader(installRootPath());
    return reader;
}

std::wstring KRawConfigReader::value(const std::wstring &key)
{
    const std::scoped_lock lock(m_mutex);
    const auto [answer, isNew] = m_answers.try_emplace(key);
    if (isNew)
        answer->second = platform::toWide(read(platform::toUtf8(key)));
    return answer->second;
}

std::string KRawConfigReader::read(const std::string &key) const
{
    // Without a root the files would be looked for in the working directory.
    const auto parts = ProfileFile::Key::split(key);
    if (!parts || m_root.empty())
        return {};

    const ProfileFile oem(m_root / "cfgs/oem.ini");
    std::string text = encipheredValue(oem, *parts);
    if (text.empty())
        text = oem.value(*parts);
    if (text.empty())
        text = encipheredValue(ProfileFile(m_root / "cfgs/product.dat"), *parts);
    if (text.empty())
        text = versionResourceValue(m_root / "auth.dll", *parts);
    return text;
}

} // namespace zrt
