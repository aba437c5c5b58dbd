#pragma once

#include <tavorin/app/windows/KAppLoadFailedWidget.h>

/// Says that an app could not be loaded, for three seconds from when it is shown; then it closes and deletes itself.
/// It does not show itself.
///
///     (new KAppLoadFailedWindow(parent, name))->show();
class TAVORIN_EXPORT KAppLoadFailedWindow : public KAppLoadFailedWidget
{
    Q_OBJECT

public:
    /// Names the app `appName` in its text.
    KAppLoadFailedWindow(QWidget *parent, const QString &appName);
    ~KAppLoadFailedWindow() override;

protected:
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
