/*
 * Exports an unmangled factory for KCefView; host is dereferenced and must not be null.
 */
#include "KCefView.h"

extern "C" Q_DECL_EXPORT IKxWebView *createCefView(cxkit::CefEngine *engine, const CefHostCallbacks *host,
                                                   QWidget *parent, KxAbstractWebViewContainer *, Qt::WindowFlags flags)
{
    return new cxkit::KCefView(engine, *host, parent, flags);
}
