#include "LogFiles_p.h"

#include <tavorin/platform/File.h>
#include <tavorin/platform/Files.h>
#include <tavorin/platform/Paths.h>

#include <QCoreApplication>
#include <QDir>
#include <QtEndian>

#include <array>

namespace fs = std::filesystem;
using tavorin::platform::File;

namespace tavorin {
namespace {

// The same value as in tools/read_log.py.
constexpr std::array<std::uint8_t, 8> kScrambleKey = {0xb7, 0x9c, 0xe4, 0x8a, 0xd3, 0xa9, 0xf1, 0xc6};

void createFolder(const fs::path &folder)
{
    std::error_code ignored;
    fs::create_directories(folder, ignored);
}

void writeScrambled(const fs::path &path, File::Mode mode, std::string block)
{
    scrambleLogBlock(block);
    createFolder(path.parent_path());
    // Processes with one log name share a snapshot file, and may quit together.
    std::optional<File> file = File::open(path, mode, platform::kPrivateFile);
    if (file && file->tryLock(File::Lock::Exclusive))
        static_cast<void>(file->write(asBytes(block)));
}

} // namespace

void scrambleLogBlock(std::string &block)
{
    const auto key = qFromUnaligned<std::uint64_t>(kScrambleKey.data());
    char *word = block.data();
    for (std::size_t left = block.size() / sizeof(key); left > 0; --left, word += sizeof(key))
        qToUnaligned(qFromUnaligned<std::uint64_t>(word) ^ key, word);
}

LogFiles::LogFiles(const fs::path &folder, const std::string &logName)
    : m_snapshot(folder / logName)
    , m_daysFolder(folder / "kflog")
    , m_dailyName(logName + '_' + std::to_string(QCoreApplication::applicationPid()))
{
}

void LogFiles::createFolders() const
{
    createFolder(m_daysFolder);
}

void LogFiles::writeSnapshot(std::string buffer) const
{
    // Every snapshot has the same size, so it covers the one before it.
    writeScrambled(m_snapshot, File::Mode::ReadWrite, std::move(buffer));
}

void LogFiles::appendToDay(QDate day, std::string block) const
{
    const fs::path dayFolder = m_daysFolder / day.toString(Qt::ISODate).toStdString();
    writeScrambled(dayFolder / m_dailyName, File::Mode::Append, std::move(block));
}

void LogFiles::removeOldDays(int daysKept) const
{
    const QDir folder(platform::fromPath(m_daysFolder));
    const QStringList newestFirst =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::Reversed);
    for (const QString &day : newestFirst.mid(daysKept))
        platform::removeTree(folder.filePath(day));
}

} // namespace tavorin
