#include "Destination_p.h"

#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/crypto/KCrc32_p.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <filesystem>

namespace fs = std::filesystem;

namespace tavorin::sevenz {

namespace {

constexpr std::uint32_t kReadOnlyAttribute = 0x0001;
constexpr std::uint32_t kHasUnixMode = 0x8000;
constexpr unsigned kUnixModeShift = 16;

constexpr std::size_t kReadBackPieceSize = 65536;

/// A file in the way is removed, not emptied: another process may have it mapped, and it may be a link that leads out.
bool openAfresh(QFile &file)
{
    constexpr auto kMode = QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered;
    if (file.open(kMode))
        return true;

    std::error_code error;
    const fs::path path = platform::toPath(file.fileName());
    const fs::file_status existing = fs::symlink_status(path, error);
    const bool replaceable =
        !fs::is_directory(existing) && (existing.permissions() & fs::perms::owner_write) != fs::perms::none;
    return !error && replaceable && fs::remove(path, error) && file.open(kMode);
}

} // namespace

Failure::Failure(K7zError stage, QString object, std::initializer_list<qint64> numbers)
    : error(stage)
    , detail(std::move(object))
{
    for (const qint64 number : numbers)
        detail += u';' + QString::number(number);
}

bool Destination::create() const
{
    return !m_folder.isEmpty() && QDir().mkpath(m_folder);
}

bool Destination::createFolder(const QString &name) const
{
    if (const auto path = platform::joinBelow(m_folder, name))
        return QDir().mkpath(*path);
    return name.isEmpty() || cleanName(name) == u"."; // The destination itself.
}

std::optional<QString> Destination::prepareFile(const QString &name)
{
    const auto path = platform::joinBelow(m_folder, name);
    if (!path)
        return std::nullopt;
    // A failure here shows when the file is opened.
    const QString parent = path->left(path->lastIndexOf(u'/') + 1);
    if (parent != m_lastParent && QDir().mkpath(parent))
        m_lastParent = parent;
    return path;
}

QString cleanName(const QString &name)
{
    return QDir::cleanPath(platform::withForwardSlashes(name));
}

std::optional<Failure> writeFile(const QString &path, const QString &name, Bytes content)
{
    QFile file(path);
    if (!openAfresh(file))
        return Failure(CreateFileFailed, name, {file.error()});

    const auto size = qint64(content.size());
    const qint64 written = size > 0 ? file.write(asChars(content).data(), size) : 0;
    file.close(); // Some file systems report a full disk only now.
    if (written != size || file.error() != QFile::NoError)
        return Failure(WriteFileFailed, name, {std::max<qint64>(written, 0), size});
    return std::nullopt;
}

std::optional<Failure> verifyFile(const QString &path, const QString &name, qint64 size, std::uint32_t crc)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Failure(VerifyOpenFailed, name, {file.error()});
    if (file.size() != size)
        return Failure(VerifySizeMismatch, name, {file.size(), size});

    std::array<char, kReadBackPieceSize> piece;
    std::uint32_t crcRegister = KCrc32::kInitialRegister;
    while (const qint64 count = std::max<qint64>(file.read(piece.data(), piece.size()), 0))
        crcRegister = KCrc32::update(crcRegister, asBytes(piece).first(count));
    if (~crcRegister != crc)
        return Failure(VerifyCrcMismatch, name);
    return std::nullopt;
}

void applyAttributes(const QString &path, std::uint32_t attributes)
{
    constexpr fs::perms kWritable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

    // The content is complete either way, and some file systems have no permissions.
    std::error_code ignored;
    // "all" leaves out the set-ID and sticky bits. Nobody but the user may change code that the user runs, so
    // group and others never get write access: a link entry, which becomes a plain file, has mode 0777.
    constexpr fs::perms kKept = fs::perms::all & ~(fs::perms::group_write | fs::perms::others_write);
    if (attributes & kHasUnixMode)
        fs::permissions(platform::toPath(path), fs::perms(attributes >> kUnixModeShift) & kKept, ignored);
    else if (attributes & kReadOnlyAttribute)
        fs::permissions(platform::toPath(path), kWritable, fs::perm_options::remove, ignored);
}

} // namespace tavorin::sevenz
