#include "CompositorWatch.h"

#include "Compositor.h"
#include "QtX11_p.h"
#include "XConnection_p.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>

#include <cstring>

namespace tavorin::platform {

namespace {

constexpr char kXFixes[] = "XFIXES";
/// The first of the XFixes extension's events: a selection has a new owner, or lost its owner.
constexpr uint8_t kSelectionNotify = 0;
/// The bit of an event's type that marks it as sent by a client.
constexpr uint8_t kSent = 0x80;

} // namespace

class CompositorWatch::Filter : public QAbstractNativeEventFilter
{
public:
    Filter(CompositorWatch *watch, uint8_t firstEvent)
        : m_watch(watch)
        , m_selectionNotify(uint8_t(firstEvent + kSelectionNotify))
    {
    }

    bool nativeEventFilter(const QByteArray &type, void *message, long *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // Any selection's report comes here (the clipboard's too); whether the compositor's changed is asked anew.
        if ((event->response_type & ~kSent) == m_selectionNotify)
            m_watch->check();
        return false;
    }

private:
    CompositorWatch *const m_watch;
    const uint8_t m_selectionNotify;
};

CompositorWatch *CompositorWatch::instance()
{
    // Gone with the application; a later application makes another.
    static QPointer<CompositorWatch> watch;
    if (!watch && QCoreApplication::instance()) {
        watch = new CompositorWatch;
        watch->setParent(QCoreApplication::instance());
    }
    return watch;
}

CompositorWatch::CompositorWatch()
    : m_running(hasCompositor())
{
    xcb_connection_t *connection = qtx11::connection();
    if (!connection)
        return;
    const auto extension = owned(xcb_query_extension_reply(
        connection, xcb_query_extension(connection, uint16_t(std::strlen(kXFixes)), kXFixes), nullptr));
    if (!extension || !extension->present)
        return;
    m_filter = new Filter(this, extension->first_event);
    QCoreApplication::instance()->installNativeEventFilter(m_filter);
}

CompositorWatch::~CompositorWatch()
{
    if (m_filter && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_filter);
    delete m_filter;
}

void CompositorWatch::check()
{
    const bool running = hasCompositor();
    if (running == m_running)
        return;
    m_running = running;
    Q_EMIT changed(running);
}

} // namespace tavorin::platform

#include "moc_CompositorWatch.cpp"
