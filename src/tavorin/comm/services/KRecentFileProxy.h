#pragma once

#include <tavorin/Export.h>
#include <tavorin/comm/services/RecordInfo.h>

#include <QObject>
#include <QStringList>
#include <QVariantMap>

/// The suite's lists of recent files and favourites, which live in the host. The host derives from this class, emits
/// its signals and hands its object out from KCoreApplication::recentFileProxy(). Here every operation does nothing
/// and answers false or empty. For the GUI thread.
class TAVORIN_EXPORT KRecentFileProxy : public QObject
{
    Q_OBJECT

public:
    /// A proxy whose lists are empty.
    explicit KRecentFileProxy(QObject *parent = nullptr);

    /// The host's operations on its lists. The suite's modules call them through the virtual table, so their order
    /// must not change. Here each does nothing and answers false or empty.
    ///@{
    virtual bool isModuleActive();
    virtual void activateModule();
    virtual void loadCloudFavoriteItems();
    virtual void cancelFavoriteItem(const QString &, const QString &, const QString &);
    virtual void setFavoriteItem(const QString &, const QString &, const QString &);
    /// sigRecentFileListChanged() or sigRecentFoldersListChanged() tells when they have been loaded.
    virtual void loadRecentRecords(RecordType type);
    virtual void updateRecentRoamingFiles(bool, const QString &, bool);
    virtual void fetchMoreRecentRoamingFiles(const QString &, int, bool);
    /// At most `count` records of any of `types`.
    virtual RecordInfoList recentRecords(RecordType types, int count, bool);
    virtual RecordInfoList recentRoamingCloudRecords(int count);
    virtual QStringList getRecentLocalFiles();
    virtual bool isRecordLoaded(RecordType type);
    virtual void addRecentRecord(const QVariantMap &record);
    virtual void checkLocalRecordExist(RecordType type);
    virtual bool containsRecord(const QString &);
    virtual bool isRoamingDocument(const QString &);
    virtual void clearInvalidRecords(RecordType type);
    virtual void removeRecentRecord(const QString &);
    virtual void setRecordFixed(const QString &, bool fixed);
    virtual bool itemFavoriteFolderStatus(const QString &);
    virtual void setRecordStarTag(const QString &, bool starred);
    virtual bool recordFixedStatus(const QString &);
    virtual void setItemFavoriteStatus(const QString &, const QString &, const QString &, const QString &, bool);
    virtual QString itemFavoriteFileIdStatus(const QString &);
    virtual QString itemFavoriteGroupIdStatus(const QString &);
    virtual QString itemFavoriteIdStatus(const QString &);
    virtual bool recordStarTagStatus(const QString &);
    virtual bool removeFavoriteRecord(const QString &);
    virtual QString getRecordParamKey(RecordParamKey key);
    virtual bool updateRecentRecord(const QVariantMap &record);
    ///@}

Q_SIGNALS:
    /// The host's news of its lists, which their names tell.
    ///@{
    void sigRecentRecordsAdded(const RecordInfoList &records);
    void sigRecentFileRecordsAdded(const RecordInfoList &records, const QString &, bool, bool);
    void sigRecentFileRecordsProcessed(bool, const QString &, bool, bool);
    void sigLocalFavoriteItemsAdded(const RecordInfoList &records);
    void sigRecentRecordsRemoved(const RecordInfoList &records);
    void sigRecentRecordsInfoChanged(const RecordInfoList &records);
    void sigRoamingMergeRecordsAdded(const RecordInfoList &records);
    void sigRecentFoldersListChanged();
    void sigRecentFileListChanged();
    void sigInitFinished();
    void sigFavoriteItemsLimit();
    void sigLocalRecords(const QString &, const RecordInfoList &records);
    void sigRecentRecordsRoamingInfoChanged(const RecordInfoList &records);
    ///@}
};
