#include "WindowPing.h"

#include "XConnection_p.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace tavorin::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Clients lie this far below the root: a window manager puts each into a frame of its own, some into a frame within
// a frame.
constexpr int kClientDepth = 3;
// A property of one 32-bit value, and the most protocols that a window is expected to list.
constexpr quint32 kOneValue = 1;
constexpr quint32 kMostProtocols = 32;
// The ping's fields in a WM_PROTOCOLS message.
constexpr int kProtocolField = 0;
constexpr int kTimestampField = 1;
constexpr int kWindowField = 2;
constexpr quint8 kSentEventBit = 0x80;
constexpr quint8 kFormat32 = 32;
constexpr int kUsualWindows = 64;

enum Atom { WmProtocols, NetWmPing, NetWmPid, AtomCount };
constexpr std::array<std::string_view, AtomCount> kAtomNames{"WM_PROTOCOLS", "_NET_WM_PING", "_NET_WM_PID"};

struct Ping
{
    xcb_window_t window = XCB_WINDOW_NONE;
    quint32 timestamp = 0;
    Clock::time_point sentAt;
    bool outstanding = false;
};

/// The state that the calls share: one connection, and the ping last sent to each process's window.
class Pinger
{
public:
    bool isHung(ProcessId pid);

private:
    bool prepare();
    void readEvents();
    void forgetWindow(xcb_window_t window);
    xcb_window_t findWindow(ProcessId pid);
    /// One round trip to the server.
    bool exists(xcb_window_t window);
    void send(Ping &ping);

    std::mutex m_mutex;
    XConnection m_connection;
    xcb_connection_t *m_xcb = nullptr;
    unsigned m_generation = 0;
    std::array<xcb_atom_t, AtomCount> m_atoms{};
    std::unordered_map<ProcessId, Ping> m_pings;
    // The ping's timestamp is ours to choose, and is echoed back: a count tells each reply from a late one.
    quint32 m_lastTimestamp = 0;
};

bool Pinger::isHung(ProcessId pid)
{
    const std::lock_guard lock(m_mutex);
    if (!prepare())
        return false;
    readEvents();

    const auto known = m_pings.find(pid);
    if (known != m_pings.end() && known->second.outstanding) {
        if (Clock::now() - known->second.sentAt < kHungAfter)
            return false;
        // A closed window never answers. Its destruction is not watched for: the connection reads its events only
        // when it is asked, so a watched window's moves and resizes would pile up on it, and in the server, once
        // nobody asks any more. A window closed between pings makes the next one fail, which forgets it as well.
        if (exists(known->second.window))
            return true;
        m_pings.erase(known);
        return false;
    }

    // Until it is destroyed, the window that has answered stays the one to ask.
    Ping &ping = m_pings[pid];
    if (ping.window == XCB_WINDOW_NONE)
        ping.window = findWindow(pid);
    if (ping.window == XCB_WINDOW_NONE) {
        m_pings.erase(pid);
        return false;
    }
    send(ping);
    return false;
}

bool Pinger::prepare()
{
    m_xcb = m_connection.current();
    if (m_generation == m_connection.generation())
        return m_xcb != nullptr;
    m_generation = m_connection.generation();
    m_pings.clear();
    if (!m_xcb)
        return false;

    std::array<xcb_intern_atom_cookie_t, AtomCount> requests;
    for (int atom = 0; atom < AtomCount; ++atom)
        requests[atom] = xcb_intern_atom(m_xcb, false, kAtomNames[atom].size(), kAtomNames[atom].data());
    for (int atom = 0; atom < AtomCount; ++atom) {
        const auto reply = owned(xcb_intern_atom_reply(m_xcb, requests[atom], nullptr));
        m_atoms[atom] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    // A client answers a ping by sending it to the root for those that select StructureNotify on it (and for the
    // window manager, which redirects its children's structure).
    const quint32 rootEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_xcb, m_connection.root(), XCB_CW_EVENT_MASK, &rootEvents);
    xcb_flush(m_xcb);
    return true;
}

void Pinger::readEvents()
{
    while (const auto event = owned(xcb_poll_for_event(m_xcb))) {
        switch (event->response_type & ~kSentEventBit) {
        case XCB_CLIENT_MESSAGE: {
            const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event.get());
            if (message->type != m_atoms[WmProtocols] || message->format != kFormat32
                || message->data.data32[kProtocolField] != m_atoms[NetWmPing])
                break;
            for (auto &[pid, ping] : m_pings) {
                if (ping.window == message->data.data32[kWindowField]
                    && ping.timestamp == message->data.data32[kTimestampField])
                    ping.outstanding = false;
            }
            break;
        }
        case 0: { // An error: a window has gone before it was asked.
            const auto *error = reinterpret_cast<const xcb_generic_error_t *>(event.get());
            if (error->error_code == XCB_WINDOW)
                forgetWindow(error->resource_id);
            break;
        }
        default:
            break;
        }
    }
}

