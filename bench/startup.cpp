/*
 * Times a program's start-up: from launch until a window with the given WM_NAME is mapped on the X
 * server and the process has gone idle. MeasureStartup subscribes to the root window's map events
 * before launching. WaitForMap matches each map against the title, and LastBusyNs, on the clock
 * started at launch, gives when the process last used CPU.
 */
#include "startup.h"

#include "processcpu.h"

#include <QElapsedTimer>
#include <QProcess>

#include <cstdlib>
#include <memory>
#include <poll.h>
#include <xcb/xcb.h>

namespace {

QByteArray WindowName(xcb_connection_t *connection, xcb_window_t window)
{
    // The last argument counts 4-byte units, so up to 1024 bytes of the name are read; no reply
    // gives an empty name.
    const auto cookie = xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

bool WaitForMap(xcb_connection_t *connection, const QByteArray &title, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (clock.elapsed() < timeoutMs) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            // Masking with 0x7f drops the bit that marks events sent with SendEvent, so those maps
            // match too.
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
            std::free(event);
            if (mapped && WindowName(connection, window) == title)
                return true;
        }
        // Waits up to 10 ms for more events rather than spinning.
        poll(&watch, 1, 10);
    }
    return false;
}

} // namespace

double MeasureStartup(const QString &program, const QString &title)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return -1;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    double elapsed = -1;
    if (process.waitForStarted() && WaitForMap(connection, title.toUtf8(), 20000))
        elapsed = LastBusyNs(process.processId(), clock) / 1e6;
    process.kill();
    process.waitForFinished();
    xcb_disconnect(connection);
    return elapsed;
}
