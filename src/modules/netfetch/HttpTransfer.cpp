// The module that carries the library's transfers. It keeps libcurl and its TLS out of processes that need neither.

#include "Exchange.h"
#include "FileSink.h"
#include "MemorySink.h"

namespace tavorin::netfetch {
namespace {

/// Only tries in a row that get no further than an earlier one count.
constexpr int kMostTries = 3;
constexpr std::chrono::milliseconds kRetryPause(200);

class HttpTransfer final : public Transfer
{
public:
    HttpTransfer(const KDownloadParams &params, const Timeouts &timeouts)
        : m_request(params, timeouts)
    {
    }

    Outcome perform(const ProgressHandler &onProgress) override
    {
        Outcome outcome = fetch(onProgress);
        if (outcome.error && outcome.error->detail.isEmpty())
            outcome.error->detail = m_request.displayUrl();
        return outcome;
    }

    void cancel() override { m_cancellation.request(); }

private:
    std::unique_ptr<Sink> makeSink()
    {
        const KDownloadParams &params = m_request.params;
        if (params.operation() == KDownloadParams::Download && !params.savePath().isEmpty())
            return std::make_unique<FileSink>(params, m_cancellation);
        return std::make_unique<MemorySink>();
    }

    Outcome fetch(const ProgressHandler &onProgress)
    {
        if (const QString defect = m_request.defect(); !defect.isEmpty())
            return {.error = KDownloadErrorInfo{.code = KDownloadErrorInfo::BadRequest, .message = defect}};
        const std::unique_ptr<Sink> sink = makeSink();
        if (!sink->open())
            return {.error = sink->error()};

        qint64 furthest = 0;
        for (int tries = 1;; ++tries) {
            const Exchange::Result result = Exchange(m_request, *sink, m_cancellation, onProgress).perform();
            if (!result.error)
                return finish(*sink, result);
            if (sink->size() > furthest) {
                furthest = sink->size();
                tries = 1;
            }
            const bool mayRetry = m_request.params.isRetryEnabled() && result.isWorthRetrying && tries < kMostTries;
            if (!mayRetry || !m_cancellation.sleep(kRetryPause * tries))
                return {.error = result.error};
        }
    }

    static Outcome finish(Sink &sink, const Exchange::Result &result)
    {
        Outcome outcome = sink.finish(result.modified);
        if (outcome.error)
            outcome.error->httpStatus = result.status;
        return outcome;
    }

    const Request m_request;
    Cancellation m_cancellation;
};

} // namespace

extern "C" Q_DECL_EXPORT Transfer *NetFetchCreateTransfer(const KDownloadParams &params, const Timeouts &timeouts)
{
    // Never undone, since an abandoned transfer may still run while the process ends.
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    return new HttpTransfer(params, timeouts);
}

} // namespace tavorin::netfetch
