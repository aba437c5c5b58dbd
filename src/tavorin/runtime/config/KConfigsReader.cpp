#include "KConfigsReader.h"

#include <tavorin/platform/FileStamp.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/config/ConfigCipher_p.h>
#include <tavorin/runtime/config/IniFile_p.h>

#include <QReadWriteLock>
#include <QStringList>

using tavorin::IniFile;
using tavorin::NameMatch;
using tavorin::platform::FileStamp;

namespace zrt {
namespace {

QString inGroup(const QString &group, const QString &key)
{
    return group.isEmpty() ? key : group + u'/' + key;
}

} // namespace

class KConfigsReaderPrivate
{
public:
    KConfigsReaderPrivate(const QString &fileName, const QString &group)
        : m_path(tavorin::platform::toPath(fileName))
        , m_group(group)
        , m_stamp(FileStamp::of(m_path))
        , m_file(fileName)
    {
    }

    QVariant value(const QString &key, NameMatch match) const
    {
        const QReadLocker locker(&m_lock);
        return m_file.value(inGroup(m_group, key), match);
    }

    void refresh()
    {
        // The stamp is taken before the file is read, so a change in between is seen the next time.
        const FileStamp stamp = FileStamp::of(m_path);
        const QWriteLocker locker(&m_lock);
        if (stamp != m_stamp) {
            m_stamp = stamp;
            m_file = IniFile(tavorin::platform::fromPath(m_path));
        }
    }

private:
    const std::filesystem::path m_path;
    const QString m_group;
    mutable QReadWriteLock m_lock;
    FileStamp m_stamp;
    IniFile m_file;
};

KConfigsReader::KConfigsReader(const QString &fileName, const QString &group)
    : d(std::make_unique<KConfigsReaderPrivate>(fileName, group))
{
}

KConfigsReader::~KConfigsReader() = default;

QVariant KConfigsReader::value(const QString &key, const QString &group) const
{
    return d->value(inGroup(group, key), NameMatch::PreferExact);
}

QList<QVariant> KConfigsReader::array(const QString &key, const QString &group) const
{
    QList<QVariant> values;
    while (true) {
        const QVariant element = value(key + u'[' + QString::number(values.size() + 1) + u']', group);
        if (!element.isValid())
            return values;
        values.append(element);
    }
}

void KConfigsReader::refresh()
{
    d->refresh();
}

QVariant KCryptConfigsReader::value(const QString &key, const QString &group) const
{
    return decryptValues(d->value(inGroup(group, encryptName(key)), NameMatch::Exact));
}

QString KCryptConfigsReader::encryptName(const QString &name)
{
    return QString::fromStdString(encryptConfigText(name.toStdString()));
}

QVariant KCryptConfigsReader::decryptValues(const QVariant &stored)
{
    QStringList texts = stored.toStringList();
    for (QString &text : texts)
        text = QString::fromStdString(decryptConfigText(text.toStdString()));

    if (texts.isEmpty())
        return {};
    return texts.size() == 1 ? QVariant(texts.first()) : QVariant(texts);
}

} // namespace zrt
