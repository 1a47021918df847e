/*
 * Runs the update check on two timers: arm starts m_start, whose timeout creates the check and
 * starts m_poll. At the default 5000 ms the first poll comes about 10 seconds after arm.
 */
#include "updates/core/updateschedule.h"

UpdateSchedule::UpdateSchedule(CheckFactory factory, int intervalMs, QObject *parent)
    : QObject(parent), m_factory(std::move(factory))
{
    m_start.setSingleShot(true);
    m_start.setInterval(intervalMs);
    m_poll.setInterval(intervalMs);
    connect(&m_start, &QTimer::timeout, this, &UpdateSchedule::startCheck);
    connect(&m_poll, &QTimer::timeout, this, &UpdateSchedule::poll);
}

UpdateSchedule::~UpdateSchedule()
{
    stop();
}

void UpdateSchedule::arm()
{
    if (m_armed)
        return;
    // Stays set after stop, so the schedule cannot be armed again.
    m_armed = true;
    m_start.start();
}

void UpdateSchedule::stop()
{
    m_start.stop();
    m_poll.stop();
    if (m_check)
        m_check->stop();
}

void UpdateSchedule::startCheck()
{
    m_check = m_factory ? m_factory() : nullptr;
    if (m_check)
        m_poll.start();
}

void UpdateSchedule::poll()
{
    if (!m_check->hasReply()) {
        m_check->wake(); // one attempt; a wake-up during an exchange is lost
        return;
    }
    // An empty reply also ends the polling, but without a signal.
    m_poll.stop();
    if (!m_check->reply().isEmpty())
        Q_EMIT replyReady(m_check->reply());
}
