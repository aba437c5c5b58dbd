#include "KUserSpecialService.h"

#include <QCoreApplication>
#include <QVariant>

namespace {

constexpr char kApplicationProperty[] = "__Tavorin_UserspecialservicePropName__";

} // namespace

KUserSpecialService::KUserSpecialService(QObject *parent)
    : QObject(parent)
{
}

KUserSpecialService::~KUserSpecialService() = default;

KUserSpecialService *KUserSpecialService::instance()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    if (auto *known = application->property(kApplicationProperty).value<QObject *>())
        return qobject_cast<KUserSpecialService *>(known);

    auto *service = new KUserSpecialService(application);
    application->setProperty(kApplicationProperty, QVariant::fromValue<QObject *>(service));
    return service;
}

#include "moc_KUserSpecialService.cpp"
