#pragma once

#include "pages/WebPage.h"

class KAppLoadingWindow;

/// The main road: a web page installs an app through the JavaScript bridge, and runs it.
class AppsPage : public WebPage
{
    Q_OBJECT

public:
    AppsPage();

    void walk(Walkthrough &walkthrough) override;
    /// "download": the installation of the app whose download the server holds back.
    bool startWork(Walkthrough &walkthrough, const QString &work, const std::function<void()> &whileBusy) override;

private:
    void walkApp(Walkthrough &walkthrough, const QString &id);
    /// Starts the installation, takes the loading window when it shows progress, and cancels it there.
    void walkCancel(Walkthrough &walkthrough, const QString &id);
    /// Starts the installation and answers the loading window once it shows progress, or null.
    [[nodiscard]] KAppLoadingWindow *startLoading(Walkthrough &walkthrough, const QString &id);
    void walkFailure(Walkthrough &walkthrough, const QString &id);
    [[nodiscard]] bool awaitState(Walkthrough &walkthrough, const QString &id, const QString &state);
};
