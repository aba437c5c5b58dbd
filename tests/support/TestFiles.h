#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace tavorin::test {

/// Files by their paths relative to a folder, with their content.
using FileTree = QMap<QString, QByteArray>;

/// Writes a file and the folders above it, or fails the test. A link is replaced, not followed. Answers `path`.
QString writeFile(const QString &path, const QByteArray &content);

/// The content of a file. Fails the test when it cannot be read.
[[nodiscard]] QByteArray readFile(const QString &path);

void writeTree(const QString &folder, const FileTree &files);

/// Every file below a folder, hidden ones too.
[[nodiscard]] FileTree readTree(const QString &folder);

/// The mode bits of a file or folder, as in 0700; a link's own, not its target's. -1 when there is none. Looked up,
/// not tried: a test that runs as root may enter anything.
[[nodiscard]] int modeOf(const QString &path);

/// Bytes that do not compress, and are the same for the same seed.
[[nodiscard]] QByteArray randomBytes(int count, quint32 seed = 0);

} // namespace tavorin::test
