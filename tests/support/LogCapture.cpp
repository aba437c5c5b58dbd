/*
 * Swaps in a log constraint that copies records into a shared store and returns false, and puts
 * the earlier constraint back at the end. The queries work on a copy taken under the store's
 * mutex, so other threads can go on logging meanwhile.
 */
#include "LogCapture.h"

#include <tavorin/runtime/log/KxLoggerLite_p.h>

#include <algorithm>
#include <mutex>

namespace tavorin::test {

// Shared with the constraint, which another thread may still be running when the capture ends.
struct LogCapture::Store
{
    std::mutex mutex;
    QVector<Record> records;
};

LogCapture::LogCapture()
    : m_store(std::make_shared<Store>())
{
    m_previous = exchangeLogConstraint([store = m_store](const auto &level, const auto &tag, const auto &message) {
        const std::scoped_lock lock(store->mutex);
        store->records.append(
            {QString::fromStdWString(level), QString::fromStdWString(tag), QString::fromStdWString(message)});
        return false;
    });
}

// Nested captures must end in reverse order. If the outer one ended first, the inner one would get
// no more records, and its own end would install the outer one's constraint again.
LogCapture::~LogCapture()
{
    KxLoggerLite::setConstraint(m_previous);
}

QVector<LogCapture::Record> LogCapture::records() const
{
    const std::scoped_lock lock(m_store->mutex);
    return m_store->records;
}

QStringList LogCapture::messages() const
{
    QStringList messages;
    for (const Record &record : records())
        messages.append(record.message);
    return messages;
}

bool LogCapture::contains(const QString &level, const QString &part) const
{
    return std::ranges::any_of(
        records(), [&](const Record &record) { return record.level == level && record.message.contains(part); });
}

std::string LogCapture::text() const
{
    QString text;
    for (const Record &record : records())
        text += QStringLiteral("%1\t%2\t%3\n").arg(record.level, record.tag, record.message);
    return text.toStdString();
}

} // namespace tavorin::test
