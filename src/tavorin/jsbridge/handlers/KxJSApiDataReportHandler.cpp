#include "KxJSApiDataReportHandler.h"

#include <tavorin/diag/usage/KDcInfoC.h>

#include <limits>

namespace {

constexpr uint kDefaultCount = 1;

void fail(KxWebViewJSContext &context, const char *message)
{
    context.result["callstatus"] = "failed";
    context.result["errormsg"] = message;
}

/// The bridge and the event's name, or null after answering the refusal.
KDcInfoC *eventTarget(KxWebViewJSContext &context, const QVariantMap &args, QString &eventName)
{
    KDcInfoC *usage = KDcInfoC::instance();
    if (!usage) {
        fail(context, "usagestat not exist");
        return nullptr;
    }
    eventName = args.value(QStringLiteral("eventName")).toString();
    if (eventName.isEmpty()) {
        fail(context, "eventName is empty");
        return nullptr;
    }
    return usage;
}

/// A count that is no number, or none that a report can carry, is 0.
uint countOf(const QVariantMap &args)
{
    const auto count = args.find(QStringLiteral("count"));
    if (count == args.end())
        return kDefaultCount;
    switch (count->userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        break;
    default:
        return 0;
    }
    const double number = count->toDouble();
    return number >= 0 && number <= std::numeric_limits<uint>::max() ? uint(number) : 0;
}

} // namespace

KxJSApiDataReportHandler::KxJSApiDataReportHandler(QObject *parent, KxWebViewAsynJSObject *root)
    : KxWebViewJSApiHandler(parent, root)
{
}

void KxJSApiDataReportHandler::dataWarehouseSend(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context);
    QString eventName;
    KDcInfoC *usage = eventTarget(context, args, eventName);
    if (!usage)
        return;

    QHash<QString, QString> attributes;
    for (const QVariant &entry : args.value(QStringLiteral("content")).toList()) {
        if (entry.userType() != QMetaType::QVariantMap)
            continue;
        const QVariantMap pair = entry.toMap();
        if (!pair.isEmpty())
            attributes.insert(pair.value(QStringLiteral("attribute")).toString(),
                              pair.value(QStringLiteral("value")).toString());
    }
    usage->postGeneralEvent(eventName, attributes, 0, 0);
}

void KxJSApiDataReportHandler::dataWarehouseSendCountEvent(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context);
    QString eventName;
    if (KDcInfoC *usage = eventTarget(context, args, eventName))
        usage->postCountEvent(eventName, countOf(args), 0, 0);
}

#include "moc_KxJSApiDataReportHandler.cpp"
