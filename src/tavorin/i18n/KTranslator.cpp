#include "KTranslator.h"

#include <tavorin/platform/Files.h>
#include <tavorin/runtime/cache/KCacheFileManager.h>
#include <tavorin/runtime/log/Log_p.h>

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QVariant>

#include <algorithm>
#include <memory>

namespace zrt {
namespace {

/// A translator with the bytes that it reads from, which QTranslator does not copy.
class QmFile : public QTranslator
{
public:
    /// Null when `content` is no translation file.
    static std::unique_ptr<QmFile> from(const QByteArray &content)
    {
        auto file = std::make_unique<QmFile>();
        file->m_content = content;
        if (content.isEmpty() || !file->load(tavorin::asBytes(content).data(), content.size()))
            return nullptr;
        return file;
    }

private:
    QByteArray m_content;
};

KCacheFileManager *cacheFileManager()
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    return application->property(KCacheFileManager::kApplicationProperty).value<KCacheFileManager *>();
}

QByteArray readQmFile(const QString &path)
{
    if (KCacheFileManager *manager = cacheFileManager())
        return manager->getFileContent(path);

    const std::optional<QByteArray> content = tavorin::platform::readFile(path);
    if (!content)
        qWarning() << "KTranslator: Can not load qm file! path:" << path;
    return content.value_or(QByteArray());
}

/// Why a language pack's file that exists gave no translations. The cache-file manager does not say why it could not
/// read one, so the file is opened again to learn it.
void warnOfDamage(const QString &path, const QByteArray &content)
{
    QString reason = QStringLiteral("it is no translation file");
    if (content.isEmpty()) {
        QFile file(path);
        reason = file.open(QIODevice::ReadOnly) ? QStringLiteral("it is empty") : file.errorString();
    }
    tavorin::logAndPrintWarning("KTranslator",
                                QStringLiteral("The language file %1 cannot be read: %2").arg(path, reason));
}

} // namespace

KTranslator::KTranslator(QObject *parent)
    : QTranslator(parent)
{
}

void KTranslator::appendTrans(const QString &dir, const QStringList &modules)
{
    QList<QTranslator *> added;
    for (const QString &module : modules) {
        const QString path = dir + u'/' + fileName(module);
        const QByteArray content = readQmFile(path);
        if (std::unique_ptr<QmFile> file = QmFile::from(content)) {
            file->setParent(this);
            added.append(file.release());
        } else if (QFile::exists(path)) {
            warnOfDamage(path, content);
        }
    }
    if (added.isEmpty())
        return;

    m_translatorsByDir.insert(dir, added);
    const QWriteLocker locker(&m_lock);
    m_subTranslators += added;
}

QString KTranslator::fileName(const QString &module)
{
    return module.endsWith(u".qm") ? module : module + ".qm";
}

void KTranslator::removeTrans(const QString &dir)
{
    const QList<QTranslator *> removed = m_translatorsByDir.take(dir);
    QWriteLocker locker(&m_lock);
    for (QTranslator *translator : removed)
        m_subTranslators.removeOne(translator);
    // A dying translator takes the application's lock, which a thread that waits for ours already holds.
    locker.unlock();
    qDeleteAll(removed);
}

QString KTranslator::translate(const char *context, const char *sourceText, const char *disambiguation, int n) const
{
    const QReadLocker locker(&m_lock);
    for (const QTranslator *translator : m_subTranslators) {
        if (QString text = translator->translate(context, sourceText, disambiguation, n); !text.isNull())
            return text;
    }
    return {};
}

QString KTranslator::translate(const QString &text) const
{
    return translate(nullptr, text.toUtf8().constData());
}

bool KTranslator::isEmpty() const
{
    const QReadLocker locker(&m_lock);
    return std::ranges::all_of(m_subTranslators, &QTranslator::isEmpty);
}

} // namespace zrt
