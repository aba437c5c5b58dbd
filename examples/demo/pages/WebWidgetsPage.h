#pragma once

#include "DemoRoot.h"
#include "pages/Page.h"

#include <QPointer>

namespace tavorin {
class KxCommonWebDialog;
}

/// The suite's frameless web dialog and window, a utility window from the host's factory, and the dialog that waits
/// for the Chromium core.
class WebWidgetsPage : public Page
{
    Q_OBJECT

public:
    WebWidgetsPage();

    void walk(Walkthrough &walkthrough) override;

private:
    tavorin::KxCommonWebDialog *openDialog();
    void openWindow();
    void openUtilWindow();
    void waitForCore();

    DemoUtilWidgetFactory m_factory;
};
