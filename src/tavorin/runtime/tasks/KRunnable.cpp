#include "KRunnable.h"

namespace tavorin {

KRunnable::KRunnable()
{
    setAutoDelete(false);
}

bool KRunnable::deleteWhenFinished()
{
    return true;
}

} // namespace tavorin

#include "moc_KRunnable.cpp"
