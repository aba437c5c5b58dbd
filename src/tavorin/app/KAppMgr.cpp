#include "KAppMgr.h"

#include <tavorin/app/KAppContext.h>
#include <tavorin/app/KCoreApplication.h>
#include <tavorin/runtime/tasks/KThreadTiming.h>

#include <QTimer>

using AppMgr::IKAppMgr;

namespace {

constexpr char kInstanceProperty[] = "__TAVORIN_KAppManager__";

} // namespace

KAppMgr::KAppMgr(QObject *application)
    : QObject(application)
{
    const KCoreApplication *host = KCoreApplication::instance();
    const KThreadTiming *timing = host ? host->getThreadTiming() : nullptr;
    // The timing signals only once, so the connection need not be undone.
    if (timing && !timing->isThreadTimingFinished())
        connect(timing, &KThreadTiming::threadTiming, this, &KAppMgr::onThreadTiming, Qt::QueuedConnection);
    else
        QTimer::singleShot(0, this, &KAppMgr::onThreadTiming);
    qRegisterMetaType<KAppContext>();
}

KAppMgr::~KAppMgr() = default;

KAppMgr *KAppMgr::getInstance()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    if (auto *object = application->property(kInstanceProperty).value<QObject *>())
        return qobject_cast<KAppMgr *>(object);

    auto *manager = new KAppMgr(application);
    application->setProperty(kInstanceProperty, QVariant::fromValue<QObject *>(manager));
    connect(application, &QCoreApplication::aboutToQuit, manager, &KAppMgr::term);
    return manager;
}

void KAppMgr::registerAppMgrImpl(QObject *object)
{
    m_impl = qobject_cast<IKAppMgr *>(object);
    if (!m_impl)
        return;
    connect(m_impl, &IKAppMgr::loadFinished, this, &KAppMgr::loadFinished, Qt::UniqueConnection);
    connect(m_impl, &IKAppMgr::appSearchFinished, this, &KAppMgr::appSearchFinished, Qt::UniqueConnection);
    m_impl->init();
}

void KAppMgr::unRegisterAppMgrImpl()
{
    if (m_impl)
        m_impl->disconnect(this);
    m_impl = nullptr;
}

void KAppMgr::init()
{
    if (m_impl && !m_impl->isInited())
        m_impl->init();
}

bool KAppMgr::isInited()
{
    return m_impl && m_impl->isInited();
}

bool KAppMgr::isLoaded()
{
    return m_impl && m_impl->isLoaded();
}

KAppRunner *KAppMgr::appRunner()
{
    return m_impl ? m_impl->appRunner() : nullptr;
}

KAppObj *KAppMgr::getApp(const QString &id)
{
    return m_impl ? m_impl->getApp(id) : nullptr;
}

QList<KAppObj *> KAppMgr::getAppListByScene(const QString &scene)
{
    return m_impl ? m_impl->getAppListByScene(scene) : QList<KAppObj *>();
}

QStringList KAppMgr::getCategoryOrderList() const
{
    return m_impl ? m_impl->getCategoryOrderList() : QStringList();
}

QMap<QString, QString> KAppMgr::getCategoryDescMap() const
{
    return m_impl ? m_impl->getCategoryDescMap() : QMap<QString, QString>();
}

QStringList KAppMgr::getSceneEntryList() const
{
    return m_impl ? m_impl->getSceneEntryList() : QStringList();
}

QStringList KAppMgr::getNavOrderList() const
{
    return m_impl ? m_impl->getNavOrderList() : QStringList();
}

QStringList KAppMgr::getAppListByCategorys(const QString &category) const
{
    return m_impl ? m_impl->getAppListByCategorys(category) : QStringList();
}

QList<QPair<QString, QString>> KAppMgr::getAppCategorys() const
{
    return m_impl ? m_impl->getAppCategorys() : QList<QPair<QString, QString>>();
}

QStringList KAppMgr::getGuessYouLikeList() const
{
    return m_impl ? m_impl->getGuessYouLikeList() : QStringList();
}

QString KAppMgr::appSearch(const QString &first, const QString &second)
{
    return m_impl ? m_impl->appSearch(first, second) : QString();
}

void KAppMgr::term()
{
    if (m_impl)
        m_impl->term();
}

void KAppMgr::onThreadTiming()
{
    init();
}

#include "moc_KAppMgr.cpp"
