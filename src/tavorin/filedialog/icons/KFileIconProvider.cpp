/*
 * Finds the icon of a file in steps: by its suffix in a fixed table of types, then by its MIME
 * type in the icon theme, then from the Qt style. icon() takes these steps at once on the calling
 * thread. getIconAsync() answers from what is cached or posts a task to the worker, whose signal
 * mimeTypeFound brings the MIME type back to onMimeTypeFound(), where the icon is made, cached and
 * passed to the observer. Both ways share typeIcon(), iconOfMimeType() and the cache by suffix;
 * the cache by path serves getIconAsync() alone.
 */
#include "KFileIconProvider.h"

#include "KFileIconProviderThread_p.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KFileIconEngine.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/SystemUtils.h>

#include <QCoreApplication>
#include <QDir>
#include <QMimeDatabase>
#include <QPointer>
#include <QSettings>

using namespace tavorin;

namespace {

// One row of the table below, which is read by index: a new IconType needs its row at the same
// place, and a row left out at the end would leave null pointers rather than stop the build. A
// type with no suffixes is reached only through convertSuffix().
struct TypeInfo
{
    const char *themeKey;
    const char *defaultIcon;
    /// Lower case, separated by spaces.
    const char *suffixes;
};

// In the order of KFileIconProvider::IconType. The three kinds of XML are told apart by the application.
constexpr std::array<TypeInfo, KFileIconProvider::kIconTypeCount> kTypes{{
    {"doc", ":/icons/doc.ico", "rtf doc docm"},
    {"docx", ":/icons/docx.ico", "docx"},
    {"qpx", ":/icons/qpx.ico", "qpx"},
    {"dot", ":/icons/dot.ico", "dotm dot dotx"},
    {"qpt", ":/icons/qpt.ico", "qpt"},
    {"pvs", ":/icons/pvs.ico", "pvs"},
    {"pvt", ":/icons/pvt.ico", "pvt"},
    {"vcs", ":/icons/vcs.ico", "vcs"},
    {"vcst", ":/icons/vcst.ico", "vcst"},
    {"pot", ":/icons/pot.ico", "potm potx pot"},
    {"xla", ":/icons/xla.ico", "xlam xla"},
    {"xls", ":/icons/xls.ico", "xlsb xlsm csv xls"},
    {"xlsx", ":/icons/xlsx.ico", "xlsx"},
    {"xlt", ":/icons/xlt.ico", "xltm xltx xlt"},
    {"dif", ":/icons/dif.ico", "dif"},
    {"qpxxml", ":/icons/qpxxml.ico", ""},
    {"vcsxml", ":/icons/vcsxml.ico", ""},
    {"defaultxml", ":/icons/defaultxml.ico", ""},
    {"ppt", ":/icons/ppt.ico", "ppsm ppsx pptm pps ppt"},
    {"pptx", ":/icons/pptx.ico", "pptx"},
    {"pdf", ":/icons/pdf.ico", "pdf"},
    {"qpxs", ":/icons/qpxs.ico", "qpxs"},
    {"qpxo", ":/icons/qpxo.ico", "qpxo"},
    {"vcss", ":/icons/vcss.ico", "vcss"},
    {"vcso", ":/icons/vcso.ico", "vcso"},
    {"pvss", ":/icons/pvss.ico", "pvss"},
    {"pvso", ":/icons/pvso.ico", "pvso"},
    {"txt", ":/icons/txt.ico", "txt"},
    {"html", ":/icons/html.ico", "mth mhtml htm html"},
    {"pom", ":/icons/processon_flow.ico", "pom"},
    {"pof", ":/icons/processon_mind.ico", "pof"},
    {"form", ":/icons/form.ico", "form"},
}};

const QString kThemeFile = QStringLiteral("iconthemecfg.ini");
const QString kThemeGroup = QStringLiteral("icons");
const QString kCacheKeyPrefix = QStringLiteral("qpx_");
const QString kMissingIcon = QStringLiteral("FileMiss");
/// The theme of an X server without a desktop, which has no icons of MIME types.
const QString kBareTheme = QStringLiteral("hicolor");
/// Where such icons are found instead; the packages that the suite needs bring it.
const QString kFallbackTheme = QStringLiteral("Adwaita");

const QHash<QString, KFileIconProvider::IconType> &typesBySuffix()
{
    static const QHash<QString, KFileIconProvider::IconType> types = [] {
        QHash<QString, KFileIconProvider::IconType> result;
        for (int type = 0; type < KFileIconProvider::kIconTypeCount; ++type) {
            // "rtf doc docm" gives three entries for Doc. Empty parts have to be skipped: the
            // empty lists of the XML types would otherwise enter the suffix "", and each file
            // without a suffix would then count as DefaultXml.
            const QStringList suffixes = QString::fromLatin1(kTypes[type].suffixes).split(u' ', Qt::SkipEmptyParts);
            for (const QString &suffix : suffixes)
                result.insert(suffix, static_cast<KFileIconProvider::IconType>(type));
        }
        return result;
    }();
    return types;
}

/// Only the suffix decides the icon of a plain file; a link or an executable is looked at itself.
bool isDecidedBySuffix(const QFileInfo &info)
{
    // A folder named "a.b" or a file that does not exist fails isFile(), so its icon is never
    // taken for that of its suffix.
    return !KFileIconProviderThread::isLinkOrExecutable(info) && info.isFile() && !info.suffix().isEmpty();
}

bool isOnNetwork(const QFileInfo &info)
{
    // A name in backslashes is no absolute path here, so the name as given is asked first. The volume is asked only
    // once, since that takes a system call.
    return isNetWorkPath(info.filePath()) || (info.isRelative() && isNetWorkPath(info.absoluteFilePath()));
}

QPointer<KFileIconProvider> &theInstance()
{
    // The pointer turns null by itself when the provider is destroyed, which is how instance()
    // knows that it has to make another.
    static QPointer<KFileIconProvider> provider;
    return provider;
}

} // namespace

