// The usage-statistics SDK. docs/deployment.md describes its records.

#include <tavorin/diag/usage/UsageStatApi.h>

#include <spool/RecordPoster.h>

#include <tavorin/runtime/config/Product.h>

#include <QDateTime>
#include <QJsonDocument>

#include <mutex>

using tavorin::spool::RecordPoster;

namespace {

constexpr char kServerName[] = "UsageStatServer";
constexpr char kUserId[] = "userId";

// What the entry points share, on whichever thread they are called; the mutex guards the other
// members.
struct State
{
    std::mutex mutex;
    /// Present between dc_Init() and dc_Uninit().
    std::optional<RecordPoster> poster;
    // Set whole by dc_Init() and copied into each record, so a changed user id shows in later
    // records only.
    QJsonObject header;
    DcInfocCallback callback = nullptr;
};

// Never destroyed: a thread that was abandoned at quit may still post.
State &state()
{
    static State &instance = *new State;
    return instance;
}

QString text(const ushort *utf16)
{
    // Reads up to the terminating zero; a null pointer gives a null string.
    return QString(reinterpret_cast<const QChar *>(utf16));
}

QJsonObject valuesOf(DcDataHandle data)
{
    // Copies the values, so the handle stays the caller's to reuse or close. A null handle counts
    // as no values.
    return data ? *static_cast<const QJsonObject *>(data) : QJsonObject();
}

void post(const QString &type, const QString &event, const QJsonObject &values, const QJsonArray &numbers)
{
    std::unique_lock lock(state().mutex);
    const QJsonObject record{
        {"type", type},     {"event", event},     {"time", QDateTime::currentMSecsSinceEpoch()},
        {"values", values}, {"numbers", numbers}, {"header", state().header},
    };
    // Without a poster, that is before dc_Init() or after dc_Uninit(), the record is dropped. The
    // callback hears of spooled records only.
    if (!state().poster || state().poster->post(record) != RecordPoster::Result::Spooled)
        return;
    // Copied while locked, as another thread may replace or clear it once the lock is released.
    const DcInfocCallback callback = state().callback;
    // The callback may call back into these functions, which would deadlock on the mutex if it
    // were still held.
    lock.unlock();

    if (callback) {
        const QString json = QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
        // Runs on the posting thread. The JSON text lives only for the call, so a callback that
        // keeps it must copy it.
        callback(type.utf16(), event.utf16(), json.utf16(), nullptr, 0);
    }
}

} // namespace

void dc_Init(const ushort *cacheFolder, const ushort *appKey, const ushort *version, const ushort *mc,
             const ushort *guid, const ushort *uuid, const ushort *userId, DcDataHandle header, int debugMode)
{
    const std::scoped_lock lock(state().mutex);
    // A second call without dc_Uninit() between changes nothing, neither the header nor the
    // folder.
    if (state().poster)
        return;
    state().header = {
        {"appKey", text(appKey)},     {"version", text(version)}, {"mc", text(mc)},
        {"guid", text(guid)},         {"uuid", text(uuid)},       {kUserId, text(userId)},
        {"custom", valuesOf(header)},
    };
    state().poster.emplace(text(cacheFolder), kServerName,
                           debugMode ? std::chrono::milliseconds::zero() : RecordPoster::kUsualDelay);
}

void dc_Uninit()
{
    const std::scoped_lock lock(state().mutex);
    // Under the lock, a record being posted is finished with the poster before it goes.
    state().poster.reset();
    state().callback = nullptr;
}

void dc_UpdateAccountID(const ushort *userId)
{
    const std::scoped_lock lock(state().mutex);
    // Replaces the id in place. An id set before dc_Init() is lost, since that assigns the whole
    // header.
    state().header.insert(kUserId, text(userId));
}

DcDataHandle dc_CreateDataHandle()
{
    // The caller owns the object and must give it to dc_CloseDataHandle(); sending does not
    // release it.
    return new QJsonObject;
}

void dc_CloseDataHandle(DcDataHandle data)
{
    delete static_cast<QJsonObject *>(data);
}

void dc_AddKeyValue(DcDataHandle data, const ushort *key, const ushort *value)
{
    // A key added twice keeps its last value.
    if (data)
        static_cast<QJsonObject *>(data)->insert(text(key), text(value));
}

void dc_SendAppStartInfoc(int isFirstStart, const ushort *startType, qint64 first, qint64 second)
{
    // With 1, "icon", 3 and 4 the record has an empty event, values isFirstStart true and
    // startType "icon", and numbers [3, 4].
    post("start", {}, {{"isFirstStart", isFirstStart != 0}, {"startType", text(startType)}}, {first, second});
}

void dc_SendAppEndInfoc(qint64 durationMs, qint64 first, qint64 second)
{
    post("end", {}, {{"durationMs", durationMs}}, {first, second});
}

void dc_SendCommonEventInfoc(const ushort *event, DcDataHandle values, qint64 first, qint64 second)
{
    post("event", text(event), valuesOf(values), {first, second});
}

void dc_SendCountEventInfoc(const ushort *event, qint64 first, qint64 second, qint64 third)
{
    post("count", text(event), {}, {first, second, third});
}

bool dc_CheckABTestTagExist(const ushort *tag)
{
    // Reads the product configuration and none of the shared state, so it works without dc_Init().
    return zrt::product::getStringList("ABTestTags").contains(text(tag));
}

void dc_SetInfocCallback(DcInfocCallback callback)
{
    const std::scoped_lock lock(state().mutex);
    // May be set before dc_Init(), which leaves it alone, but dc_Uninit() clears it. Null turns
    // the reports off.
    state().callback = callback;
}
