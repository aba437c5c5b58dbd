#include "KStyleLoader_p.h"

#include <tavorin/liteui/KStyleFactory.h>

#include <QApplication>
#include <QProxyStyle>

void KStyleLoader::switchStyle(const QString &styleName)
{
    QStyle *style = KStyleFactory::createStyle(styleName);
    if (!style)
        return;

    if (auto *proxy = qobject_cast<QProxyStyle *>(style)) {
        QStyle *current = QApplication::style();
        const auto *currentProxy = qobject_cast<QProxyStyle *>(current);
        // This also makes the proxy its parent, so the base outlives the style that is replaced.
        proxy->setBaseStyle(currentProxy ? currentProxy->baseStyle() : current);
    }
    QApplication::setStyle(style);
}
