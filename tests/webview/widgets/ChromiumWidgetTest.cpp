#include "Panels.h"

#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/Wait.h>
#include <support/plugins/LoopbackServer.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <qtestkeyboard.h>
#include <qtestmouse.h>

#include <csignal>

namespace tavorin::test {
namespace {

/// The renderers of this process: the engine's processes that descend from it, not as its children but through the
/// zygotes that fork them, and that have no children of their own (under Chromium's sandbox a zygote is not our child
/// either). Other tests' renderers run beside them.
QList<pid_t> rendererPids()
{
    QMap<pid_t, pid_t> parents;
    QList<pid_t> engineProcesses;
    const QRegularExpression parentLine("^PPid:\\s+(\\d+)$", QRegularExpression::MultilineOption);
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile status("/proc/" + entry + "/status"), commandLine("/proc/" + entry + "/cmdline");
        if (!status.open(QIODevice::ReadOnly) || !commandLine.open(QIODevice::ReadOnly))
            continue;
        parents.insert(entry.toInt(), parentLine.match(QString::fromUtf8(status.readAll())).captured(1).toInt());
        if (commandLine.readAll().contains("QtWebEngineProcess"))
            engineProcesses.append(entry.toInt());
    }
    QList<pid_t> renderers;
    for (const pid_t pid : engineProcesses) {
        if (parents.value(pid) == ::getpid() || parents.key(pid, 0) != 0)
            continue;
        for (pid_t parent = parents.value(pid); parent > 1; parent = parents.value(parent)) {
            if (parent == ::getpid()) {
                renderers.append(pid);
                break;
            }
        }
    }
    return renderers;
}

/// A page whose first script sets the container's property "seen" through the bridge.
QByteArray bridgedPage()
{
    return R"(<script>
        var call = {method: 'setWebViewProperty', params: {key: 'seen', value: location.pathname}, callback: ''};
        external.jsAsynCall(btoa(JSON.stringify(call)));
    </script>)";
}

class ChromiumWidget : public testing::Test
{
protected:
    TestApplication m_application;
    LoopbackServer m_server;
};

TEST_F(ChromiumWidget, GoesOnInQtWebKitWithTheBridgeWhenTheRendererDies)
{
    const QString url = m_server.put("/bridged.html", bridgedPage());
    Panel panel(KxWebViewImplementationType::Cef);
    panel.init(url);
    const auto hasRun = [&](KxWebViewImplementationType type) {
        const KxWebViewContainer *web = panel.webViewContainer();
        return web && web->getImplementationType() == type && panel.showsView()
            && web->property("seen") == "/bridged.html";
    };
    ASSERT_TRUE(waitFor([&] { return hasRun(KxWebViewImplementationType::Cef); }));

    const QPointer<KxWebViewContainer> crashed = panel.webViewContainer();
    for (const pid_t pid : rendererPids())
        ::kill(pid, SIGKILL);
    EXPECT_TRUE(waitFor([&] { return hasRun(KxWebViewImplementationType::QtWebKit); }));
    EXPECT_TRUE(waitFor([&] { return !crashed; }));
}

TEST_F(ChromiumWidget, ClosesADialogOnEscapeAlone)
{
    const QPointer<KxCommonWebDialog> dialog = new TypedDialog(KxWebViewImplementationType::Cef, nullptr, false);
    dialog->init(m_server.put("/dialog.html", "<input autofocus>"));
    dialog->showWindow();
    QWidget *input = nullptr;
    // The engine's view takes its input through a widget of its own, which it makes once the page shows.
    ASSERT_TRUE(waitFor([&] {
        for (QWidget *child : dialog->findChildren<QWidget *>()) {
            if (QByteArray(child->metaObject()->className()).contains("RenderWidgetHostViewQtDelegate"))
                input = child;
        }
        return input && dialog->webViewContainer()->getMainFrameLoadedUrl().path() == "/dialog.html";
    }));
    QTest::keyClick(input, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClick(input, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !dialog; }));
}

/// What the X server shows of `widget`, as a user sees it.
QImage onScreen(const QWidget &widget)
{
    const QRect area(widget.mapToGlobal(QPoint()), widget.size());
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

class CloseButtonOverPage : public testing::TestWithParam<KxWebViewImplementationType>
{
protected:
    TestApplication m_application;
    LoopbackServer m_server;
};

// Chromium draws through OpenGL into the window: were the button a window of its own, X would show black wherever
// the button lets the page through. Input and a host's question for the view's window must not make it one.
TEST_P(CloseButtonOverPage, ShowsThePageAroundItsCross)
{
    const QColor page(200, 225, 250);
    const QPointer<KxCommonWebDialog> dialog = new TypedDialog(GetParam(), nullptr, false);
    dialog->init(m_server.put("/bar.html", "<body style='background: rgb(200, 225, 250)'><input autofocus>"));
    dialog->showWindow();
    const auto *button = dialog->findChild<QAbstractButton *>();
    ASSERT_TRUE(button);
    // The page shows beside the button once the engine has drawn it.
    ASSERT_TRUE(waitFor([&] {
        const QImage bar = onScreen(*dialog);
        return bar.pixelColor(bar.width() - button->width() - 1, 1) == page;
    }));
    QWidget *view = dialog->webViewContainer()->getWebView();
    QWidget *input = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseMove(input, QPoint(10, 10));
    QTest::keyClick(input, Qt::Key_A);
    const WId handle = dialog->webViewContainer()->getCefContainerHandle();
    EXPECT_EQ(handle, GetParam() == KxWebViewImplementationType::Cef ? dialog->winId() : 0);
    dialog->update();

    QImage shown;
    const QRect corners = QRect(QPoint(), button->size()).adjusted(1, 1, -1, -1);
    const auto showsPageAt = [&](QPoint point) { return shown.pixelColor(point).name() == page.name(); };
    EXPECT_TRUE(waitFor([&] {
        shown = onScreen(*button);
        return showsPageAt(corners.topLeft()) && showsPageAt(corners.topRight()) && showsPageAt(corners.bottomLeft())
            && showsPageAt(corners.bottomRight());
    })) << "corner "
        << shown.pixelColor(corners.topLeft()).name().toStdString();
    EXPECT_FALSE(showsPageAt(corners.center())) << "no cross";
    delete dialog;
}

INSTANTIATE_TEST_SUITE_P(BothEngines, CloseButtonOverPage,
                         testing::Values(KxWebViewImplementationType::Cef, KxWebViewImplementationType::QtWebKit));

} // namespace
} // namespace tavorin::test
