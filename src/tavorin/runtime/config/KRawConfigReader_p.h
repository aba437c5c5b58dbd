#pragma once

#include <tavorin/Export.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace zrt {

/// Reads the product configuration without Qt, for code that runs before the application object or after it.
/// It knows no variants and no lists, and an empty value counts as absent. Threads may share it.
class TAVORIN_AUTOTEST_EXPORT KRawConfigReader
{
public:
    /// @p root is the folder that holds "cfgs" and "auth.dll".
    explicit KRawConfigReader(const std::wstring &root);

    /// The reader of installRootPath(). It is never destroyed.
    [[nodiscard]] static KRawConfigReader &instance();

    /// The first text for @p key ("Section/Name") in "oem.ini", enciphered and then plain, in "product.dat", and in
    /// the version resource of "auth.dll". Every answer is kept, also an empty one.
    [[nodiscard]] std::wstring value(const std::wstring &key);

private:
    [[nodiscard]] std::string read(const std::string &key) const;

    const std::filesystem::path m_root;
    std::mutex m_mutex;
    std::map<std::wstring, std::wstring> m_answers;
};

} // namespace zrt
