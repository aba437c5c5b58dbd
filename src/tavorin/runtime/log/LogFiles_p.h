#pragma once

#include <tavorin/Export.h>

#include <QDate>

#include <filesystem>
#include <string>

namespace tavorin {

/// Scrambles a block, or undoes that. It keeps a casual eye off the files and is no protection.
TAVORIN_AUTOTEST_EXPORT void scrambleLogBlock(std::string &block);

/// The files of one process's log. What cannot be written is lost in silence: there is nowhere to report it.
///
///     folder/name                    the snapshot of the buffer
///     folder/kflog/date/name_pid     the daily file
class TAVORIN_AUTOTEST_EXPORT LogFiles
{
public:
    LogFiles(const std::filesystem::path &folder, const std::string &logName);

    void createFolders() const;
    void writeSnapshot(std::string buffer) const;
    void appendToDay(QDate day, std::string block) const;
    /// Keeps the day folders with the greatest names, which are the newest. Links are never followed.
    void removeOldDays(int daysKept) const;

private:
    std::filesystem::path m_snapshot;
    std::filesystem::path m_daysFolder;
    std::string m_dailyName;
};

} // namespace tavorin
