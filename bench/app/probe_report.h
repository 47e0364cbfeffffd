#pragma once

// What the probe processes report to the driver: one "name value" line each on
// stdout, flushed at once, so that a figure printed before a kill or a crash
// still arrives.

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace Probe {

// CLOCK_MONOTONIC in nanoseconds: the same clock in every process of the
// machine, so that a child's moment compares with the time its parent started it.
inline qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A field of /proc/self/status in kB ("VmHWM" is the peak resident size,
// "VmRSS" the current one); -1 when absent.
inline qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    // /proc files report no size: read until the end instead of asking atEnd().
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

inline qint64 peakRssKb()
{
    return statusKb("VmHWM");
}
inline qint64 rssKb()
{
    return statusKb("VmRSS");
}

// Lowers the peak resident size to the present one (Linux's clear_refs), so that
// a later peakRssKb() is the peak from now on; returns the present size.
inline qint64 resetPeakRss()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    return rssKb();
}

// User and system processor time of the whole process, every thread included.
inline qint64 cpuNs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ns = [](const timeval &t) {
        return qint64(t.tv_sec) * 1000000000 + t.tv_usec * 1000;
    };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

// Processor time of the calling thread alone.
inline qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

inline void report(const char *name, double value)
{
    std::printf("%s %.6f\n", name, value);
    std::fflush(stdout);
}

inline void report(const char *name, qint64 value)
{
    std::printf("%s %lld\n", name, static_cast<long long>(value));
    std::fflush(stdout);
}

} // namespace Probe
