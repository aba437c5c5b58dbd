#pragma once

#include <tavorin/runtime/perf/PerfProxy.h>

#include <QtGlobal>

/// Reports the rest of the enclosing block to the performance tool, however the block is left. `name` is a string
/// literal, as a rule the function's qualified name. One to a block. Without the tool it costs the test of one flag.
#define TAVORIN_PERF_SCOPE(name) \
    const ::tavorin::PerfScope tavorinPerfScope([] { \
        static const ::PerfProxy::KEnvState state(name, ""); \
        return &state; \
    })

namespace tavorin {

/// The object behind TAVORIN_PERF_SCOPE.
class PerfScope
{
public:
    // The name is registered by the first run that the tool sees, so a function that also ran before the tool was
    // loaded is still reported under its name.
    template<typename StateProvider>
    /// Begins the scope, when the tool is loaded. `registeredState` answers the scope's registered texts.
    explicit PerfScope(StateProvider registeredState)
    {
        if (Q_UNLIKELY(PerfProxy::g_perfToolEnabled)) {
            m_state = registeredState();
            PerfProxy::PerfLogBegin(kKind, m_state->nameId, m_state->detailId);
        }
    }

    ~PerfScope()
    {
        if (m_state && PerfProxy::g_perfToolEnabled)
            PerfProxy::PerfLogEnd(kKind, m_state->nameId, m_state->detailId);
    }

private:
    Q_DISABLE_COPY_MOVE(PerfScope)

    static constexpr unsigned short kKind = 1;

    const PerfProxy::KEnvState *m_state = nullptr;
};

} // namespace tavorin
