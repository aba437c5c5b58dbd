#pragma once

#include <tavorin/Export.h>

#include <QtGlobal>

#include <string>

/// The bridge to the optional performance tool, "perftool.dll", which records when named scopes begin and end.
/// Code marks its scopes with TAVORIN_PERF_SCOPE. The host starts and stops the tool on the GUI thread; everything
/// else may be called from any thread, and does nothing or returns 0 while the tool lacks the entry point.
namespace PerfProxy {

/// True from the loading of the tool until it is stopped.
extern TAVORIN_EXPORT volatile bool g_perfToolEnabled;

/// Loads the tool if the user asked for it. Calls are counted, and only the first one does anything.
///
/// With "-PerfTool" on the command line the tool is taken from `dllDir`, or from the library's folder if that is empty.
/// Otherwise the registry decides: see docs/deployment.md. A missing tool is no error.
TAVORIN_EXPORT void PerfEnvInitImpl(const std::wstring &dllDir);
/// Balances one PerfEnvInitImpl(); the last one stops the tool.
TAVORIN_EXPORT void PerfEnvTermImpl();
/// Stops the tool now. The count of starts stays as it is.
TAVORIN_EXPORT void PerfEnvTermForce();

/// Bracket a scope whose texts are registered in a KEnvState.
///@{
TAVORIN_EXPORT void PerfLogBegin(unsigned short kind, unsigned short nameId, unsigned short detailId);
TAVORIN_EXPORT void PerfLogEnd(unsigned short kind, unsigned short nameId, unsigned short detailId);
///@}

/// Bracket a scope by its texts. The tool keeps their ids in the two variables, which start as 0.
///@{
TAVORIN_EXPORT void PerfLogBegin2(unsigned short kind, const char *name, const char *detail, unsigned short *nameId,
                                  unsigned short *detailId);
TAVORIN_EXPORT void PerfLogEnd2(unsigned short kind, const char *name, const char *detail, unsigned short *nameId,
                                unsigned short *detailId);
///@}

/// Bracket a scope that has only a name.
///@{
TAVORIN_EXPORT void PerfStubBegin(const char *name, unsigned short kind);
TAVORIN_EXPORT void PerfStubEnd(const char *name, unsigned short kind);
///@}

/// Has the tool put the path of its file, as terminated UTF-16, into a buffer of `size` units. 0 means failure.
TAVORIN_EXPORT int PerfEnvGetLogFilePath(unsigned short *buffer, int size);
/// What the tool's clock showed when it started.
TAVORIN_EXPORT qint64 PerfToolGetBeginPerfCount();

/// The ids under which the tool knows a scope's two texts. They are 0, for good, if the tool was not loaded yet.
struct TAVORIN_EXPORT KEnvState
{
    /// Registers the two texts with the tool, when it is loaded.
    KEnvState(const char *name, const char *detail);

    /// The ids of the name and the detail.
    ///@{
    unsigned short nameId = 0;
    unsigned short detailId = 0;
    ///@}
};

} // namespace PerfProxy
