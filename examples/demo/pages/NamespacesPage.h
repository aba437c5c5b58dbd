#pragma once

#include "pages/WebPage.h"

/// A page that calls a few methods of each namespace of the bridge, and shows their answers.
class NamespacesPage : public WebPage
{
    Q_OBJECT

public:
    NamespacesPage();

    void walk(Walkthrough &walkthrough) override;
};
