#pragma once

#include <tavorin/plugin/KPlugin.h>
#include <tavorin/plugin/load/PluginData_p.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

namespace tavorin {
class PluginLoad;
}

/// A plug-in's state and properties. Everything that a load does is in tavorin::PluginLoad.
class KPluginPrivate : public QObject
{
public:
    KPluginPrivate(KPlugin *q, const Attribute &attribute, QThreadPool *threadPool, bool allowFallback);
    ~KPluginPrivate() override;

    [[nodiscard]] const tavorin::PluginData &data() const { return m_data; }
    [[nodiscard]] KPlugin::State state() const { return m_state; }
    [[nodiscard]] QVariant getProp(const char *name);

    bool init();
    void load(unsigned int options, unsigned int loadFlags);
    void cancel();
    void term();
    void abandon();

private:
    void stop();
    void onAnswered(bool loaded);
    void removeFilesAfter(std::chrono::milliseconds delay);
    [[nodiscard]] bool hasHistoryVersion();
    [[nodiscard]] QString customDistSrc();

    tavorin::PluginData m_data;
    std::atomic<KPlugin::State> m_state = KPlugin::Idle;
    /// The last load. It outlives its answer, since it may go on fetching in the background.
    std::unique_ptr<tavorin::PluginLoad> m_load;
    std::optional<bool> m_hasHistoryVersion;
    std::optional<QString> m_customDistSrc;
};
