#include "KDisplayInfo.h"

#include <QGuiApplication>
#include <QScreen>

KDisplayInfo::KDisplayInfo(QObject *parent)
    : QObject(parent)
{
    updateMode();
}

void KDisplayInfo::updateMode()
{
    QList<QRect> displays;
    for (const QScreen *screen : QGuiApplication::screens())
        displays.append(screen->geometry());
    m_mode = modeOf(displays);
}

KDisplayInfo::Mode KDisplayInfo::modeOf(const QList<QRect> &displays)
{
    if (displays.isEmpty())
        return UnknownMode;
    if (displays.size() == 1)
        return SingleMode;
    return displays.count(displays.first()) == displays.size() ? DuplicatedMode : ExtendedMode;
}

#include "moc_KDisplayInfo.cpp"
