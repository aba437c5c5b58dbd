#pragma once

#include "Cancellation.h"
#include "Sink.h"

#include <tavorin/platform/File.h>
#include <tavorin/platform/NamedLock.h>

#include <system_error>

namespace tavorin::netfetch {

/// Gathers the content in "<save path>.part" and renames that when it is complete. The name is fixed so that what a
/// killed process leaves is resumed or replaced, and never piles up; a lock keeps other transfers away from it.
///
/// In the forced resume mode, "<save path>.part.id" tells a later task which content the part belongs to.
class FileSink final : public Sink
{
public:
    FileSink(const KDownloadParams &params, Cancellation &cancellation);
    ~FileSink() override;

    /// Waits for other transfers to the same path.
    bool open() override;
    bool restart(const QByteArray &validator) override;
    bool append(Bytes bytes) override;
    Outcome finish(const QDateTime &modified) override;

    qint64 size() const override { return m_size; }
    QByteArray validator() const override { return m_validator; }
    KDownloadErrorInfo error() const override;

private:
    [[nodiscard]] bool lock();
    [[nodiscard]] bool reopenPart();
    [[nodiscard]] bool commit(const QDateTime &modified);
    void removePart();
    /// Passes `succeeded` on, and keeps `errno` as the cause if it is false.
    [[nodiscard]] bool checked(bool succeeded);

    Cancellation &m_cancellation;
    const QString m_savePath;
    const QString m_partPath;
    const QString m_idPath;
    /// What the id file begins with. The address is hashed, since its query may hold a secret.
    const QByteArray m_idPrefix;
    const bool m_forceResume;
    std::optional<platform::NamedLock> m_lock;
    std::optional<platform::File> m_part;
    qint64 m_size = 0;
    QByteArray m_validator;
    std::error_code m_cause;
};

} // namespace tavorin::netfetch
