#include "KDcInfoC.h"

#include <QDateTime>
#include <QLibrary>
#include <QVariant>

#include <atomic>

namespace {

constexpr char kApplicationProperty[] = "__tavorin_kdcinfoc__";

std::atomic<KDcInfoC *> currentBridge = nullptr;

} // namespace

KDcInfoC::KDcInfoC(QObject *parent)
    : QObject(parent)
    , m_sdk(new QLibrary(this))
    , m_startTimeMs(QDateTime::currentMSecsSinceEpoch())
{
    parent->setProperty(kApplicationProperty, QVariant::fromValue<QObject *>(this));
    currentBridge = this;
}

KDcInfoC::~KDcInfoC()
{
    currentBridge = nullptr;
}

KDcInfoC *KDcInfoC::instance()
{
    return currentBridge;
}

#include "moc_KDcInfoC.cpp"
