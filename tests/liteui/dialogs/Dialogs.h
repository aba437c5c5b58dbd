#pragma once

#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/skin/ShippedSkin.h>

namespace tavorin::test {

/// An application with the shipped light skin.
class DialogTest : public testing::Test
{
protected:
    TestApplication application;
    ShippedSkin skin;
};

} // namespace tavorin::test
