#pragma once

#include <tavorin/Export.h>
#include <tavorin/jsbridge/KxWebViewJSApiHandler.h>

/// "common.report": a page sends usage-statistics events through the process's KDcInfoC.
///
/// Success is a bare "ok", which the page gets only when the call asks for it. A refusal is answered with
/// "callstatus": "failed" and "errormsg": "usagestat not exist" without the statistics bridge, else "eventName is
/// empty".
class TAVORIN_EXPORT KxJSApiDataReportHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// A handler of `root`'s calls; `parent` owns it.
    KxJSApiDataReportHandler(QObject *parent, KxWebViewAsynJSObject *root);

public Q_SLOTS:
    /// Posts the event "eventName" with the values of "content", a list of {"attribute": key, "value": value}. Of
    /// entries with the same key, the last counts.
    virtual void dataWarehouseSend(KxWebViewJSContext &context);
    /// Posts "count" (1 unless given) occurrences of the event "eventName".
    virtual void dataWarehouseSendCountEvent(KxWebViewJSContext &context);
};
