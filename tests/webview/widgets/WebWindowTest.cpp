#include "Panels.h"

#include "../../liteui/shadow/Desktop.h"

#include <support/BuildPaths.h>
#include <support/OwnDisplay.h>
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/Wait.h>
#include <support/plugins/LoopbackServer.h>

#include <tavorin/webview/widgets/KCefLoadingProgressDlg.h>
#include <tavorin/webview/widgets/KxCommonWebWindow.h>
#include <tavorin/webview/widgets/Placement_p.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <qtestkeyboard.h>

#include <algorithm>

namespace tavorin::test {
namespace {

constexpr QRect kTitleBar(0, 0, 300, 40);

QStringList at(const QPoint &point)
{
    return {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())};
}

/// Hears whether the application has delivered a mouse button release to any of its widgets. Its button state reads
/// "none" also before it has handled the press at all, so only a release it has delivered shows that a click has ended
/// for it too.
class ReleaseSeen : public QObject
{
public:
    ReleaseSeen() { QCoreApplication::instance()->installEventFilter(this); }
    [[nodiscard]] bool operator()() const { return m_seen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType())
            m_seen = true;
        return false;
    }

private:
    bool m_seen = false;
};

TEST(Centring, PutsTheMiddleOnThePointAndKeepsTheFrameInside)
{
    const QRect area(0, 0, 1000, 700);
    const struct
    {
        QSize size;
        QPoint centre;
        QPoint expected;
    } cases[] = {
        {{200, 100}, {500, 350}, {400, 300}}, {{200, 100}, {950, 350}, {800, 300}}, {{200, 100}, {20, 10}, {0, 0}},
        {{1200, 800}, {500, 350}, {0, 0}},    {{201, 101}, {500, 350}, {400, 300}},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(webwidgets::centredFramePosition(entry.size, entry.centre, area), entry.expected)
            << entry.size.width() << ' ' << entry.centre.x();
}

TEST(ScaledWebDialog, DrawsItsCloseButtonAtTheDisplaysScale)
{
    qputenv("QT_FONT_DPI", "192");
    const TestApplication application;
    TypedDialog dialog(KxWebViewImplementationType::QtWebKit, nullptr, false);
    auto *button = dialog.findChild<QAbstractButton *>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->size(), QSize(72, 70));
    // The cross lies in the middle of the whole button.
    const QImage picture = button->grab().toImage();
    EXPECT_GT(qAlpha(picture.pixel(button->rect().center())), 0);
}

class Window : public KxCommonWebWindow
{
public:
    Window()
        : KxCommonWebWindow(nullptr, false, true, 10)
    {
    }

protected:
    KxCommonJsApi *initJsObject() override { return new Root(webViewContainer()); }
};

class WebWindow : public testing::Test
{
protected:
    /// A dialog with a page, its title bar set by its page, shown and active.
    KxCommonWebDialog *showDialog(QWidget *parent = nullptr, bool modal = false,
                                  KxWebViewImplementationType type = KxWebViewImplementationType::QtWebKit)
    {
        auto *dialog = new TypedDialog(type, parent, modal);
        dialog->init(m_server.put("/dialog.html", "<body style='background: #417ff9'>"));
        dialog->showWindow();
        const bool isShown = waitFor([&] {
            return dialog->isActiveWindow()
                && dialog->webViewContainer()->getMainFrameLoadedUrl().path() == "/dialog.html";
        });
        EXPECT_TRUE(isShown);
        Q_EMIT dialog->jsObject()->setDragArea(kTitleBar);
        return dialog;
    }

    /// Drags the dialog by its title bar, then presses and moves below it.
    void dragAndClick(KxWebViewImplementationType type);

    Desktop m_desktop{Desktop::Compositing::On};
    LoopbackServer m_server;
};

TEST_F(WebWindow, MovesByTheAreaThatThePageSets)
{
    for (const KxWebViewImplementationType type :
         {KxWebViewImplementationType::QtWebKit, KxWebViewImplementationType::Cef})
        dragAndClick(type);
}

