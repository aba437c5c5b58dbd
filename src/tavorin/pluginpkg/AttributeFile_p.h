#pragma once

#include <tavorin/Export.h>
#include <tavorin/pluginpkg/Attribute.h>

#include <QDateTime>

class QDomElement;

/// Reads a "plugin" element over `attribute`. Name, version, type, mode and host are always assigned, the other
/// fields only when the element has them. The placeholders of the address are filled.
TAVORIN_AUTOTEST_EXPORT void parsePluginAttrElement(const QDomElement &element, Attribute &attribute);

/// Reads the attribute file of a version folder over `attribute`, which stays as it is on failure.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool readPluginAttrFile(const QString &folder, Attribute &attribute);

/// Replaces the attribute file in one step, stamped with the present time. `diffVersion` is the version that a
/// difference package was applied to, if any.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool writePluginAttrFile(const QString &folder, const Attribute &attribute,
                                                               const QString &diffVersion);

namespace tavorin {

/// Its presence is what makes a version folder count as installed.
inline constexpr QStringView kAttributeFileName = u"__attr.plg";

[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString attributeFilePath(const QString &folder);

/// What the root element of a plug-in list gives each of its entries to start from.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT Attribute pluginListDefaults(const QDomElement &root);

/// A time field of a record; invalid when the text is none.
[[nodiscard]] QDateTime parsePluginTime(const QString &text);

} // namespace tavorin
