#include "RecentRules_p.h"

#include <tavorin/comm/services/DravoEnums.h>

#include <algorithm>

namespace tavorin::filedialog::recent {
namespace {

constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = kKiB * kKiB;
constexpr int kMiBDecimals = 2;

const QString kTeamFolder = QStringLiteral(u"团队文档\\");

struct OnlineKind
{
    const char *kind;
    const char *iconName;
    /// The page of the diagram service that opens it; null for a form, which has none.
    const char *page;
};
// Each kind has its own icon: the flow chart's is the one of ".pof", the mind map's the one of ".pom".
constexpr OnlineKind kOnlineKinds[] = {
    {"po_flow", ".pof", "Flow"},
    {"po_mind", ".pom", "Mind"},
    {"qpx_form", ".form", nullptr},
};

constexpr char kOnlineDocumentAddress[] = "plugin://pageProcesson_%1?%2&%3";

const OnlineKind *onlineKind(const QString &kind)
{
    for (const OnlineKind &online : kOnlineKinds) {
        if (kind == QLatin1String(online.kind))
            return &online;
    }
    return nullptr;
}

} // namespace

RowState stateOfSyncStatus(qint32 syncStatus)
{
    // The status is the cloud service's state of the file's transfer.
    using qpx::dravo::FileTransferState;
    switch (FileTransferState(syncStatus)) {
    case FileTransferState::NotDownloaded:
        return RowState::CloudOnly;
    case FileTransferState::Downloaded:
    case FileTransferState::DownloadOK:
    case FileTransferState::UploadOK:
        return RowState::Newest;
    case FileTransferState::Downloading:
        return RowState::Downloading;
    case FileTransferState::CloudHasNewVersion:
        return RowState::Differs;
    default:
        return RowState::None;
    }
}

QString sizeText(qint64 bytes)
{
    if (bytes <= 0)
        return QStringLiteral("0KB");
    if (bytes < kKiB)
        return QStringLiteral("1KB");
    if (bytes < kMiB)
        return QStringLiteral("%1KB").arg(bytes / kKiB);
    return QStringLiteral("%1MB").arg(double(bytes) / double(kMiB), 0, 'f', kMiBDecimals);
}

QString timeText(const QDateTime &time)
{
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
}

QString cloudPathText(const QString &cloudPath)
{
    if (cloudPath.startsWith(kTeamFolder, Qt::CaseInsensitive))
        return cloudPath.mid(kTeamFolder.size());
    return cloudPath;
}

bool isOnlineKind(const QString &kind)
{
    return !onlineIconName(kind).isEmpty();
}

QString onlineIconName(const QString &kind)
{
    const OnlineKind *online = onlineKind(kind);
    return online ? QLatin1String(online->iconName) : QString();
}

QString onlineDocumentAddress(const QString &kind, const QString &fileId, const QString &groupId)
{
    const OnlineKind *online = onlineKind(kind);
    if (!online || !online->page)
        return {};
    return QString::fromLatin1(kOnlineDocumentAddress).arg(QLatin1String(online->page), fileId, groupId);
}

bool isApplicationKind(const QString &kind)
{
    // Every tab but the first, which lets all kinds pass.
    return std::any_of(kKindKeys.begin() + 1, kKindKeys.end(),
                       [&](const char *key) { return kind == QLatin1String(key); });
}

bool passesFilter(const QString &kind, const QString &filter)
{
    if (filter.isEmpty() || filter.compare(QLatin1String(kKindKeys[0]), Qt::CaseInsensitive) == 0)
        return true;
    return kind.compare(filter, Qt::CaseInsensitive) == 0;
}

} // namespace tavorin::filedialog::recent
