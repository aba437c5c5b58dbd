#include "KLiteUiRes_p.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/i18n/KAppTranslators.h>
#include <tavorin/runtime/Dirs.h>

#include <QResource>
#include <QVariant>

using namespace tavorin;

namespace {

constexpr char kApplicationProperty[] = "__KLiteUiRes__";

bool s_terminated = false;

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
    for (const RccFile &file : m_rccFiles)
        QResource::registerResource(file.path, file.root);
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
    application->setProperty(kApplicationProperty, QVariant::fromValue<QObject *>(resources));
    connect(application, &QCoreApplication::aboutToQuit, resources, &KLiteUiRes::term);
    return resources;
}

void KLiteUiRes::term()
{
    s_terminated = true;
    for (const RccFile &file : m_rccFiles)
        QResource::unregisterResource(file.path, file.root);
}

#include "moc_KLiteUiRes_p.cpp"
