#include "KxAbstractWebViewContainer.h"

#include <tavorin/webview/KxWebViewContainer.h>

#include <QWidget>

KxAbstractWebViewContainer::KxAbstractWebViewContainer(QWidget *parent)
    : QObject(parent)
{
}

void KxAbstractWebViewContainer::setWebViewParent(QWidget *parent)
{
    setParent(parent);
}

void KxAbstractWebViewContainer::addDragArea(const QRect &area)
{
    m_dragAreas.append(area);
}

void KxAbstractWebViewContainer::clearDragArea()
{
    m_dragAreas.clear();
}

void KxAbstractWebViewContainer::onCustomHeader(const QUrl &url, QMap<QString, QString> &headers)
{
    if (m_facade)
        m_facade->onCustomHeader(url, headers);
}

#include "moc_KxAbstractWebViewContainer.cpp"