void WebWindow::dragAndClick(KxWebViewImplementationType type)
{
    SCOPED_TRACE(int(type));
    const QPointer<KxCommonWebDialog> dialog = showDialog(nullptr, false, type);
    ASSERT_TRUE(dialog);
    const QRect before = Desktop::geometryOf(*dialog);
    m_desktop.watchPointer();

    const QPoint from = before.topLeft() + QPoint(100, 20);
    Desktop::xdotool(at(from));
    Desktop::xdotool({"mousedown", "1"});
    // Chromium reports no press, only the moves with the button down: the first one is still on the bar.
    Desktop::xdotool(at(from + QPoint(20, 5)));
    ASSERT_TRUE(m_desktop.waitForPointer(Desktop::Pointer::Taken));
    Desktop::xdotool(at(from + QPoint(60, 40)));
    Desktop::xdotool(at(from + QPoint(80, 50)));
    Desktop::xdotool({"mouseup", "1"});
    ASSERT_TRUE(m_desktop.waitForPointer(Desktop::Pointer::GivenBack));
    EXPECT_TRUE(waitFor([&] { return Desktop::geometryOf(*dialog).topLeft() != before.topLeft(); }));

    // The press has ended for the application too: it hears the pointer leave.
    const QRect moved = Desktop::geometryOf(*dialog);
    Desktop::xdotool(at(moved.bottomRight() + QPoint(40, 40)));
    EXPECT_TRUE(waitFor([&] { return !dialog->underMouse(); }));

    // Below the title bar the page keeps the press.
    Desktop::xdotool(at(moved.topLeft() + QPoint(100, 120)));
    Desktop::xdotool({"mousedown", "1"});
    Desktop::xdotool(at(moved.topLeft() + QPoint(160, 160)));
    Desktop::xdotool({"mouseup", "1"});
    ASSERT_TRUE(waitFor([&] { return !QGuiApplication::mouseButtons(); }));
    EXPECT_EQ(Desktop::geometryOf(*dialog), moved);
    delete dialog;
}

TEST_F(WebWindow, ClosesByItsButtonAndByEscapeAlone)
{
    QPointer<KxCommonWebDialog> dialog = showDialog();
    ASSERT_TRUE(dialog);
    QWidget *view = dialog->webViewContainer()->getWebView();
    for (const Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        QTest::keyClick(view, Qt::Key_Escape, modifier);
    EXPECT_TRUE(dialog && dialog->isVisible());
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !dialog; }));

    dialog = showDialog();
    ASSERT_TRUE(dialog);
    const auto *button = dialog->findChild<QAbstractButton *>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->geometry(), QRect(300 - 36, 0, 36, 35));
    Desktop::xdotool(at(button->mapToGlobal(button->rect().center())));
    Desktop::xdotool({"click", "1"});
    EXPECT_TRUE(waitFor([&] { return !dialog; }));
}

TEST_F(WebWindow, OpensModalDialogsOverTheirParentInsideTheScreen)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget parent;
    parent.setGeometry(available.right() - 149, 300, 150, 150);
    parent.show();
    ASSERT_TRUE(waitFor([&] { return parent.isVisible(); }));

    const QPointer<KxCommonWebDialog> modal = showDialog(&parent, true);
    ASSERT_TRUE(modal);
    const QRect placed = Desktop::geometryOf(*modal);
    EXPECT_EQ(placed.right(), available.right());
    EXPECT_EQ(placed.center().y(), parent.geometry().center().y());
    delete modal;

    const QPointer<KxCommonWebDialog> free = showDialog();
    ASSERT_TRUE(free);
    free->move(0, 0);
    webwidgets::centreOverParent(free, nullptr);
    const QPoint centred = available.center() - QPoint(150, 100);
    EXPECT_TRUE(waitFor([&] { return Desktop::geometryOf(*free).topLeft() == centred; }))
        << Desktop::geometryOf(*free).topLeft().x();
    delete free;
}

