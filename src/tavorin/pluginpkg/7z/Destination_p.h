#pragma once

#include <tavorin/platform/Bytes.h>
#include <tavorin/platform/Folder.h>
#include <tavorin/pluginpkg/7z/K7z.h>

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

// The side of an extraction that touches the disk. A "name" is an entry's, and is not trusted.
namespace tavorin::sevenz {

struct Failure
{
    Failure(K7zError stage, QString object, std::initializer_list<qint64> numbers = {});

    K7zError error;
    QString detail;
};

/// The folder that an archive is unpacked into. Nothing is made outside it, and no folder on the way to a file is
/// passed through a link, whether it leads out or not: the archive makes none, so each was put there by someone else.
class Destination
{
public:
    explicit Destination(QString folder)
        : m_folder(std::move(folder))
    {
    }

    /// Makes the destination itself, following links in its path, which the caller chose.
    [[nodiscard]] bool create();
    [[nodiscard]] bool createFolder(const QString &name) const;

    /// Makes the folders above a file, which the next writeFile() writes. False if the file would not lie below the
    /// destination. A folder that cannot be made shows only as the failure of writeFile().
    [[nodiscard]] bool prepareFile(const QString &name);

    /// Writes the prepared file anew; a file or link in its way is removed, never written into or followed.
    [[nodiscard]] std::optional<Failure> writeFile(const QString &name, Bytes content);
    /// Reads the written file back.
    [[nodiscard]] std::optional<Failure> verifyFile(const QString &name, qint64 size, std::uint32_t crc) const;
    /// Takes the Unix permissions from an entry's attributes, or else their read-only flag.
    void applyAttributes(std::uint32_t attributes) const;

private:
    QString m_folder;
    std::optional<platform::Folder> m_root;
    std::optional<QString> m_parentName; ///< Neighbours in an archive mostly share their folder.
    std::optional<platform::Folder> m_parent; ///< Empty when it could not be made.
    std::string m_fileName;
};

/// With "/" for a separator, and "." and ".." resolved.
[[nodiscard]] QString cleanName(const QString &name);

} // namespace tavorin::sevenz
