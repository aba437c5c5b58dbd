#pragma once

#include "FolderEntry_p.h"

#include <tavorin/filedialog/folder/Location.h>

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <memory>
#include <optional>

namespace tavorin::filedialog {

/// What a listing asks for.
struct ListingRequest
{
    quint64 id = 0;
    Location location;
    SortSpec sort;
    /// A refresh of the place shown: all entries in one batch, since the model compares them with what it has.
    bool whole = false;
};

/// Entries of one listing, sorted in the order that it asked for.
struct ListingBatch
{
    quint64 id = 0;
    std::vector<FolderEntry> entries;
    /// The listing is complete with this batch.
    bool last = false;
};

/// Lists places on a thread of its own, one at a time: a new request cancels the one under way. The first entries
/// come after a short while, so that a slow folder shows something, and the rest in batches; a fast folder comes in
/// one. Volumes are read here too, since a dead network mount can hang whoever asks it.
class FolderLister : public QThread
{
    Q_OBJECT

public:
    FolderLister();
    ~FolderLister() override;

    void request(ListingRequest request);
    /// Ends the thread after the entry at hand.
    void stop();

    /// The message for a place that cannot be listed, or nothing when it can: a folder that does not exist (or,
    /// with `shown`, no longer does), is no folder, or may not be read.
    [[nodiscard]] static std::optional<QString> problemOf(const QString &folder, bool shown);

Q_SIGNALS:
    void batchReady(std::shared_ptr<tavorin::filedialog::ListingBatch> batch);
    void listingFailed(quint64 id, const QString &message);

protected:
    void run() override;

private:
    void list(const ListingRequest &request, EntryMaker &maker);
    void listFolder(const ListingRequest &request, EntryMaker &maker);
    void listComputer(const ListingRequest &request, EntryMaker &maker);
    /// The files that the desktop's programs opened lately, from its list of them.
    void listRecent(const ListingRequest &request, EntryMaker &maker);
    void send(const ListingRequest &request, std::vector<FolderEntry> &&entries, bool last, const QCollator &collator);
    [[nodiscard]] bool isCancelled(const ListingRequest &request) const;

    QMutex m_mutex;
    QWaitCondition m_wake;
    std::optional<ListingRequest> m_next;
    bool m_quit = false;
    /// The request that counts; any other under way stops.
    std::atomic<quint64> m_wanted = 0;
};

} // namespace tavorin::filedialog

Q_DECLARE_METATYPE(std::shared_ptr<tavorin::filedialog::ListingBatch>)
