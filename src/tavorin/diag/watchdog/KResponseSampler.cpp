#include "KResponseSampler.h"
#include "KRspSamplerHelper.h"
#include "ResponseProbe_p.h"
#include "RspBusyStatus_p.h"

#include <tavorin/platform/ThisProcess.h>

#include <QCoreApplication>
#include <QTimer>

namespace {

const QString kDisableKey = QStringLiteral("DisableResponseSample");
const QString kIntervalKey = QStringLiteral("SampleIntervalSec");
const QString kTimeoutKey = QStringLiteral("ResponseTimeoutSec");
constexpr int kDisabled = 1;
constexpr int kDefaultIntervalSec = 15;
constexpr int kDefaultTimeoutSec = 5;
constexpr int kMsPerSecond = 1000;

/// A positive number of seconds from the group "ProcessBusyStatus", read once per process.
int secondsSetting(const QString &key, int fallback)
{
    const int seconds = KRspSamplerHelper::KProcessBusyStatusSettings().value(key).toInt();
    return seconds > 0 ? seconds : fallback;
}

int sampleIntervalMs()
{
    static const int interval = secondsSetting(kIntervalKey, kDefaultIntervalSec) * kMsPerSecond;
    return interval;
}

std::chrono::milliseconds responseTimeout()
{
    static const std::chrono::seconds timeout{secondsSetting(kTimeoutKey, kDefaultTimeoutSec)};
    return timeout;
}

bool isSamplingDisabled()
{
    static const bool disabled = KCommonSettings().value(kDisableKey).toInt() == kDisabled;
    return disabled;
}

} // namespace

KResponseSampler::KResponseSampler()
    : m_sampleIntervalMs(sampleIntervalMs())
{
    m_thread.setObjectName(QStringLiteral("KResponseSampler"));
}

KResponseSampler::~KResponseSampler()
{
    endSample();
}

void KResponseSampler::init()
{
    if (m_probe)
        return;
    m_probe = std::make_unique<ResponseProbe>();
    if (QCoreApplication *application = QCoreApplication::instance()) {
        m_probe->moveToThread(application->thread());
        connect(application, &QCoreApplication::aboutToQuit, this, &KResponseSampler::endSample);
    }
    m_sampleEnable = true;
}

void KResponseSampler::beginSample()
{
    if (isSamplingDisabled())
        return;
    init();
    if (m_thread.isRunning())
        return;

    m_probe->resume();
    m_firstSample = true;
    m_timer = std::make_unique<QTimer>();
    m_timer->setInterval(m_sampleIntervalMs);
    connect(m_timer.get(), &QTimer::timeout, this, &KResponseSampler::sample, Qt::DirectConnection);
    m_timer->moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, m_timer.get(), qOverload<>(&QTimer::start));
    // The timer must stop on its own thread, which is about to end.
    connect(&m_thread, &QThread::finished, m_timer.get(), &QTimer::stop, Qt::DirectConnection);
    m_thread.start(QThread::InheritPriority);
}

void KResponseSampler::setSampleEnable(bool enable)
{
    m_sampleEnable = enable;
}

bool KResponseSampler::isSampleEnable() const
{
    return m_sampleEnable;
}

void KResponseSampler::sample()
{
    if (!m_probe || !isSampleEnable() || tavorin::platform::isDebuggerAttached())
        return;
    const ResponseProbe::Answer answer = m_probe->ask(responseTimeout());
    if (answer == ResponseProbe::Answer::Cancelled)
        return;
    KRspSamplerHelper::setProcessBusyStatus(answer == ResponseProbe::Answer::TimedOut, m_firstSample.exchange(false));
}

void KResponseSampler::endSample()
{
    if (m_thread.isRunning()) {
        m_probe->cancel();
        m_thread.quit();
        // A sample that is being written must land before the flag goes, or the flag would come back.
        m_thread.wait();
    }
    m_timer.reset();
    KRspSamplerHelper::removeProcessBusyStatus(QCoreApplication::applicationPid());
}
