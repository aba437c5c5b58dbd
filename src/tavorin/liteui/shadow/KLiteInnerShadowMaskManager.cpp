/*
 * Creates inner-shadow overlays and finds them again by host. A shadow request climbs from the
 * widget through its parents to the first registered host and is stored in that host's overlay, so
 * createWidget() must come before addShodow().
 */
#include "KLiteInnerShadowMaskManager.h"

#include <QCoreApplication>

KLiteInnerShadowMaskManager *KLiteInnerShadowMaskManager::instance()
{
    static QPointer<KLiteInnerShadowMaskManager> manager;
    if (!manager)
        manager = new KLiteInnerShadowMaskManager(QCoreApplication::instance());
    return manager;
}

KLiteInnerShadowMaskManager::KLiteInnerShadowMaskManager(QObject *parent)
    : QObject(parent)
{
}

QWidget *KLiteInnerShadowMaskManager::createWidget(QWidget *host)
{
    if (!host)
        return nullptr;
    auto *overlay = new KInnerShadowWindow(host);
    overlay->setHost(host);
    // The event filter reports only later changes, so the starting size is set here. The overlay
    // is not shown: under a host that is already visible, the caller must show it.
    overlay->setGeometry(0, 0, host->width(), host->height());
    overlay->raise();
    if (!m_windows.contains(host)) {
        // Else a new widget at the same address would reach an overlay that went with the old one.
        connect(host, &QObject::destroyed, this, [this, host] { m_windows.remove(host); });
    }
    m_windows.insert(host, overlay);
    return overlay;
}

QWidget *KLiteInnerShadowMaskManager::findWidget(QWidget *host) const
{
    return m_windows.value(host);
}

KInnerShadowWindow *KLiteInnerShadowMaskManager::findShadowWindow(const QWidget *widget) const
{
    for (const QObject *object = widget; object; object = object->parent()) {
        // The first entry ends the climb, even if its overlay has been deleted and the result is
        // null.
        const auto found = m_windows.constFind(object);
        if (found != m_windows.cend())
            return found.value();
    }
    return nullptr;
}

void KLiteInnerShadowMaskManager::addShodow(QWidget *widget, QFlags<KInnerShadowWindow::ShadowTrend> trends)
{
    if (KInnerShadowWindow *overlay = findShadowWindow(widget))
        overlay->addItem({widget, trends});
}
