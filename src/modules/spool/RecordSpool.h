#pragma once

#include <tavorin/platform/NamedLock.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavorin::spool {

/// The records that wait for a server, in a folder that all processes of the user share. For any thread.
///
/// They gather in "records.jsonl", one to a line. To be sent, that file becomes "outgoing.jsonl", so that new records
/// never wait for the network. A process that dies while it sends loses nothing; the server may see the batch twice.
class RecordSpool
{
public:
    /// Records that their holder alone may send. Unless removed, they are the next batch again.
    struct Batch
    {
        QJsonArray records;
        platform::NamedLock sendLock;
    };

    explicit RecordSpool(const QString &folder);

    /// False when the spool is full or cannot be written.
    bool append(const QJsonObject &record) const;

    [[nodiscard]] bool isEmpty() const;
    /// The oldest records. Nothing when there are none, or while somebody else has a batch.
    [[nodiscard]] std::optional<Batch> takeBatch() const;
    void remove(Batch batch) const;

private:
    [[nodiscard]] std::optional<platform::NamedLock> lockRecords() const;

    QString m_folder;
    QString m_recordsPath;
    QString m_outgoingPath;
};

} // namespace tavorin::spool
