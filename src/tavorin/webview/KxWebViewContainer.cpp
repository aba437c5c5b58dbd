#include "KxWebViewContainer.h"

#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/webview/BackEndFactory_p.h>
#include <tavorin/webview/KWebViewDebugFlag.h>
#include <tavorin/webview/ViewlessBackEnd_p.h>

#include <QWidget>

namespace {

bool registryNamesFlashPlayer()
{
    const tavorin::platform::RegistrySettings key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Macromedia\\FlashPlayerPepper");
    return !key.value("PlayerPath").toString().isEmpty();
}

} // namespace

KxWebViewContainer::KxWebViewContainer(QWidget *parent, KxWebViewImplementationType type)
    : QObject(parent)
    , m_backEnd(createWebViewImpl(parent, type))
{
    m_backEnd->m_facade = this;
    relaySignals();

    // The back end is the child of a widget, which may delete it before this object.
    connect(m_backEnd, &QObject::destroyed, this,
            [this, chosen = getImplementationType()] { m_backEnd = new tavorin::ViewlessBackEnd(nullptr, chosen); });
}

KxWebViewContainer::~KxWebViewContainer()
{
    // A page that ends still runs script and makes requests.
    m_backEnd->disconnect(this);
    m_backEnd->m_facade = nullptr;
    delete m_backEnd;
}

void KxWebViewContainer::relaySignals()
{
    using BackEnd = KxAbstractWebViewContainer;
    using Facade = KxWebViewContainer;

    connect(m_backEnd, &BackEnd::browserCreated, this, &Facade::browserCreated);
    connect(m_backEnd, &BackEnd::loadStart, this, &Facade::loadStart, Qt::DirectConnection);
    connect(m_backEnd, &BackEnd::loadStarted, this, &Facade::loadStarted);
    connect(m_backEnd, &BackEnd::loadFinished, this, &Facade::loadFinished);
    connect(m_backEnd, &BackEnd::loadFinishedWithCode, this, &Facade::loadFinishedWithCode);
    connect(m_backEnd, &BackEnd::linkClicked, this, &Facade::linkClicked);
    connect(m_backEnd, &BackEnd::chromeWidgetWinMessage, this, &Facade::chromeWidgetWinMessage);
    connect(m_backEnd, &BackEnd::renderProcAbnormalTerminate, this, &Facade::renderProcAbnormalTerminate);
    connect(m_backEnd, &BackEnd::cefPopupWindow, this, &Facade::cefPopupWindow);
    connect(m_backEnd, &BackEnd::titleChanged, this, &Facade::titleChanged);
    connect(m_backEnd, &BackEnd::faviconChange, this, &Facade::faviconChange);
    connect(m_backEnd, &BackEnd::addressChange, this, &Facade::addressChange);
    connect(m_backEnd, &BackEnd::javascriptException, this, &Facade::javascriptException);
    connect(m_backEnd, &BackEnd::beforeDownload, this, &Facade::beforeDownload);
    connect(m_backEnd, &BackEnd::downloadUpdated, this, &Facade::downloadUpdated);
    connect(m_backEnd, &BackEnd::dragEnter, this, &Facade::dragEnter);
    connect(m_backEnd, &BackEnd::findResultUpdated, this, &Facade::findResultUpdated);
    connect(m_backEnd, &BackEnd::keyBoardEvent, this, &Facade::keyBoardEvent);
    connect(m_backEnd, &BackEnd::beforeContextMenu, this, &Facade::onBeforeContextMenu, Qt::DirectConnection);
    connect(m_backEnd, &BackEnd::runContextMenu, this, &Facade::runContextMenu, Qt::DirectConnection);
    connect(m_backEnd, &BackEnd::contextMenuCommand, this, &Facade::contextMenuCommand, Qt::DirectConnection);
    connect(m_backEnd, &BackEnd::newBrowserWindowCreated, this, &Facade::newBrowserWindowCreated);
    connect(m_backEnd, &BackEnd::windowDestroying, this, &Facade::windowDestroying);
    connect(m_backEnd, &BackEnd::loadError, this, &Facade::loadError);
    connect(m_backEnd, &BackEnd::consoleMessage, this, &Facade::consoleMessage, Qt::DirectConnection);
    connect(m_backEnd, &BackEnd::openURLFromTab, this, &Facade::openURLFromTab, Qt::DirectConnection);
    connect(m_backEnd, &BackEnd::beforeBrowser, this, &Facade::beforeBrowser, Qt::DirectConnection);
}

void KxWebViewContainer::enableContextMenu()
{
    m_suppressesContextMenu = false;
}

void KxWebViewContainer::onBeforeContextMenu(const KxWebViewContextParams &params, KxWebViewContextModel &model)
{
    if (m_suppressesContextMenu)
        model.clear();
    else
        Q_EMIT beforeContextMenu(params, model);
}

void KxWebViewContainer::onCustomHeader(const QUrl &, QMap<QString, QString> &) { }

bool KxWebViewContainer::isEnableWebDebug()
{
    return KWebViewDebugFlag::IsEnableWebDebug();
}

bool KxWebViewContainer::isPepflashPlayerInstalled(bool fresh)
{
    static const bool firstAnswer = registryNamesFlashPlayer();
    return fresh ? registryNamesFlashPlayer() : firstAnswer;
}

#include "moc_KxWebViewContainer.cpp"
