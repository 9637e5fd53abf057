// bench_window_shown TITLE PID SECONDS: returns once a viewable window whose
// title holds TITLE is on the display, asking the X server every 5 ms.
// Exits 0 then; 1 when process PID has gone first or SECONDS have passed.
//
// bench/open_peers.sh times each program's open with it. Starting xdotool
// every 50 ms, as the script once did, cost each poll a process start and a
// display connection, on a machine of two cores where the program measured
// wants both: it slowed the faster program most, and it added up to 50 ms
// of waiting to every run.
#include <signal.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

template <class T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
TReply<T> Owned(T* reply) {
    return TReply<T>(reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
    const auto reply = Owned(xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window's title as the program set it: the UTF-8 one, else the old one.
std::string Title(xcb_connection_t* x, xcb_window_t window, xcb_atom_t utf8Name, xcb_atom_t utf8) {
    for (const auto& [name, type] :
         {std::pair{utf8Name, utf8},
          std::pair<xcb_atom_t, xcb_atom_t>{XCB_ATOM_WM_NAME, XCB_ATOM_STRING}}) {
        if (name == XCB_ATOM_NONE) {
            continue;
        }
        const auto reply = Owned(xcb_get_property_reply(
            x, xcb_get_property(x, 0, window, name, type, 0, 1024), nullptr));
        if (reply && xcb_get_property_value_length(reply.get()) > 0) {
            return std::string(
                static_cast<const char*>(xcb_get_property_value(reply.get())),
                static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
        }
    }
    return {};
}

bool Viewable(xcb_connection_t* x, xcb_window_t window) {
    const auto reply =
        Owned(xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::vector<xcb_window_t> Children(xcb_connection_t* x, xcb_window_t window) {
    const auto reply = Owned(xcb_query_tree_reply(x, xcb_query_tree(x, window), nullptr));
    if (!reply) {
        return {};
    }
    const xcb_window_t* first = xcb_query_tree_children(reply.get());
    return {first, first + xcb_query_tree_children_length(reply.get())};
}

// Top-level windows and, where a window manager frames them, one level below.
bool Shown(xcb_connection_t* x, xcb_window_t root, std::string_view title, xcb_atom_t utf8Name,
           xcb_atom_t utf8) {
    for (const xcb_window_t top : Children(x, root)) {
        if (!Viewable(x, top)) {
            continue;
        }
        if (Title(x, top, utf8Name, utf8).find(title) != std::string::npos) {
            return true;
        }
        for (const xcb_window_t inner : Children(x, top)) {
            if (Viewable(x, inner) &&
                Title(x, inner, utf8Name, utf8).find(title) != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

// A process that has ended but is not yet waited for still answers kill(pid, 0).
bool Running(pid_t pid) {
    if (kill(pid, 0) != 0) {
        return false;
    }
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t end = line.rfind(')');
    return end == std::string::npos || end + 2 >= line.size() || line[end + 2] != 'Z';
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s TITLE PID SECONDS\n", argv[0]);
        return 2;
    }
    const std::string_view title = argv[1];
    const auto pid = static_cast<pid_t>(std::atol(argv[2]));
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(std::atol(argv[3]));
    int screenNumber = 0;
    xcb_connection_t* x = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "%s: no display\n", argv[0]);
        return 2;
    }
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screen);
    }
    const xcb_atom_t utf8Name = Atom(x, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(x, "UTF8_STRING");
    int status = 1;
    while (std::chrono::steady_clock::now() < deadline && Running(pid)) {
        if (Shown(x, screen.data->root, title, utf8Name, utf8)) {
            status = 0;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    xcb_disconnect(x);
    return status;
}
