// Starts programs under the X display of the environment and measures them
// from outside, for scripts/bench.sh.
//
//   startup_runner startup ROUNDS --variant NAME DIR PROGRAM [ARGS...] [--variant ...]
//       Starts every variant once per round, in alternating order, each in its
//       folder DIR, and takes the time from just before fork() to the first
//       paint the program's probe reports (DALP_FIRST_PAINT_LOG), its peak
//       resident memory and the CPU it used until then. Prints one line per
//       variant: RESULT name median_ms q1_ms q3_ms rss_mib cpu_ms ratio, where
//       ratio is the median over rounds of (variant time / first variant time).
//
//   startup_runner idle SECONDS SETTLE_MS DIR PROGRAM [ARGS...]
//       Starts the program, waits for its first paint and SETTLE_MS more, then
//       measures the CPU time of all its threads over SECONDS. Prints
//       IDLE cpu_ms share_percent wakeups_per_second.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Variant
{
    std::string name;
    std::string dir;
    std::vector<std::string> argv;
};

struct Run
{
    double ms = 0;       // fork to first paint
    double rssMib = 0;   // peak resident memory
    double cpuMs = 0;    // user + system CPU until killed just after the first paint
};

[[noreturn]] void die(const std::string &message)
{
    std::fprintf(stderr, "startup_runner: %s\n", message.c_str());
    std::exit(2);
}

std::string logPath()
{
    const char *tmp = std::getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/dalp-first-paint-" + std::to_string(getpid());
}

pid_t spawn(const Variant &v, const std::string &log)
{
    const pid_t pid = fork();
    if (pid < 0)
        die("fork failed");
    if (pid == 0) {
        if (chdir(v.dir.c_str()) != 0)
            _exit(126);
        setenv("DALP_FIRST_PAINT_LOG", log.c_str(), 1);
        std::vector<char *> args;
        for (const std::string &a : v.argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// The probe's timestamp (monotonic nanoseconds), once the program has written it.
std::optional<long long> waitForFirstPaint(const std::string &log, pid_t pid, double timeoutSeconds)
{
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (Clock::now() < deadline) {
        std::ifstream in(log);
        std::string line;
        if (in && std::getline(in, line) && !in.eof())
            return std::stoll(line);
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return std::nullopt;  // ended without painting
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return std::nullopt;
}

Run startOnce(const Variant &v)
{
    const std::string log = logPath();
    unlink(log.c_str());
    const long long start = std::chrono::nanoseconds(Clock::now().time_since_epoch()).count();
    const pid_t pid = spawn(v, log);
    const std::optional<long long> painted = waitForFirstPaint(log, pid, 60);
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    unlink(log.c_str());
    if (!painted)
        die(v.name + ": no first paint within 60 s (exit status " + std::to_string(status) + ")");
    Run r;
    r.ms = double(*painted - start) / 1e6;
    r.rssMib = double(usage.ru_maxrss) / 1024.0;
    r.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
              + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return r;
}

double quantile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const auto lo = size_t(at);
    const size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

int startup(int rounds, const std::vector<Variant> &variants)
{
    std::vector<std::vector<Run>> runs(variants.size());
    // One warm-up round: the first start after a build reads everything from disk.
    for (const Variant &v : variants)
        startOnce(v);
    for (int r = 0; r < rounds; ++r) {
        for (size_t k = 0; k < variants.size(); ++k) {
            const size_t i = (r % 2 == 0) ? k : variants.size() - 1 - k;
            runs[i].push_back(startOnce(variants[i]));
        }
    }
    for (size_t i = 0; i < variants.size(); ++i) {
        std::vector<double> ms, rss, cpu, ratio;
        for (int r = 0; r < rounds; ++r) {
            ms.push_back(runs[i][r].ms);
            rss.push_back(runs[i][r].rssMib);
            cpu.push_back(runs[i][r].cpuMs);
            ratio.push_back(runs[i][r].ms / runs[0][r].ms);
        }
        std::printf("RESULT %s %.1f %.1f %.1f %.1f %.1f %.2f\n", variants[i].name.c_str(), quantile(ms, 0.5),
                    quantile(ms, 0.25), quantile(ms, 0.75), quantile(rss, 0.5), quantile(cpu, 0.5),
                    quantile(ratio, 0.5));
    }
    return 0;
}

// CPU time of every thread of `pid` so far, in nanoseconds, and the number of
// times its threads were woken (voluntary context switches).
std::pair<long long, long long> cpuAndWakeups(pid_t pid)
{
    long long ns = 0, wakeups = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(tasks.c_str());
    if (!dir)
        die("cannot read " + tasks);
    while (dirent *e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream sched(tasks + "/" + e->d_name + "/schedstat");
        long long run = 0;
        if (sched >> run)
            ns += run;
        std::ifstream status(tasks + "/" + e->d_name + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                wakeups += std::stoll(line.substr(line.find(':') + 1));
    }
    closedir(dir);
    return {ns, wakeups};
}

int idle(double seconds, int settleMs, const Variant &v)
{
    const std::string log = logPath();
    unlink(log.c_str());
    const pid_t pid = spawn(v, log);
    if (!waitForFirstPaint(log, pid, 60))
        die(v.name + ": no first paint within 60 s");
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const auto [cpu0, wake0] = cpuAndWakeups(pid);
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const auto [cpu1, wake1] = cpuAndWakeups(pid);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    unlink(log.c_str());
    const double cpuMs = double(cpu1 - cpu0) / 1e6;
    std::printf("IDLE %.2f %.4f %.1f\n", cpuMs, 100.0 * cpuMs / (wall * 1e3), double(wake1 - wake0) / wall);
    return 0;
}

Variant variantFrom(std::vector<std::string>::const_iterator &it, std::vector<std::string>::const_iterator end,
                    bool named)
{
    Variant v;
    if (named) {
        if (it == end)
            die("variant without a name");
        v.name = *it++;
    }
    if (it == end)
        die("variant without a folder");
    v.dir = *it++;
    while (it != end && *it != "--variant")
        v.argv.push_back(*it++);
    if (v.argv.empty())
        die("variant without a program");
    if (v.name.empty())
        v.name = v.argv[0];
    return v;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "startup") {
        const int rounds = std::stoi(args[1]);
        std::vector<Variant> variants;
        for (auto it = args.cbegin() + 2; it != args.cend();) {
            if (*it++ != "--variant")
                die("expected --variant");
            variants.push_back(variantFrom(it, args.cend(), true));
        }
        if (rounds < 1 || variants.empty())
            die("nothing to run");
        return startup(rounds, variants);
    }
    if (args.size() >= 5 && args[0] == "idle") {
        auto it = args.cbegin() + 3;
        return idle(std::stod(args[1]), std::stoi(args[2]), variantFrom(it, args.cend(), false));
    }
    std::fprintf(stderr, "usage: startup_runner startup ROUNDS --variant NAME DIR PROGRAM [ARGS...] ...\n"
                         "       startup_runner idle SECONDS SETTLE_MS DIR PROGRAM [ARGS...]\n");
    return 2;
}
