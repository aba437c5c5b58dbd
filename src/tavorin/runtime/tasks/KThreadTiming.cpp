/*
 * Turns the end of start-up into one signal: an application on the list must call
 * notifyThreadTiming() itself, while for any other name the constructor starts a timer that does.
 */
#include "KThreadTiming.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

namespace {

constexpr std::chrono::milliseconds kSecondaryStartUpTime(100);
constexpr std::array<QStringView, 5> kSuiteApplications{u"qpx", u"vcs", u"pzx", u"pdf", u"qpxoffice"};

bool isSuiteApplication(QStringView name)
{
    return std::find(kSuiteApplications.begin(), kSuiteApplications.end(), name) != kSuiteApplications.end();
}

} // namespace

KThreadTiming::KThreadTiming(QObject *parent)
    : QObject(parent)
{
    if (!isSuiteApplication(QCoreApplication::applicationName()))
        QTimer::singleShot(kSecondaryStartUpTime, this, &KThreadTiming::notifyThreadTiming);
}

bool KThreadTiming::isThreadTimingFinished() const
{
    return m_finished;
}

void KThreadTiming::notifyThreadTiming()
{
    // The flag is set before the signal goes out, so a slot that calls back here emits nothing
    // more.
    if (!std::exchange(m_finished, true))
        Q_EMIT threadTiming();
}

#include "moc_KThreadTiming.cpp"
