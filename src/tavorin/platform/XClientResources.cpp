/*
 * Asks the X server for the pids of its clients, then asks for the resources of those clients that
 * belong to the wanted process, and adds up the counts. All calls share one connection and one
 * remembered answer about the extension. A single mutex guards both and stays locked through the
 * round trips, because XConnection leaves locking to its owner.
 */
#include "XClientResources.h"

#include "XConnection_p.h"

#include <xcb/res.h>

#include <QVarLengthArray>

#include <algorithm>
#include <limits>
#include <mutex>

namespace tavorin::platform {
namespace {

// QueryClientIds came with version 1.2 of the extension.
constexpr quint32 kMajorVersion = 1;
constexpr quint32 kMinorVersion = 2;
// A process rarely has more connections than this; more are still counted.
constexpr int kUsualClients = 4;

struct ResourceReader
{
    std::mutex mutex;
    XConnection connection;
    // The connection generation that `hasExtension` was found for. Zero stands for "not asked
    // yet": opening the first connection raises the generation to 1.
    unsigned checkedGeneration = 0;
    bool hasExtension = false;
};

ResourceReader &reader()
{
    static ResourceReader reader;
    return reader;
}

bool supportsClientIds(xcb_connection_t *connection)
{
    // This data belongs to xcb's own cache and must not be freed, unlike the version reply below.
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_res_id);
    if (!extension || !extension->present)
        return false;
    const auto version = owned(xcb_res_query_version_reply(
        connection, xcb_res_query_version(connection, kMajorVersion, kMinorVersion), nullptr));
    return version
        && (version->server_major > kMajorVersion
            || (version->server_major == kMajorVersion && version->server_minor >= kMinorVersion));
}

} // namespace

std::optional<quint32> xResourceCount(ProcessId pid)
{
    ResourceReader &state = reader();
    const std::lock_guard lock(state.mutex);
    xcb_connection_t *connection = state.connection.current();
    if (!connection)
        return std::nullopt;
    // A new connection may lead to another server, so the extension is looked up again for each
    // new generation.
    if (state.checkedGeneration != state.connection.generation()) {
        state.hasExtension = supportsClientIds(connection);
        state.checkedGeneration = state.connection.generation();
    }
    if (!state.hasExtension)
        return std::nullopt;
    // The comparison below casts to 32 bits, which would turn 4294967297 into 1 and count another
    // process's resources.
    if (pid <= 0 || pid > std::numeric_limits<quint32>::max())
        return 0;

    // Every client's pid, as far as the server knows it.
    const xcb_res_client_id_spec_t everyClientsPid{XCB_NONE, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    const auto ids = owned(
        xcb_res_query_client_ids_reply(connection, xcb_res_query_client_ids(connection, 1, &everyClientsPid), nullptr));
    if (!ids)
        return std::nullopt;

    QVarLengthArray<xcb_res_query_client_resources_cookie_t, kUsualClients> requests;
    for (auto id = xcb_res_query_client_ids_ids_iterator(ids.get()); id.rem; xcb_res_client_id_value_next(&id)) {
        // The value's length is checked before its first word is read, as an entry may carry no
        // value. A process with two connections has two matching entries, and so two requests.
        const bool isPid = (id.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID)
            && xcb_res_client_id_value_value_length(id.data) >= 1;
        if (isPid && *xcb_res_client_id_value_value(id.data) == quint32(pid))
            requests.append(xcb_res_query_client_resources(connection, id.data->spec.client));
    }

    // The requests went out together: their replies come back in one round trip.
    quint64 count = 0;
    for (const auto request : requests) {
        const auto resources = owned(xcb_res_query_client_resources_reply(connection, request, nullptr));
        if (!resources)
            continue; // The client has just gone.
        // The reply has one entry for each resource type: 3 windows and 2 pixmaps add 5.
        for (auto type = xcb_res_query_client_resources_types_iterator(resources.get()); type.rem;
             xcb_res_type_next(&type))
            count += type.data->count;
    }
    // The sum is kept in 64 bits and capped here, so a huge total gives the largest 32-bit number
    // instead of wrapping to a small one.
    return quint32(std::min<quint64>(count, std::numeric_limits<quint32>::max()));
}

} // namespace tavorin::platform
