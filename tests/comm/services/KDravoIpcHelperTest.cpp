#include <support/Test.h>

#include <tavorin/comm/services/KDravoIpcHelper.h>

#include <QThreadPool>

#include <atomic>
#include <future>

using tavorin::HostInterface;

namespace {

std::atomic<HostInterface *> hostInterface = nullptr;
std::promise<QString> received;

TEST(KDravoIpcHelper, HandsTheTextToAHostThatHasAnInterface)
{
    tavorin::KDravoIpcHelper::kipcBroadcast("dropped");
    QThreadPool::globalInstance()->waitForDone();

    static const HostInterface::Operations operations{
        {}, [](HostInterface *, const char16_t *text) { received.set_value(QString::fromUtf16(text)); }};
    static HostInterface host{&operations};
    hostInterface = &host;
    const QString text = QStringLiteral("Run \u6587\U0001F4C4");
    tavorin::KDravoIpcHelper::kipcBroadcast(text);

    std::future<QString> future = received.get_future();
    ASSERT_EQ(future.wait_for(tavorin::test::kPatience), std::future_status::ready);
    EXPECT_EQ(future.get(), text);
}

} // namespace

extern "C" Q_DECL_EXPORT void GetHostInterface(HostInterface **result)
{
    *result = hostInterface;
}
