#pragma once

#include <tavorin/Export.h>
#include <tavorin/pluginpkg/Attribute.h>

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class KPluginFilter;

namespace tavorin {

/// What a "plugin.plg" says. The file is the list's XML, enciphered, and then the signature of that cipher text.
struct TAVORIN_AUTOTEST_EXPORT PluginList
{
    /// The running application's list file.
    [[nodiscard]] static QString path();

    /// The cipher text in a list file, if either key has signed it. It comes from the very bytes that were checked,
    /// because another process may replace the file at any moment.
    [[nodiscard]] static std::optional<QByteArray> readVerified(const QString &path);

    /// Empty for what is no enciphered XML. A document that is no plug-in list, or is for other distributions than
    /// the filter's, gives a list that is not `applicable`.
    [[nodiscard]] static std::optional<PluginList> parse(QByteArray cipherText, const KPluginFilter &filter);

    /// Only the `suiteVersion` and `indexVersion` of the plain text of a list, which is not `applicable`. Empty for
    /// what is no XML.
    [[nodiscard]] static std::optional<PluginList> readStamp(const QByteArray &text);

    /// Whether it is for this suite version and was published with the index of the number `indexVersion`: any other
    /// list is refused.
    [[nodiscard]] bool fitsIndex(int indexVersion) const;

    bool applicable = false;
    QString suiteVersion;
    /// The "ver" of the index that it was published with.
    uint indexVersion = 0;
    /// In the document's order and not filtered, but for those whose name or version is not safe in a path.
    std::vector<Attribute> entries;
};

} // namespace tavorin
