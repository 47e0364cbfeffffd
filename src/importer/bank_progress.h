#pragma once

#include <QtGlobal>

#include <atomic>
#include <exception>

// How far the reading of a bank has come, and whether it is to stop: shared by
// the thread that reads and the one that shows it.
class BankProgress {
public:
    // The reading stops at the next question it comes to (BankReadCancelled).
    void cancel() { _cancelled.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return _cancelled.load(std::memory_order_relaxed); }

    // The part of the file read, from 0 to 1.
    double done() const { return _permille.load(std::memory_order_relaxed) / 1000.0; }

    // The reader is at `position` of `size` (bytes or characters); throws
    // BankReadCancelled once cancel() was called.
    void at(qint64 position, qint64 size);

private:
    std::atomic<bool> _cancelled{false};
    std::atomic<int> _permille{0};
};

// The reading of a bank was cancelled: nothing of it is kept.
class BankReadCancelled : public std::exception {
public:
    const char *what() const noexcept override { return "the reading was cancelled"; }
};
