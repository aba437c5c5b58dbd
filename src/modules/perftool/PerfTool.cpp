// The entry points of the performance tool. <tavorin/runtime/perf/PerfProxy.h> tells what each is for.

#include "Recorder.h"

#include <tavorin/platform/Unicode.h>

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cstdlib>

using perftool::Recorder;
using Edge = Recorder::Edge;
using TextId = Recorder::TextId;

namespace {

Recorder &recorder()
{
    // Never destroyed, because scopes still run during exit. A host that never stops the tool gets its file anyway.
    static Recorder *const instance = [] {
        std::atexit([] { recorder().stop(); });
        return new Recorder;
    }();
    return *instance;
}

TextId cachedId(const char *text, TextId *cache)
{
    if (!cache)
        return recorder().idOf(text);

    // Callers keep the id in a static variable that all their threads share.
    const std::atomic_ref<TextId> id(*cache);
    if (id == Recorder::kNoText)
        id = recorder().idOf(text);
    return id;
}

} // namespace

extern "C" {

Q_DECL_EXPORT void PerfToolInit()
{
    recorder().start();
}

Q_DECL_EXPORT void PerfToolTerm()
{
    recorder().stop();
}

Q_DECL_EXPORT void PerfToolTermForce()
{
    recorder().stop();
}

Q_DECL_EXPORT TextId AddToStrTable(const char *text)
{
    return recorder().idOf(text);
}

Q_DECL_EXPORT void PerfLogBegin(unsigned short kind, TextId nameId, TextId detailId)
{
    recorder().record(Edge::Begin, kind, nameId, detailId);
}

Q_DECL_EXPORT void PerfLogEnd(unsigned short kind, TextId nameId, TextId detailId)
{
    recorder().record(Edge::End, kind, nameId, detailId);
}

Q_DECL_EXPORT void PerfLogBegin2(unsigned short kind, const char *name, const char *detail, TextId *nameId,
                                 TextId *detailId)
{
    recorder().record(Edge::Begin, kind, cachedId(name, nameId), cachedId(detail, detailId));
}

Q_DECL_EXPORT void PerfLogEnd2(unsigned short kind, const char *name, const char *detail, TextId *nameId,
                               TextId *detailId)
{
    recorder().record(Edge::End, kind, cachedId(name, nameId), cachedId(detail, detailId));
}

Q_DECL_EXPORT void PerfStubBegin(const char *name, unsigned short kind)
{
    recorder().record(Edge::Begin, kind, recorder().idOf(name), Recorder::kNoText);
}

Q_DECL_EXPORT void PerfStubEnd(const char *name, unsigned short kind)
{
    recorder().record(Edge::End, kind, recorder().idOf(name), Recorder::kNoText);
}

/// Answers the length of the path, or 0 when there is no file or the path does not fit with its terminator.
Q_DECL_EXPORT int PerfToolGetLogFilePath(unsigned short *buffer, int size)
{
    const std::u16string path = tavorin::platform::toUtf16(recorder().path().native());
    if (!buffer || std::ssize(path) >= size)
        return 0;
    std::copy_n(path.c_str(), path.size() + 1, buffer);
    return static_cast<int>(path.size());
}

/// In nanoseconds of the monotonic clock.
Q_DECL_EXPORT qint64 PerfToolGetBeginPerfCount()
{
    return std::chrono::nanoseconds(recorder().startTime().time_since_epoch()).count();
}

} // extern "C"
