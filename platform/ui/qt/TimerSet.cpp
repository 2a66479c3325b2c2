// Timers over QTimer.
#include "platform/ui/qt/TimerSet.h"

#include <QTimer>
#include <algorithm>

namespace ui_detail {

// Keeps one QTimer per id, started by set and stopped by kill. An id counts as present while its
// timer is active, so a stopped timer kept for reuse reads as gone.
TimerSet::TimerSet(std::function<void(UINT_PTR)> tick) : m_tick(std::move(tick)) {}

// Each timer's slot captures this, so a tick must not come after the set is gone.
TimerSet::~TimerSet() {
    for (auto& [id, timer] : m_timers) timer->stop();
}

void TimerSet::set(UINT_PTR id, UINT ms) {
    auto& timer = m_timers[id];
    if (timer == nullptr) {
        timer.reset(new QTimer());
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [this, id] { m_tick(id); });
    }
    // QTimer takes an int; the handheld's interval is unsigned.
    timer->start(int(std::min<UINT>(ms, 0x7FFFFFFF)));
}

bool TimerSet::kill(UINT_PTR id) {
    if (!has(id)) return false;
    m_timers.find(id)->second->stop();
    return true;
}

bool TimerSet::has(UINT_PTR id) const {
    const auto it = m_timers.find(id);
    return it != m_timers.end() && it->second->isActive();
}

int TimerSet::interval(UINT_PTR id) const {
    // A running timer set with 0 ms reports 1, since 0 means no timer.
    return has(id) ? std::max(1, m_timers.find(id)->second->interval()) : 0;
}

}  // namespace ui_detail
