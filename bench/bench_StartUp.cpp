// Start-up of the built program against a bare Qt window of the same size (bench/BareWindow.cpp).
// Each launch gets an X server of its own; the two programs take turns, from an empty folder and
// from a folder of 2,000 files (the folder the program starts in is where its file dialogs look).
// For every launch: the time until the main window is mapped and until its first frame reaches
// the screen, the CPU time the program used until that frame, and its peak memory one second after
// the map. Prints the medians with their quartiles and the median of the launch-by-launch ratios.
//
// usage: bench_StartUp [--runs N] [--program PATH]
//   N launches of each program per folder (at least 11, the default), after one warm-up launch;
//   PATH another build of the program to measure (the built one by default).
#include "BenchSupport.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Steady clock, so the launch times are not moved by changes to the wall clock.
double nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Ends a process this benchmark started: asks first, insists after two seconds.
void endProcess(pid_t pid)
{
    // Zero or a negative pid would make kill() signal a whole process group or every process, so
    // such pids are left alone; measure() sets its pid to -1 once it has reaped the program.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    const double until = nowMs() + 2000;
    // Checks every 10 ms whether the process has ended, for up to two seconds, before sending
    // SIGKILL and waiting for it.
    while (nowMs() < until) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

void silenceOutput()
{
    // The children's standard input, output and error go to /dev/null, so nothing they print mixes
    // with the table this benchmark prints.
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
}

// An Xvfb of its own for one launch. The server picks a free display and names it through a pipe
// once it takes connections.
class XServer
{
public:
    // With -displayfd, Xvfb writes the display number it chose, then a line feed, to the given
    // descriptor once it accepts connections. If the pipe cannot be made, pid stays -1 and display
    // stays empty.
    XServer()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            silenceOutput();
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        // Each character may take up to 20 s to arrive; a timeout, an end of the pipe or the line
        // feed ends the number. An empty number leaves display empty, which measure() reports as
        // "Xvfb did not start".
        while (poll(&ready, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            display = ":" + number;
    }
    // Copying is deleted because each copy's destructor would end the same server.
    ~XServer() { endProcess(pid); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    std::string display;

private:
    pid_t pid = -1;
};

std::string readFile(const std::string& path)
{
    // An unreadable file gives an empty string; the callers then read 0 or find nothing.
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// CPU time of all the process's threads, from the scheduler's own accounting (nanoseconds).
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        // Every directory under task is one thread, apart from "." and "..". The first number in
        // its schedstat is the thread's time on the CPU in nanoseconds, which atof reads up to the
        // following space.
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                total += std::atof(readFile(tasks + "/" + entry->d_name + "/schedstat").c_str());
        closedir(dir);
    }
    // Nanoseconds to milliseconds.
    return total / 1e6;
}

double peakMiB(pid_t pid)
{
    const std::string status = readFile("/proc/" + std::to_string(pid) + "/status");
    const auto at = status.find("VmHWM:");
    // VmHWM is given in kB: the 6 skips the field's name, atof skips the spaces and stops at "
    // kB", and dividing by 1024 gives MiB. A process whose status cannot be read gives 0.
    return at == std::string::npos ? 0 : std::atof(status.c_str() + at + 6) / 1024;
}

bool maps(pid_t pid, const char* library)
{
    // /proc/PID/maps lists every file mapped into the process, so a library counts once it is
    // loaded.
    return readFile("/proc/" + std::to_string(pid) + "/maps").find(library) != std::string::npos;
}

struct Launch
{
    // Times in milliseconds from the fork; width and height are those of the first mapped
    // top-level window; the two flags say whether those libraries were mapped when that window was
    // mapped.
    double mapMs = 0;
    double paintMs = 0;
    double cpuMs = 0;
    double peakMiB = 0;
    int width = 0;
    int height = 0;
    bool canberra = false;
    bool imagePlugins = false;
};

// What both programs are started with: a home of their own, kept across their launches, the
// Japanese locale, and no session bus (they learn so at once, and none is started for them).
std::vector<std::string> environment(const std::string& home, const std::string& display)
{
    // Only these variables reach the program, because launch() passes exactly this list to execve.
    // Main makes the run folder mode 0700. The bus address names a socket that is never created.
    return {"PATH=/usr/bin:/bin",
            "HOME=" + home,
            "XDG_CONFIG_HOME=" + home + "/.config",
            "XDG_CACHE_HOME=" + home + "/.cache",
            "XDG_DATA_HOME=" + home + "/.local/share",
            "XDG_RUNTIME_DIR=" + home + "/run",
            "LANG=ja_JP.UTF-8",
            "DISPLAY=" + display,
            "QT_QPA_PLATFORM=xcb",
            "DBUS_SESSION_BUS_ADDRESS=unix:path=" + home + "/no-bus"};
}

pid_t launch(const std::string& program, const std::string& folder,
             const std::vector<std::string>& variables)
{
    // The pointers point into the caller's strings, which outlive the execve in the child.
    std::vector<char*> envp;
    for (const std::string& variable : variables)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        // A failed chdir or exec ends the child with 126 or 127. The parent sees this as "the
        // program ended during start-up".
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        silenceOutput();
        execve(program.c_str(), argv, envp.data());
        _exit(127);
    }
    return pid;
}

// One launch in a fresh X server. The server reports every drawing on the screen (DAMAGE on the
// root window); the first one inside the first mapped top-level window is its first frame.
std::optional<Launch> measure(const std::string& program, const std::string& folder,
                              const std::string& home)
{
    XServer server;
    if (server.display.empty()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return std::nullopt;
    }
    xcb_connection_t* x = xcb_connect(server.display.c_str(), nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "cannot reach %s\n", server.display.c_str());
        xcb_disconnect(x);
        return std::nullopt;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    // Substructure events on the root report the mapping and moving of its children, the top-level
    // windows. No window manager runs, so these come straight from the program.
    const uint32_t substructure = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &substructure);
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        xcb_disconnect(x);
        return std::nullopt;
    }
    // The DAMAGE protocol needs its version negotiated before a damage object is made.
    // RAW_RECTANGLES sends one event for each drawn rectangle, however many there are.
    free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    xcb_damage_create(x, xcb_generate_id(x), root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // DAMAGE's events are numbered from the extension's first event code.
    const int damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
    // A round trip: the watch is in force before the program starts.
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

    const std::vector<std::string> variables = environment(home, server.display);
    const double start = nowMs();
    pid_t pid = launch(program, folder, variables);
    Launch result;
    xcb_window_t window = 0;
    int left = 0;
    int top = 0;
    bool painted = false;
    bool measuredPeak = false;
    const char* failure = nullptr;
    // Runs until the first frame is seen and the peak is read, or until a failure is found. Each
    // pass drains the queued events, then checks the timers, then waits up to 20 ms for more X
    // traffic.
    while (!failure && !(painted && measuredPeak)) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const double at = nowMs() - start;
            // The top bit only marks events sent by another client, so it is masked off.
            const int type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY && !window) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                // Override-redirect windows are skipped. Only the first other window mapped on the
                // root counts.
                if (map->event == root && !map->override_redirect) {
                    window = map->window;
                    result.mapMs = at;
                    // The libraries are checked at the moment of the map, which is what the final
                    // line of the report means by "when its window mapped".
                    result.canberra = maps(pid, "libcanberra");
                    result.imagePlugins = maps(pid, "/imageformats/");
                    if (auto* geometry =
                            xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr)) {
                        left = geometry->x;
                        top = geometry->y;
                        result.width = geometry->width;
                        result.height = geometry->height;
                        free(geometry);
                    }
                }
            } else if (type == XCB_CONFIGURE_NOTIFY && window) {
                const auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
                if (configure->window == window) {
                    left = configure->x;
                    top = configure->y;
                    result.width = configure->width;
                    result.height = configure->height;
                }
            } else if (type == damageNotify && window && !painted) {
                const auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                const xcb_rectangle_t& area = drawn->area;
                // Overlap of the drawn rectangle with the window's last known rectangle. For
                // example, with a window at left 0 and 478 wide, a rectangle at x 500 fails 500 <
                // 478 and is not the window's frame.
                if (area.x < left + result.width && area.x + area.width > left &&
                    area.y < top + result.height && area.y + area.height > top) {
                    painted = true;
                    result.paintMs = at;
                    // CPU time is read at once, so it covers the program's work up to its first
                    // frame.
                    result.cpuMs = cpuMs(pid);
                }
            }
            free(event);
        }
        const double at = nowMs() - start;
        // The peak is read once, on the first pass at least a second after the map; VmHWM only
        // grows, so a later reading could only be larger.
        if (window && !measuredPeak && at >= result.mapMs + 1000) {
            result.peakMiB = peakMiB(pid);
            measuredPeak = true;
        }
        if (xcb_connection_has_error(x))
            failure = "lost the X server";
        else if (!window && at > 30000)
            failure = "no window in 30 s";
        else if (window && !painted && at > result.mapMs + 10000)
            failure = "no frame within 10 s of the map";
        else if (waitpid(pid, nullptr, WNOHANG) == pid) {
            // The process has been reaped here, so endProcess must not signal that pid.
            pid = -1;
            failure = "the program ended during start-up";
        }
        pollfd events{xcb_get_file_descriptor(x), POLLIN, 0};
        poll(&events, 1, 20);
    }
    endProcess(pid);
    xcb_disconnect(x);
    if (failure) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), failure);
        return std::nullopt;
    }
    return result;
}

