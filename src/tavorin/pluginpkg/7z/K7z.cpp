/*
 * Extracts an archive to a folder on disk or to a map in memory. Both extractArchive() overloads
 * put a cancellable stream between the data and K7zArchive, open the archive and walk its entries
 * in order, stopping at the first failure and leaving in place what was already extracted. The K7z
 * methods wrap them for callers that do not cancel.
 */
#include "K7z.h"

#include <tavorin/platform/Paths.h>
#include <tavorin/pluginpkg/7z/K7zArchive_p.h>
#include <tavorin/pluginpkg/7z/K7z_p.h>

#include <cerrno>
#include <limits>
#include <new>

using namespace tavorin;
using namespace tavorin::sevenz;

namespace {

/// The decoders read their input in small pieces, so a read that fails also stops them within a solid block.
class CancellableInStream : public K7zInStream
{
public:
    // Keeps references only: the source and the callback must outlive the stream.
    CancellableInStream(K7zInStream &source, const IsCancelled &isCancelled)
        : m_source(source)
        , m_isCancelled(isCancelled)
    {
    }

    // An empty callback means that nothing cancels. It runs before each read and each entry, so it
    // should be quick.
    [[nodiscard]] bool isCancelled() const { return m_isCancelled && m_isCancelled(); }
    [[nodiscard]] std::uint64_t size() const override { return m_source.size(); }
    K7zResult read(std::uint64_t position, MutableBytes buffer) override
    {
        return isCancelled() ? K7zResult::Cancelled : m_source.read(position, buffer);
    }

private:
    K7zInStream &m_source;
    const IsCancelled &m_isCancelled;
};

/// Not QString::fromStdU16String(), which would take a leading U+FEFF or U+FFFE for a byte order mark.
QString storedName(const K7zEntry &entry)
{
    return QStringView(entry.name).toString();
}

// Drops the first character and ends the rest with a slash: "/" gives an empty prefix, which
// matches every entry, and "/plugin" gives "plugin/", which does not match "plugin2/a".
QString prefixOf(const QString &archiveRoot)
{
    const QString prefix = archiveRoot.mid(1);
    return prefix.isEmpty() || prefix.endsWith(u'/') ? prefix : prefix + u'/';
}

std::optional<Failure> extractFile(K7zArchive &archive, const K7zEntry &entry, const QString &name,
                                   Destination &destination, bool verify)
{
    // Comes first, so that a name outside the destination is refused before anything is decoded.
    // The later calls on the destination act on the file prepared here.
    if (!destination.prepareFile(name))
        return Failure(CreateFileFailed, name);

    Bytes data;
    if (const K7zResult result = archive.extract(entry, data); result != K7zResult::Ok)
        return Failure(ExtractFailed, name, {int(result)});

    std::optional<Failure> failure = destination.writeFile(name, data);
    // An entry without a stored CRC is not read back, even if verify is set.
    if (!failure && verify && entry.data.crc)
        failure = destination.verifyFile(name, qint64(data.size()), *entry.data.crc);
    // Last, because a mode without read permission would keep verifyFile() from opening the file.
    if (!failure && entry.attributes)
        destination.applyAttributes(*entry.attributes);
    return failure;
}

bool insertFile(K7zArchive &archive, const K7zEntry &entry, QMap<QString, QByteArray> &files)
{
    Bytes data;
    // The size is checked first, so the casts to int below cannot overflow and an oversized entry
    // is not unpacked.
    if (entry.data.size > std::numeric_limits<int>::max() || archive.extract(entry, data) != K7zResult::Ok)
        return false;
    try {
        // QByteArray copies the bytes, so the map does not depend on the archive. Of two entries
        // with the same name, the later one wins.
        files.insert(storedName(entry), QByteArray(asChars(data).data(), int(data.size())));
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

} // namespace

std::optional<Failure> sevenz::extractArchive(const QString &archivePath, const QString &destDir, const QString &prefix,
                                              bool verify, QStringList *extractedFiles, const IsCancelled &isCancelled)
{
    Destination destination(destDir);
    // Done before the archive is opened, so a missing archive still leaves the destination folder
    // behind.
    if (!destination.create())
        return Failure(CreateDirFailed, destDir);

    auto file = platform::File::open(platform::toPath(archivePath), platform::File::Mode::Read);
    // errno is read directly after the open, before another call can change it.
    if (!file)
        return Failure(OpenArchiveFailed, archivePath, {errno});
    K7zFileInStream source(std::move(*file));
    CancellableInStream stream(source, isCancelled);
    K7zArchive archive(stream);
    if (const K7zResult result = archive.open(); result != K7zResult::Ok)
        return Failure(ReadArchiveFailed, archivePath, {int(result)});

    for (const K7zEntry &entry : archive.entries()) {
        QString name = storedName(entry);
        // Asked here as well, because a folder entry reads nothing from the stream.
        if (stream.isCancelled())
            return Failure(ExtractFailed, name, {int(K7zResult::Cancelled)});
        if (!name.startsWith(prefix))
            continue;
        // The entry "plugin/" itself becomes an empty name, which createFolder() accepts as the
        // destination.
        name.remove(0, prefix.size());

        if (entry.isFolder) {
            if (!destination.createFolder(name))
                return Failure(CreateDirFailed, name);
        } else if (auto failure = extractFile(archive, entry, name, destination, verify)) {
            return failure;
        } else if (extractedFiles) {
            // Reached only once the file is written and, if asked for, verified, so a file that
            // failed is not listed.
            extractedFiles->append(cleanName(name));
        }
    }
    return std::nullopt;
}

// Keys are the names as stored, not cleaned. Folders get no key, and after a failure the map keeps
// what was inserted before.
bool sevenz::extractArchive(const QByteArray &archive, QMap<QString, QByteArray> &entries,
                            const IsCancelled &isCancelled)
{
    K7zMemInStream source(asBytes(archive));
    CancellableInStream stream(source, isCancelled);
    K7zArchive reader(stream);
    if (reader.open() != K7zResult::Ok)
        return false;
    for (const K7zEntry &entry : reader.entries()) {
        if (stream.isCancelled() || (!entry.isFolder && !insertFile(reader, entry, entries)))
            return false;
    }
    return true;
}

K7z::K7z(QObject *parent)
    : QObject(parent)
{
}

K7z::~K7z() = default;

bool K7z::extractSync(const QString &archivePath, const QString &destDir, const QString &archiveRoot, bool verify,
                      K7zError *error, QString *errorDetail, QStringList *extractedFiles)
{
    // The null callback becomes a temporary that lives until the call returns, which is as long as
    // the stream inside refers to it.
    const auto failure = extractArchive(archivePath, destDir, prefixOf(archiveRoot), verify, extractedFiles, nullptr);
    // Both outputs may be null and stay untouched on success, so only the return value tells the
    // outcome.
    if (failure && error)
        *error = failure->error;
    if (failure && errorDetail)
        *errorDetail = failure->detail;
    return !failure;
}

bool K7z::extractSync(const QByteArray &archive, QMap<QString, QByteArray> *entries)
{
    return entries && extractArchive(archive, *entries, nullptr);
}
