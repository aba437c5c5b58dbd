#pragma once

#include <tavorin/jsbridge/KxCommonJsApi.h>
#include <tavorin/webview/KxWebViewContainer.h>
#include <tavorin/webview/widgets/KxCommonWebDialog.h>

#include <support/Sandbox.h>

#include <QLabel>
#include <QStackedLayout>

#include <filesystem>

namespace tavorin::test {

/// Takes the CEF plug-ins out of the test's installation, before the application is made.
inline void removeCefPlugins()
{
    for (const QString &plugin : {QStringLiteral("addons/cef"), QStringLiteral("addons/cxkit")})
        std::filesystem::remove_all(installationPath(plugin).toStdString());
}

/// For a fixture's first member.
struct WithoutCefPlugins
{
    WithoutCefPlugins() { removeCefPlugins(); }
};

/// A root object that opens no windows.
class Root : public KxCommonJsApi
{
public:
    using KxCommonJsApi::KxCommonJsApi;

    QWidget *newWidgetParent() override { return nullptr; }
    KxCommonWebDialog *createNewWidget(QWidget *, int, int, bool, bool) override { return nullptr; }

    static KxCommonJsApi *make(KxWebViewContainer *container) { return new Root(container); }
};

/// A web widget with a waiting widget, on a back end of choice.
class Panel : public KxCommonWebWidget
{
public:
    explicit Panel(KxWebViewImplementationType type = KxWebViewImplementationType::QtWebKit)
        : m_type(type)
    {
        resize(400, 300);
    }

    [[nodiscard]] bool showsWaiting() const { return waiting && stackedLayout()->currentWidget() == waiting; }
    [[nodiscard]] bool showsView() const
    {
        return webViewContainer() && stackedLayout()->currentWidget() == webViewContainer()->getWebView();
    }
    [[nodiscard]] QUrl shownUrl() const { return webViewContainer()->getMainFrameLoadedUrl(); }

    QLabel *waiting = nullptr;
    /// Empty for the installed one.
    QUrl errorPage;

protected:
    KxCommonJsApi *initJsObject() override { return new Root(webViewContainer()); }
    KxWebViewImplementationType webviewType() override { return m_type; }
    QWidget *createWaitingWidget() override { return waiting = new QLabel("waiting", this); }
    QUrl getErrorPage() override { return errorPage.isEmpty() ? KxCommonWebWidget::getErrorPage() : errorPage; }

private:
    const KxWebViewImplementationType m_type;
};

/// A web dialog on a back end of choice.
class TypedDialog : public KxCommonWebDialog
{
public:
    TypedDialog(KxWebViewImplementationType type, QWidget *parent, bool modal)
        : KxCommonWebDialog(&Root::make, parent, 300, 200, modal, true, 10)
        , m_type(type)
    {
    }

protected:
    KxWebViewImplementationType webviewType() override { return m_type; }

private:
    const KxWebViewImplementationType m_type;
};

} // namespace tavorin::test