void Pinger::forgetWindow(xcb_window_t window)
{
    std::erase_if(m_pings, [&](const auto &entry) { return entry.second.window == window; });
}

xcb_window_t Pinger::findWindow(ProcessId pid)
{
    QVarLengthArray<xcb_window_t, kUsualWindows> level{m_connection.root()};
    for (int depth = 0; depth < kClientDepth && !level.isEmpty(); ++depth) {
        // Each step asks about a whole level at once, so that it costs one round trip, not one for each window.
        QVarLengthArray<xcb_query_tree_cookie_t, kUsualWindows> treeRequests;
        for (const xcb_window_t window : level)
            treeRequests.append(xcb_query_tree(m_xcb, window));
        QVarLengthArray<xcb_window_t, kUsualWindows> children;
        for (const auto request : treeRequests) {
            if (const auto tree = owned(xcb_query_tree_reply(m_xcb, request, nullptr))) {
                const xcb_window_t *first = xcb_query_tree_children(tree.get());
                children.append(first, xcb_query_tree_children_length(tree.get()));
            }
        }

        struct Requests
        {
            xcb_get_property_cookie_t pid;
            xcb_get_property_cookie_t protocols;
        };
        QVarLengthArray<Requests, kUsualWindows> propertyRequests;
        for (const xcb_window_t child : children) {
            propertyRequests.append(
                {xcb_get_property(m_xcb, false, child, m_atoms[NetWmPid], XCB_ATOM_CARDINAL, 0, kOneValue),
                 xcb_get_property(m_xcb, false, child, m_atoms[WmProtocols], XCB_ATOM_ATOM, 0, kMostProtocols)});
        }
        // Windows without a pid may be frames: their children are looked at next.
        level.clear();
        xcb_window_t found = XCB_WINDOW_NONE;
        for (qsizetype index = 0; index < children.size(); ++index) {
            const auto pidProperty = owned(xcb_get_property_reply(m_xcb, propertyRequests[index].pid, nullptr));
            const auto protocols = owned(xcb_get_property_reply(m_xcb, propertyRequests[index].protocols, nullptr));
            if (found != XCB_WINDOW_NONE)
                continue; // Replies are still taken, so that none is left behind.
            if (!pidProperty || xcb_get_property_value_length(pidProperty.get()) < int(sizeof(quint32))) {
                level.append(children[index]);
                continue;
            }
            if (*static_cast<const quint32 *>(xcb_get_property_value(pidProperty.get())) != quint64(pid))
                continue;
            const auto *atoms =
                protocols ? static_cast<const xcb_atom_t *>(xcb_get_property_value(protocols.get())) : nullptr;
            const int atomCount =
                protocols ? xcb_get_property_value_length(protocols.get()) / int(sizeof(xcb_atom_t)) : 0;
            if (std::find(atoms, atoms + atomCount, m_atoms[NetWmPing]) != atoms + atomCount)
                found = children[index];
        }
        if (found != XCB_WINDOW_NONE)
            return found;
    }
    return XCB_WINDOW_NONE;
}

bool Pinger::exists(xcb_window_t window)
{
    return owned(xcb_get_window_attributes_reply(m_xcb, xcb_get_window_attributes(m_xcb, window), nullptr)) != nullptr;
}

void Pinger::send(Ping &ping)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = kFormat32;
    message.window = ping.window;
    message.type = m_atoms[WmProtocols];
    ping.timestamp = ++m_lastTimestamp;
    if (ping.timestamp == XCB_CURRENT_TIME)
        ping.timestamp = ++m_lastTimestamp;
    message.data.data32[kProtocolField] = m_atoms[NetWmPing];
    message.data.data32[kTimestampField] = ping.timestamp;
    message.data.data32[kWindowField] = ping.window;
    // With no event mask, the event goes to the client that made the window.
    xcb_send_event(m_xcb, false, ping.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    xcb_flush(m_xcb);
    ping.sentAt = Clock::now();
    ping.outstanding = true;
}

} // namespace

bool isProcessWindowHung(ProcessId pid)
{
    static Pinger pinger;
    return pid > 0 && pinger.isHung(pid);
}

} // namespace tavorin::platform
