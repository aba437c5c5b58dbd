#pragma once

#include <tavorin/Export.h>

#include <QString>

#include <filesystem>
#include <optional>

/// Rules for paths. They look at the text only, never at the disk.
namespace tavorin::platform {

/// The path in the file names' encoding of the system, as QFile encodes them.
[[nodiscard]] TAVORIN_EXPORT std::filesystem::path toPath(const QString &path);
/// The path as text, decoded as QFile decodes file names.
[[nodiscard]] TAVORIN_EXPORT QString fromPath(const std::filesystem::path &path);

/// Turns each "\" into "/". For a path from a file format or a configuration value, where it enters.
[[nodiscard]] TAVORIN_EXPORT QString withForwardSlashes(QString path);

/// Whether `path` is `folder` or lies below it, by whole components and after "." and ".." are resolved.
/// Nothing lies in an empty `folder`.
[[nodiscard]] TAVORIN_EXPORT bool isInside(const QString &path, const QString &folder);

/// Whether an untrusted `name` names one entry of a folder: not empty, "." or "..", and without "/", "\" or NUL.
[[nodiscard]] TAVORIN_EXPORT bool isPlainFileName(QStringView name);

/// Joins an untrusted relative path, with either separator, to `folder`. Empty when it is absolute, has a drive
/// letter or a NUL, leaves the folder or is the folder itself.
[[nodiscard]] TAVORIN_EXPORT std::optional<QString> joinBelow(const QString &folder, const QString &relative);

} // namespace tavorin::platform
