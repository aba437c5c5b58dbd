#include "PluginTraits_p.h"

#include <tavorin/runtime/config/Product.h>

namespace tavorin::plugintraits {
namespace {

bool says(const QString &field, QStringView word)
{
    return field.compare(word, Qt::CaseInsensitive) == 0;
}

bool hasFlowServer()
{
    return !zrt::product::isSupported("IntranetPluginsVersion");
}

} // namespace

bool isSetup(const Attribute &record)
{
    return record.url == u"localsetup";
}

bool isListedAsOnline(const Attribute &record)
{
    return says(record.location, u"online");
}

bool isOnlyLocal(const Attribute &record)
{
    return says(record.location, u"only_local");
}

bool hasPreDownload(const Attribute &record)
{
    return says(record.predownload, u"true");
}

bool hasPeerPreDownload(const Attribute &record)
{
    return says(record.p2p_predownload, u"true");
}

bool continuesOnFlowFailure(const Attribute &record)
{
    return says(record.flow_control_failed_action, u"continue");
}

bool hasFlowControl(const Attribute &record)
{
    return says(record.flow_control, u"true") && hasFlowServer();
}

bool hasDynamicUrl(const Attribute &record)
{
    return says(record.dynamic_url, u"true") && hasFlowServer();
}

} // namespace tavorin::plugintraits
