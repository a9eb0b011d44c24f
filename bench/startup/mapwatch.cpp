// Starts a program and times, from its exec to the X server's MapNotify, the
// mapping of its window with a given title; then, optionally, waits until a
// given time after the exec and reads the processor time the program has used
// so far. The program is left running; its process id is printed.
//
//   mapwatch --title TITLE [--cpu-at SECONDS] [--timeout SECONDS] [--verbose]
//            -- PROGRAM [ARGS...]
//
// Prints "pid N", "map_ms N" and, with --cpu-at, "cpu_ms N" (user and system
// time of every thread, ended ones included), one per line. The program's
// standard input and output are /dev/null; its standard error is ours. The watcher
// listens to the root window's substructure events before the program starts,
// so the map is seen as the server reports it, not by polling. A window
// counts when it is a child of the root window (a top-level window: the
// measurement runs without a window manager), carries the program's process
// id in _NET_WM_PID, is titled TITLE exactly and is of the normal window type:
// a splash screen (which Qt titles with the application's name too) or any
// other window of the program mapped before it does not end the wait. --verbose
// lists every top-level map on the standard error.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The window's _NET_WM_PID, or -1.
long windowPid(Display *display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data && items == 1 && format == 32) {
        pid = static_cast<long>(*reinterpret_cast<unsigned long *>(data));
    }
    if (data)
        XFree(data);
    return pid;
}

// Whether _NET_WM_WINDOW_TYPE names the window a normal one.
bool isNormalWindow(Display *display, Window window)
{
    const Atom typeAtom = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom normal = XInternAtom(display, "_NET_WM_WINDOW_TYPE_NORMAL", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, window, typeAtom, 0, 16, False, XA_ATOM, &type, &format, &items,
                           &after, &data) == Success &&
        data && format == 32) {
        const auto *atoms = reinterpret_cast<const Atom *>(data);
        for (unsigned long i = 0; i < items; ++i)
            found = found || atoms[i] == normal;
    }
    if (data)
        XFree(data);
    return found;
}

// The window's title: _NET_WM_NAME (UTF-8) when set, else WM_NAME.
std::string windowTitle(Display *display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &items,
                           &after, &data) == Success &&
        data && format == 8) {
        title.assign(reinterpret_cast<const char *>(data), items);
    }
    if (data)
        XFree(data);
    if (!title.empty())
        return title;
    XTextProperty text{};
    if (XGetWMName(display, window, &text) && text.value) {
        title.assign(reinterpret_cast<const char *>(text.value), text.nitems);
        XFree(text.value);
    }
    return title;
}

// User and system time of the whole process in milliseconds, or -1.
double cpuMs(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return -1;
    // The command name may hold spaces; the fields follow its closing bracket.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(line.substr(close + 2));
    std::vector<std::string> f;
    for (std::string s; fields >> s;)
        f.push_back(s);
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    if (f.size() < 13)
        return -1;
    const double ticks = std::stod(f[11]) + std::stod(f[12]);
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int usage()
{
    std::fprintf(stderr, "usage: mapwatch --title TITLE [--cpu-at SECONDS] [--timeout SECONDS]"
                         " [--verbose] -- PROGRAM [ARGS...]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    std::string title;
    double cpuAt = -1;
    double timeout = 30;
    bool verbose = false;
    int first = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--" && i + 1 < argc) {
            first = i + 1;
            break;
        }
        if (arg == "--verbose") {
            verbose = true;
            continue;
        }
        if (i + 1 >= argc)
            return usage();
        if (arg == "--title")
            title = argv[++i];
        else if (arg == "--cpu-at")
            cpuAt = std::atof(argv[++i]);
        else if (arg == "--timeout")
            timeout = std::atof(argv[++i]);
        else
            return usage();
    }
    if (first < 0 || title.empty())
        return usage();

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "mapwatch: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("mapwatch: fork");
        return 1;
    }
    if (pid == 0) {
        // The program keeps nothing of ours open: whoever reads our output
        // sees its end when we exit, not when the program does.
        close(ConnectionNumber(display));
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            close(null);
        }
        execv(argv[first], argv + first);
        std::perror("mapwatch: exec");
        _exit(127);
    }
    std::printf("pid %d\n", static_cast<int>(pid));
    std::fflush(stdout);

    const int fd = ConnectionNumber(display);
    double mapped = -1;
    while (mapped < 0) {
        while (mapped < 0 && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.event != root)
                continue;
            const Window w = event.xmap.window;
            const long owner = windowPid(display, w);
            const std::string name = windowTitle(display, w);
            const bool normal = isNormalWindow(display, w);
            if (verbose) {
                std::fprintf(stderr, "%.1f ms: map 0x%lx pid %ld '%s'%s\n", nowMs() - start, w,
                             owner, name.c_str(), normal ? " (normal)" : "");
            }
            if (owner == pid && name == title && normal)
                mapped = nowMs() - start;
        }
        if (mapped >= 0)
            break;
        const double left = timeout * 1e3 - (nowMs() - start);
        int status = 0;
        if (left <= 0 || waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "mapwatch: no window titled '%s' mapped\n", title.c_str());
            return 1;
        }
        fd_set read;
        FD_ZERO(&read);
        FD_SET(fd, &read);
        timeval wait{0, 100000};
        select(fd + 1, &read, nullptr, nullptr, &wait);
    }
    std::printf("map_ms %.1f\n", mapped);
    std::fflush(stdout);
    XCloseDisplay(display);

    if (cpuAt > 0) {
        const double until = start + cpuAt * 1e3;
        for (double now = nowMs(); now < until; now = nowMs()) {
            const double ms = until - now;
            timespec nap{static_cast<time_t>(ms / 1e3),
                         static_cast<long>(
                             (ms - static_cast<double>(static_cast<long>(ms / 1e3)) * 1e3) * 1e6)};
            while (nanosleep(&nap, &nap) != 0 && errno == EINTR) {
            }
        }
        std::printf("cpu_ms %.0f\n", cpuMs(pid));
    }
    return 0;
}
