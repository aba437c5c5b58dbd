#pragma once

#include <tavorin/platform/Bytes.h>
#include <tavorin/pluginpkg/7z/K7z.h>

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>

// The side of an extraction that touches the disk. A "name" is an entry's, and is not trusted.
namespace tavorin::sevenz {

struct Failure
{
    Failure(K7zError stage, QString object, std::initializer_list<qint64> numbers = {});

    K7zError error;
    QString detail;
};

/// The folder that an archive is unpacked into. Nothing is made outside it.
class Destination
{
public:
    explicit Destination(QString folder)
        : m_folder(std::move(folder))
    {
    }

    [[nodiscard]] bool create() const;
    [[nodiscard]] bool createFolder(const QString &name) const;

    /// Makes the folders above a file and answers its path. Empty if that would not lie below the destination.
    [[nodiscard]] std::optional<QString> prepareFile(const QString &name);

private:
    QString m_folder;
    QString m_lastParent; ///< Neighbours in an archive mostly share their folder.
};

/// With "/" for a separator, and "." and ".." resolved.
[[nodiscard]] QString cleanName(const QString &name);

[[nodiscard]] std::optional<Failure> writeFile(const QString &path, const QString &name, Bytes content);
[[nodiscard]] std::optional<Failure> verifyFile(const QString &path, const QString &name, qint64 size,
                                                std::uint32_t crc);

/// Takes the Unix permissions from an entry's attributes, or else their read-only flag.
void applyAttributes(const QString &path, std::uint32_t attributes);

} // namespace tavorin::sevenz
