#pragma once

#include "updates/core/updatecheck.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

// When the update check runs: armed once in a run, it starts the check one interval later and
// from then on wakes it every interval until a reply is there; then it stops for the run and
// hands a non-empty reply on. (The shell arms it once its window and library are up.)
class UpdateSchedule : public QObject
{
    Q_OBJECT
public:
    // Makes the check when the schedule starts it; may give nothing (no service configured),
    // and then nothing more happens in this run.
    using CheckFactory = std::function<std::unique_ptr<UpdateCheck>()>;

    explicit UpdateSchedule(CheckFactory factory, int intervalMs = 5000, QObject *parent = nullptr);
    ~UpdateSchedule() override;

    // Arms the start, once per run; later calls do nothing.
    void arm();
    // Stops the timers and the check (an exchange under way is aborted).
    void stop();

    UpdateCheck *check() const { return m_check.get(); }
    bool polling() const { return m_poll.isActive(); }

Q_SIGNALS:
    // Once per run, when the service's reply has arrived and is not empty.
    void replyReady(const QByteArray &reply);

private:
    void startCheck();
    void poll();

    CheckFactory m_factory;
    QTimer m_start; // fires once
    QTimer m_poll;
    bool m_armed = false;
    std::unique_ptr<UpdateCheck> m_check;
};