TEST_F(WebWindow, CastsAShadowWhereACompositorRuns)
{
    const QPointer<KxCommonWebDialog> dialog = showDialog();
    ASSERT_TRUE(dialog);
    // The application's style here is not the kit's, which draws shadows.
    const QPoint below = Desktop::geometryOf(*dialog).bottomLeft() + QPoint(150, 3);
    EXPECT_TRUE(waitFor([&] { return qGray(m_desktop.grab().pixel(below)) < 250; }));
    delete dialog;
}

TEST_F(WebWindow, OffersTheSystemMenuForItsState)
{
    Window window;
    const auto enabled = [&] {
        std::unique_ptr<QMenu> menu(window.createSystemMenu());
        QStringList names;
        for (const QAction *action : menu->actions()) {
            if (action->isEnabled() && !action->isSeparator())
                names << action->text();
        }
        EXPECT_EQ(menu->defaultAction()->text(), "Close");
        return names;
    };
    window.show();
    EXPECT_EQ(enabled(), (QStringList{"Move", "Size", "Minimize", "Maximize", "Close"}));
    window.showMaximized();
    ASSERT_TRUE(waitFor([&] { return window.isMaximized(); }));
    EXPECT_EQ(enabled(), (QStringList{"Restore", "Minimize", "Close"}));
}

TEST_F(WebWindow, OpensItsSystemMenuAndMaximisesByItsTitleBar)
{
    Window window;
    window.resize(300, 200);
    window.init(m_server.put("/window.html", "<body>"));
    window.show();
    ASSERT_TRUE(waitFor([&] {
        return window.isActiveWindow() && window.webViewContainer()->getMainFrameLoadedUrl().path() == "/window.html";
    }));
    window.setTitleBarRect(kTitleBar);
    Desktop::xdotool(at(Desktop::geometryOf(window).topLeft() + QPoint(100, 20)));

    Desktop::xdotool({"click", "3"});
    QMenu *menu = nullptr;
    ASSERT_TRUE(waitFor([&] { return menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()); }));
    EXPECT_EQ(menu->actions().first()->text(), "Restore");
    EXPECT_FALSE(menu->actions().first()->isEnabled());
    menu->close();

    Desktop::xdotool({"click", "--repeat", "2", "1"});
    EXPECT_TRUE(waitFor([&] { return window.isMaximized(); }));
}

TEST_F(WebWindow, MovesTheCoreLoadingDialogByItsTitleBarAlone)
{
    KCefLoadingProgressDlg dialog;
    dialog.show();
    ASSERT_TRUE(waitFor([&] { return dialog.isActiveWindow(); }));
    const QRect before = Desktop::geometryOf(dialog);
    m_desktop.watchPointer();

    // Below the title bar a press moves nothing.
    const ReleaseSeen released;
    Desktop::xdotool(at(before.topLeft() + QPoint(100, 120)));
    Desktop::xdotool({"mousedown", "1"});
    Desktop::xdotool(at(before.topLeft() + QPoint(160, 160)));
    Desktop::xdotool({"mouseup", "1"});
    ASSERT_TRUE(waitFor(std::cref(released)));
    EXPECT_EQ(Desktop::geometryOf(dialog), before);

    const QPoint from = before.topLeft() + QPoint(100, 18);
    Desktop::xdotool(at(from));
    Desktop::xdotool({"mousedown", "1"});
    ASSERT_TRUE(m_desktop.waitForPointer(Desktop::Pointer::Taken));
    Desktop::xdotool(at(from + QPoint(60, 40)));
    Desktop::xdotool(at(from + QPoint(80, 50)));
    Desktop::xdotool({"mouseup", "1"});
    ASSERT_TRUE(m_desktop.waitForPointer(Desktop::Pointer::GivenBack));
    EXPECT_TRUE(waitFor([&] { return Desktop::geometryOf(dialog).topLeft() == before.topLeft() + QPoint(80, 50); }))
        << Desktop::geometryOf(dialog).x();
}

