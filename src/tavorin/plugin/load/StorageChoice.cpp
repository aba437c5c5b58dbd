#include "StorageChoice_p.h"

#include <tavorin/plugin/KPluginReport_p.h>
#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/plugin/load/PluginTraits_p.h>
#include <tavorin/pluginpkg/KPluginStorage_p.h>

namespace tavorin {
namespace {

template<typename Storage>
std::shared_ptr<KPluginStorage> storageIfValid(const Attribute &record)
{
    // A setup or online plug-in is always valid, and so never needs a substitute.
    auto storage = std::make_shared<Storage>(record, /*setup=*/false, /*online=*/false);
    return storage->isValid() ? storage : nullptr;
}

std::shared_ptr<KPluginStorage> findFallback(const Attribute &record)
{
    if (record.fallback_version.isEmpty())
        return nullptr;
    const auto log = [&](const char *text, const auto &...more) {
        logInfo("TAV", pluginlog::format(text, record.name, record.version, more...));
    };
    log("KPluginPrivate::doPreLoad try fallback to pool, pluginName:%1_%2 fallback_version:%3",
        record.fallback_version);
    auto storage = storageIfValid<KFallBackPoolStorage>(record);
    if (storage)
        log("KPluginPrivate::doPreLoad try fallback to pool success pluginName:%1_%2 workPath:%3", storage->workPath());
    else
        log("KPluginPrivate::doPreLoad try fallback to pool failed pluginName:%1_%2");
    return storage;
}

} // namespace

StorageChoice doPreLoad(const Attribute &record, bool online, bool firstLook, bool allowFallback)
{
    StorageChoice choice;
    choice.configured = std::make_shared<KPluginPoolStorage>(record, plugintraits::isSetup(record), online);
    if (choice.configured->isValid() || !firstLook)
        return choice;

    if (choice.configured->isModified()) {
        KPluginReport::writeInfoCollect(KPluginReport::PluginInfo, KPluginReport::PLUGIN_STORAGE_MODIFIED,
                                        {record.name, record.version});
    }
    if (allowFallback)
        choice.substitute = findFallback(record);
    if (allowFallback && !choice.substitute)
        choice.substitute = storageIfValid<KPluginSetupStorage>(record);
    return choice;
}

} // namespace tavorin
