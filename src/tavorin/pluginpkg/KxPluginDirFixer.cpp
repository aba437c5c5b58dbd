#include "KxPluginDirFixer_p.h"

#include <tavorin/plugin/KPluginReport_p.h>
#include <tavorin/plugin/PluginNames_p.h>

#include <QFile>
#include <QFileInfo>
#include <QUuid>

KxPluginDirFixer::KxPluginDirFixer(std::function<bool()> isTerminating)
    : m_isTerminating(std::move(isTerminating))
{
}

void KxPluginDirFixer::run()
{
    const QString root = tavorin::userPluginRoot();
    if (m_isTerminating() || !QFileInfo(root).isFile())
        return;
    const bool moved = QFile::rename(root, root + u'_' + QUuid::createUuid().toString(QUuid::Id128));
    KPluginReport::writeInfoCollect(KPluginReport::ManagerInfo, KPluginReport::PLUGINMGR_ROOT_BLOCKED,
                                    {QString::number(int(moved))});
}
