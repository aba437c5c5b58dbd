#pragma once

#include <tavorin/Export.h>
#include <tavorin/platform/Bytes.h>

#include <filesystem>
#include <optional>
#include <utility>

namespace tavorin::platform {

/// Modes for new files, before the user's umask.
inline constexpr std::filesystem::perms kOrdinaryFile{0666};
/// For a file that only its owner may read and write.
inline constexpr std::filesystem::perms kPrivateFile{0600};

/// Makes `folder` and those of its parents that are missing. Only the user can enter a folder that this makes; one
/// that was there keeps its mode, since the user or a caller may have chosen it. True when `folder` is then a folder.
TAVORIN_EXPORT bool makePrivateFolders(const std::filesystem::path &folder);
/// As makePrivateFolders(), and closes `folder` itself to others when it was there already: for a folder that the
/// library names and keeps for itself. False, and nothing changed, when `folder` is a link or someone else's.
TAVORIN_EXPORT bool makeOwnFolderPrivate(const std::filesystem::path &folder);
/// Closes a file of the user's to others, one that an earlier version made readable by all. A link or someone else's
/// file is left as it is. True when no such file exists or when it is then private.
TAVORIN_EXPORT bool makeOwnFilePrivate(const std::filesystem::path &file);

/// An open, unbuffered file. Needs no Qt. Programs that the process starts do not inherit it.
/// After a failure `errno` tells the cause.
class TAVORIN_EXPORT File
{
public:
    /// How open() opens a file.
    enum class Mode {
        Read,
        ReadWrite, ///< Creates a missing file and keeps the content of an existing one.
        Append, ///< Creates a missing file.
        Overwrite, ///< Creates a missing file and empties an existing one.
        CreateNew, ///< Fails if the name is taken, also by a link.
    };
    /// The kinds of tryLock(): any number of shared holders, or one exclusive.
    enum class Lock { Shared, Exclusive };

    /// Opens `path`; a file that it creates gets `permissions`, less the umask. Empty on failure.
    [[nodiscard]] static std::optional<File> open(const std::filesystem::path &path, Mode mode,
                                                  std::filesystem::perms permissions = kOrdinaryFile);

    /// Takes over an open descriptor.
    explicit File(int descriptor);
    /// Takes over the descriptor of `other`, which is left closed.
    File(File &&other) noexcept;
    /// Closes this file and takes over the descriptor of `other`, which is left closed.
    File &operator=(File &&other) noexcept;
    ~File();

    /// The system's descriptor, which stays this object's; -1 once it is released.
    [[nodiscard]] int descriptor() const { return m_descriptor; }
    /// Gives up the descriptor, which the caller then closes.
    [[nodiscard]] int release() { return std::exchange(m_descriptor, -1); }
    /// The size in bytes, or empty when the system cannot tell.
    [[nodiscard]] std::optional<std::uint64_t> size() const;

    /// Fills `buffer` and answers the number of bytes read, which is smaller only at the end of the file.
    [[nodiscard]] std::optional<std::size_t> read(MutableBytes buffer);
    /// Writes all of `bytes`.
    [[nodiscard]] bool write(Bytes bytes);
    /// Moves to an offset from the start, where the next read or write happens.
    [[nodiscard]] bool seek(std::uint64_t position);
    /// Sets the mode of the file, as given and without the umask.
    [[nodiscard]] bool setPermissions(std::filesystem::perms permissions);
    /// Returns once the content is on the disk.
    [[nodiscard]] bool sync();
    /// Closes now. Unlike the destructor, it reports a write error that shows only then.
    [[nodiscard]] bool close();

    /// Takes an advisory lock, which excludes other File objects of this process too. Never waits.
    /// The lock ends with unlock(), with this object or with its process.
    [[nodiscard]] bool tryLock(Lock lock);
    /// Gives up the lock of tryLock(); nothing happens without one.
    void unlock();

private:
    int m_descriptor;
};

} // namespace tavorin::platform
