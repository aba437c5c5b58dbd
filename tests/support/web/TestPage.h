#pragma once

#include <tavorin/webview/KxWebViewContainer.h>

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavorin::test {

class ScriptProbe;

/// A window with a web view, in which a test shows pages and runs script. It needs the application object.
///
///     TestPage page;
///     page.web().setJavaScriptObject("external", &root);
///     ASSERT_TRUE(page.show("<script>var answers = []; external.ask()</script>"));
///     ASSERT_TRUE(page.waitFor("answers.length == 1"));
///     EXPECT_EQ(page.evaluate("answers[0]"), "yes");
class TestPage : public QWidget
{
    Q_OBJECT

public:
    /// The origin of what show() shows, unless it is given another. Nothing listens there.
    static constexpr char kBaseUrl[] = "http://127.0.0.1:1/";

    explicit TestPage(KxWebViewImplementationType type = KxWebViewImplementationType::QtWebKit);
    /// For a subclass of the facade, which `makeContainer` makes as a child of its argument.
    explicit TestPage(const std::function<KxWebViewContainer *(QWidget *)> &makeContainer);
    ~TestPage() override;

    [[nodiscard]] KxWebViewContainer &web() const { return *m_web; }

    /// These wait for the end of a load, and answer whether it succeeded. The first two create the browser unless a
    /// load has started before.
    bool show(const QString &html, const QString &baseUrl = kBaseUrl);
    bool load(const QString &url);
    bool reload();
    bool awaitLoad(const std::function<void()> &start);

    /// Runs `script` in the global scope and answers its last value, as JSON carries it, with
    /// an invalid QVariant for null and `undefined`. A script that throws fails the test.
    QVariant evaluate(const QString &script);

    /// Waits until the expression `condition` is true in the page, also across navigation. To throw is to be false.
    [[nodiscard]] bool waitFor(const QString &condition);

private:
    void ensureBrowser();

    QPointer<KxWebViewContainer> m_web;
    ScriptProbe *m_probe;
    bool m_hasBrowser = false;
    std::optional<bool> m_loadResult;
};

/// `text` as a string literal of JavaScript.
[[nodiscard]] QString scriptLiteral(const QString &text);

} // namespace tavorin::test
