// Plays the desktop for the ending tests, on the X display in DISPLAY:
//   wm_close wait PID    waits (10 s at most) until a window of PID is viewable
//   wm_close close PID   asks each window of PID to close, as a window manager
//                        does: a WM_DELETE_WINDOW message of WM_PROTOCOLS
//   wm_close count PID   prints how many windows of PID are left
// Windows are told apart by _NET_WM_PID. Exit status 0 on success.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Own(T* reply) {
    return Reply<T>(reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* c, std::string_view name) {
    const auto reply = Own(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Every window of the tree below root whose _NET_WM_PID is pid.
void WindowsOf(xcb_connection_t* c, xcb_window_t parent, xcb_atom_t pidAtom, std::uint32_t pid,
               std::vector<xcb_window_t>& found) {
    const auto tree = Own(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
    if (!tree) return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const auto prop = Own(xcb_get_property_reply(
            c, xcb_get_property(c, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        if (prop && xcb_get_property_value_length(prop.get()) == 4) {
            std::uint32_t value;
            std::memcpy(&value, xcb_get_property_value(prop.get()), 4);
            if (value == pid) found.push_back(children[i]);
        }
        WindowsOf(c, children[i], pidAtom, pid, found);
    }
}

bool Viewable(xcb_connection_t* c, xcb_window_t w) {
    const auto attrs =
        Own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
    return attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s wait|close|count PID\n", argv[0]);
        return 2;
    }
    const std::string_view command = argv[1];
    const auto pid = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t pidAtom = Atom(c, "_NET_WM_PID");
    std::vector<xcb_window_t> windows;
    WindowsOf(c, root, pidAtom, pid, windows);

    int status = 0;
    if (command == "wait") {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const auto anyViewable = [&] {
            for (const xcb_window_t w : windows)
                if (Viewable(c, w)) return true;
            return false;
        };
        while (!anyViewable()) {
            if (std::chrono::steady_clock::now() > deadline) {
                std::fprintf(stderr, "no window of %u became viewable\n", pid);
                status = 1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            windows.clear();
            WindowsOf(c, root, pidAtom, pid, windows);
        }
    } else if (command == "close") {
        const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS");
        const xcb_atom_t deleteWindow = Atom(c, "WM_DELETE_WINDOW");
        int sent = 0;
        for (const xcb_window_t w : windows) {
            if (!Viewable(c, w)) continue;
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = w;
            message.type = protocols;
            message.data.data32[0] = deleteWindow;
            message.data.data32[1] = XCB_CURRENT_TIME;
            // Checked, so that the request has reached the server before we go.
            const xcb_void_cookie_t cookie = xcb_send_event_checked(
                c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
            if (const auto error = Own(xcb_request_check(c, cookie))) {
                std::fprintf(stderr, "sending to window 0x%x failed: error %d\n", w,
                             error->error_code);
                status = 1;
            }
            ++sent;
        }
        if (sent == 0) {
            std::fprintf(stderr, "no viewable window of %u to close\n", pid);
            status = 1;
        }
    } else if (command == "count") {
        std::printf("%zu\n", windows.size());
    } else {
        std::fprintf(stderr, "unknown command %s\n", argv[1]);
        status = 2;
    }
    xcb_disconnect(c);
    return status;
}