KFileIconProvider *KFileIconProvider::instance()
{
    QPointer<KFileIconProvider> &provider = theInstance();
    if (!provider)
        provider = new KFileIconProvider;
    return provider;
}

KFileIconProvider::KFileIconProvider()
    : QObject(QCoreApplication::instance())
{
    // The worker's signal reaches this thread through a queued connection, which can copy the task
    // only if its type is registered.
    qRegisterMetaType<KFileIconProviderTask>();
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &KFileIconProvider::onAppAboutToQuit);
    // Qt falls back on a theme only where the current one inherits none, as "hicolor" does; a desktop's theme wins.
    const QString fallback = QIcon::fallbackThemeName();
    if (QIcon::themeName() == kBareTheme && (fallback.isEmpty() || fallback == kBareTheme))
        QIcon::setFallbackThemeName(kFallbackTheme);
}

KFileIconProvider::~KFileIconProvider()
{
    stopThread();
}

void KFileIconProvider::initIconItems(const QString &folder)
{
    if (!folder.isEmpty())
        loadIconItemPaths(folder);
}

// May run for several folders. If the first theme names only "doc" and the second "doc" and "pdf",
// "doc" stays with the first and "pdf" comes from the second.
void KFileIconProvider::loadIconItemPaths(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists(kThemeFile))
        return;
    QSettings settings(dir.filePath(kThemeFile), QSettings::IniFormat);
    // Has to come before the first value is read, or file names beyond ASCII would be decoded
    // wrongly.
    settings.setIniCodec("UTF-8");
    settings.beginGroup(kThemeGroup);
    for (int type = 0; type < kIconTypeCount; ++type) {
        // A theme made for Windows may name a file in a subfolder with "\".
        const QString file =
            platform::withForwardSlashes(settings.value(QLatin1String(kTypes[type].themeKey)).toString());
        IconItem &item = m_items[type];
        if (file.isEmpty() || !item.path.isEmpty())
            continue;
        // The library's icon may have been made already: the theme's replaces it.
        item = IconItem{dir.absoluteFilePath(file), {}, false};
    }
}

void KFileIconProvider::setSupportSaveAsOoxmlExt(bool support)
{
    m_supportSaveAsOoxmlExt = support;
}

// Expects the suffix in lower case, as the table holds it. "docm" gives Doc and "zip" gives
// NoIconType; so does "pvsx" while the support for it is off, and its icon then comes from the
// MIME type.
KFileIconProvider::IconType KFileIconProvider::convertSuffix(const QString &suffix) const
{
    if (suffix == QLatin1String("xml")) {
        const QString application = QCoreApplication::applicationName();
        if (application == QLatin1String("qpx"))
            return QpxXml;
        return application == QLatin1String("vcs") ? VcsXml : DefaultXml;
    }
    if (suffix == QLatin1String("qpxx") || suffix == QLatin1String("qptx"))
        return Qpx;
    if (m_supportSaveAsOoxmlExt) {
        if (suffix == QLatin1String("pvsx"))
            return Pvs;
        if (suffix == QLatin1String("pvtx"))
            return Pvt;
    }
    return typesBySuffix().value(suffix, NoIconType);
}

QIcon KFileIconProvider::typeIcon(IconType type)
{
    // NoIconType is -1 and must not be used as an index.
    if (type == NoIconType)
        return {};
    IconItem &item = m_items[type];
    if (!item.loaded) {
        // Set before the file is looked for, so that a missing one is not asked for again at each
        // call.
        item.loaded = true;
        // A theme's file that has gone leaves the type with the library's icon.
        QString path = item.path;
        if (path.isEmpty() || !QFileInfo::exists(path))
            path = QString::fromLatin1(kTypes[type].defaultIcon);
        if (QFileInfo::exists(path))
            item.icon = QIcon(new KFileIconEngine(path));
    }
    return item.icon;
}

QIcon KFileIconProvider::icon(const QFileInfo &info, bool typeOnly, bool includeNetwork)
{
    QIcon result = typeIcon(convertSuffix(info.suffix().toLower()));
    if (!result.isNull() || typeOnly)
        return result;
    // A type icon needs only the name, so "a.docx" on a network volume has been answered above;
    // "a.zip" there gets the missing icon unless `includeNetwork` is set.
    if (includeNetwork || !isOnNetwork(info))
        result = getFileIcon(info);
    return result.isNull() ? KDrawHelper::loadIcon(kMissingIcon) : result;
}

