/*
 * Checks the update box's text, look and results, and that it blocks the window named as its
 * native parent for as long as it shows. For a parent in this process the tests ask Qt whether the
 * widget is enabled. For one of another X client they send real clicks through xdotool and count
 * those that arrive on a second connection to the server. Both kinds are also checked for the
 * transient-for property on the box.
 */
#include "Dialogs.h"

#include <support/OwnDisplay.h>

#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/liteui/dialogs/UpdateFullPacketMsgBox.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using namespace tavorin::test;

namespace {

using UpdateBox = DialogTest;

/// On a display of its own, where no other test's window can take the clicks that it sends.
class UpdateBoxAlone : public testing::Test
{
protected:
    // The display comes first, since the application, the foreign window and xdotool all have to
    // reach the same one.
    OwnDisplay display;
    TestApplication application;
    ShippedSkin skin;
};

/// A window of another X client, which counts the button presses that reach it.
class ForeignWindow
{
public:
    explicit ForeignWindow(const QRect &geometry)
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        // The first screen of the server; its root becomes the parent of the window.
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        // The values must stand in the order of their mask bits, background pixel before event
        // mask.
        const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_EXPOSURE};
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, geometry.x(), geometry.y(),
                          geometry.width(), geometry.height(), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        xcb_map_window(m_connection, m_window);
        sync();
    }
    // Closing the connection makes the server destroy the window too.
    ~ForeignWindow() { xcb_disconnect(m_connection); }

    [[nodiscard]] WId id() const { return m_window; }

    /// The presses that have arrived since the last call.
    int presses()
    {
        sync();
        int count = 0;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            // The top bit marks events that another client sent with SendEvent; without it both
            // kinds compare equal. Exposures arrive here as well and are dropped uncounted.
            if ((event->response_type & ~0x80) == XCB_BUTTON_PRESS)
                ++count;
            std::free(event);
        }
        return count;
    }

private:
    // A round trip: the server handles a connection's requests in order, so once this reply is
    // here the earlier requests are done and the events sent before it can be polled. The reply
    // itself is of no interest.
    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t *m_connection;
    xcb_window_t m_window;
};

// The click goes through the X server to whatever lies under the pointer, unlike QTest's, which
// are delivered inside Qt. A failed assertion leaves this function but not the calling test.
void clickAt(const QPoint &point)
{
    ChildProcess xdotool("xdotool",
                         {"mousemove", QString::number(point.x()), QString::number(point.y()), "click", "1"});
    ASSERT_EQ(xdotool.finish().exitCode, 0);
}

WId transientFor(WId window)
{
    xcb_connection_t *connection = QX11Info::connection();
    const std::unique_ptr<xcb_get_property_reply_t, void (*)(void *)> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, false, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
            nullptr),
        &std::free);
    // A missing property, or one of another type, yields an empty value, which must not be read as
    // a window id.
    if (!reply || xcb_get_property_value_length(reply.get()) != sizeof(xcb_window_t))
        return 0;
    return *static_cast<xcb_window_t *>(xcb_get_property_value(reply.get()));
}

TEST_F(UpdateBox, SaysWhatItIsToldInItsLook)
{
    UpdateFullPacketMsgBox box;
    auto *label = box.findChild<QLabel *>();
    ASSERT_TRUE(label);
    EXPECT_THAT(label->text().toStdString(), testing::StartsWith("The feature you want to use is being downloaded"));
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(box.windowTitle(), "QPX 2019");

    box.setMessage("Installed.\nRestart.");
    box.adjustSize();
    EXPECT_EQ(label->text(), "Installed.\nRestart.");
    // The text is short now, so this width has to come from a minimum that the box keeps.
    EXPECT_GE(box.width(), static_cast<int>(KLiteStyle::dpiScaled(456)));
    const auto buttons = box.findChildren<QPushButton *>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons.last()->text(), "Ok");
    EXPECT_THAT(buttons.last()->styleSheet().toStdString(), testing::HasSubstr("border-radius:4px;"));
}

TEST_F(UpdateBox, ReturnPressesOk)
{
    UpdateFullPacketMsgBox box;
    // Neither Accepted (1) nor Rejected (0), so the result below can only come from the key press.
    box.setResult(-1);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST_F(UpdateBox, DisablesAWindowOfOursWhileItShows)
{
    // Each way of closing gets a fresh owner and box. The first button is the close button, which
    // counts as a rejection just like Escape.
    for (const auto &[way, result] : std::initializer_list<std::pair<QString, int>>{
             {"Escape", QDialog::Rejected}, {"Ok", QDialog::Accepted}, {"close", QDialog::Rejected}}) {
        QWidget owner;
        owner.show();
        UpdateFullPacketMsgBox box;
        box.setNativeParent(owner.winId());
        // A new dialog's result is already 0, the same as Rejected, so without this two of the
        // three cases could pass with no result set.
        box.setResult(-1);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_FALSE(owner.isEnabled()) << way;
        EXPECT_EQ(transientFor(box.winId()), owner.winId());

        const auto buttons = box.findChildren<QPushButton *>();
        if (way == "Escape")
            QTest::keyClick(&box, Qt::Key_Escape);
        else
            QTest::mouseClick(way == "Ok" ? buttons.last() : buttons.first(), Qt::LeftButton);
        EXPECT_FALSE(box.isVisible()) << way;
        EXPECT_EQ(box.result(), result) << way;
        EXPECT_TRUE(owner.isEnabled()) << way;
    }
}

TEST_F(UpdateBoxAlone, BlocksAndFreesAWindowOfAnotherProgram)
{
    const QRect area(0, 0, 200, 200);
    ForeignWindow foreign(area);
    // Proves that clicks reach the window at all before their absence is taken as blocking.
    // Reading the count also empties the queue for the next check.
    clickAt(area.center());
    ASSERT_EQ(foreign.presses(), 1);

    UpdateFullPacketMsgBox box;
    box.setNativeParent(foreign.id());
    // The box starts at (299, 299), well clear of the click at (99, 99), so that it cannot swallow
    // the click by covering the window.
    box.move(area.bottomRight() + QPoint(100, 100));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(transientFor(box.winId()), foreign.id());
    clickAt(area.center());
    EXPECT_EQ(foreign.presses(), 0);

    QTest::keyClick(&box, Qt::Key_Escape);
    clickAt(area.center());
    // Exactly one: the click made while the box was open must not turn up late.
    EXPECT_EQ(foreign.presses(), 1);
}

} // namespace
