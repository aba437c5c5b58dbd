#include "KRecentFileProxy.h"

KRecentFileProxy::KRecentFileProxy(QObject *parent)
    : QObject(parent)
{
    // Queued connections look the list up by the name that the signals use.
    qRegisterMetaType<RecordInfoList>("RecordInfoList");
}

bool KRecentFileProxy::isModuleActive()
{
    return false;
}

void KRecentFileProxy::activateModule() { }

void KRecentFileProxy::loadCloudFavoriteItems() { }

void KRecentFileProxy::cancelFavoriteItem(const QString &, const QString &, const QString &) { }

void KRecentFileProxy::setFavoriteItem(const QString &, const QString &, const QString &) { }

void KRecentFileProxy::loadRecentRecords(RecordType) { }

void KRecentFileProxy::updateRecentRoamingFiles(bool, const QString &, bool) { }

void KRecentFileProxy::fetchMoreRecentRoamingFiles(const QString &, int, bool) { }

RecordInfoList KRecentFileProxy::recentRecords(RecordType, int, bool)
{
    return {};
}

RecordInfoList KRecentFileProxy::recentRoamingCloudRecords(int)
{
    return {};
}

QStringList KRecentFileProxy::getRecentLocalFiles()
{
    return {};
}

bool KRecentFileProxy::isRecordLoaded(RecordType)
{
    return false;
}

void KRecentFileProxy::addRecentRecord(const QVariantMap &) { }

void KRecentFileProxy::checkLocalRecordExist(RecordType) { }

bool KRecentFileProxy::containsRecord(const QString &)
{
    return false;
}

bool KRecentFileProxy::isRoamingDocument(const QString &)
{
    return false;
}

void KRecentFileProxy::clearInvalidRecords(RecordType) { }

void KRecentFileProxy::removeRecentRecord(const QString &) { }

void KRecentFileProxy::setRecordFixed(const QString &, bool) { }

bool KRecentFileProxy::itemFavoriteFolderStatus(const QString &)
{
    return false;
}

void KRecentFileProxy::setRecordStarTag(const QString &, bool) { }

bool KRecentFileProxy::recordFixedStatus(const QString &)
{
    return false;
}

void KRecentFileProxy::setItemFavoriteStatus(const QString &, const QString &, const QString &, const QString &, bool)
{
}

QString KRecentFileProxy::itemFavoriteFileIdStatus(const QString &)
{
    return {};
}

QString KRecentFileProxy::itemFavoriteGroupIdStatus(const QString &)
{
    return {};
}

QString KRecentFileProxy::itemFavoriteIdStatus(const QString &)
{
    return {};
}

bool KRecentFileProxy::recordStarTagStatus(const QString &)
{
    return false;
}

bool KRecentFileProxy::removeFavoriteRecord(const QString &)
{
    return false;
}

QString KRecentFileProxy::getRecordParamKey(RecordParamKey)
{
    return {};
}

bool KRecentFileProxy::updateRecentRecord(const QVariantMap &)
{
    return false;
}

#include "moc_KRecentFileProxy.cpp"
