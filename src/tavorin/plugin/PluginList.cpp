#include "PluginList_p.h"

#include <tavorin/platform/Files.h>
#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/plugin/KPluginFilter_p.h>
#include <tavorin/plugin/PluginNames_p.h>
#include <tavorin/pluginpkg/AttributeFile_p.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/crypto/KDES.h>
#include <tavorin/runtime/crypto/KSignature.h>
#include <tavorin/runtime/crypto/PluginKeys_p.h>
#include <tavorin/runtime/perf/PerfScope.h>

#include <QDomDocument>

namespace tavorin {
namespace {

bool hasTag(const QDomElement &element, QLatin1String tag)
{
    return element.tagName().trimmed().compare(tag, Qt::CaseInsensitive) == 0;
}

/// Not a number counts as 0, as it does in the index.
uint rootNumber(const QDomElement &root)
{
    return root.attribute(QStringLiteral("ver")).trimmed().toUInt();
}

std::vector<Attribute> readEntries(const QDomElement &root)
{
    TAVORIN_PERF_SCOPE("PluginList::readEntries");
    const Attribute defaults = pluginListDefaults(root);
    std::vector<Attribute> entries;
    for (auto element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        if (!hasTag(element, QLatin1String("plugin")))
            continue;
        Attribute entry = defaults;
        parsePluginAttrElement(element, entry);
        if (isSafePluginName(entry.name) && isSafePluginVersion(entry.version))
            entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace

QString PluginList::path()
{
    return zrt::addonsRootPath(zrt::AddonsAppList, /*create=*/false) + QLatin1String("/plugin.plg");
}

std::optional<QByteArray> PluginList::readVerified(const QString &path)
{
    std::optional<QByteArray> content = platform::readFile(path);
    if (!content || !pluginkeys::verifyStored(*content))
        return std::nullopt;
    content->chop(KSignature::kSignatureSize);
    return content;
}

std::optional<PluginList> PluginList::parse(QByteArray cipherText, const KPluginFilter &filter)
{
    QDomDocument document;
    if (!zrt::KDES::decrypt(pluginkeys::cipherKey(), cipherText)
        || !document.setContent(cipherText, /*namespaceProcessing=*/false)) {
        return std::nullopt;
    }

    const QDomElement root = document.documentElement();
    const auto field = [&root](const QString &name) { return root.attribute(name).trimmed(); };
    if (!hasTag(root, QLatin1String("plugins"))
        || !filter.acceptDistribution(field("include_dictnum"), field("exclude_dictnum"))) {
        return PluginList();
    }
    return PluginList{.applicable = true,
                      .suiteVersion = field("version"),
                      .indexVersion = rootNumber(root),
                      .entries = readEntries(root)};
}

std::optional<PluginList> PluginList::readStamp(const QByteArray &text)
{
    QDomDocument document;
    if (!document.setContent(text, /*namespaceProcessing=*/false))
        return std::nullopt;
    const QDomElement root = document.documentElement();
    return PluginList{.suiteVersion = root.attribute(QStringLiteral("version")).trimmed(),
                      .indexVersion = rootNumber(root)};
}

bool PluginList::fitsIndex(int indexVersion) const
{
    return suiteVersion.compare(zrt::info::version(), Qt::CaseInsensitive) == 0
        && std::cmp_equal(this->indexVersion, indexVersion);
}

} // namespace tavorin
