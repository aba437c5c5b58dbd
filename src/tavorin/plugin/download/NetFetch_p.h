#pragma once

#include <tavorin/plugin/download/KDownloadErrorInfo.h>
#include <tavorin/plugin/download/KDownloadParams.h>

#include <chrono>
#include <functional>
#include <optional>

/// What the library and the module "netfetch" agree on. They are built and shipped together.
namespace tavorin::netfetch {

struct Timeouts
{
    std::chrono::seconds connect{15};
    std::chrono::seconds stall{30};
};

struct Outcome
{
    std::optional<KDownloadErrorInfo> error;
    QString savedPath;
    QByteArray data;
};

using ProgressHandler = std::function<void(qint64 total, qint64 done)>;

class Transfer
{
public:
    virtual ~Transfer() = default;

    /// Blocks until the transfer has ended, and calls `onProgress` on the same thread. Once only.
    [[nodiscard]] virtual Outcome perform(const ProgressHandler &onProgress) = 0;

    /// From any thread: makes perform() return soon. Once this has returned, the save path is left alone.
    virtual void cancel() = 0;
};

/// The module's one entry point. The caller owns the transfer.
using TransferFactory = Transfer *(const KDownloadParams &params, const Timeouts &timeouts);
inline constexpr char kFactoryName[] = "NetFetchCreateTransfer";

/// Loads the module on first use. Null, with the reason logged, while that fails.
[[nodiscard]] TransferFactory *transferFactory();

inline QString logTag()
{
    return QStringLiteral("netfetch");
}

} // namespace tavorin::netfetch
