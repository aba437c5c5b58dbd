/*
 * Answers requests for file contents from the merged file, from answers kept earlier, or from
 * disk. Each request first brings its path into normal form, because that text is the key in both
 * the merged file and the kept answers. getGuaranteeContent() then finds bytes that the manager
 * can lend; when it has none, the public methods read the disk and give the caller bytes of its
 * own. The hashes have no lock, so all calls must come from one thread. The manager announces
 * itself as a property of the application object and withdraws it at quit or on destruction.
 */
#include "KCacheFileManager.h"

#include <tavorin/platform/Files.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/cache/KCacheFile_p.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/perf/PerfScope.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>

namespace {

using FileLifeCycle = KCacheFileManager::FileLifeCycle;

/// All files that can be merged are of this one type, which names their switch and their merged file.
constexpr QStringView kMergeType = u"bin";
constexpr std::array<QStringView, 9> kMergeableEndings{u".qm",  u".rcc",  u".kui", u".kuip", u".ini",
                                                       u".cfg", u".data", u".dat", u".conf"};

// A path with a leading "/" is only cleaned, so "/opt/a/../b.qm" becomes "/opt/b.qm". Others are
// first made absolute, relative ones from the current directory.
QString normalForm(const QString &path)
{
    const QString slashed = tavorin::platform::withForwardSlashes(path);
    return QDir::cleanPath(slashed.startsWith(u'/') ? slashed : QFileInfo(slashed).absoluteFilePath());
}

bool hasMergeableType(QStringView path)
{
    return std::ranges::any_of(kMergeableEndings,
                               [path](QStringView ending) { return path.endsWith(ending, Qt::CaseInsensitive); });
}

bool isMergeSwitchedOn()
{
    // Read once in a process, so a changed setting takes effect at the next start. Without a
    // setting, merging is on.
    static const bool switchedOn =
        KCommonSettings().value("ResourceManager/Enable_Merge_" + kMergeType.toString(), true).toBool();
    return switchedOn;
}

// Version 1.2.3 and application "app" give "1_2_3binappcache.merge", so another version starts
// with a file of its own.
QString genCachePath(const QString &application)
{
    return QStringLiteral("%1/cache/%2%3%4cache.merge")
        .arg(zrt::dirs::officeData(false), zrt::info::version().replace(u'.', u'_'), kMergeType, application);
}

QByteArray getFileRealContent(const QString &path)
{
    TAVORIN_PERF_SCOPE("KCacheFileManager::getFileRealContent");
    return tavorin::platform::readFile(path).value_or(QByteArray());
}

// The receiver frees the block with `delete[]`. Empty content gives the empty value, with nothing
// to free.
CacheFileData ownedCopy(const QByteArray &content)
{
    if (content.isEmpty())
        return {};
    auto *block = new char[content.size()];
    std::ranges::copy(content, block);
    return {block, content.size(), true};
}

} // namespace

class KCacheFileManagerPrivate
{
public:
    explicit KCacheFileManagerPrivate(KCacheFileManager *manager)
        : m_manager(manager)
    {
    }

    /// The merged file of the application, loaded on first use.
    KCacheFile *mergedFile()
    {
        const QString application = QCoreApplication::applicationName();
        // A reference into the hash, so the assignment below stores the new object there. Nothing
        // may be inserted into the hash before its last use.
        KCacheFile *&file = m_mergedFiles[application];
        if (!file) {
            const QString path = genCachePath(application);
            file = new KCacheFile(path, m_manager);
            // After a failed load the object goes on without entries and fills up as files are
            // asked for.
            if (!file->parseCacheFile())
                QFile::remove(path);
        }
        return file;
    }

