#include "Exchange.h"

#include <QHostAddress>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace tavorin::netfetch {
namespace {

using Error = KDownloadErrorInfo;
using Method = Request::Method;

constexpr long kMostRedirects = 10;
constexpr long kReceiveBufferSize = 512 * 1024;
constexpr int kPollIntervalMs = 500;
constexpr qint64 kProgressIntervalMs = 40;
constexpr qint64 kLargestSize = std::numeric_limits<qint64>::max();

enum Status {
    Ok = 200,
    PartialContent = 206,
    MultipleChoices = 300,
    RequestTimeout = 408,
    RangeNotSatisfiable = 416,
    TooManyRequests = 429,
    BadGateway = 502,
    ServiceUnavailable = 503,
    GatewayTimeout = 504,
};

bool isBusyStatus(int status, Method method)
{
    // Behind a gateway that gave up, the server may have acted on a POST all the same.
    if (status == BadGateway || status == GatewayTimeout)
        return method != Method::Post;
    return status == RequestTimeout || status == TooManyRequests || status == ServiceUnavailable;
}

bool isBrokenConnection(CURLcode code)
{
    constexpr std::array kCodes{CURLE_COULDNT_CONNECT, CURLE_OPERATION_TIMEDOUT, CURLE_ABORTED_BY_CALLBACK,
                                CURLE_PARTIAL_FILE,    CURLE_GOT_NOTHING,        CURLE_SEND_ERROR,
                                CURLE_RECV_ERROR,      CURLE_HTTP2_STREAM};
    return std::find(kCodes.begin(), kCodes.end(), code) != kCodes.end();
}

bool isRestOfContent(const QByteArray &contentRange, qint64 offset)
{
    const qint64 total = contentRange.mid(contentRange.lastIndexOf('/') + 1).toLongLong();
    const auto text = [](qint64 number) { return QByteArray::number(number); };
    return total > offset && contentRange == "bytes " + text(offset) + '-' + text(total - 1) + '/' + text(total);
}

Error errorOf(CURLcode code, int status)
{
    const QString message = QString::fromUtf8(curl_easy_strerror(code));
    switch (code) {
    case CURLE_ABORTED_BY_CALLBACK:
        return {Error::TimedOut, status, QStringLiteral("The connection stalled")};
    case CURLE_OPERATION_TIMEDOUT:
        return {Error::TimedOut, status, message};
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return {Error::TlsFailure, status, message};
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return {Error::BadRequest, status, message};
    case CURLE_READ_ERROR:
        return {Error::CannotReadUpload, status, message};
    default:
        return {Error::NetworkFailure, status, message};
    }
}

std::size_t readUpload(char *buffer, std::size_t size, std::size_t count, void *file)
{
    const qint64 read = static_cast<QFile *>(file)->read(buffer, qint64(size * count));
    return read < 0 ? CURL_READFUNC_ABORT : std::size_t(read);
}

int seekUpload(void *file, curl_off_t offset, int origin)
{
    return origin == SEEK_SET && static_cast<QFile *>(file)->seek(offset) ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
}

} // namespace

Exchange::Exchange(const Request &request, Sink &sink, Cancellation &cancellation, const ProgressHandler &onProgress)
    : m_request(request)
    , m_sink(sink)
    , m_cancellation(cancellation)
    , m_onProgress(onProgress)
    , m_offset(request.method == Method::Get && !sink.validator().isEmpty() ? sink.size() : 0)
    , m_upload(request.params.uploadFilePath())
{
}

Exchange::Result Exchange::perform()
{
    if (!m_curl || !m_multi)
        return {.error = errorOf(CURLE_FAILED_INIT, 0)};
    if (m_request.method == Method::Put && !m_upload.open(QIODevice::ReadOnly))
        return {.error = Error{Error::CannotReadUpload, 0, m_upload.errorString(), m_upload.fileName()}};

    setConnectionOptions();
    setHeaders();
    setCallbacks();
    setUpload();
    const Result result = judge(drive());

    const qint64 total = m_request.method == Method::Put ? m_upload.size() : m_sink.size();
    if (!result.error && total > 0)
        m_onProgress(total, total);
    return result;
}

