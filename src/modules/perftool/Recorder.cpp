#include "Recorder.h"

#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/ThisProcess.h>

#include <QCoreApplication>

#include <algorithm>
#include <limits>

using namespace tavorin;
using platform::File;

namespace perftool {
namespace {

constexpr std::size_t kFlushSize = 64 * 1024;

} // namespace

void Recorder::start()
{
    const std::scoped_lock lock(m_mutex);
    if (!m_path.empty()) {
        m_file = File::open(m_path, File::Mode::Append, platform::kPrivateFile);
        return;
    }

    const std::filesystem::path path =
        platform::folders::privateTemp() / ("perf_" + std::to_string(QCoreApplication::applicationPid()) + ".tsv");
    m_file = File::open(path, File::Mode::Overwrite, platform::kPrivateFile);
    if (m_file)
        m_path = path;
    m_startTime = Clock::now();
}

void Recorder::stop()
{
    const std::scoped_lock lock(m_mutex);
    flush();
    m_file.reset();
}

Recorder::TextId Recorder::idOf(const char *text)
{
    std::string field = text ? text : "";
    std::ranges::replace_if(
        field, [](char character) { return character == '\t' || character == '\n'; }, ' ');

    const std::scoped_lock lock(m_mutex);
    if (const auto known = m_ids.find(field); known != m_ids.end())
        return known->second;
    if (m_texts.size() > std::numeric_limits<TextId>::max())
        return kNoText;

    const auto id = static_cast<TextId>(m_texts.size());
    m_texts.push_back(field);
    m_ids.emplace(std::move(field), id);
    return id;
}

void Recorder::record(Edge edge, unsigned short kind, TextId name, TextId detail)
{
    const std::scoped_lock lock(m_mutex);
    if (!m_file)
        return;

    const std::chrono::nanoseconds time = Clock::now() - m_startTime;
    m_pending.append(std::to_string(time.count())).push_back('\t');
    m_pending.append(std::to_string(platform::currentThreadId())).push_back('\t');
    m_pending.append(edge == Edge::Begin ? "begin" : "end").push_back('\t');
    m_pending.append(std::to_string(kind)).push_back('\t');
    m_pending.append(textOf(name)).push_back('\t');
    m_pending.append(textOf(detail)).push_back('\n');
    if (m_pending.size() >= kFlushSize)
        flush();
}

std::filesystem::path Recorder::path() const
{
    const std::scoped_lock lock(m_mutex);
    return m_path;
}

Recorder::Clock::time_point Recorder::startTime() const
{
    const std::scoped_lock lock(m_mutex);
    return m_startTime;
}

const std::string &Recorder::textOf(TextId id) const
{
    return m_texts[id < m_texts.size() ? id : kNoText];
}

void Recorder::flush()
{
    // A recording with a gap would mislead, so it ends at the first error.
    if (m_file && !m_file->write(asBytes(m_pending)))
        m_file.reset();
    m_pending.clear();
}

} // namespace perftool
