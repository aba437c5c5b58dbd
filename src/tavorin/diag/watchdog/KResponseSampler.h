#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

class QTimer;
class ResponseProbe;

/// Measures whether the GUI thread still answers: at every interval a thread of its own asks the GUI thread for a
/// no-op and waits for the answer, up to a time-out. The result goes to the registry (see KRspSamplerHelper): the
/// process's busy flag, and its counter of busy episodes.
///
/// Make it on the GUI thread. It starts no thread before beginSample(). Settings, read once per process: in the
/// common settings "DisableResponseSample" (1 disables sampling); in their group "ProcessBusyStatus"
/// "SampleIntervalSec" (default 15) and "ResponseTimeoutSec" (default 5). No sample is taken while a debugger is
/// attached.
class TAVORIN_EXPORT KResponseSampler : public QObject
{
    Q_OBJECT

public:
    KResponseSampler();
    /// Stops sampling as endSample() does.
    ~KResponseSampler() override;

    /// Starts sampling, unless it runs or is disabled. Can follow endSample().
    void beginSample();
    /// While clear, the ticks take no sample and write nothing.
    void setSampleEnable(bool enable);

private Q_SLOTS:
    void sample();
    /// Stops the sampler thread, waiting for it, then removes this process's busy flag; the counter stays. Runs on
    /// the application's aboutToQuit().
    void endSample();

private:
    void init();
    [[nodiscard]] bool isSampleEnable() const;

    QThread m_thread;
    const int m_sampleIntervalMs;
    std::unique_ptr<ResponseProbe> m_probe;
    std::unique_ptr<QTimer> m_timer;
    std::atomic<bool> m_sampleEnable = false;
    /// The first sample after beginSample() writes the flag even when the state is unchanged, as endSample() or an
    /// earlier run may have removed it.
    std::atomic<bool> m_firstSample = false;
};
