#pragma once

#include "pages/Page.h"

class KxWebViewContainer;

/// The main road: a web page installs an app through the JavaScript bridge, and runs it.
class AppsPage : public Page
{
    Q_OBJECT

public:
    AppsPage();

    void walk(Walkthrough &walkthrough) override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void followPalette();
    void walkApp(Walkthrough &walkthrough, const QString &id);
    /// Starts the installation, takes the loading window when it shows progress, and cancels it there.
    void walkCancel(Walkthrough &walkthrough, const QString &id);
    void walkFailure(Walkthrough &walkthrough, const QString &id);
    [[nodiscard]] bool awaitState(Walkthrough &walkthrough, const QString &id, const QString &state);

    KxWebViewContainer *const m_web;
};
