#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewJSApiHandler.h>

/// "common.qpxcloud": kept for the cloud's pages, and without methods, so that every call of it is answered as a
/// method that does not exist.
class TAVORIN_EXPORT KxJSApiQpxcloudHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// A handler of `root`'s calls; `parent` owns it.
    KxJSApiQpxcloudHandler(QObject *parent, KxWebViewAsynJSObject *root);
};
