#include "KxUtilWebWidget.h"

#include <tavorin/jsbridge/KxWebViewAsynJSObject.h>

KxUtilWebWidget::KxUtilWebWidget(QWidget *parent)
    : QWidget(parent)
{
}

void KxUtilWebWidget::setStartupUrl(const QString &url)
{
    m_startupUrl = url;
}

QString KxUtilWebWidget::startupUrl() const
{
    return m_startupUrl;
}

void KxUtilWebWidget::setSecurityLevel(KxWebViewSecurityLevel level)
{
    m_securityLevel = level;
}

KxWebViewSecurityLevel KxUtilWebWidget::securityLevel() const
{
    return m_securityLevel;
}

#include "moc_KxUtilWebWidget.cpp"