void Exchange::setConnectionOptions()
{
    CURL *const curl = m_curl.get();
    const QUrl &url = m_request.url;
    curl_easy_setopt(curl, CURLOPT_URL, url.toEncoded().constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, url.scheme() == "https" ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMostRedirects);
    curl_easy_setopt(curl, CURLOPT_POSTREDIR, long(CURL_REDIR_POST_301 | CURL_REDIR_POST_302));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_request.timeouts.connect.count()));
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // To a proxy, this machine's own names would mean the proxy.
    if (url.host() == "localhost" || QHostAddress(url.host()).isLoopback())
        curl_easy_setopt(curl, CURLOPT_NOPROXY, url.host().toLatin1().constData());
}

void Exchange::setHeaders()
{
    QByteArrayList lines = m_request.headerLines();
    // With If-Range, a server whose file has changed sends all of the new one.
    if (m_offset > 0)
        lines << "Range: bytes=" + QByteArray::number(m_offset) + '-' << "If-Range: " + m_sink.validator();
    for (const QByteArray &line : std::as_const(lines))
        m_headers.reset(curl_slist_append(m_headers.release(), line.constData()));
    curl_easy_setopt(m_curl.get(), CURLOPT_HTTPHEADER, m_headers.get());
}

void Exchange::setCallbacks()
{
    const curl_write_callback write = [](char *data, std::size_t size, std::size_t count, void *self) {
        const Bytes bytes = asBytes(std::string_view(data, size * count));
        return static_cast<Exchange *>(self)->receive(bytes) ? bytes.size() : std::size_t(CURL_WRITEFUNC_ERROR);
    };
    const curl_xferinfo_callback progress = [](void *self, curl_off_t answerSize, curl_off_t received, curl_off_t,
                                               curl_off_t sent) {
        return int(!static_cast<Exchange *>(self)->observe(answerSize, received, sent));
    };
    CURL *const curl = m_curl.get();
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

void Exchange::setUpload()
{
    CURL *const curl = m_curl.get();
    if (m_request.method == Method::Post) {
        const QByteArray &data = m_request.params.uploadData();
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(data.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, data.constData());
    } else if (m_request.method == Method::Put) {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_upload.size()));
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &readUpload);
        curl_easy_setopt(curl, CURLOPT_READDATA, &m_upload);
        curl_easy_setopt(curl, CURLOPT_SEEKFUNCTION, &seekUpload);
        curl_easy_setopt(curl, CURLOPT_SEEKDATA, &m_upload);
    }
}

// The multi interface is used for its wait, which another thread can end at once.
CURLcode Exchange::drive()
{
    CURLM *const multi = m_multi.get();
    curl_multi_add_handle(multi, m_curl.get());
    m_cancellation.setWaker([multi] { curl_multi_wakeup(multi); });
    int running = 0;
    while (!m_cancellation.isRequested() && curl_multi_perform(multi, &running) == CURLM_OK && running > 0)
        curl_multi_poll(multi, nullptr, 0, kPollIntervalMs, nullptr);
    m_cancellation.setWaker({});

    int remaining = 0;
    const CURLMsg *const end = curl_multi_info_read(multi, &remaining);
    const CURLcode code = end ? end->data.result : CURLE_FAILED_INIT;
    curl_multi_remove_handle(multi, m_curl.get());
    return code;
}