QIcon KFileIconProvider::getFileIcon(const QFileInfo &info)
{
    // For "a.zip" the key is "qpx_zip", and the next such file needs no lookup. The suffix keeps
    // its case, since MIME patterns can tell "C" from "c"; getIconAsync() builds its keys the same
    // way. An empty key means that the icon holds for this file alone and is not cached here.
    const QString key = isDecidedBySuffix(info) ? kCacheKeyPrefix + info.suffix() : QString();
    if (!key.isEmpty()) {
        const auto cached = m_suffixIcons.constFind(key);
        if (cached != m_suffixIcons.cend())
            return *cached;
    }
    QIcon result = iconOfMimeType(KFileIconProviderThread::mimeTypeOf(info));
    if (result.isNull())
        result = m_styleIcons.icon(info);
    if (!key.isEmpty())
        m_suffixIcons.insert(key, result);
    return result;
}

QIcon KFileIconProvider::iconOfMimeType(const QString &mimeType)
{
    const auto cached = m_mimeIcons.constFind(mimeType);
    if (cached != m_mimeIcons.cend())
        return *cached;
    // "application/zip" is tried as "application-zip" first and then under its generic name. An
    // unknown type ends in a null icon, which is cached too, so the theme is searched once for
    // each type.
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    QIcon result = QIcon::fromTheme(type.iconName());
    if (result.isNull())
        result = QIcon::fromTheme(type.genericIconName());
    m_mimeIcons.insert(mimeType, result);
    return result;
}

bool KFileIconProvider::getIconAsync(QObject *observer, const QFileInfo &info, bool byName, QIcon &result)
{
    const QString suffix = info.suffix();
    const QString absolutePath = info.absoluteFilePath();
    const bool onNetwork = isOnNetwork(info);
    byName = byName || onNetwork;
    // The type of a file on the network is not looked at: its icon comes, and is cached, by its name.
    if (!onNetwork) {
        const QIcon icon = typeIcon(convertSuffix(suffix.toLower()));
        if (!icon.isNull()) {
            result = icon;
            return true;
        }
    }
    // `byName` is asked first: it is set for a file on the network, which isDecidedBySuffix()
    // would have to read.
    if (!suffix.isEmpty() && (byName || isDecidedBySuffix(info))) {
        const auto cached = m_suffixIcons.constFind(kCacheKeyPrefix + suffix);
        if (cached != m_suffixIcons.cend()) {
            result = *cached;
            return true;
        }
    }
    const auto cached = m_pathIcons.constFind(absolutePath);
    if (cached != m_pathIcons.cend()) {
        result = *cached;
        return true;
    }

    if (!m_thread) {
        m_thread = new KFileIconProviderThread;
        connect(m_thread, &KFileIconProviderThread::mimeTypeFound, this, &KFileIconProvider::onMimeTypeFound);
        m_thread->start(QThread::InheritPriority);
    }
    if (observer) {
        // An observer may ask for many icons but needs this connection once. It takes the observer
        // out of the set on destruction, so that no answer is sent to a dead object.
        connect(observer, &QObject::destroyed, this, &KFileIconProvider::onObserverDestroyed, Qt::UniqueConnection);
        m_observers.insert(observer);
    }
    m_thread->post({observer, absolutePath, suffix, byName});
    return false;
}

void KFileIconProvider::onMimeTypeFound(const KFileIconProviderTask &task, const QString &mimeType)
{
    QIcon icon = iconOfMimeType(mimeType);
    // By name, the style gives its general file icon without a look at the file; otherwise it may
    // inspect the file itself.
    if (icon.isNull())
        icon =
            task.byName ? m_styleIcons.icon(QFileIconProvider::File) : m_styleIcons.icon(QFileInfo(task.absolutePath));
    // Only a lookup by name may speak for all files of a suffix. One that could have read the
    // content is kept for its own path.
    if (task.byName && !task.suffix.isEmpty())
        m_suffixIcons.insert(kCacheKeyPrefix + task.suffix, icon);
    else
        m_pathIcons.insert(task.absolutePath, icon);
    // The pointer in the task may belong to an object that is gone, so it is used only if the set
    // still held it. A null observer was never put in, and its request just fills the cache.
    if (m_observers.remove(task.observer))
        QMetaObject::invokeMethod(task.observer, "onIconGot", Qt::QueuedConnection, Q_ARG(QIcon, icon));
}

void KFileIconProvider::onObserverDestroyed(QObject *observer)
{
    m_observers.remove(observer);
}

void KFileIconProvider::onAppAboutToQuit()
{
    m_items = {};
    stopThread();
    deleteLater();
}

void KFileIconProvider::stopThread()
{
    // The destructor of the thread waits for the task at hand. The pointer is reset because this
    // runs at quit and again in ~KFileIconProvider(), and because getIconAsync() starts a worker
    // where it is null.
    delete m_thread;
    m_thread = nullptr;
}
