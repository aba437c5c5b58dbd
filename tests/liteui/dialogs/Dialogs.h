#pragma once

#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/skin/KSkin.h>

namespace tavorin::test {

/// The host's skin engine showing one of the shipped skins.
class ShippedSkin : public KSkin
{
public:
    explicit ShippedSkin(const QString &name = QStringLiteral("daylight"));
};

/// An application with the shipped light skin.
class DialogTest : public testing::Test
{
protected:
    TestApplication application;
    ShippedSkin skin;
};

} // namespace tavorin::test