Exchange::Result Exchange::judge(CURLcode code)
{
    if (code == CURLE_OK && m_body == Body::NotBegun)
        m_body = beginBody();

    const Error refusal{Error::HttpFailure, status(), QStringLiteral("The server answered %1").arg(status())};
    if (m_body == Body::SinkFailed) {
        Error failure = m_sink.error();
        failure.httpStatus = status();
        return {.error = failure};
    }
    if (m_body == Body::BadStatus)
        return {.error = refusal, .isWorthRetrying = isBusyStatus(status(), m_request.method)};
    if (m_body == Body::BadRange)
        return {.error = refusal, .isWorthRetrying = m_sink.restart({})};
    if (code != CURLE_OK) {
        long requestSize = 0;
        curl_easy_getinfo(m_curl.get(), CURLINFO_REQUEST_SIZE, &requestSize);
        const bool isRepeatable = m_request.method != Method::Post || requestSize == 0;
        return {.error = errorOf(code, status()), .isWorthRetrying = isRepeatable && isBrokenConnection(code)};
    }

    const time_t modified = curl_getdate(header("Last-Modified").constData(), nullptr);
    return {.status = status(),
            .modified = modified < 0 ? QDateTime() : QDateTime::fromSecsSinceEpoch(modified, Qt::UTC)};
}

Exchange::Body Exchange::beginBody()
{
    if (m_offset > 0 && status() == RangeNotSatisfiable)
        return Body::BadRange;
    if (m_offset > 0 && status() == PartialContent) {
        const bool isSameContent = validator().isEmpty() || validator() == m_sink.validator();
        return isRestOfContent(header("Content-Range"), m_offset) && isSameContent ? Body::Accepted : Body::BadRange;
    }
    if (status() < Ok || status() >= MultipleChoices)
        return Body::BadStatus;
    m_offset = 0;
    return m_sink.restart(validator()) ? Body::Accepted : Body::SinkFailed;
}

bool Exchange::receive(Bytes bytes)
{
    if (m_body == Body::NotBegun)
        m_body = beginBody();
    if (m_body == Body::Accepted && !m_sink.append(bytes))
        m_body = Body::SinkFailed;
    return m_body == Body::Accepted;
}

/// Reports progress, and answers false once the connection has stalled.
bool Exchange::observe(qint64 answerSize, qint64 received, qint64 sent)
{
    curl_off_t connectedAt = 0;
    curl_easy_getinfo(m_curl.get(), CURLINFO_PRETRANSFER_TIME_T, &connectedAt);
    const bool hasMoved = std::exchange(m_bytesMoved, received + sent) != received + sent;
    if (hasMoved || connectedAt == 0 || !m_sinceMovement.isValid())
        m_sinceMovement.start();

    const bool isPut = m_request.method == Method::Put;
    const qint64 total = isPut ? m_upload.size() : m_offset + std::min(answerSize, kLargestSize - m_offset);
    const qint64 done = isPut ? sent : m_offset + received;
    const bool isDue = !m_sinceProgress.isValid() || m_sinceProgress.hasExpired(kProgressIntervalMs);
    if (isDue && (isPut || m_body == Body::Accepted) && done > m_reported && done < total) {
        m_sinceProgress.start();
        m_reported = done;
        m_onProgress(total, done);
    }
    return !m_sinceMovement.hasExpired(std::chrono::milliseconds(m_request.timeouts.stall).count());
}

int Exchange::status() const
{
    long status = 0;
    curl_easy_getinfo(m_curl.get(), CURLINFO_RESPONSE_CODE, &status);
    return int(status);
}

QByteArray Exchange::header(const char *name) const
{
    constexpr int kLastRequest = -1;
    curl_header *found = nullptr;
    return curl_easy_header(m_curl.get(), name, 0, CURLH_HEADER, kLastRequest, &found) == CURLHE_OK ? found->value : "";
}

QByteArray Exchange::validator() const
{
    // A weak ETag does not promise the same bytes.
    const QByteArray tag = header("ETag");
    return tag.isEmpty() || tag.startsWith("W/") ? header("Last-Modified") : tag;
}

} // namespace tavorin::netfetch
