#pragma once

#include <tavorin/Export.h>

#include <QRunnable>

#include <functional>

/// Moves aside a file that lies where the user's plug-in root should be, and reports whether that worked.
class TAVORIN_AUTOTEST_EXPORT KxPluginDirFixer : public QRunnable
{
public:
    /// `isTerminating` is asked on the pool's thread; while it is true, nothing is done.
    explicit KxPluginDirFixer(std::function<bool()> isTerminating);

    void run() override;

private:
    const std::function<bool()> m_isTerminating;
};
