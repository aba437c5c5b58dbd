#include <support/Configuration.h>
#include <support/Test.h>

#include <tavorin/platform/registry/Registry.h>
#include <tavorin/runtime/Identity.h>
#include <tavorin/runtime/settings/InfoCollect.h>

using namespace tavorin::platform;
using namespace zrt::infocollect;
using tavorin::test::setProductValue;

namespace {

const RegistryKey kSuiteConsent(RegistryRoot::CurrentUser, "Software\\Fennick\\Office\\6.0\\Common\\UserInfo");

class InfoCollect : public testing::Test
{
protected:
    InfoCollect() { zrt::init("Fennick", "Office", "6.0", "qpx"); }
};

} // namespace

TEST_F(InfoCollect, AKindNeedsTheConsentAndItsOwnSwitch)
{
    setEnabled(true, DefaultEngine);
    setEnabled(false, GlobalConsent);
    EXPECT_FALSE(isEnabled(DefaultEngine));
    EXPECT_FALSE(kSuiteConsent.exists());

    setEnabled(true, GlobalConsent);
    EXPECT_EQ(kSuiteConsent.text("ACUPI"), "true");
    EXPECT_TRUE(isEnabled(DefaultEngine));
    EXPECT_FALSE(isEnabled(EngineType{5}));
}

TEST_F(InfoCollect, TheStoredConsentIsReadOnce)
{
    kSuiteConsent.setValue("ACUPI", RegistryValue::fromText("true"));
    EXPECT_FALSE(isEnabled(DefaultEngine));
    kSuiteConsent.removeTree();
    EXPECT_TRUE(isEnabled(GlobalConsent));
}

TEST_F(InfoCollect, TheKillSwitchForbidsAllButTheChoiceIsStillStored)
{
    setProductValue("Support/DisableGlobalInfoCollect", true);
    setEnabled(true, GlobalConsent);
    setEnabled(true, DefaultEngine);
    EXPECT_FALSE(isEnabled(GlobalConsent));
    EXPECT_FALSE(isEnabled(DefaultEngine));
    EXPECT_EQ(kSuiteConsent.text("ACUPI"), "true");

    setEnabled(false, GlobalConsent);
    EXPECT_EQ(kSuiteConsent.text("ACUPI"), "false");
}

TEST_F(InfoCollect, ThePdfEditionKeepsAConsentOfItsOwn)
{
    setProductValue("Support/QPXPDFStandalone", true);
    setEnabled(true, GlobalConsent);
    EXPECT_EQ(RegistryKey(RegistryRoot::CurrentUser, "Software\\Fennick\\PDF\\Common\\UserInfo").text("ACUPI"), "true");
    EXPECT_FALSE(kSuiteConsent.exists());
}
