#pragma once

#include <tavorin/Export.h>
#include <tavorin/diag/capture/KscrnGrabHelper.h>

#include <QObject>

#include <memory>

class QLibrary;

/// The process's bridge to the screen-capture module, the plug-in "capturehost". The module is loaded by the first
/// call that finds it installed and stays loaded; until then every call looks for it anew, so that a plug-in
/// installed meanwhile is found without a restart. For the GUI thread.
class TAVORIN_EXPORT ZEdoraroravMgr : public QObject
{
    Q_OBJECT

public:
    /// Made by the first call, destroyed at process exit.
    [[nodiscard]] static ZEdoraroravMgr *instance();

    /// Opens the module's capture dialog and returns when the user has finished with it. Answers the module's result
    /// (for the region dialog: 1 when a picture is on the clipboard, 0 when cancelled), or -1 when the module or its
    /// "trigger" is missing. The module may run an event loop of its own meanwhile.
    int trigger(KscrnGrabHelper::DlgType type, QWidget *parent, QMap<QString, QVariant> params);

    /// Whether the module offers that ability; false without the module or its "queryAbility".
    [[nodiscard]] bool queryAbility(int ability);

private:
    using TriggerFunc = int (*)(const KscrnGrabHelper::ScrnGrabArgs_tag &);
    using QueryAbilityFunc = bool (*)(int);

    ZEdoraroravMgr();
    ~ZEdoraroravMgr() override;

    int _trigger(const KscrnGrabHelper::ScrnGrabArgs_tag &args);
    bool loadLibrary();
    void unloadLibrary();
    [[nodiscard]] bool isLoaded() const;
    [[nodiscard]] TriggerFunc getTriggerFunc();
    [[nodiscard]] static QString getDllPath();

    TriggerFunc m_trigger = nullptr;
    QueryAbilityFunc m_queryAbility = nullptr;
    bool m_isAbilityMissing = false;
    const std::unique_ptr<QLibrary> m_module;
};