TEST(WebWindowWithoutWindowManager, FollowsThePointerByItsTitleBar)
{
    const OwnDisplay display;
    const TestApplication application;
    LoopbackServer server;
    // Real pointer events, which carry the held button, in one run of xdotool each.
    const auto drag = [](QPoint from, std::initializer_list<QPoint> through) {
        QStringList arguments = at(from) + QStringList{"mousedown", "1"};
        for (const QPoint by : through)
            arguments += at(from + by);
        Desktop::xdotool(arguments + QStringList{"mouseup", "1"});
    };
    for (const KxWebViewImplementationType type :
         {KxWebViewImplementationType::QtWebKit, KxWebViewImplementationType::Cef}) {
        SCOPED_TRACE(int(type));
        TypedDialog dialog(type, nullptr, false);
        dialog.init(server.put("/dialog.html", "<body style='background: #417ff9'>"));
        dialog.showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ASSERT_TRUE(
            waitFor([&] { return dialog.webViewContainer()->getMainFrameLoadedUrl().path() == "/dialog.html"; }));
        Q_EMIT dialog.jsObject()->setDragArea(kTitleBar);
        const QRect before = Desktop::geometryOf(dialog);

        // Chromium reports no press, only the moves with the button down: the first one, still on the bar, must have
        // come before the pointer goes on, or it would be folded into the next.
        const QSignalSpy viewInput(dialog.webViewContainer(), &KxWebViewContainer::chromeWidgetWinMessage);
        const QPoint from = before.topLeft() + QPoint(100, 20);
        Desktop::xdotool(at(from) + QStringList{"mousedown", "1"} + at(from + QPoint(20, 5)));
        ASSERT_TRUE(waitFor([&] {
            return (QGuiApplication::mouseButtons() & Qt::LeftButton)
                || std::any_of(viewInput.begin(), viewInput.end(),
                               [](const QList<QVariant> &message) { return message.at(2).toUInt() != 0; });
        }));
        Desktop::xdotool(at(from + QPoint(60, 40)) + at(from + QPoint(80, 50)) + QStringList{"mouseup", "1"});
        EXPECT_TRUE(waitFor([&] { return Desktop::geometryOf(dialog).topLeft() != before.topLeft(); }));
        ASSERT_TRUE(waitFor([&] { return !QGuiApplication::mouseButtons(); }));

        // Below the title bar the page keeps the press.
        const QRect moved = Desktop::geometryOf(dialog);
        drag(moved.topLeft() + QPoint(100, 120), {QPoint(60, 40)});
        ASSERT_TRUE(waitFor([&] { return !QGuiApplication::mouseButtons(); }));
        EXPECT_EQ(Desktop::geometryOf(dialog), moved);
    }

    KCefLoadingProgressDlg loading;
    loading.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&loading));
    const QRect before = Desktop::geometryOf(loading);
    drag(before.topLeft() + QPoint(100, 18), {QPoint(60, 40), QPoint(80, 50)});
    EXPECT_TRUE(waitFor([&] { return Desktop::geometryOf(loading).topLeft() == before.topLeft() + QPoint(80, 50); }))
        << Desktop::geometryOf(loading).x();
}

/// A frameless web window that sizes by its edges, with a light page, on a desktop with or without a compositor.
class FramedWebWindow : public testing::TestWithParam<Desktop::Compositing>
{
protected:
    class SizedWindow : public KxCommonWebWindow
    {
    public:
        SizedWindow()
            : KxCommonWebWindow(nullptr, true, true, kThickness)
        {
        }

    protected:
        KxCommonJsApi *initJsObject() override { return new Root(webViewContainer()); }
    };

    void SetUp() override { showPage(window, "<body style='background: white'>"); }

    /// Shows `html` in `window`, with a script that names in the page's title what is selected in it, at kPlace.
    void showPage(KxCommonWebWindow &window, const QByteArray &html)
    {
        window.init(m_server.put("/light.html",
                                 html
                                     + "<script>setInterval(() => document.title = 'selected:' + getSelection(), 20)"
                                       "</script>"));
        QObject::connect(window.webViewContainer(), &KxWebViewContainer::titleChanged, &window,
                         [this](const QString &title) { m_title = title; });
        ASSERT_TRUE(Desktop::showAt(window, kPlace));
        ASSERT_TRUE(waitFor([&] {
            return window.isActiveWindow()
                && window.webViewContainer()->getMainFrameLoadedUrl().path() == "/light.html";
        }));
        window.setTitleBarRect(kTitleBar);
    }

