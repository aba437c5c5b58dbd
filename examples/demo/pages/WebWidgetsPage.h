#pragma once

#include "DemoRoot.h"
#include "pages/Page.h"

#include <QPointer>

namespace tavorin {
class KxCommonWebDialog;
class KxCommonWebWindow;
} // namespace tavorin

class QAbstractButton;
class QLabel;

/// The suite's frameless web dialog and window, the utility window that the dialog's page opens, and the dialog that
/// waits for the Chromium core.
class WebWidgetsPage : public Page
{
    Q_OBJECT

public:
    WebWidgetsPage();

    void walk(Walkthrough &walkthrough) override;

private:
    tavorin::KxCommonWebDialog *openDialog();
    tavorin::KxCommonWebWindow *openWindow();
    /// Shows the dialog, and then on the page whether the core is ready.
    void waitForCore();

    QAbstractButton *const m_coreButton;
    QLabel *const m_coreOutcome;
};