double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    // Nearest rank. With 11 values, q 0.25 gives lround(2.5) = 3, the fourth smallest, and q 0.75
    // gives lround(7.5) = 8.
    return values[std::size_t(std::lround(q * double(values.size() - 1)))];
}

std::string figure(const std::vector<double>& values, int decimals)
{
    char text[64];
    // Prints "median (first-third quartile)", as the header line explains.
    std::snprintf(text, sizeof text, "%.*f (%.*f-%.*f)", decimals, bench::median(values), decimals,
                  quantile(values, 0.25), decimals, quantile(values, 0.75));
    return text;
}

struct Series
{
    std::vector<Launch> program;
    std::vector<Launch> bare;
};

void printSeries(const char* title, const Series& series)
{
    std::printf("\n%s\n", title);
    std::printf("  %-36s %-20s %-20s %s\n", "", "lexiwren", "bare window", "ratio");
    const struct
    {
        const char* name;
        // A pointer to a member of Launch, so one loop can fill every row of the table.
        double Launch::*field;
        int decimals;
    } rows[] = {
        {"first frame (ms after launch)", &Launch::paintMs, 0},
        {"window mapped (ms after launch)", &Launch::mapMs, 0},
        {"CPU time until the first frame (ms)", &Launch::cpuMs, 0},
        {"peak memory 1 s after the map (MiB)", &Launch::peakMiB, 1},
    };
    for (const auto& row : rows) {
        std::vector<double> program, bare, ratio;
        // program[i] and bare[i] come from the same turn, because main pushes them together. The
        // ratio is therefore launch by launch, not a ratio of medians.
        for (std::size_t i = 0; i < series.program.size(); ++i) {
            program.push_back(series.program[i].*row.field);
            bare.push_back(series.bare[i].*row.field);
            ratio.push_back(program.back() / bare.back());
        }
        std::printf("  %-36s %-20s %-20s %s\n", row.name, figure(program, row.decimals).c_str(),
                    figure(bare, row.decimals).c_str(), figure(ratio, 2).c_str());
    }
}

