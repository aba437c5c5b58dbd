#pragma once

#include <tavorin/Export.h>

#include <QByteArray>
#include <QString>

#include <atomic>

using CURL = void;
struct curl_slist;
struct CurlApi;

/// One GET of the start record, through libcurl, which is loaded on the first request of the process.
class TAVORIN_AUTOTEST_EXPORT KLifeInfoHttpRequest
{
public:
    static constexpr int kSucceeded = 0;
    static constexpr int kTimedOut = 2;
    static constexpr int kAborted = 3;
    static constexpr int kFailed = int(0x80004005);

    KLifeInfoHttpRequest();
    ~KLifeInfoHttpRequest();
    KLifeInfoHttpRequest(const KLifeInfoHttpRequest &) = delete;
    KLifeInfoHttpRequest &operator=(const KLifeInfoHttpRequest &) = delete;

    /// Only http and https addresses are fetched; a reply of 400 or above fails. The request ends early, as
    /// aborted, once the cancel flag is set or its thread is asked to stop.
    int perform(const QString &url, int timeoutSeconds, int *curlCode = nullptr);
    void cancel() { m_cancelled = true; }

private:
    bool setHeaders();
    static int onCurlProgress(void *request, qint64, qint64, qint64, qint64);
    int mapCode(int code) const;

    CURL *m_curl = nullptr;
    QByteArray m_headerText;
    QByteArray m_postData;
    std::atomic_bool m_cancelled = false;
    curl_slist *m_headerList = nullptr;
    const CurlApi *m_api = nullptr;
};
