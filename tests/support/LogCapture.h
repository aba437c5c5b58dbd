#pragma once

#include <tavorin/runtime/log/KxLoggerLite.h>

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace tavorin::test {

/// While it lives, takes every record that any thread logs, of any level and whatever the switches say, in place of
/// the log.
///
///     const LogCapture log;
///     openDamagedFile();
///     EXPECT_TRUE(log.contains("Error", "checksum")) << log.text();
class LogCapture
{
public:
    struct Record
    {
        QString level;
        QString tag;
        QString message;

        friend bool operator==(const Record &, const Record &) = default;
    };

    LogCapture();
    ~LogCapture();

    /// Oldest first.
    [[nodiscard]] QVector<Record> records() const;
    [[nodiscard]] QStringList messages() const;
    /// Whether a record of this level has `part` in its message.
    [[nodiscard]] bool contains(const QString &level, const QString &part) const;
    /// All records, one to a line, for the message of a failed expectation.
    [[nodiscard]] std::string text() const;

private:
    Q_DISABLE_COPY_MOVE(LogCapture)

    struct Store;
    std::shared_ptr<Store> m_store;
    KxLoggerLite::Constraint m_previous;
};

} // namespace tavorin::test
