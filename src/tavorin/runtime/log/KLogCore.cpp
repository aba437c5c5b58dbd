#include "KLogCore_p.h"

#include <tavorin/platform/ByteWriter.h>
#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/SharedMemory.h>
#include <tavorin/platform/ThisProcess.h>
#include <tavorin/runtime/log/LogLevel_p.h>
#include <tavorin/runtime/log/LogSwitches_p.h>

#include <QCoreApplication>

#include <utility>

using namespace tavorin;

namespace {

/// Lets a log viewer find the buffer of the running process.
void publishAddress(const LogBuffer &buffer)
{
    ByteWriter address;
    address.write<std::uint64_t>(reinterpret_cast<std::uintptr_t>(buffer.bytes().data()));
    // A static rather than a member: the core is never destroyed, and the name has to go when the process exits.
    static const auto published = platform::SharedMemory::publish(
        "tavlog_" + std::to_string(QCoreApplication::applicationPid()), address.bytes());
}

} // namespace

KLogCore::KLogCore(std::string logName)
    : m_logName(std::move(logName))
{
}

void KLogCore::write(const LogRecord &record)
{
    const std::scoped_lock lock(m_mutex);
    if (!m_files)
        setUp();
    if (!m_storesRecords || record.message.empty())
        return;

    if (!std::exchange(m_hasRecords, true))
        append({logLevel::kFixed, L"KLOG_INIT", L"Init Successfully."});
    append(record);
}

void KLogCore::quit()
{
    const std::scoped_lock lock(m_mutex);
    if (!m_buffer || std::exchange(m_hasQuit, true))
        return;

    if (m_writer)
        m_writer->finish(m_buffer->ordinaryLines());
    m_writer.reset();
    m_files->writeSnapshot(std::string(m_buffer->bytes()));
}

void KLogCore::setUp()
{
    m_files.emplace(platform::folders::privateTemp() / "klog", m_logName);
    m_files->createFolders();
    m_buffer = LogBuffer::create();
    if (!m_buffer)
        return;
    publishAddress(*m_buffer);

    const LogSwitches switches = LogSwitches::read();
    m_storesRecords = switches.storesRecords;
    if (switches.writesDailyFiles)
        m_writer.emplace(*m_files, switches.daysKept);
}

void KLogCore::append(const LogRecord &record)
{
    const std::string_view line =
        m_formatter.format(record, std::chrono::system_clock::now(), platform::currentThreadId());
    if (logLevel::isKey(record.level)) {
        m_buffer->appendKey(line);
        return;
    }
    if (m_writer && m_buffer->wouldRestart(line))
        m_writer->submit(m_buffer->ordinaryLines());
    m_buffer->appendOrdinary(line);
}
