#include "KxPluginSettings_p.h"

#include <QStringList>

namespace {

using Groups = KxPluginSettingsAbstractImpl::Groups;

QStringList linesOf(const QByteArray &data)
{
    // The text ends at its first zero byte.
    QString text = QString::fromLatin1(data.constData(), int(qstrnlen(data.constData(), uint(data.size()))));
    return text.remove(u' ').remove(u'\t').replace(u'\r', u'\n').split(u'\n', Qt::SkipEmptyParts);
}

QString before(QChar end, const QString &text)
{
    return text.left(text.indexOf(end));
}

/// This dialect is not that of QSettings, which keeps inner blanks and knows quotes and escapes.
Groups parse(const QByteArray &data)
{
    // Empty after a header without a name. Entries are then skipped, and any "[" may start the next header.
    QString section = "[DEFAULT]";
    Groups groups{{section, {}}};

    for (const QString &wholeLine : linesOf(data)) {
        const QString line = before(u';', wholeLine);
        const QString key = section.isEmpty() ? line : before(u'=', line);
        if (const int open = key.indexOf(u'['); open >= 0) {
            if (line.indexOf(u']', open) < 0)
                continue;
            section = before(u']', line.mid(open + 1));
            if (!section.isEmpty() && !groups.contains(section))
                groups.insert(section, {});
        } else if (const QString values = line.mid(key.size() + 1); !key.isEmpty() && !values.isEmpty()) {
            groups[section].insert(key, before(u',', values));
        }
    }
    return groups;
}

} // namespace

KxPluginSettingsMemoryImpl::KxPluginSettingsMemoryImpl(const QByteArray &data)
    : m_groups(parse(data))
{
}

QVariant KxPluginSettingsMemoryImpl::read(const QString &group, const QString &key, const QVariant &defaultValue)
{
    return m_groups.value(m_groups.contains(group) ? group : QStringLiteral("runinfo")).value(key, defaultValue);
}

bool KxPluginSettingsMemoryImpl::contains(const QString &group, const QString &key)
{
    return m_groups.value(group).contains(key);
}
