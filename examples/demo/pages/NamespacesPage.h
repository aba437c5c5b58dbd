#pragma once

#include "pages/WebPage.h"

/// A page that calls a few methods of each namespace of the bridge, and shows their answers.
class NamespacesPage : public WebPage
{
    Q_OBJECT

public:
    NamespacesPage();

    void walk(Walkthrough &walkthrough) override;

private:
    /// Clicks the button of "namespace/method".
    void press(const char *press);
    [[nodiscard]] bool hasAnswered(const char *press) const;
    /// Presses `method`, which opens the reply page in a dialog, and the page's button, which answers and closes it.
    bool walkDialog(Walkthrough &walkthrough, const char *method, const char *screenshot);
};
