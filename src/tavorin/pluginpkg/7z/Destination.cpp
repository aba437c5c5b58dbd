#include "Destination_p.h"

#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/crypto/KCrc32_p.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace tavorin::sevenz {

namespace {

constexpr std::uint32_t kReadOnlyAttribute = 0x0001;
constexpr std::uint32_t kHasUnixMode = 0x8000;
constexpr unsigned kUnixModeShift = 16;

constexpr std::size_t kReadBackPieceSize = 65536;

/// A file in the way is removed, not emptied: another process may have it mapped, and it may be a link that leads out.
std::optional<platform::File> openAfresh(const platform::Folder &folder, const std::string &name)
{
    constexpr auto kMode = platform::File::Mode::CreateNew;
    if (auto file = folder.openFile(name, kMode); file || errno != EEXIST)
        return file;

    const std::optional<fs::file_status> existing = folder.entryStatus(name);
    const bool replaceable = existing && !fs::is_directory(*existing)
        && (existing->permissions() & fs::perms::owner_write) != fs::perms::none;
    return replaceable && folder.removeFile(name) ? folder.openFile(name, kMode) : std::nullopt;
}

} // namespace

Failure::Failure(K7zError stage, QString object, std::initializer_list<qint64> numbers)
    : error(stage)
    , detail(std::move(object))
{
    for (const qint64 number : numbers)
        detail += u';' + QString::number(number);
}

bool Destination::create()
{
    if (!m_folder.isEmpty() && QDir().mkpath(m_folder))
        m_root = platform::Folder::open(platform::toPath(m_folder));
    return m_root.has_value();
}

bool Destination::createFolder(const QString &name) const
{
    if (platform::joinBelow(m_folder, name))
        return m_root->makeBelow(platform::toPath(cleanName(name))).has_value();
    return name.isEmpty() || cleanName(name) == u"."; // The destination itself.
}

bool Destination::prepareFile(const QString &name)
{
    if (!platform::joinBelow(m_folder, name))
        return false;
    const QString clean = cleanName(name);
    const qsizetype slash = clean.lastIndexOf(u'/');
    const QString parent = clean.left(std::max<qsizetype>(slash, 0));
    m_fileName = platform::toPath(clean.mid(slash + 1)).native();
    if (parent != m_parentName || !m_parent) {
        m_parentName = parent;
        m_parent = m_root->makeBelow(platform::toPath(parent));
    }
    return true;
}

QString cleanName(const QString &name)
{
    return QDir::cleanPath(platform::withForwardSlashes(name));
}

std::optional<Failure> Destination::writeFile(const QString &name, Bytes content)
{
    std::optional<platform::File> opened = m_parent ? openAfresh(*m_parent, m_fileName) : std::nullopt;
    QFile file;
    if (!opened || !file.open(opened->descriptor(), QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failure(CreateFileFailed, name, {QFile::OpenError});
    // The descriptor stays the File's, which closes it; QFile only writes through it.
    const auto size = qint64(content.size());
    const qint64 written = size > 0 ? file.write(asChars(content).data(), size) : 0;
    file.close();
    const bool closed = opened->close(); // Some file systems report a full disk only now.
    if (written != size || file.error() != QFile::NoError || !closed)
        return Failure(WriteFileFailed, name, {std::max<qint64>(written, 0), size});
    return std::nullopt;
}

std::optional<Failure> Destination::verifyFile(const QString &name, qint64 size, std::uint32_t crc) const
{
    std::optional<platform::File> file = m_parent->openFile(m_fileName, platform::File::Mode::Read);
    if (!file)
        return Failure(VerifyOpenFailed, name, {QFile::OpenError});
    const auto actualSize = qint64(file->size().value_or(0));
    if (actualSize != size)
        return Failure(VerifySizeMismatch, name, {actualSize, size});

    std::array<std::uint8_t, kReadBackPieceSize> piece;
    std::uint32_t crcRegister = KCrc32::kInitialRegister;
    while (const std::size_t count = file->read(piece).value_or(0))
        crcRegister = KCrc32::update(crcRegister, Bytes(piece).first(count));
    if (~crcRegister != crc)
        return Failure(VerifyCrcMismatch, name);
    return std::nullopt;
}

void Destination::applyAttributes(std::uint32_t attributes) const
{
    constexpr fs::perms kWritable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // "all" leaves out the set-ID and sticky bits. Nobody but the user may change code that the user runs, so
    // group and others never get write access: a link entry, which becomes a plain file, has mode 0777.
    constexpr fs::perms kKept = fs::perms::all & ~(fs::perms::group_write | fs::perms::others_write);

    // The content is complete either way, and some file systems have no permissions.
    std::optional<platform::File> file = m_parent->openFile(m_fileName, platform::File::Mode::Read);
    const std::optional<fs::file_status> status = m_parent->entryStatus(m_fileName);
    if (!file || !status)
        return;
    if (attributes & kHasUnixMode)
        static_cast<void>(file->setPermissions(fs::perms(attributes >> kUnixModeShift) & kKept));
    else if (attributes & kReadOnlyAttribute)
        static_cast<void>(file->setPermissions(status->permissions() & fs::perms::all & ~kWritable));
}

} // namespace tavorin::sevenz
