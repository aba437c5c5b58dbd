#pragma once

#include <tavorin/Export.h>

#include <QtGlobal>

class IKxWebView;
class KxAbstractWebViewContainer;
class QWidget;

/// Loads the CEF host module and takes its entries, without starting CEF. Once loaded, the module stays.
extern "C" TAVORIN_EXPORT void InitCefDllInstance();

/// Runs the functions module's handler of a custom protocol: 0 when it accepted the call, E_FAIL otherwise.
extern "C" TAVORIN_EXPORT qint32 ParseCustomProtocol(quint32 a, quint32 b, quint32 c, quint32 d);

namespace cxkit {

/// Starts the CEF process state of the host module. Every call is passed on, so the module takes repeats as one.
TAVORIN_EXPORT void InitProcess(int flags);

/// A new view of the host module, for `container` to own; null when the module or its entry is missing.
[[nodiscard]] TAVORIN_EXPORT IKxWebView *CreateWebView(QWidget *parent, KxAbstractWebViewContainer *container,
                                                       Qt::WindowFlags flags);

} // namespace cxkit
