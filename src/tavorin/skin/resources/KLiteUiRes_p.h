#pragma once

#include <tavorin/Export.h>
#include <tavorin/skin/resources/RccFiles_p.h>

#include <QObject>

/// Provides "kliteui.rcc" and "kliteui.qm" of the user's languages, once for the process. For the GUI thread.
class TAVORIN_AUTOTEST_EXPORT KLiteUiRes : public QObject
{
    Q_OBJECT

public:
    /// Made by the first call. Null without an application object, and once that is about to quit.
    static KLiteUiRes *instance();
    /// For a window to call before it builds its contents. The texts are translated only if the host has called
    /// KCoreApplication::setupTranslators() by then.
    static KLiteUiRes *ensure() { return instance(); }

public Q_SLOTS:
    void term();

private:
    explicit KLiteUiRes(QObject *parent);

    const QVector<tavorin::RccFile> m_rccFiles;
};
