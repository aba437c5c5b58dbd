#include "FileNameWalk.h"

#include "NameMatch.h"

#include <QFile>

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavorin::tamlofind {
namespace {

/// What one getdents64() call may fill: a folder of some hundred entries in one call.
constexpr std::size_t kEntryBufferSize = 64 * 1024;

/// A descriptor that closes with its scope.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    [[nodiscard]] int get() const { return m_fd; }

private:
    int m_fd;
};

/// The kind of an entry as stat() tells it, for file systems that leave d_type unknown.
unsigned char kindOf(int folder, const char *name, int flags)
{
    struct stat info;
    if (::fstatat(folder, name, &info, flags) != 0)
        return DT_UNKNOWN;
    if (S_ISDIR(info.st_mode))
        return DT_DIR;
    if (S_ISREG(info.st_mode))
        return DT_REG;
    return S_ISLNK(info.st_mode) ? DT_LNK : DT_UNKNOWN;
}

class Walk
{
public:
    Walk(const NameMatch &match, const std::atomic<bool> &cancelled, WalkSink &sink)
        : m_match(match)
        , m_cancelled(cancelled)
        , m_sink(sink)
        , m_entries(std::make_unique<char[]>(kEntryBufferSize))
    {
    }

    void run(const std::string &root)
    {
        // The root itself may be a link, as a home folder is where /home lies on another disk; nothing below it is.
        visit(root, /*followLink=*/true);
        while (!m_pending.empty() && !isCancelled()) {
            const std::string folder = std::move(m_pending.back());
            m_pending.pop_back();
            visit(folder, /*followLink=*/false);
        }
    }

private:
    [[nodiscard]] bool isCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

    void visit(const std::string &folder, bool followLink)
    {
        readFolder(folder, followLink);
        if (!isCancelled())
            m_sink.folderRead();
    }

    void readFolder(const std::string &folder, bool followLink)
    {
        const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW)));
        struct stat info;
        if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0)
            return;
        if (!m_device)
            m_device = info.st_dev;
        if (info.st_dev != *m_device || !m_visited.insert(info.st_ino).second)
            return;

        QString decodedFolder; // made on the first match, shared by the folder's results
        const auto found = [&](const QString &name) {
            if (decodedFolder.isNull())
                decodedFolder = QFile::decodeName(QByteArray::fromStdString(folder));
            m_sink.found(decodedFolder, name);
        };
        for (;;) {
            const ssize_t filled = ::getdents64(fd.get(), m_entries.get(), kEntryBufferSize);
            if (filled <= 0)
                return;
            for (ssize_t offset = 0; offset < filled;) {
                if (isCancelled())
                    return;
                const auto *entry = reinterpret_cast<const dirent64 *>(m_entries.get() + offset);
                offset += entry->d_reclen;
                const char *name = entry->d_name;
                if (name[0] == '.') // hidden, and "." and ".."
                    continue;
                unsigned char kind = entry->d_type;
                if (kind == DT_UNKNOWN)
                    kind = kindOf(fd.get(), name, AT_SYMLINK_NOFOLLOW);
                if (kind == DT_DIR) {
                    m_pending.push_back(childPath(folder, name));
                } else if (kind == DT_REG || kind == DT_LNK) {
                    std::optional<QString> matched = m_match.match(name);
                    // A link counts as the file it leads to; one that leads elsewhere or nowhere is no file.
                    if (matched && (kind == DT_REG || kindOf(fd.get(), name, 0) == DT_REG))
                        found(*matched);
                }
            }
        }
    }

    static std::string childPath(const std::string &folder, const char *name)
    {
        std::string path = folder;
        if (path.back() != '/')
            path += '/';
        return path += name;
    }

    const NameMatch &m_match;
    const std::atomic<bool> &m_cancelled;
    WalkSink &m_sink;
    std::unique_ptr<char[]> m_entries;
    /// The root's file system, once it has been opened.
    std::optional<dev_t> m_device;
    /// The folders still to read, deepest last.
    std::vector<std::string> m_pending;
    /// The folders read, by inode: all lie on one file system.
    std::unordered_set<ino_t> m_visited;
};

} // namespace

void walkFiles(const std::string &root, const NameMatch &match, const std::atomic<bool> &cancelled, WalkSink &sink)
{
    if (!match.isEmpty())
        Walk(match, cancelled, sink).run(root);
}

} // namespace tavorin::tamlofind