// Busy and total CPU time of the whole machine so far, from /proc/stat.
std::pair<double, double> machineCpu()
{
    std::istringstream line(readFile("/proc/stat"));
    std::string cpu;
    line >> cpu;
    double value = 0;
    double busy = 0;
    double total = 0;
    // The aggregate "cpu" line is read: user, nice, system, idle, iowait, irq, softirq, steal.
    // Only the difference between two readings is used, so the unit cancels out.
    for (int field = 0; field < 8 && line >> value; ++field) {
        total += value;
        if (field != 3 && field != 4) // idle and waiting for input/output
            busy += value;
    }
    return {busy, total};
}

std::string loadAverage()
{
    // The first field of /proc/loadavg, the one-minute average.
    return readFile("/proc/loadavg").substr(0, readFile("/proc/loadavg").find(' '));
}

bool fillFolder(const QString& path, int files)
{
    // mkpath also succeeds when the folder already exists. With zero files it only makes the
    // folder.
    if (!QDir().mkpath(path))
        return false;
    for (int i = 1; i <= files; ++i) {
        // Zero-padded to four digits: list0001.txt up to list2000.txt.
        const QString name = QStringLiteral("list%1.txt").arg(i, 4, 10, QLatin1Char('0'));
        if (!bench::writeFixture(QDir(path).filePath(name), "apple\r\nりんご\r\n"))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    int runs = 11;
    std::string program = LEXIWREN_PROGRAM;
    const std::string bare = BARE_WINDOW_PROGRAM;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // A missing, smaller or unparsable count (atoi gives 0) becomes 11.
        if (option == "--runs" && i + 1 < argc)
            runs = std::max(11, std::atoi(argv[++i]));
        else if (option == "--program" && i + 1 < argc)
            program = argv[++i];
        else {
            // An unknown option, or an option without its value, ends the program with 2 before
            // anything is launched.
            std::fprintf(stderr, "usage: %s [--runs N] [--program PATH]\n", argv[0]);
            return 2;
        }
    }

    QTemporaryDir work;
    const QString empty = work.filePath(QStringLiteral("empty"));
    const QString full = work.filePath(QStringLiteral("2000 files"));
    if (!work.isValid() || !fillFolder(empty, 0) || !fillFolder(full, 2000)) {
        std::fprintf(stderr, "cannot write the fixture folders\n");
        return 1;
    }
    // One home for each program, kept for all its launches, so every launch after the first finds
    // whatever the earlier ones left there.
    std::string homes[2];
    for (int i = 0; i < 2; ++i) {
        homes[i] = work.filePath(QStringLiteral("home%1").arg(i)).toStdString();
        if (!QDir().mkpath(QString::fromStdString(homes[i] + "/run")) ||
            chmod((homes[i] + "/run").c_str(), 0700) != 0) {
            std::fprintf(stderr, "cannot make the homes\n");
            return 1;
        }
    }

    std::printf("Start-up: %s\nagainst a bare Qt window of the same size (%s),\n"
                "%d launches each per folder after one warm-up, taking turns, each in an Xvfb of "
                "its own.\nFigures: median (first-third quartile); ratio: median of the "
                "launch-by-launch ratios.\n",
                program.c_str(), bare.c_str(), runs);
    const std::string loadBefore = loadAverage();
    const auto cpuBefore = machineCpu();

    const struct
    {
        const char* title;
        QString folder;
    } folders[] = {{"From an empty folder", empty}, {"From a folder of 2,000 files", full}};
    bool canberra = false;
    bool imagePlugins = false;
    QString size;
    for (const auto& place : folders) {
        const std::string folder = place.folder.toStdString();
        Series series;
        // Turn -1 is the warm-up. In C++, -1 % 2 is -1, so the warm-up starts the bare window
        // first; then turn 0 starts the program first, turn 1 the bare window, and so on.
        for (int i = -1; i < runs; ++i) {
            // Turns alternate which program goes first, so neither always finds the caches warm.
            std::optional<Launch> first, second;
            if (i % 2 == 0) {
                first = measure(program, folder, homes[0]);
                second = measure(bare, folder, homes[1]);
            } else {
                second = measure(bare, folder, homes[1]);
                first = measure(program, folder, homes[0]);
            }
            // One failed launch ends the whole benchmark with 1, since the series must stay
            // paired.
            if (!first || !second)
                return 1;
            canberra = canberra || first->canberra;
            imagePlugins = imagePlugins || first->imagePlugins;
            // Overwritten each turn, so the last pair of launches gives the sizes that are
            // printed.
            size = QStringLiteral("%1x%2 and %3x%4")
                       .arg(first->width)
                       .arg(first->height)
                       .arg(second->width)
                       .arg(second->height);
            if (i < 0)
                continue; // the warm-up
            series.program.push_back(*first);
            series.bare.push_back(*second);
        }
        printSeries(place.title, series);
    }

    const auto cpuAfter = machineCpu();
    std::printf("\nWindows measured: %s. Loaded by the program when its window mapped: "
                "libcanberra %s, image format plug-ins %s.\n",
                qPrintable(size), canberra ? "yes" : "no", imagePlugins ? "yes" : "no");
    // Busy share of all CPU time between the two readings of /proc/stat, which includes this
    // benchmark and the X servers.
    std::printf("Machine: %ld CPUs; load average (1 min) %s before, %s after; CPUs busy %.0f %% "
                "of the time during the runs, these launches included.\n",
                sysconf(_SC_NPROCESSORS_ONLN), loadBefore.c_str(), loadAverage().c_str(),
                100 * (cpuAfter.first - cpuBefore.first) / (cpuAfter.second - cpuBefore.second));
    return 0;
}
