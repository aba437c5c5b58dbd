/*
 * Checks one module on a thread of its own and reports the outcome by signal. doVerify() stores
 * the path and either waits for the end of the start-up timing or goes on at once; both ways lead
 * to onThreadTiming(), which starts the thread. The path is set before the thread starts, so run()
 * reads it without a lock.
 */
#include "KxPluginVerifier.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/platform/Module.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/platform/PriorityScope.h>
#include <tavorin/platform/ReadAhead.h>
#include <tavorin/pluginpkg/ModuleSigner_p.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/runtime/tasks/KThreadTiming.h>

#include <QHash>

using namespace tavorin;

namespace {

/// The edition whose plug-ins come from its installer, which has vouched for them.
constexpr int kSetupEdition = 0;

bool verifyAndReadAhead(const QString &path)
{
    const platform::PriorityScope inBackground;
    if (zrt::product::versionID() == kSetupEdition && !KxPluginVerifier::setupPluginsList().isEmpty())
        return true;

    // "/folder/x.dll" becomes the name that the module has on this platform, and the signature is
    // looked for beside that file.
    const QString file = platform::nativeBinaryPath(path);
    if (!zrt::product::isSupported("DisableIntranetPluginsVerifyCertificate") && !verifySigner(file))
        return false;
    if (path.endsWith(".dll"))
        platform::readAhead(platform::toPath(file));
    return true;
}

} // namespace

KxPluginVerifier::KxPluginVerifier(QObject *parent)
    : QThread(parent)
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

KxPluginVerifier::~KxPluginVerifier()
{
    // Has to happen here, while m_path still exists for run(). QThread also aborts the process
    // when it is destroyed while running. The wait returns at once if the thread never started.
    wait();
}

void KxPluginVerifier::doVerify(const QString &path)
{
    m_path = path;

    // The application then waits for the check when it ends, so that none runs while the process exits.
    KCoreApplication *const application = KCoreApplication::instance();
    // Qt refuses a parent that lives in another thread. A parent given by the creator is kept.
    if (application && !parent() && application->thread() == thread())
        setParent(application);

    const KThreadTiming *const timing = application ? application->getThreadTiming() : nullptr;
    if (timing && !timing->isThreadTimingFinished())
        connect(timing, &KThreadTiming::threadTiming, this, &KxPluginVerifier::onThreadTiming, Qt::UniqueConnection);
    else
        onThreadTiming();
}

QStringList KxPluginVerifier::setupPluginsList()
{
    const QHash<QString, QString> keys = {
        {"qpxoffice", "SetupPluginsListQpxOffice"},
        {"qpx", "SetupPluginsListQpx"},
        {"vcs", "SetupPluginsListVcs"},
        {"pzx", "SetupPluginsListPzx"},
    };
    const QString key = keys.value(zrt::appName());
    if (key.isEmpty())
        return {};
    const QString text = zrt::product::getString(key);
    // An empty text must not be split: that would give a list of one empty name, which no longer
    // counts as empty in verifyAndReadAhead().
    return text.isEmpty() ? zrt::product::getStringList(key) : text.split(u',');
}

void KxPluginVerifier::run()
{
    Q_EMIT onVerified(verifyAndReadAhead(m_path), m_path);
}

void KxPluginVerifier::onThreadTiming()
{
    // A further timing signal must not start a second check.
    if (isRunning())
        return;
    if (zrt::isVldTurnedOn()) {
        run();
        // Here run() was an ordinary call, so finished() never comes to delete the object. Nothing
        // may touch a member after this, which is why doVerify() ends with its call to this slot.
        delete this;
    } else {
        start();
    }
}

#include "moc_KxPluginVerifier.cpp"
