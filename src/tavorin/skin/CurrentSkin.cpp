/*
 * Keeps a bare pointer, which must be cleared before the skin dies.
 */
#include "CurrentSkin_p.h"

namespace tavorin {
namespace {

KLiteSkin *g_currentSkin = nullptr;

} // namespace

KLiteSkin *currentSkin()
{
    return g_currentSkin;
}

void setCurrentSkin(KLiteSkin *skin)
{
    g_currentSkin = skin;
}

} // namespace tavorin
