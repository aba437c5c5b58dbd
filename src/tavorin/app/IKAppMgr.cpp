/*
 * Gives the abstract catalogue its constructor, destructor and moc code.
 */
#include "IKAppMgr.h"

namespace AppMgr {

IKAppMgr::IKAppMgr(QObject *parent)
    : QObject(parent)
{
}

IKAppMgr::~IKAppMgr() = default;

} // namespace AppMgr

#include "moc_IKAppMgr.cpp"
