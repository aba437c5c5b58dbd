#include "MemorySink.h"

namespace tavorin::netfetch {
namespace {

/// A server must not be able to make the process run out of memory.
constexpr qint64 kLargestAnswer = 512 * 1024 * 1024;

} // namespace

bool MemorySink::restart(const QByteArray &validator)
{
    m_data.clear();
    m_validator = validator;
    return true;
}

bool MemorySink::append(Bytes bytes)
{
    if (size() + std::ssize(bytes) > kLargestAnswer)
        return false;
    m_data.append(asChars(bytes).data(), int(bytes.size()));
    return true;
}

Outcome MemorySink::finish(const QDateTime &)
{
    return {.data = std::move(m_data)};
}

KDownloadErrorInfo MemorySink::error() const
{
    return {.code = KDownloadErrorInfo::TooLarge, .message = QStringLiteral("The answer is too large for memory")};
}

} // namespace tavorin::netfetch
