#include "NsePlace.h"

#include <tavorin/platform/Paths.h>

#include <QDir>
#include <QFileInfo>

namespace nse = tavorin::filedialog::nse;
namespace platform = tavorin::platform;

namespace {

/// The folder below `root` that `relative` names; `root` itself when it names none or leaves it.
QString below(const QString &root, const QString &relative)
{
    if (relative.isEmpty())
        return root;
    return platform::joinBelow(root, relative).value_or(root);
}

/// The nearest folder that exists at or above `path`, no higher than `root`.
QString existingFolder(const QString &path, const QString &root)
{
    QString folder = QDir::cleanPath(path);
    while (folder != root && !QFileInfo(folder).isDir() && platform::isInside(folder, root))
        folder = QFileInfo(folder).path();
    return platform::isInside(folder, root) ? folder : root;
}

NsePlace recordPlace(const QString &id, const QString &name, const QString &root)
{
    NsePlace place;
    if (id.startsWith(QLatin1String(nse::kCompanyPrefix))) {
        place.companyId = id.mid(int(qstrlen(nse::kCompanyPrefix)));
        const QString team = below(root, QString::fromUtf16(nse::kTeamDocuments));
        place.folder = platform::isPlainFileName(name) ? below(team, name) : team;
        return place;
    }
    const QString path = below(root, id);
    const QFileInfo entry(path);
    if (entry.isFile()) {
        place.folder = entry.path();
        place.selected = entry.fileName();
    } else {
        place.folder = path;
    }
    return place;
}

} // namespace

NsePlace placeFor(const nse::Record &record, const QString &userId, const QString &root)
{
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return {};
    NsePlace place;
    switch (record.enterType) {
    case nse::EnterType::Once:
        place = recordPlace(record.recordIdOnce, record.recordNameOnce, root);
        break;
    case nse::EnterType::Named:
        if (record.folderName.isEmpty() && !userId.isEmpty() && record.userId == userId && !record.recordId.isEmpty())
            place = recordPlace(record.recordId, record.recordName, root);
        else
            place.folder = below(root, record.folderName);
        break;
    case nse::EnterType::Plain:
    case nse::EnterType::None:
        place.folder = below(root, record.folderName);
        break;
    }
    const QString folder = existingFolder(place.folder, root);
    if (folder != place.folder) {
        // The entry to select was in the folder that is missing.
        place.selected.clear();
        place.folder = folder;
    }
    return place;
}