    /// Bytes that last as long as the manager. Nothing for a transient request that only the disk can answer.
    std::optional<CacheFileData> getGuaranteeContent(const QString &path, FileLifeCycle lifeCycle)
    {
        TAVORIN_PERF_SCOPE("KCacheFileManager::getGuaranteeContent");
        // The merged file is asked even when an answer is kept, so it also learns files that are
        // requested again.
        const CacheFileData merged =
            KCacheFileManager::isEnableMerge(path) ? mergedFile()->getFileContent(path) : CacheFileData();
        const bool transient = lifeCycle == KCacheFileManager::Transient;
        // This comes before the look into m_kept: a transient request that the merged file cannot
        // answer goes to disk even when an older answer is kept.
        if (transient && !merged.data)
            return std::nullopt;

        auto kept = m_kept.constFind(path);
        if (kept == m_kept.cend()) {
            if (transient)
                return merged;
            // Merged bytes are wrapped without a copy, since the merged file keeps them for as
            // long as the manager lives. Content from disk belongs to the hash. When the hash
            // grows, only the array handles move, so pointers already lent stay valid.
            kept = m_kept.insert(
                path, merged.data ? QByteArray::fromRawData(merged.data, merged.size) : getFileRealContent(path));
        }
        // An empty QByteArray still has a non-null constData(), so the empty value is returned
        // explicitly to keep `data` null.
        return kept->isEmpty() ? CacheFileData() : CacheFileData{kept->constData(), kept->size()};
    }

private:
    KCacheFileManager *const m_manager;
    /// The answers to persistent requests, by path.
    QHash<QString, QByteArray> m_kept;
    /// By application name. They are children of the manager.
    QHash<QString, KCacheFile *> m_mergedFiles;
};

KCacheFileManager::KCacheFileManager(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<KCacheFileManagerPrivate>(this))
{
    if (QCoreApplication *application = QCoreApplication::instance()) {
        application->setProperty(kApplicationProperty, QVariant::fromValue<QObject *>(this));
        connect(application, &QCoreApplication::aboutToQuit, this, &KCacheFileManager::withdraw);
    }
}

KCacheFileManager::~KCacheFileManager()
{
    withdraw();
}

QByteArray KCacheFileManager::getFileContent(const QString &path, FileLifeCycle lifeCycle)
{
    TAVORIN_PERF_SCOPE("KCacheFileManager::getFileContent");
    const QString name = normalForm(path);
    const std::optional<CacheFileData> content = d->getGuaranteeContent(name, lifeCycle);
    // This constructor copies, so the result may outlive the manager.
    return content ? QByteArray(content->data, content->size) : getFileRealContent(name);
}

CacheFileData KCacheFileManager::getFileCache(const QString &path, FileLifeCycle lifeCycle)
{
    TAVORIN_PERF_SCOPE("KCacheFileManager::getFileCache");
    const QString name = normalForm(path);
    const std::optional<CacheFileData> content = d->getGuaranteeContent(name, lifeCycle);
    // Only a transient request gets no content from above, so a persistent one never reaches the
    // owned copy.
    return content ? *content : ownedCopy(getFileRealContent(name));
}

bool KCacheFileManager::isEnableMerge(const QString &path)
{
    // The closing "/" keeps "/opt/suite2/a.qm" out when the folder is "/opt/suite". The string is
    // never destroyed, so it can still be used while other static objects are being destroyed.
    static const auto &programFolder = *new QString(normalForm(zrt::dirs::office()) + u'/');
    return path.startsWith(programFolder) && hasMergeableType(path) && isMergeSwitchedOn();
}

bool KCacheFileManager::removeFileCache(const QString &path)
{
    // Neither the folder nor the switch is tested here. Answers in m_kept stay as they are, so
    // persistent requests go on getting the old bytes.
    return hasMergeableType(path) && d->mergedFile()->removeFile(path);
}

void KCacheFileManager::withdraw()
{
    QCoreApplication *application = QCoreApplication::instance();
    // A manager made later may have taken over the property, and then it must stay. Setting an
    // invalid value removes it, so a second call does nothing.
    if (application && application->property(kApplicationProperty).value<QObject *>() == this)
        application->setProperty(kApplicationProperty, {});
}

#include "moc_KCacheFileManager.cpp"
