#include "PerfProxy.h"

#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Module.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/platform/ThisProcess.h>
#include <tavorin/platform/registry/RegistrySettings.h>

#include <QDir>

#include <atomic>
#include <optional>

using namespace tavorin::platform;

namespace PerfProxy {
namespace {

/// A function of the tool. While it is not resolved, a call does nothing and answers 0.
template<typename Result, typename... Arguments>
class EntryPoint
{
public:
    explicit constexpr EntryPoint(const char *name)
        : m_name(name)
    {
    }

    void resolve(const std::optional<Module> &tool)
    {
        m_function = tool ? tool->resolve<Result(Arguments...)>(m_name) : nullptr;
    }

    [[nodiscard]] bool isResolved() const { return m_function != nullptr; }

    Result operator()(Arguments... arguments) const
    {
        const auto function = m_function.load();
        return function ? function(arguments...) : Result();
    }

private:
    const char *m_name;
    std::atomic<Result (*)(Arguments...)> m_function = nullptr;
};

using Id = unsigned short;

constinit EntryPoint<void> toolInit("PerfToolInit");
constinit EntryPoint<void> toolTerm("PerfToolTerm");
constinit EntryPoint<void> toolTermForce("PerfToolTermForce");
constinit EntryPoint<void, Id, Id, Id> logBegin("PerfLogBegin");
constinit EntryPoint<void, Id, Id, Id> logEnd("PerfLogEnd");
constinit EntryPoint<void, Id, const char *, const char *, Id *, Id *> logBegin2("PerfLogBegin2");
constinit EntryPoint<void, Id, const char *, const char *, Id *, Id *> logEnd2("PerfLogEnd2");
constinit EntryPoint<Id, const char *> addToStrTable("AddToStrTable");
constinit EntryPoint<void, const char *, Id> stubBegin("PerfStubBegin");
constinit EntryPoint<void, const char *, Id> stubEnd("PerfStubEnd");
constinit EntryPoint<int, unsigned short *, int> getLogFilePath("PerfToolGetLogFilePath");
constinit EntryPoint<qint64> getBeginPerfCount("PerfToolGetBeginPerfCount");

constinit std::optional<Module> runningTool;
constinit std::atomic<int> startCount = 0;

/// Without a tool, this clears the entry points.
void resolveEntryPoints(const std::optional<Module> &tool)
{
    const auto resolveEach = [&tool](auto &...entryPoints) { (entryPoints.resolve(tool), ...); };
    resolveEach(toolInit, toolTerm, toolTermForce, logBegin, logEnd, logBegin2, logEnd2, addToStrTable, stubBegin,
                stubEnd, getLogFilePath, getBeginPerfCount);
}

/// Empty when the user did not ask for the tool.
QString toolFolder(const QString &hostsChoice)
{
    if (!startArguments().filter(u"-PerfTool").isEmpty())
        return hostsChoice.isEmpty() ? fromPath(folders::library()) : QDir(hostsChoice).absolutePath();

    const RegistrySettings settings(R"(HKEY_CURRENT_USER\SOFTWARE\Fennick\Office\6.0\plugins\perftool)");
    return settings.value("enable").toInt() != 0 ? withForwardSlashes(settings.value("dir").toString()) : QString();
}

void stopTool()
{
    if (!runningTool)
        return;

    g_perfToolEnabled = false;
    if (toolTerm.isResolved()) {
        // The module stays, because other threads may be inside it and the host may still ask for its file.
        toolTerm();
    } else {
        resolveEntryPoints(std::nullopt);
        runningTool->unload();
    }
    runningTool.reset();
}

} // namespace

volatile bool g_perfToolEnabled = false;

void PerfEnvInitImpl(const std::wstring &dllDir)
{
    if (++startCount != 1)
        return;

    const QString folder = toolFolder(QString::fromStdWString(dllDir));
    if (folder.isEmpty())
        return;
    runningTool = Module::load(folder + "/perftool.dll");
    if (!runningTool)
        return;

    // The flag follows the entry points, or a scope on another thread could register its name with no tool.
    resolveEntryPoints(runningTool);
    g_perfToolEnabled = true;
    toolInit();
}

void PerfEnvTermImpl()
{
    if (--startCount == 0)
        stopTool();
}

void PerfEnvTermForce()
{
    toolTermForce();
    stopTool();
}

void PerfLogBegin(unsigned short kind, unsigned short nameId, unsigned short detailId)
{
    logBegin(kind, nameId, detailId);
}

void PerfLogEnd(unsigned short kind, unsigned short nameId, unsigned short detailId)
{
    logEnd(kind, nameId, detailId);
}

void PerfLogBegin2(unsigned short kind, const char *name, const char *detail, unsigned short *nameId,
                   unsigned short *detailId)
{
    logBegin2(kind, name, detail, nameId, detailId);
}

void PerfLogEnd2(unsigned short kind, const char *name, const char *detail, unsigned short *nameId,
                 unsigned short *detailId)
{
    logEnd2(kind, name, detail, nameId, detailId);
}

void PerfStubBegin(const char *name, unsigned short kind)
{
    stubBegin(name, kind);
}

void PerfStubEnd(const char *name, unsigned short kind)
{
    stubEnd(name, kind);
}

int PerfEnvGetLogFilePath(unsigned short *buffer, int size)
{
    return getLogFilePath(buffer, size);
}

qint64 PerfToolGetBeginPerfCount()
{
    return getBeginPerfCount();
}

KEnvState::KEnvState(const char *name, const char *detail)
    : nameId(addToStrTable(name))
    , detailId(addToStrTable(detail))
{
}

} // namespace PerfProxy
