#pragma once

#include <tavorin/Export.h>

#include <QString>
#include <QStringList>

namespace tavorin {

/// What to ask of the suite launcher.
class TAVORIN_EXPORT KLauncherRunParam
{
public:
    /// What the launcher is asked to do.
    enum Mode : int {
        CheckService = 0,
        InstallService = 1,
        Run = 2,
        OptionsOnly = 3, ///< The flags and arguments without a verb.
    };

    /// Run, with nothing to run yet.
    KLauncherRunParam();
    /// Run `command` with `args`.
    KLauncherRunParam(const QString &command, const QStringList &args);
    /// The arguments alone, without a verb.
    explicit KLauncherRunParam(const QStringList &args);
    /// Copies every field.
    ///@{
    KLauncherRunParam(const KLauncherRunParam &other);
    KLauncherRunParam &operator=(const KLauncherRunParam &other);
    ///@}
    ~KLauncherRunParam();

    /// The launcher's arguments: "CheckService" or "InstallService" alone for those modes; otherwise "Run" in the
    /// mode Run, then "-User=Admin", "-Rep", the command and `args`, each where it is set.
    [[nodiscard]] QStringList arguments() const;

    int mode = Run; ///< A Mode.
    bool userAdmin = false; ///< Adds "-User=Admin".
    bool rep = false; ///< Adds "-Rep".
    QString command; ///< What to run.
    QStringList args; ///< Its arguments.
    /// Carried for the suite's modules; the helper reads none of them.
    ///@{
    bool keepFlag = true;
    QString extraText1;
    QString extraText2;
    int extraNumber = -1;
    ///@}
};

/// The way to the suite launcher.
class TAVORIN_EXPORT KLauncherHelper
{
public:
    /// Hands the launcher's command line to the host program, which starts the launcher with it; see
    /// KDravoIpcHelper::kipcBroadcast(). False only when the launcher is not installed; nothing of the launcher's
    /// answer comes back.
    static bool run(const KLauncherRunParam &param);
};

} // namespace tavorin
