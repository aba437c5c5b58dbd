#pragma once

#include <support/TestFiles.h>

#include <QStringList>

namespace tavorin::test {

enum class PatchFormat { Binary, Ensemble };

/// The content of an "Update.cfg" with these lines.
[[nodiscard]] QByteArray makeUpdateList(const QStringList &lines);

/// A file's line of an "Update.cfg", with the digest of the content that the file is to have.
[[nodiscard]] QString updateLine(const QString &operation, const QString &path, const QByteArray &content);

/// The patch folder that turns one version into the next: "Update.cfg", the added files and the patches.
[[nodiscard]] FileTree makeUpdate(const FileTree &oldVersion, const FileTree &newVersion, PatchFormat format);

} // namespace tavorin::test
