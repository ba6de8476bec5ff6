#pragma once
// What the cold-start programs report once their window is on the screen: the wall-clock time
// (for the script, which took the time before starting the program) and the peak resident memory.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace qmx::bench {

// Runs events until a top-level window is exposed (shown by the window system); false after
// timeoutMs without one.
inline bool WaitUntilShown(int timeoutMs = 10000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        for (const QWindow* window : QGuiApplication::topLevelWindows())
            if (window->isVisible() && window->isExposed()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return false;
}

inline long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// "shown_ns=<CLOCK_REALTIME> peak_rss_kb=<VmHWM>" on stdout.
inline void ReportShown() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("shown_ns=%lld\npeak_rss_kb=%ld\n",
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, PeakResidentKb());
    std::fflush(stdout);
}

} // namespace qmx::bench
