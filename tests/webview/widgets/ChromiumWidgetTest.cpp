#include "Panels.h"

#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/Wait.h>
#include <support/plugins/LoopbackServer.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <qtestkeyboard.h>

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

} // namespace
} // namespace tavorin::test