    [[nodiscard]] bool composited() const { return GetParam() == Desktop::Compositing::On; }

    /// Widens the window by 50 pixels by its right edge.
    void sizeByItsEdge(KxCommonWebWindow &window);

    /// Whether the edge of the window shows as it should: a shadow with a compositor and an outline without, and
    /// nothing black in either case.
    [[nodiscard]] bool edgeShows(const QRect &place, bool withShadow)
    {
        const QImage screen = m_desktop.grab();
        const QPoint outside(place.left() - 1, place.center().y());
        const QPoint further(place.left() - 5, place.center().y());
        if (withShadow)
            return qRed(screen.pixel(outside)) < 0xf0 && qRed(screen.pixel(further)) > 0x80;
        return screen.pixel(outside) == kOutline && screen.pixel(further) == 0xffffffff
            && screen.pixel(place.right() + 1, place.center().y()) == kOutline
            && screen.pixel(place.center().x(), place.bottom() + 1) == kOutline;
    }

    void save(const char *name)
    {
        const QString picture =
            buildPath(QStringLiteral("screenshots/webview/%1-%2.png")
                          .arg(QLatin1String(name), QLatin1String(composited() ? "composited" : "bare")));
        QDir().mkpath(QFileInfo(picture).path());
        EXPECT_TRUE(m_desktop.grab().save(picture));
    }

    static constexpr int kThickness = 10;
    static constexpr char kSelection[] = "selected:";
    static constexpr QRect kPlace{300, 200, 400, 300};
    static constexpr QRgb kOutline = qRgb(0xb4, 0xb4, 0xb4);

    Desktop m_desktop{GetParam()};
    LoopbackServer m_server;
    SizedWindow window;
    QString m_title;
};

TEST_P(FramedWebWindow, HasAnEdgeOverWhateverLiesUnderIt)
{
    EXPECT_TRUE(waitFor([&] { return edgeShows(kPlace, composited()); }));
    // Over a light window that it is raised above, as a click raises it.
    QWidget below;
    below.setStyleSheet(QStringLiteral("background: white"));
    ASSERT_TRUE(Desktop::showAt(below, kPlace.adjusted(-50, -50, 50, 50)));
    window.raise();
    window.activateWindow();
    EXPECT_TRUE(waitFor([&] { return edgeShows(kPlace, composited()); }));
    save("web-window-edge");
}

TEST_P(FramedWebWindow, IsSizedByItsEdges)
{
    sizeByItsEdge(window);
}

void FramedWebWindow::sizeByItsEdge(KxCommonWebWindow &window)
{
    m_desktop.watchPointer();
    // With a compositor the shadow outside the window takes the press; without, the band inside its edge.
    const int reach = composited() ? 5 : -2;
    const QPoint from(kPlace.right() + reach, kPlace.center().y());
    Desktop::xdotool(at(from));
    Desktop::xdotool({"mousedown", "1"});
    // Chromium reports no press, only the moves with the button down.
    Desktop::xdotool(at(from + QPoint(0, 1)));
    ASSERT_TRUE(m_desktop.waitForPointer(Desktop::Pointer::Taken));
    Desktop::xdotool(at(from + QPoint(25, 0)));
    Desktop::xdotool(at(from + QPoint(50, 0)));
    Desktop::xdotool({"mouseup", "1"});
    ASSERT_TRUE(m_desktop.waitForPointer(Desktop::Pointer::GivenBack));
    const QRect wider = kPlace.adjusted(0, 0, 50, 0);
    EXPECT_TRUE(waitFor([&] { return Desktop::geometryOf(window) == wider; })) << Desktop::geometryOf(window).width();
    EXPECT_TRUE(waitFor([&] { return edgeShows(wider, composited()); }));
}

