#include "FreshIniName_p.h"

#include <QFile>
#include <QFileInfo>

namespace tavorin {

FreshIniName::FreshIniName(const QString &path)
    : m_folder(std::in_place)
    , m_name(m_folder->filePath(QStringLiteral("file.ini")))
{
    // Writes through the link go to its target: QSaveFile follows links.
    if (!m_folder->isValid() || !QFile::link(QFileInfo(path).absoluteFilePath(), m_name)) {
        m_folder.reset();
        m_name = path;
    }
}

} // namespace tavorin
