#include "KAtExit.h"

#include <QScopedValueRollback>

namespace {

KAtExit *listOwner = nullptr;

} // namespace

KAtExit::KAtExit()
{
    if (!listOwner)
        listOwner = this;
}

KAtExit::~KAtExit()
{
    processCallbacksNow();
    listOwner = nullptr;
}

void KAtExit::registerAtExit(std::function<void()> callback)
{
    if (listOwner && !listOwner->m_processing)
        listOwner->m_callbacks.push_back(std::move(callback));
}

void KAtExit::processCallbacksNow()
{
    if (!listOwner)
        return;
    const QScopedValueRollback processing(listOwner->m_processing, true);
    auto &callbacks = listOwner->m_callbacks;
    while (!callbacks.empty()) {
        // Off the list first, so that a callback which runs the list does not meet itself.
        const std::function<void()> callback = std::move(callbacks.back());
        callbacks.pop_back();
        callback();
    }
}