INSTANTIATE_TEST_SUITE_P(, FramedWebWindow, testing::Values(Desktop::Compositing::On, Desktop::Compositing::Off),
                         [](const auto &info) {
                             return info.param == Desktop::Compositing::On ? "Composited" : "Bare";
                         });

/// A Chromium page, which reports the pointer's motions but not its presses.
struct ChromiumWebWindow : FramedWebWindow
{
    class ChromiumWindow : public SizedWindow
    {
    protected:
        KxWebViewImplementationType webviewType() override { return KxWebViewImplementationType::Cef; }
    };

    void SetUp() override { showPage(chromium, "<body style='background: white'>"); }

    ChromiumWindow chromium;
};

TEST_P(ChromiumWebWindow, IsSizedByItsEdges)
{
    sizeByItsEdge(chromium);
}

INSTANTIATE_TEST_SUITE_P(, ChromiumWebWindow, testing::Values(Desktop::Compositing::Off),
                         [](const auto &) { return "Bare"; });

/// Started with a compositor, which it stops.
struct ComposedWebWindow : FramedWebWindow
{
};

TEST_P(ComposedWebWindow, FollowsACompositorThatStopsOrStartsAtOnce)
{
    ASSERT_TRUE(waitFor([&] { return edgeShows(kPlace, true); }));
    m_desktop.stopCompositor();
    // Nothing moves: the shadow, black without the compositor, turns into the outline by itself.
    EXPECT_TRUE(waitFor([&] { return edgeShows(kPlace, false); }));
    save("web-window-compositor-stopped");
    m_desktop.startCompositor();
    EXPECT_TRUE(waitFor([&] { return edgeShows(kPlace, true); }));
}

INSTANTIATE_TEST_SUITE_P(, ComposedWebWindow, testing::Values(Desktop::Compositing::On),
                         [](const auto &) { return "Composited"; });

// Once only, since text that QtWebKit draws for a second application in the process brings it down.
struct TitledWebWindow : FramedWebWindow
{
    void SetUp() override
    {
        showPage(titled,
                 "<body style='background: white; margin: 0'>"
                 "<div style='height: 40px; font-size: 30px'>A title to drag by</div>");
    }

    /// Moved by its page's drag area, which its page sets, once the pointer has moved a little.
    Window titled;
};

TEST_P(TitledWebWindow, ADragByTheTitleSelectsNoText)
{
    m_desktop.watchPointer();
    Q_EMIT titled.jsObject()->setDragArea(kTitleBar);
    const QPoint from = kPlace.topLeft() + QPoint(20, 20);
    Desktop::xdotool(at(from));
    Desktop::xdotool({"mousedown", "1"});
    Desktop::xdotool(at(from + QPoint(3, 0)));
    Desktop::xdotool(at(from + QPoint(8, 0)));
    Desktop::xdotool(at(from + QPoint(30, 0)));
    ASSERT_TRUE(m_desktop.waitForPointer(Desktop::Pointer::Taken));
    Desktop::xdotool(at(from + QPoint(60, 40)));
    Desktop::xdotool({"mouseup", "1"});
    ASSERT_TRUE(m_desktop.waitForPointer(Desktop::Pointer::GivenBack));
    ASSERT_TRUE(waitFor([&] { return Desktop::geometryOf(titled).topLeft() != kPlace.topLeft(); }));
    ASSERT_TRUE(waitFor([&] { return m_title.startsWith(QLatin1String(kSelection)); }));
    // The page names in its title what is selected in it.
    EXPECT_FALSE(waitFor([&] { return m_title.size() > int(std::strlen(kSelection)); }, std::chrono::milliseconds(500)))
        << qPrintable(m_title);
    save("web-window-dragged");
}

INSTANTIATE_TEST_SUITE_P(, TitledWebWindow, testing::Values(Desktop::Compositing::Off),
                         [](const auto &) { return "Bare"; });

} // namespace
} // namespace tavorin::test
