#pragma once

#include <tavorin/skin/KSkin.h>

namespace tavorin::test {

/// The skin engine of a host that shows one of the skins that the suite ships, with "daylight" as its base. The first
/// one made while no skin is current becomes the current skin. It needs a TestApplication.
class ShippedSkin : public KSkin
{
public:
    static constexpr char kLight[] = "daylight";
    static constexpr char kDark[] = "midnight";

    explicit ShippedSkin(const QString &name = QString::fromLatin1(kLight));
};

} // namespace tavorin::test
