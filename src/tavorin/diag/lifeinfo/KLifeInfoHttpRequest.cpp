#include "KLifeInfoHttpRequest_p.h"

#include <QLibrary>
#include <QThread>

#include <curl/curl.h>

#include <cstdlib>
#include <mutex>

// The library does not link libcurl: most processes never send a record, and should not pay for loading it and its TLS.
struct CurlApi
{
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_global_cleanup) globalCleanup = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
};

namespace {

constexpr int kCurlSoVersion = 4;
constexpr char kAllowedProtocols[] = "http,https";

// A request that its scheduler has abandoned may still run while the process exits, and libcurl must not be torn
// down under it.
std::atomic_int g_openHandles = 0;

const CurlApi *curlApi()
{
    static CurlApi api;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] {
        // Never unloaded: the cleanup at exit still needs it.
        static QLibrary library(QStringLiteral("curl"), kCurlSoVersion);
        auto resolve = [](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            return function != nullptr;
        };
        loaded = library.load() && resolve(api.globalInit, "curl_global_init")
            && resolve(api.globalCleanup, "curl_global_cleanup") && resolve(api.easyInit, "curl_easy_init")
            && resolve(api.easyCleanup, "curl_easy_cleanup") && resolve(api.easySetopt, "curl_easy_setopt")
            && resolve(api.easyPerform, "curl_easy_perform") && resolve(api.slistAppend, "curl_slist_append")
            && resolve(api.slistFreeAll, "curl_slist_free_all");
        if (loaded && api.globalInit(CURL_GLOBAL_ALL) == CURLE_OK)
            std::atexit([] {
                if (g_openHandles == 0)
                    api.globalCleanup();
            });
        else
            loaded = false;
    });
    return loaded ? &api : nullptr;
}

size_t supplyNoData(char *, size_t, size_t, void *)
{
    return 0;
}

/// Only the reply's status matters: its headers and body are taken and dropped.
size_t discardReply(char *, size_t size, size_t count, void *)
{
    return size * count;
}

} // namespace

KLifeInfoHttpRequest::KLifeInfoHttpRequest()
    : m_api(curlApi())
{
    if (m_api)
        m_curl = m_api->easyInit();
    if (m_curl)
        ++g_openHandles;
}

KLifeInfoHttpRequest::~KLifeInfoHttpRequest()
{
    if (!m_curl)
        return;
    m_api->easyCleanup(m_curl);
    --g_openHandles;
}

int KLifeInfoHttpRequest::mapCode(int code) const
{
    if (code == CURLE_OK)
        return kSucceeded;
    if (code == CURLE_OPERATION_TIMEDOUT)
        return kTimedOut;
    if (code == CURLE_ABORTED_BY_CALLBACK || m_cancelled)
        return kAborted;
    return kFailed;
}

bool KLifeInfoHttpRequest::setHeaders()
{
    if (m_headerText.isEmpty())
        return true;
    for (const QByteArray &line : m_headerText.split('&'))
        m_headerList = m_api->slistAppend(m_headerList, line.constData());
    return m_headerList && m_api->easySetopt(m_curl, CURLOPT_HTTPHEADER, m_headerList) == CURLE_OK;
}

int KLifeInfoHttpRequest::perform(const QString &url, int timeoutSeconds, int *curlCode)
{
    int code = CURLE_FAILED_INIT;
    auto finish = [&] {
        if (m_headerList) {
            m_api->slistFreeAll(m_headerList);
            m_headerList = nullptr;
        }
        if (curlCode)
            *curlCode = code;
        return mapCode(code);
    };
    if (!m_curl)
        return finish();

    const QByteArray address = url.toUtf8();
    const auto set = [this, &code](CURLoption option, auto value) {
        code = m_api->easySetopt(m_curl, option, value);
        return code == CURLE_OK;
    };
    const bool ready = set(CURLOPT_URL, address.constData()) && set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols)
        && set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols) && set(CURLOPT_NOSIGNAL, 1L)
        && set(CURLOPT_FAILONERROR, 1L) && (setHeaders() || (code = CURLE_OUT_OF_MEMORY, false))
        && (m_postData.isEmpty() || set(CURLOPT_POSTFIELDS, m_postData.constData()))
        && set(CURLOPT_READFUNCTION, &supplyNoData) && set(CURLOPT_READDATA, this)
        && set(CURLOPT_WRITEFUNCTION, &discardReply) && set(CURLOPT_TIMEOUT, long(timeoutSeconds))
        && set(CURLOPT_HEADERFUNCTION, &discardReply) && set(CURLOPT_XFERINFOFUNCTION, &onCurlProgress)
        && set(CURLOPT_XFERINFODATA, this) && set(CURLOPT_NOPROGRESS, 0L);
    if (!ready)
        return finish();

    code = m_api->easyPerform(m_curl);
    return finish();
}

int KLifeInfoHttpRequest::onCurlProgress(void *request, qint64, qint64, qint64, qint64)
{
    // A scheduler that stops waits only briefly for its threads, so a request must not outlive it by seconds.
    auto *self = static_cast<KLifeInfoHttpRequest *>(request);
    if (QThread::currentThread()->isInterruptionRequested())
        self->m_cancelled = true;
    return self->m_cancelled ? 1 : 0;
}
