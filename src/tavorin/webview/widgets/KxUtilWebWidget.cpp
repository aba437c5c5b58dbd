#include "KxUtilWebWidget.h"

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

#include "moc_KxUtilWebWidget.cpp"
