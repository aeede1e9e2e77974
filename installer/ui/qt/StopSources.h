#pragma once
// What ends a run from outside besides the close box, each turned into the close box's own path
// after the core has heard why: SIGTERM, SIGINT and SIGHUP; the window destroyed by another X
// client; the connection to the X server lost (also when the toolkit writes into it after the
// server closed it, which SIGPIPE is kept from ending). The last one is special: the toolkit ends
// the process as soon as it has said so, so the run is ended on the spot by `endNow`, which must
// not return.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QSocketNotifier>
#include <QWidget>
#include <functional>
#include <memory>

namespace installer {

// SIGTERM, SIGINT and SIGHUP ask the core to stop the run, which a run without a window notices
// between two pieces of work, as it notices everything; StopSources also wakes the window's loop.
void catchStopSignals();

class StopSources : public QObject, public QAbstractNativeEventFilter {
  public:
    StopSources(QWidget& window, std::function<void()> endNow);
    ~StopSources() override;
    StopSources(const StopSources&) = delete;
    StopSources& operator=(const StopSources&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    void closeWindow();

    QWidget& window_;
    std::unique_ptr<QSocketNotifier> signalNotifier_;
};

} // namespace installer
