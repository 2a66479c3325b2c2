// skrivo-xtest-burst: a stroke of the X server's pointer through XTest, as a pen on a tablet
// sends it: the first button pressed at the first point, a move to each further point, one every
// interval, and the button released at the last. The window benchmarks and the peer comparison
// drive a program with it from outside, so that what they measure is the whole path of a move
// through the X server.
//
//   skrivo-xtest-burst INTERVAL_US X Y [X Y]...   (root-window pixels; DISPLAY names the server)
//
// An interval of 0 sends the moves as fast as the connection takes them. Exit status 0 once the
// server has taken the whole stroke, 1 on a bad argument, 2 when the server or XTest is missing.
#include <time.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Point {
    int x, y;
};

bool ParseInt(const char* text, long lo, long hi, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && out >= lo && out <= hi;
}

// Sleeps until the deadline, which then moves on by the interval: a late move does not delay
// the ones after it.
void Pace(timespec& deadline, long intervalUs) {
    if (intervalUs == 0) return;
    deadline.tv_nsec += intervalUs * 1000;
    deadline.tv_sec += deadline.tv_nsec / 1000000000;
    deadline.tv_nsec %= 1000000000;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

}  // namespace

int main(int argc, char** argv) {
    long interval = 0;
    if (argc < 4 || argc % 2 != 0 || !ParseInt(argv[1], 0, 10000000, interval)) {
        std::fprintf(stderr, "usage: %s INTERVAL_US X Y [X Y]...\n", argv[0]);
        return 1;
    }
    std::vector<Point> points;
    for (int i = 2; i + 1 < argc; i += 2) {
        long x = 0, y = 0;
        if (!ParseInt(argv[i], 0, 32767, x) || !ParseInt(argv[i + 1], 0, 32767, y)) {
            std::fprintf(stderr, "%s: not a point: %s %s\n", argv[0], argv[i], argv[i + 1]);
            return 1;
        }
        points.push_back({int(x), int(y)});
    }

    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(
        xcb_connect(nullptr, &screenNumber), xcb_disconnect);
    if (xcb_connection_has_error(connection.get())) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 2;
    }
    xcb_connection_t* c = connection.get();
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xcb_test_id);
    if (xtest == nullptr || !xtest->present) {
        std::fprintf(stderr, "%s: the X server has no XTest\n", argv[0]);
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;

    auto fake = [&](uint8_t type, uint8_t detail, Point at) {
        xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, root, int16_t(at.x), int16_t(at.y),
                            0);
        if (interval > 0) xcb_flush(c);
    };
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    fake(XCB_MOTION_NOTIFY, 0, points.front());
    fake(XCB_BUTTON_PRESS, 1, points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        Pace(deadline, interval);
        fake(XCB_MOTION_NOTIFY, 0, points[i]);
    }
    Pace(deadline, interval);
    fake(XCB_BUTTON_RELEASE, 1, points.back());
    // A round trip: the server has taken every request before this returns.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return xcb_connection_has_error(c) ? 2 : 0;
}
