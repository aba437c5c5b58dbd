#pragma once

#include <tavorin/Export.h>

#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace tavorin {

/// A name of an INI file that QSettings has never seen, for as long as this object lives.
///
/// QSettings keeps one parsed copy of each file for the whole process, and takes it again for as long as the file's
/// size and time look unchanged. A file replaced while it is read can leave that copy older than the time it is kept
/// under, and a write that failed leaves its changes in the copy, for every later reader of the path and for the next
/// write, which puts them into the file. Under a name never used before, QSettings parses the file afresh, and what it
/// keeps is never taken again. The name is a link in a folder of its own; where none can be made, it is the path.
class TAVORIN_AUTOTEST_EXPORT FreshIniName
{
public:
    explicit FreshIniName(const QString &path);

    [[nodiscard]] const QString &name() const { return m_name; }

private:
    std::optional<QTemporaryDir> m_folder;
    QString m_name;
};

} // namespace tavorin
