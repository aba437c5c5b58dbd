#include "KAppRunnerFactory.h"

#include <QHash>

namespace {

using Registry = QHash<QString, KAppRunnerFactoryItemBase *>;

Registry &registry()
{
    // Never destroyed: static items unregister themselves while the process exits.
    static auto &items = *new Registry;
    return items;
}

} // namespace

KAppRunnerFactoryItemBase::KAppRunnerFactoryItemBase(const QString &type)
    : m_type(type)
{
}

KAppRunnerFactoryItemBase::~KAppRunnerFactoryItemBase() = default;

QString KAppRunnerFactoryItemBase::id() const
{
    return m_type;
}

void KAppRunnerFactory::registerRunner(KAppRunnerFactoryItemBase *item)
{
    if (item && !registry().contains(item->id()))
        registry().insert(item->id(), item);
}

void KAppRunnerFactory::unRegisterRunner(KAppRunnerFactoryItemBase *item)
{
    if (item)
        registry().remove(item->id());
}

void KAppRunnerFactory::clearFactory()
{
    registry().clear();
}

KBaseAppRunner *KAppRunnerFactory::createRunner(const QString &type, QObject *parent)
{
    KAppRunnerFactoryItemBase *item = registry().value(type);
    return item ? item->create(parent) : nullptr;
}
