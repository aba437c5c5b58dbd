#pragma once

#include <QCoreApplication>
#include <QObject>

#include <functional>

namespace tavorin::test {

/// Runs `action` while the capture tool of the module "picture_taker" is open.
class CaptureHook : public QObject
{
    Q_OBJECT

public:
    explicit CaptureHook(std::function<void()> action)
        : QObject(qApp)
        , m_action(std::move(action))
    {
        setObjectName("captureHook");
    }

public Q_SLOTS:
    void during() { m_action(); }

private:
    std::function<void()> m_action;
};

} // namespace tavorin::test
