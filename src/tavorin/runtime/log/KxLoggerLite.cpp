#include "KxLoggerLite.h"

#include <tavorin/platform/Module.h>
#include <tavorin/runtime/log/KLogCore_p.h>
#include <tavorin/runtime/log/KxLogSaver_p.h>
#include <tavorin/runtime/log/KxLoggerLite_p.h>
#include <tavorin/runtime/log/LogLevel_p.h>
#include <tavorin/runtime/log/LogSwitches_p.h>

#include <QCoreApplication>

#include <memory>
#include <mutex>
#include <utility>

using namespace tavorin;

namespace {

/// The constraint of the process. A writer that is running it keeps it alive while it is replaced.
class ConstraintSlot
{
public:
    KxLoggerLite::Constraint exchange(KxLoggerLite::Constraint constraint)
    {
        auto other = std::make_shared<const KxLoggerLite::Constraint>(std::move(constraint));
        std::unique_lock lock(m_mutex);
        m_constraint.swap(other);
        lock.unlock();
        return *other;
    }

    [[nodiscard]] bool passes(const std::wstring &level, const std::wstring &tag, const std::wstring &message) const
    {
        std::unique_lock lock(m_mutex);
        const auto constraint = m_constraint;
        lock.unlock();
        return !*constraint || (*constraint)(level, tag, message);
    }

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<const KxLoggerLite::Constraint> m_constraint = std::make_shared<KxLoggerLite::Constraint>();
};

// Nothing in this file is ever destroyed: abandoned threads and the destructors of static objects still log.
ConstraintSlot &constraintSlot()
{
    static auto *const slot = new ConstraintSlot;
    return *slot;
}

/// The name of a level as a string, without an allocation for each record.
template<const std::wstring_view &Level>
const std::wstring &levelName()
{
    static const auto *const name = new std::wstring(Level);
    return *name;
}

std::string logName()
{
    const bool isShell = platform::Module::isLoaded("heliodorhost.dll");
    return "log_" + (isShell ? "heliodor" : QCoreApplication::applicationName().toStdString());
}

/// Sets the log up on the first call, and answers its core.
KLogCore &init()
{
    static KLogCore *const core = [] {
        constraintSlot().exchange(&passesDefaultLogConstraint);
        if (const QCoreApplication *application = QCoreApplication::instance()) {
            QObject::connect(application, &QCoreApplication::aboutToQuit, &KxLogSaver::instance(),
                             &KxLogSaver::onAboutToQuit, Qt::DirectConnection);
        }
        return new KLogCore(logName());
    }();
    return *core;
}

std::wstring textOf(const wchar_t *text)
{
    return text ? text : L"";
}

} // namespace

KxLoggerLite::KxLoggerLite() = default;

KxLoggerLite::~KxLoggerLite() = default;

std::wstring KxLoggerLite::Info()
{
    return levelName<logLevel::kInfo>();
}

std::wstring KxLoggerLite::Warning()
{
    return levelName<logLevel::kWarning>();
}

std::wstring KxLoggerLite::Fixed()
{
    return levelName<logLevel::kFixed>();
}

std::wstring KxLoggerLite::Error()
{
    return levelName<logLevel::kError>();
}

std::wstring KxLoggerLite::Fatal()
{
    return levelName<logLevel::kFatal>();
}

void KxLoggerLite::writeInfo(const std::wstring &tag, const std::wstring &message)
{
    writeMsg(levelName<logLevel::kInfo>(), tag, message);
}

void KxLoggerLite::writeWarning(const std::wstring &tag, const std::wstring &message)
{
    writeMsg(levelName<logLevel::kWarning>(), tag, message);
}

void KxLoggerLite::writeError(const std::wstring &tag, const std::wstring &message)
{
    writeMsg(levelName<logLevel::kError>(), tag, message);
}

void KxLoggerLite::writeFatal(const std::wstring &tag, const std::wstring &message)
{
    writeMsg(levelName<logLevel::kFatal>(), tag, message);
}

void KxLoggerLite::writeMsg(const std::wstring &level, const std::wstring &tag, const std::wstring &message)
{
    KLogCore &core = init();
    if (constraintSlot().passes(level, tag, message))
        core.write({level, tag, message});
}

void KxLoggerLite::setConstraint(Constraint constraint)
{
    constraintSlot().exchange(std::move(constraint));
}

void KxLoggerLite::onAboutToQuit()
{
    KxLogSaver::logRegistryDamage();
    init().quit();
}

void _tav_log_msg(const wchar_t *level, const wchar_t *tag, const wchar_t *message)
{
    KxLoggerLite::writeMsg(textOf(level), textOf(tag), textOf(message));
}

KxLoggerLite::Constraint tavorin::exchangeLogConstraint(KxLoggerLite::Constraint constraint)
{
    init();
    return constraintSlot().exchange(std::move(constraint));
}

#include "moc_KxLoggerLite.cpp"
