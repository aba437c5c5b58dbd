#pragma once

#include <tavorin/Export.h>

#include <QVariant>

class KxWebViewJSContext;

/// The members that every call and every result have.
namespace tavorin::jsbridge {

[[nodiscard]] QString methodOf(const KxWebViewJSContext &context);
[[nodiscard]] QString callbackOf(const KxWebViewJSContext &context);
/// Empty unless "params" is an object.
[[nodiscard]] QVariantMap paramsOf(const KxWebViewJSContext &context);

/// Sets "callstatus" to "ok".
void setCallOk(KxWebViewJSContext &context);
/// Sets "callstatus" to "error", and "errormsg".
void setCallError(KxWebViewJSContext &context, const QString &message);
/// The error for a method that no slot serves.
void setUnknownMethod(KxWebViewJSContext &context);
/// Whether the result is as setCallOk() left it.
[[nodiscard]] bool isBareOk(const KxWebViewJSContext &context);

/// Pages see the names of these codes.
enum ErrorCode : int {
    Success,
    InvalidJson,
    EmptyFunction,
    FunctionDoesNotExist,
    ParamCountMismatch,
    LostParamName,
    InvalidParamValue,
    NetworkError,
    NetworkTimeout,
};

[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString networkErrorCodeName(int code);
/// Sets "errormsg" to the name of `code`.
TAVORIN_AUTOTEST_EXPORT void setNetworkErrorMessage(int code, QVariantMap &result);

} // namespace tavorin::jsbridge
