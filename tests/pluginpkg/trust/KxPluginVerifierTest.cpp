#include <support/PageCache.h>
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/plugins/Publisher.h>
#include <tavorin/platform/Module.h>
#include <tavorin/pluginpkg/KxPluginVerifier.h>
#include <tavorin/runtime/tasks/KThreadTiming.h>

#include <QPointer>

using namespace tavorin::test;

namespace {

/// With line ends, which a check in text mode would change.
const QByteArray kModule = "code\n\r\n" + randomBytes(10'000);

/// Verifies "runner.dll", and sees the verifier go. `atReport` runs on the verifier's thread as it reports.
bool verified(const QString &name = "runner.dll", const std::function<void()> &atReport = {})
{
    const QString path = scratchPath(name);
    QVector<bool> results;
    const QObject context;
    const QPointer verifier = new KxPluginVerifier;
    if (atReport)
        QObject::connect(verifier, &KxPluginVerifier::onVerified, verifier, atReport, Qt::DirectConnection);
    QObject::connect(verifier, &KxPluginVerifier::onVerified, &context, [&](bool ok, const QString &verifiedPath) {
        EXPECT_EQ(verifiedPath, path);
        results.append(ok);
    });
    verifier->doVerify(path);
    KCoreApplication::instance()->getThreadTiming()->notifyThreadTiming();

    EXPECT_TRUE(waitFor([&] { return !verifier; }));
    EXPECT_EQ(results.size(), 1);
    return results.value(0);
}

TEST(KxPluginVerifier, AcceptsOnlyTheNamedCodeSignerOfTheAuthority)
{
    struct Case
    {
        QString signer;
        QString name;
        QString usage;
        bool trusted;
        bool accepted;
    };
    const Case cases[] = {
        {"maker", "Maker Co., Ltd.", "codeSigning", true, true},
        {"spelling", "Maker Co.,Ltd", "serverAuth,codeSigning", true, true},
        {"case", "maker co., ltd.", "codeSigning", true, false},
        {"longer", "Maker Co., Ltd. 2", "codeSigning", true, false},
        {"mail", "Maker Co., Ltd.", "emailProtection", true, false},
        {"stranger", "Maker Co., Ltd.", "codeSigning", false, false},
    };
    setDeploymentValue("Signing/Authority", "authority.pem");
    setDeploymentValue("Signing/Signer", "Maker Co., Ltd.");
    setDeploymentValue("Signing/OtherSpelling", "Maker Co.,Ltd");
    const TestApplication application;
    writeFile("runner.so", kModule);

    for (const Case &c : cases) {
        Publisher::packager({"make-signer", "--signer", c.signer, "--usage", c.usage, c.name});
        Publisher::packager({"sign-module", "--signer", c.signer, "runner.so"});
        writeFile(installationPath("cfgs/authority.pem"),
                  readFile((c.trusted ? c.signer : "maker") + "/authority.pem"));
        EXPECT_EQ(verified(), c.accepted) << c.signer;
    }
}

TEST(KxPluginVerifier, RefusesAModuleThatItsSignatureDoesNotCover)
{
    const Publisher publisher;
    const TestApplication application;
    const QByteArray signature = publisher.moduleSignature(kModule);

    writeFile("runner.so", kModule);
    EXPECT_FALSE(verified()) << "unsigned";
    EXPECT_FALSE(tavorin::platform::Module::isLoaded("signcheck.dll"));
    writeFile("runner.so.p7s", signature.chopped(1));
    EXPECT_FALSE(verified()) << "damaged signature";
    writeFile("runner.so.p7s", signature);
    EXPECT_TRUE(verified());

    // The file that would be loaded counts, not the one that has the name.
    writeTree(scratchPath(), {{"runner.dll", kModule}, {"runner.dll.p7s", signature}, {"runner.so", kModule + '!'}});
    EXPECT_FALSE(verified()) << "altered";
}

TEST(KxPluginVerifier, AsShippedNoSignerIsTrusted)
{
    const Publisher publisher;
    writeTree(scratchPath(), {{"runner.so", kModule}, {"runner.so.p7s", publisher.moduleSignature(kModule)}});
    writeFile(installationPath("cfgs/deployment.ini"), readFile(sourcePath("resources/cfgs/deployment.ini")));
    // A setup list alone is no reason to skip the check.
    setProductValue("Product/SetupPluginsListQpx", "notes:dll");
    const TestApplication application;
    EXPECT_FALSE(verified());
}

TEST(KxPluginVerifier, TheSetupEditionSkipsTheCheck)
{
    setProductValue("Product/VersionID", 0);
    setProductValue("Product/SetupPluginsListVcs", QStringList{"notes:dll", "clock:exe"});
    setProductValue("Product/SetupPluginsListQpx", "other:dll");
    const TestApplication application("vcs");
    EXPECT_EQ(KxPluginVerifier::setupPluginsList(), (QStringList{"notes:dll", "clock:exe"}));
    EXPECT_TRUE(verified());
}

TEST(KxPluginVerifier, TheIntranetSwitchSkipsTheCheckButNotTheReadAhead)
{
    setProductValue("Support/DisableIntranetPluginsVerifyCertificate", true);
    const TestApplication application;
    // Larger than the window that the kernel reads ahead by itself at a time, so that the module is all cached at
    // the report only when the verifier has waited for reads of all of it. The signer check, which would read it
    // too, is skipped here.
    constexpr qint64 kLargeModule = (25 << 20) + 1;
    const QString module = writeFile("runner.so", QByteArray(kLargeModule, 'm'));
    if (!dropFromCache(module))
        GTEST_SKIP() << "The scratch folder's file system keeps its files in memory";

    qint64 cached = -1;
    const auto measure = [&] { cached = cachedBytes(module); };
    // A name that ends in ".DLL" is verified but not read ahead.
    EXPECT_TRUE(verified("runner.DLL", measure));
    EXPECT_EQ(cached, 0);
    EXPECT_TRUE(verified("runner.dll", measure));
    EXPECT_EQ(cached, kLargeModule);
}

TEST(KxPluginVerifier, WaitsForTheEndOfStartUpAndEndsWithTheApplication)
{
    const QPointer verifier = new KxPluginVerifier;
    {
        const TestApplication application;
        verifier->doVerify(scratchPath("runner.dll"));
        EXPECT_FALSE(verifier->isRunning() || verifier->isFinished());
        application.getThreadTiming()->notifyThreadTiming();
        EXPECT_TRUE(verifier->isRunning() || verifier->isFinished());
    }
    EXPECT_TRUE(verifier.isNull());
}

} // namespace
