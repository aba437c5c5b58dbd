#include <support/Test.h>

#include <tavorin/diag/identity/HdidInputs_p.h>
#include <tavorin/diag/identity/Hdid_p.h>
#include <tavorin/diag/identity/KHdidMgr_p.h>
#include <tavorin/platform/NamedLock.h>
#include <tavorin/platform/registry/Registry.h>

#include <QDateTime>
#include <QSemaphore>
#include <QUuid>

#include <cstdlib>

using namespace std::chrono_literals;
using namespace tavorin;
using namespace tavorin::platform;
using namespace tavorin::test;

namespace {

constexpr char16_t kLockName[] = u"identity";
const RegistryKey kCommon(RegistryRoot::CurrentUser, R"(Software\Fennick\Office\6.0\Common)");

RegistryValue today()
{
    return RegistryValue::fromDword(quint32(QDateTime::currentDateTimeUtc().date().day()));
}

/// Its writer ends only when the test lets it.
class HdidMgr : public testing::Test
{
protected:
    void finishWriter()
    {
        m_gate.release();
        m_manager.waitForWriter(kPatience);
    }

    QSemaphore m_gate;
    std::atomic<int> m_computations = 0;
    KHdidMgr m_manager{{kLockName, "Value", "Stamp", [this] {
                            m_gate.acquire();
                            ++m_computations;
                            return QByteArray("new");
                        }}};
};

} // namespace

TEST_F(HdidMgr, AnswersTheOldValueWhileItRecomputesOnceADay)
{
    kCommon.setValue("Value", RegistryValue::fromText("old"));
    EXPECT_EQ(m_manager.get(kPatience), "old");
    EXPECT_EQ(kCommon.value("Stamp"), today());
    finishWriter();

    EXPECT_EQ(m_manager.get(kPatience), "new");
    finishWriter();
    EXPECT_EQ(m_computations, 1);
}

TEST_F(HdidMgr, RecoversFromTodaysStampWithoutAValueAndStartsOneWriter)
{
    kCommon.setValue("Stamp", today());
    EXPECT_EQ(m_manager.get(1ms), "");
    m_gate.release(2);
    EXPECT_EQ(m_manager.get(kPatience), "new");
    finishWriter();
    EXPECT_EQ(m_computations, 1);
}

TEST_F(HdidMgr, TakesFourBytesOfAnyTypeForTheStamp)
{
    kCommon.setValue("Value", RegistryValue::fromText("old"));
    kCommon.setValue("Stamp", {RegistryType::Binary, today().bytes});
    EXPECT_EQ(m_manager.get(kPatience), "old");
    EXPECT_TRUE(m_manager.waitForWriter(0ms));

    kCommon.setValue("Stamp", {RegistryType::Binary, {0}});
    EXPECT_EQ(m_manager.get(kPatience), "old");
    EXPECT_EQ(kCommon.value("Stamp"), today());
    finishWriter();
}

TEST_F(HdidMgr, OnlyReadsWhileAnotherHoldsTheLock)
{
    kCommon.setValue("Value", RegistryValue::fromText("old"));
    const std::optional<NamedLock> lock = NamedLock::tryAcquire(kLockName);
    EXPECT_EQ(m_manager.get(1ms), "old");
    EXPECT_FALSE(kCommon.value("Stamp"));
}

TAVORIN_TEST_ROLE(askForRandomIdentity)
{
    KHdidMgr manager({kLockName, "Value", "Stamp", [] { return QUuid::createUuid().toByteArray(); }});
    say("ready");
    waitForEndOfInput();
    say(manager.get(kPatience));
    return 0;
}

TEST(Hdid, RacingProcessesAgree)
{
    ChildProcess one(ChildProcess::Role{"askForRandomIdentity"});
    ChildProcess other(ChildProcess::Role{"askForRandomIdentity"});
    ASSERT_EQ(one.nextLine() + other.nextLine(), "readyready");
    one.closeWriteChannel();
    other.closeWriteChannel();
    const QByteArray identity = one.nextLine();
    EXPECT_FALSE(identity.isEmpty());
    EXPECT_EQ(other.nextLine(), identity);
}

TAVORIN_TEST_ROLE(exitWhileWriting)
{
    static std::promise<void> gate;
    static const std::shared_future<void> opened = gate.get_future().share();
    KHdidMgr manager({kLockName, "Value", "Stamp", [] {
                          opened.wait();
                          return QByteArray("new");
                      }});
    say(manager.get(kPatience));
    // Runs at exit before the wait for the writer, which was set up by the first start.
    std::atexit([] { gate.set_value(); });
    return 0;
}

TEST(Hdid, AProcessEndsAfterItsWriter)
{
    kCommon.setValue("Value", RegistryValue::fromText("old"));
    const ProcessResult result = runRole("exitWhileWriting");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output.trimmed(), "old");
    EXPECT_EQ(kCommon.text("Value"), "new");
}

TEST(Hdid, TheSecondGenerationWaitsForAnotherHolderFiveSecondsAtMost)
{
    const std::string stored(32, 'a');
    kCommon.setValue("InfoHD2", RegistryValue::fromText(stored));
    const std::optional<NamedLock> lock = NamedLock::tryAcquire(u"_KHDID2MGR_3E67DFEF-DF4E-4CC6-9413-5F71C7C96C04");
    ASSERT_TRUE(lock);
    wchar_t buffer[40];
    EXPECT_EQ(hdid2GetString(buffer, std::size(buffer)), stored.size());
    EXPECT_EQ(QString::fromWCharArray(buffer).toStdString(), stored);
    EXPECT_FALSE(kCommon.value("InfoHD2t"));
}

TAVORIN_TEST_ROLE(askAndExit)
{
    wchar_t buffer[40];
    return hdidGetString(buffer, std::size(buffer)) != 0 && hdid2GetString(buffer, std::size(buffer)) != 0 ? 0 : 1;
}

TEST(Hdid, WritersOfAShortProcessStoreThisMachinesIdentity)
{
    kCommon.setValue("InfoHD", RegistryValue::fromText("old"));
    kCommon.setValue("InfoHD2", RegistryValue::fromText("old"));
    EXPECT_EQ(runRole("askAndExit").exitCode, 0);
    EXPECT_EQ(kCommon.text("InfoHD"), hdid::identityV1(Hardware()).toStdString());
    EXPECT_EQ(kCommon.text("InfoHD2"), hdid::identityV2(Hardware()).toStdString());
}

TEST(Hdid, FillsOnlyABufferThatHoldsTheTerminatorToo)
{
    std::wstring buffer(33, L'?');
    EXPECT_EQ(hdidGetString(nullptr, 40) + hdidGetString(buffer.data(), 0), 0u);
    EXPECT_FALSE(kCommon.exists());

    EXPECT_EQ(hdidGetString(buffer.data(), 32), 0u);
    EXPECT_EQ(buffer, std::wstring(33, L'?'));
    EXPECT_EQ(hdidGetString(buffer.data(), 33), 32u);
    EXPECT_EQ(buffer.back(), L'\0');
}
