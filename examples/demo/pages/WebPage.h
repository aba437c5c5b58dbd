#pragma once

#include "pages/Page.h"

class KxWebViewContainer;

/// A page that is one web view, whose pages know the demo's root object as "external". The document's body has the
/// class "dark" while the page's palette is dark.
class WebPage : public Page
{
    Q_OBJECT

public:
    /// Whether the page has drawn itself in the look of the current palette.
    [[nodiscard]] bool showsItsPalette() const;

protected:
    explicit WebPage(const QString &title);

    void changeEvent(QEvent *event) override;

    [[nodiscard]] KxWebViewContainer *web() const { return m_web; }

private:
    /// The class of the document's body for the current palette.
    [[nodiscard]] QString look() const;
    void followPalette();

    KxWebViewContainer *const m_web;
};
