#pragma once

#include "Cancellation.h"
#include "Request.h"
#include "Sink.h"

#include <QElapsedTimer>
#include <QFile>

#include <curl/curl.h>

#include <memory>

namespace tavorin::netfetch {

/// One try at a request, with its redirects. A GET asks only for what the sink still lacks.
class Exchange
{
public:
    struct Result
    {
        std::optional<KDownloadErrorInfo> error;
        /// Whether another try is safe and may end differently.
        bool isWorthRetrying = false;
        /// That of the last answer, 0 without one.
        int status = 0;
        QDateTime modified;
    };

    Exchange(const Request &request, Sink &sink, Cancellation &cancellation, const ProgressHandler &onProgress);

    [[nodiscard]] Result perform();

private:
    enum class Body { NotBegun, Accepted, BadStatus, BadRange, SinkFailed };

    template<auto release>
    struct Releaser
    {
        void operator()(auto *handle) const { release(handle); }
    };

    void setConnectionOptions();
    void setHeaders();
    void setCallbacks();
    void setUpload();
    [[nodiscard]] CURLcode drive();
    [[nodiscard]] Result judge(CURLcode code);

    [[nodiscard]] Body beginBody();
    [[nodiscard]] bool receive(Bytes bytes);
    [[nodiscard]] bool observe(qint64 answerSize, qint64 received, qint64 sent);

    [[nodiscard]] int status() const;
    [[nodiscard]] QByteArray header(const char *name) const;
    [[nodiscard]] QByteArray validator() const;

    const Request &m_request;
    Sink &m_sink;
    Cancellation &m_cancellation;
    const ProgressHandler &m_onProgress;
    /// Where in the content the body of the answer begins.
    qint64 m_offset;
    Body m_body = Body::NotBegun;
    QFile m_upload;
    qint64 m_bytesMoved = 0;
    QElapsedTimer m_sinceMovement;
    qint64 m_reported = 0;
    QElapsedTimer m_sinceProgress;
    std::unique_ptr<curl_slist, Releaser<curl_slist_free_all>> m_headers;
    const std::unique_ptr<CURLM, Releaser<curl_multi_cleanup>> m_multi{curl_multi_init()};
    const std::unique_ptr<CURL, Releaser<curl_easy_cleanup>> m_curl{curl_easy_init()};
};

} // namespace tavorin::netfetch
