#pragma once

#include <tavorin/skin/plugins/KCompendSkinInfo.h>

#include <QList>

#include <optional>

/// The file with the records of downloaded skins. Storing the digest after a change is left to the skin centre.
namespace tavorin::skin {

inline constexpr char kRecordsFileName[] = "/pluginskinconfig.ini";

/// Empty when there is no file, or its folder does not have the stored digest.
[[nodiscard]] std::optional<QList<KCompendSkinInfo>> readPluginSkinRecords();

void writePluginSkinRecord(const KCompendSkinInfo &record);

/// Removes the records of all other skins.
void keepPluginSkinRecords(const QStringList &skinNames);

} // namespace tavorin::skin
