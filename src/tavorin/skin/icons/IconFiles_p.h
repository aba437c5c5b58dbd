#pragma once

#include <tavorin/skin/icons/IconType.h>

#include <QIcon>
#include <QPair>
#include <QVector>

namespace tavorin {

/// Folders in look-up order, each with the file name extension of its icons, such as "svg".
using IconSearchPaths = QVector<QPair<QString, QString>>;

/// Empty for IconTypeUnknown.
[[nodiscard]] QString extensionOf(IconType type);

struct IconFiles
{
    struct File
    {
        QString path;
        QIcon::Mode mode;
    };

    /// The type of the first file that was found. Files of other types are left out.
    IconType type = IconTypeUnknown;
    /// From all folders, since each may hold another size.
    QVector<File> files;
};

/// `name` lists up to four names, separated by ";", for the modes Normal, Active, Selected and Disabled.
[[nodiscard]] IconFiles findIconFiles(const QString &name, const IconSearchPaths &searchPaths);

} // namespace tavorin
