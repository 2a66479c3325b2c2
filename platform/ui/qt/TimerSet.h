// A window's timers by id, each a QTimer that the set owns. A timer's tick calls the set's
// handler with its id; setting an id again restarts it at the new interval.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/ui/UiTypes.h"
#include "platform/ui/qt/DeleteLater.h"

class QTimer;

namespace ui_detail {

class TimerSet {
  public:
    explicit TimerSet(std::function<void(UINT_PTR)> tick);
    ~TimerSet();
    TimerSet(const TimerSet&) = delete;
    TimerSet& operator=(const TimerSet&) = delete;

    void set(UINT_PTR id, UINT ms);
    // False when no timer has the id.
    bool kill(UINT_PTR id);
    bool has(UINT_PTR id) const;
    // Milliseconds, at least 1; 0 when no timer has the id.
    int interval(UINT_PTR id) const;

  private:
    // A timer is often killed by its own tick's handler, inside the QTimer's signal, and some are
    // set and killed with every stroke: a killed timer stops and is kept for its id's next set,
    // so the set holds one QTimer per id it was ever given and makes none per stroke. They go
    // with the set, after the signal that may be running has returned.
    std::function<void(UINT_PTR)> m_tick;
    std::map<UINT_PTR, std::unique_ptr<QTimer, DeleteLater>> m_timers;
};

}  // namespace ui_detail
