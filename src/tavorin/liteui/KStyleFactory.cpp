/*
 * Keeps one process-wide map from style names to the items that make them; items enter and leave
 * it by pointer, and creating a style is a lookup followed by the item's own `create()`.
 */
#include "KStyleFactory.h"

#include <QMap>

namespace {

using Items = QMap<QString, KStyleFactoryItemBase *>;

// Built on first use, so static items can register in any order of initialisation.
Items &items()
{
    // Never destroyed: static items unregister themselves while the process ends.
    static auto &items = *new Items;
    return items;
}

} // namespace

KStyleFactoryItemBase::KStyleFactoryItemBase(const QString &className)
    : m_className(className)
{
}

void KStyleFactory::registerCommand(KStyleFactoryItemBase *item)
{
    items().insert(item->className(), item);
}

void KStyleFactory::unregisterCommand(KStyleFactoryItemBase *item)
{
    if (items().value(item->className()) == item)
        items().remove(item->className());
}

void KStyleFactory::clearFactory()
{
    items().clear();
}

QStyle *KStyleFactory::createStyle(const QString &name)
{
    KStyleFactoryItemBase *item = items().value(name);
    return item ? item->create() : nullptr;
}
