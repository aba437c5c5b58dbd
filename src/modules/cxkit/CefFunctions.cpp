// The functions module, "cxfunction". The suite's other modules hand it custom-protocol requests through the
// library's ParseCustomProtocol(); this build serves no custom protocol, so it accepts none.

#include <tavorin/webview/cef/IKxWebView.h>

namespace {

class CefFunctions final : public IKCefFuncs
{
public:
    bool parseCustomProtocol(quint32, quint32, quint32, quint32) override { return false; }
};

} // namespace

extern "C" Q_DECL_EXPORT IKCefFuncs *CreateKCefFuncs()
{
    static CefFunctions functions;
    return &functions;
}
