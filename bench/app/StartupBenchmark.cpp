// Time from process start to the window's first paint, and peak memory, for
// gridcalc and for the floor (a bare window with a 1500 by 1500 table over an
// empty model), measured in one run with the two interleaved. Budget:
// gridcalc within 1.25 times the floor's median time and within 10 MiB of
// its median peak memory.
//
// Usage: bench_startup [runs]   (15 runs of each by default)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Sample {
    double milliseconds = 0;     // wall time from fork to the first paint
    double cpuMilliseconds = 0;  // user and system time of the whole probe
    double peakMiB = 0;
};

double Milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
}

// Starts the probe for kind and waits for its "painted" line and its exit.
bool RunProbe(const char* kind, Sample& sample) {
    int output[2];
    if (pipe(output) != 0) {
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execl(STARTUP_PROBE, STARTUP_PROBE, kind, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    std::string line;
    char buffer[64];
    ssize_t got = 0;
    while (line.find('\n') == std::string::npos &&
           (got = read(output[0], buffer, sizeof buffer)) > 0) {
        line.append(buffer, static_cast<size_t>(got));
    }
    const auto painted = std::chrono::steady_clock::now();
    close(output[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || line.rfind("painted", 0) != 0) {
        std::fprintf(stderr, "the %s probe failed (status %d)\n", kind, status);
        return false;
    }
    sample.milliseconds = std::chrono::duration<double, std::milli>(painted - start).count();
    sample.cpuMilliseconds = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
    sample.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    return true;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    // The offscreen platform paints without a display and without a window
    // manager's timing in the way; a caller may choose another.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Without a runtime folder Qt warns at every start; give the probes one.
    char runtimeDir[] = "/tmp/gridcalc-bench-XXXXXX";
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr && mkdtemp(runtimeDir) != nullptr) {
        setenv("XDG_RUNTIME_DIR", runtimeDir, 0);
    }
    // The probes look for journals left behind, as a start does; in an empty
    // data folder of their own they find none and ask nothing.
    char dataDir[] = "/tmp/gridcalc-bench-data-XXXXXX";
    if (mkdtemp(dataDir) != nullptr) {
        setenv("XDG_DATA_HOME", dataDir, 1);
    }

    // One unmeasured start of each warms the page cache for both alike.
    Sample warm;
    if (!RunProbe("floor", warm) || !RunProbe("gridcalc", warm)) {
        return 1;
    }
    std::vector<double> floorTimes, floorCpu, floorPeaks, gridTimes, gridCpu, gridPeaks;
    std::printf("%-4s %10s %12s %14s %16s %16s %16s\n", "run", "floor ms", "gridcalc ms",
                "floor cpu ms", "gridcalc cpu ms", "floor peak MiB", "gridcalc MiB");
    for (int run = 1; run <= runs; ++run) {
        Sample floor, grid;
        if (!RunProbe("floor", floor) || !RunProbe("gridcalc", grid)) {
            return 1;
        }
        floorTimes.push_back(floor.milliseconds);
        floorCpu.push_back(floor.cpuMilliseconds);
        floorPeaks.push_back(floor.peakMiB);
        gridTimes.push_back(grid.milliseconds);
        gridCpu.push_back(grid.cpuMilliseconds);
        gridPeaks.push_back(grid.peakMiB);
        std::printf("%-4d %10.1f %12.1f %14.1f %16.1f %16.1f %16.1f\n", run, floor.milliseconds,
                    grid.milliseconds, floor.cpuMilliseconds, grid.cpuMilliseconds, floor.peakMiB,
                    grid.peakMiB);
    }
    const double floorTime = Median(floorTimes);
    const double gridTime = Median(gridTimes);
    const double floorPeak = Median(floorPeaks);
    const double gridPeak = Median(gridPeaks);
    const double ratio = gridTime / floorTime;
    const double extra = gridPeak - floorPeak;
    if (std::getenv("XDG_RUNTIME_DIR") == std::string(runtimeDir)) {
        rmdir(runtimeDir);
    }
    rmdir(dataDir);
    std::printf(
        "median time to first paint: floor %.1f ms, gridcalc %.1f ms, ratio %.2f "
        "(budget 1.25): %s\n",
        floorTime, gridTime, ratio, ratio <= 1.25 ? "within" : "OVER");
    // Processor time is steadier than wall time on a busy machine.
    std::printf("median processor time: floor %.1f ms, gridcalc %.1f ms, ratio %.2f\n",
                Median(floorCpu), Median(gridCpu), Median(gridCpu) / Median(floorCpu));
    std::printf(
        "median peak memory: floor %.1f MiB, gridcalc %.1f MiB, extra %.1f MiB "
        "(budget 10): %s\n",
        floorPeak, gridPeak, extra, extra <= 10.0 ? "within" : "OVER");
    return 0;
}
