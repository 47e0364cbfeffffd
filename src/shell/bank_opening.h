#pragma once

#include "importer/bank_progress.h"
#include "shell/bank_cache.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;

// A question bank being read into its cache folder, off the interface thread, while
// the window shows how far it has come and offers "Cancel": the bank given on the
// command line, once the window is up, and the one chosen in "Open…" or dropped
// onto the window. One at a time. BankOpeningPanel.qml shows it.
class BankOpening : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // A bank is being read.
    Q_PROPERTY(bool reading READ reading NOTIFY readingChanged)
    // The panel is up: the reading has gone on for showDelay (a quick one shows
    // nothing), or the bank given at start was refused.
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // The bank's file name.
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileNameChanged)
    // The part of the file read, from 0 to 1.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    // Why the bank given at start was not opened ("bank.xml:2:34: ..."); the panel
    // then offers "Quit" alone. Empty otherwise.
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)

public:
    static constexpr std::chrono::milliseconds showDelay{300};

    static BankOpening *instance();
    static BankOpening *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // What reads the bank into its folder, on a worker thread, telling `progress`.
    using Work = std::function<BankCache::Imported(BankProgress *progress)>;
    // What comes of it, on the interface thread.
    struct Outcome {
        std::function<void(const BankCache::Imported &)> imported;
        std::function<void(const QString &why)> refused;
        std::function<void()> cancelled;
    };

    // Starts reading the bank `fileName` with `work`; false when another is being read.
    bool open(const QString &fileName, Work work, Outcome outcome);
    // Stops the reading at its next question; the outcome is `cancelled`, and the
    // bank's cache folder is left as it was.
    Q_INVOKABLE void cancel();
    // The bank given at start cannot be opened: the panel says why and offers "Quit".
    void refuse(const QString &why);
    // The panel's button, or Escape: "Cancel" while reading; "Quit" after a refusal,
    // which ends the app with exitStatus().
    Q_INVOKABLE void close();
    // The way out: cancels a reading under way and waits for its worker.
    void stop();

    // The status the app ends with, whatever ends its loop: set by the outcomes of a
    // bank given at start (a refused bank is a usage error).
    int exitStatus() const { return _exitStatus; }
    void setExitStatus(int status) { _exitStatus = status; }

    bool reading() const { return _progress != nullptr; }
    bool shown() const { return _shown; }
    QString fileName() const { return _fileName; }
    double progress() const { return _shownProgress; }
    QString failure() const { return _failure; }

signals:
    void readingChanged();
    void shownChanged();
    void fileNameChanged();
    void progressChanged();
    void failureChanged();

private:
    explicit BankOpening(QObject *parent = nullptr);

    // What the worker comes back with.
    struct Result {
        std::optional<BankCache::Imported> imported;
        QString refused;
        bool cancelled = false;
    };

    void finished();
    void setShown(bool shown);
    void takeProgress();

    std::unique_ptr<BankProgress> _progress; // while reading
    Outcome _outcome;
    QFutureWatcher<Result> _watcher;
    QTimer _showTimer;
    QTimer _progressTimer;
    QString _fileName;
    QString _failure;
    double _shownProgress = 0;
    bool _shown = false;
    int _exitStatus = 0;
};
