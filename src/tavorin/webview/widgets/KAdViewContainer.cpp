#include "KAdViewContainer.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/liteui/Geometry.h>
#include <tavorin/platform/Module.h>
#include <tavorin/plugin/KPluginManager.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QWidget>

namespace {

constexpr char kPluginName[] = "filedialogonlinepublisher";
constexpr char kLibraryName[] = "/filedialogonlinepublisher.dll";
// Spelt so in the plug-ins that export it.
constexpr char kEntryName[] = "GetAdViewContorller";

using ControllerEntry = IAdViewController *();

} // namespace

KAdViewContainer::KAdViewContainer(QObject *owner)
    : QObject(owner)
{
}

bool KAdViewContainer::loadController()
{
    if (m_controller || !QCoreApplication::instance())
        return true;
    KPluginManager *plugins = KCoreApplication::getPluginMgr();
    const QString folder = plugins ? plugins->getPluginPath(kPluginName, true) : QString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return true;
    // The module stays loaded: the controller lives in it.
    const std::optional<tavorin::platform::Module> module =
        tavorin::platform::Module::load(QFileInfo(folder).absoluteFilePath() + kLibraryName);
    if (ControllerEntry *entry = module ? module->resolve<ControllerEntry>(kEntryName) : nullptr)
        m_controller = entry();
    return true;
}

bool KAdViewContainer::embedAdView(WId dialog, bool /*isOpenDialog*/)
{
    loadController();
    QWidget *host = QWidget::find(dialog);
    if (!m_controller || !host || !m_controller->isAdViewEnabled())
        return false;
    m_controller->setAdViewContainer(this);
    QWidget *view = m_controller->createAdView();
    if (!view)
        return false;

    m_hostWindow = dialog;
    m_view = view;
    view->setParent(host);
    // The controller shows it, through showAdView().
    view->hide();
    QEvent embedding(QEvent::EmbeddingControl);
    QCoreApplication::sendEvent(view, &embedding);
    m_attached = true;
    return true;
}

bool KAdViewContainer::isAttached() const
{
    return m_attached;
}

void KAdViewContainer::release()
{
    if (m_view) {
        m_view->hide();
        m_view->setParent(nullptr);
    }
    detachAdView();
}

void KAdViewContainer::setGeometry(int left, int top, int right, int bottom)
{
    if (m_attached && m_view)
        m_view->setGeometry(kuiopt::RECT2QRect({left, top, right, bottom}));
}

QSize KAdViewContainer::sizeHint() const
{
    return m_attached && m_view ? m_view->sizeHint() : QSize();
}

void KAdViewContainer::showAdView()
{
    if (m_hostWindow && m_view)
        m_view->show();
}

void KAdViewContainer::hideAdView()
{
    if (m_view)
        m_view->hide();
}

WId KAdViewContainer::hostWindow()
{
    return m_hostWindow;
}

void KAdViewContainer::detachAdView()
{
    m_view.clear();
    m_attached = false;
}

#include "moc_KAdViewContainer.cpp"
