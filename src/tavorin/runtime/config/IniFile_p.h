#pragma once

#include <tavorin/Export.h>
#include <tavorin/runtime/config/NameMatch_p.h>

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

namespace tavorin {

/// The entries of an INI file as QSettings parsed them when this object was made, found without regard to case: the
/// suite's files and its code do not agree on "Setup" or "setup". It never changes, so threads may share it.
class TAVORIN_AUTOTEST_EXPORT IniFile
{
public:
    enum class Encoding { Utf8, Latin1 };

    /// A missing or unreadable file has no entries.
    explicit IniFile(const QString &path, Encoding encoding = Encoding::Utf8);

    /// The value of @p key ("Section/Name"): a text, or a list of texts when it holds unquoted commas. Invalid when
    /// absent; an empty value is not null.
    [[nodiscard]] QVariant value(const QString &key, NameMatch match = NameMatch::PreferExact) const;

private:
    struct Entry
    {
        QString key;
        QVariant value;
    };

    QHash<QString, QVector<Entry>> m_entriesByFoldedKey;
};

} // namespace tavorin
