#pragma once

#include <QString>

/// The log lines of the IPC layer, under the tag of the part that writes them.
class KIpcLog
{
public:
    /// The tag of the server's side and of the calls, which a reader of the log filters by.
    static constexpr wchar_t kThriftTag[] = L"Thrift IPC";

    explicit constexpr KIpcLog(const wchar_t *tag = kThriftTag)
        : m_tag(tag)
    {
    }

    void info(const QString &message) const;
    void error(const QString &message) const;

private:
    const wchar_t *m_tag;
};
