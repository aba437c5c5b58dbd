#pragma once

#include <tavorin/Export.h>

#include <QHash>
#include <QString>

/// The server's "index.ini", which names the current list package. It is not signed, so it only says where to look.
///
/// Only CR LF ends a line, and white space beside "=" counts: the published files are written for exactly that.
class TAVORIN_AUTOTEST_EXPORT KPluginIndexParser
{
public:
    explicit KPluginIndexParser(QString text = {});

    /// The index that the list files on disk came with, which the registry keeps for all processes. Empty when there
    /// is none for this suite version.
    [[nodiscard]] static KPluginIndexParser mirrored();
    /// Makes this the mirrored index. Usable from any thread.
    void mirror() const;

    /// Empty when absent.
    [[nodiscard]] QString value(const QString &group, const QString &key) const;

    /// 0 when absent or not a number.
    [[nodiscard]] int version() const;
    [[nodiscard]] QString packageUrl() const;
    [[nodiscard]] QString packageMd5() const;
    /// What the report of a successful update calls this list.
    [[nodiscard]] QString reportName() const;

private:
    [[nodiscard]] QString field(const QString &key) const;

    QString m_text;
    QHash<QString, QHash<QString, QString>> m_groups;
};
