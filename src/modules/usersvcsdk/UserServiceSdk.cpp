// The user-service SDK. It shares its spool and its poster with the usage-statistics SDK; docs/deployment.md
// describes its records.

#include <tavorin/diag/usage/UserServiceApi.h>

#include <spool/RecordPoster.h>

#include <tavorin/runtime/Dirs.h>

#include <QDateTime>

#include <atomic>
#include <mutex>
#include <optional>

using tavorin::spool::RecordPoster;

namespace {

constexpr char kServerName[] = "UserServiceServer";

enum ErrorCode : quint64 { kNoError, kNotInitialised, kCannotStore };

struct State
{
    std::mutex mutex;
    /// Present between uss_init() and uss_uninit().
    std::optional<RecordPoster> poster;
    std::atomic<quint64> lastError = kNoError;
};

// Never destroyed: a thread that was abandoned at quit may still post.
State &state()
{
    static State &instance = *new State;
    return instance;
}

QString text(const ushort *utf16)
{
    return utf16 ? QString(reinterpret_cast<const QChar *>(utf16)) : QString();
}

} // namespace

void uss_init()
{
    const std::scoped_lock lock(state().mutex);
    if (!state().poster)
        state().poster.emplace(zrt::dirs::fennickHome() + "/qpx/usersvcsdk", kServerName);
}

void uss_uninit()
{
    const std::scoped_lock lock(state().mutex);
    state().poster.reset();
}

UssHandle uss_create_handle()
{
    return new QJsonObject;
}

void uss_detroy_handle(UssHandle record)
{
    delete static_cast<QJsonObject *>(record);
}

void uss_add_value(UssHandle record, const ushort *key, const ushort *value)
{
    if (record)
        static_cast<QJsonObject *>(record)->insert(text(key), text(value));
}

void uss_post_info(UssHandle record)
{
    if (!record)
        return;
    const QJsonObject stored{
        {"time", QDateTime::currentMSecsSinceEpoch()},
        {"values", *static_cast<const QJsonObject *>(record)},
    };
    const std::scoped_lock lock(state().mutex);
    if (!state().poster) {
        state().lastError = kNotInitialised;
        return;
    }
    // A user who does not consent has chosen so: that is no error.
    const bool isStored = state().poster->post(stored) != RecordPoster::Result::CannotStore;
    state().lastError = isStored ? kNoError : kCannotStore;
}

quint64 uss_last_error()
{
    return state().lastError;
}

const ushort *uss_error_string(quint64 code)
{
    static const QString kTexts[] = {
        {},
        QStringLiteral("uss_init() has not been called"),
        QStringLiteral("The record cannot be stored"),
    };
    return code < std::size(kTexts) ? kTexts[code].utf16() : kTexts[kNoError].utf16();
}
