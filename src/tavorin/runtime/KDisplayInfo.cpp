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
    const QList<QScreen *> screens = QGuiApplication::screens();
    QList<QRect> displays;
    for (const QScreen *screen : screens)
        displays.append(screen->geometry());
    m_mode = modeOf(displays);
    // Every X screen has its own desktop, which starts at the origin: screens of the same size there are no copies.
    if (m_mode == DuplicatedMode && screens.first()->virtualSiblings().size() != screens.size())
        m_mode = ExtendedMode;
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
