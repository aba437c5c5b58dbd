/*
 * Registers one fixed resource file and its translations while the single instance is built, and
 * takes the files out again when the application is about to quit. The instance is both a child
 * and a dynamic property of the application object, and later calls find it through the property.
 * The list of files is worked out once, so that registering and unregistering use the same paths
 * and roots.
 */
#include "KLiteUiRes_p.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/i18n/KAppTranslators.h>
#include <tavorin/platform/Files.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/log/Log_p.h>
#include <tavorin/skin/resources/RccFormat_p.h>

#include <QResource>
#include <QVariant>

using namespace tavorin;

namespace {

constexpr char kApplicationProperty[] = "__KLiteUiRes__";

// Set by term() and not reset, so an application object made later in the same process gets no
// instance either.
bool s_terminated = false;

/// Qt checks no more of a file than its header, so a cut one would register, and any later look-up of a resource would
/// read past its end. A missing file is no fault: most languages have none.
bool isSound(const RccFile &file)
{
    const std::optional<QByteArray> content = platform::readFile(file.path);
    if (!content)
        return false;
    if (isSoundRcc(asBytes(*content)))
        return true;
    logAndPrintWarning("kliteui", "The resource file is damaged: " + file.path);
    return false;
}

// Without a KCoreApplication this does nothing, but the resource files are registered all the
// same.
void installTranslations()
{
    KCoreApplication *application = KCoreApplication::instance();
    if (!application)
        return;
    for (const QString &root : zrt::dirs::mui())
        application->translator()->installTranslation(root + u'/', {QStringLiteral("kliteui.qm")});
}

} // namespace

KLiteUiRes::KLiteUiRes(QObject *parent)
    : QObject(parent)
    , m_rccFiles(rccFilesOf(QStringLiteral("kliteui.rcc"), {}))
{
    for (const RccFile &file : m_rccFiles) {
        if (isSound(file))
            QResource::registerResource(file.path, file.root);
    }
    installTranslations();
}

KLiteUiRes *KLiteUiRes::instance()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (s_terminated || !application)
        return nullptr;
    if (auto *known = application->property(kApplicationProperty).value<QObject *>())
        return qobject_cast<KLiteUiRes *>(known);

    auto *resources = new KLiteUiRes(application);
    // Set once the constructor has returned, so a call to instance() from inside the constructor
    // would not find the object.
    application->setProperty(kApplicationProperty, QVariant::fromValue<QObject *>(resources));
    connect(application, &QCoreApplication::aboutToQuit, resources, &KLiteUiRes::term);
    return resources;
}

// The object itself lives on until the application deletes its children. For a file that was
// skipped as damaged, Qt finds nothing to unregister.
void KLiteUiRes::term()
{
    s_terminated = true;
    for (const RccFile &file : m_rccFiles)
        QResource::unregisterResource(file.path, file.root);
}

#include "moc_KLiteUiRes_p.cpp"
