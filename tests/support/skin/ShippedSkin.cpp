#include "ShippedSkin.h"

#include <support/Test.h>

#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/Identity.h>

namespace tavorin::test {

ShippedSkin::ShippedSkin(const QString &name)
{
    setOfficeInfo({
        .productKey = zrt::appName(),
        .uiName = zrt::appName(),
        .organization = zrt::organization(),
        .version = "6.0",
        .application = zrt::productName(),
        .userDataPath = zrt::dirs::officeData(false),
        .officePath = zrt::dirs::office(),
        .customThemesRootPath = zrt::dirs::officeData(false) + "/skins",
    });
    KLiteSkinInfo info;
    EXPECT_TRUE(tryBuildSkin(name, buildInThemesOfficePath() + u'/' + name, info)) << name;
    setDefaultBaseSkinInfo(info);
    setupXml(info.xmlFile);
}

} // namespace tavorin::test
