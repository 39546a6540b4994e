// Start-up to first paint: the time from the exec of a process to the first
// paint of its main window, for the program (wired as the real one is, with
// its player, loading a full song list of 32,767 songs at start-up) and for
// a bare Qt window of the same size. Interleaved rounds, medians.
//
//   qt_startup_bench [--rounds N]
//
// Prints one row a measure, "label<TAB>figure<TAB>goal<TAB>met". Without
// QT_QPA_PLATFORM set, the windows paint offscreen.

#include "bench/bench_program.h"
#include "library/songlist.h"
#include "platform/mpv/embedded_player.h"
#include "platform/posix/posix_filesystem.h"
#include "platform/posix/posix_launcher.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_front.h"
#include "platform/qt/qt_host.h"
#include "shell/program.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

const char* const kStartVariable = "MUBO_BENCH_EXEC_NS";

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Ends the process at the first paint of the widget, printing the
// milliseconds since the exec the parent noted.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            const char* start = std::getenv(kStartVariable);
            std::printf("%.3f\n", static_cast<double>(nowNs() - std::atoll(start ? start : "0")) / 1e6);
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }

private:
    bool seen_ = false;
};

int bareWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 720);
    FirstPaint first;
    window.installEventFilter(&first);
    window.show();
    return app.exec();
}

// As the program's main() wires it, in the data folder given.
int program(int argc, char** argv, const char* folder)
{
    if (::chdir(folder) != 0) return 1;
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    mubo::qt::installFontSubstitutions();
    mubo::QtHost host;
    mubo::EmbeddedPlayer player = mubo::startEmbeddedPlayer(host);
    mubo::PosixFileSystem fs;
    mubo::QtDialogs dialogs;
    mubo::PosixLauncher launcher;
    mubo::Platform platform{fs, dialogs, *player.player, launcher, host};
    mubo::Program program(platform);
    mubo::QtFront front(host, player.widget);
    QWidget* main = front.attach(program.form, mubo::WindowLook::Main);
    front.attach(program.splash, mubo::WindowLook::Splash);
    FirstPaint first;
    main->installEventFilter(&first);
    program.start();
    return app.exec();
}

// Runs this program again in the given role; the milliseconds it printed.
double timedChild(const char* self, std::vector<std::string> args)
{
    args.insert(args.begin(), self);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    ::setenv(kStartVariable, std::to_string(nowNs()).c_str(), 1);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buf[64];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (spawned == 0) ::waitpid(pid, &status, 0);
    return spawned == 0 && !text.empty() ? std::atof(text.c_str()) : -1;
}

double median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 2 && std::strcmp(argv[1], "--bare") == 0) return bareWindow(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--program") == 0) return program(argc, argv, argv[2]);

    int rounds = 7;
    if (argc >= 3 && std::strcmp(argv[1], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[2]));
    std::string folder = (std::filesystem::temp_directory_path() / "mubo-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return 1;
    mubo::PosixFileSystem fs;
    // Loads the stored song list at start-up, plays nothing.
    const std::string settings = "0\r\n#TRUE#\r\n#FALSE#\r\n\"\"\r\n0\r\n0\r\n16777215\r\n0\r\n16777215\r\n0\r\n16777215\r\n\"0\"\r\n";
    if (!fs.writeFileAtomic(folder + "/mubo.ini", settings) ||
        !fs.writeFileAtomic(folder + "/mubo.kel", mubo::songlist::encode(mubo::bench::collection())))
        return 1;

    std::vector<double> programMs, bareMs;
    for (int round = 0; round < rounds; ++round) {
        programMs.push_back(timedChild(argv[0], {"--program", folder}));
        bareMs.push_back(timedChild(argv[0], {"--bare"}));
    }
    std::filesystem::remove_all(folder);
    if (*std::min_element(programMs.begin(), programMs.end()) < 0 || *std::min_element(bareMs.begin(), bareMs.end()) < 0)
        return 1;
    std::printf("start-up to first paint, 32,767 songs\t%.1f ms (%.2f x a bare Qt window, %.1f ms)\t(no goal set)\t-\n",
                median(programMs), median(programMs) / median(bareMs), median(bareMs));
    return 0;
}
