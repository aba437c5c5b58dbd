#include "KClientSvrProxy.h"

KClientSvrProxy::KClientSvrProxy(QObject *parent)
    : QObject(parent)
{
}

void KClientSvrProxy::mainWindowClosed(QWidget *) { }

void KClientSvrProxy::mainWindowMinimized(QWidget *) { }

void KClientSvrProxy::mainWindowRestoreMaximized(QWidget *) { }

void KClientSvrProxy::addBrowserPage(QWidget *, const QString &) { }

void KClientSvrProxy::dragContainerWindow(QWidget *, const QPoint &) { }

#include "moc_KClientSvrProxy.cpp"
