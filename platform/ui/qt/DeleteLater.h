// A unique_ptr deleter for a Qt object that may be going from inside one of its own event handlers
// or signals: the loop deletes it once that has returned.
#pragma once

#include <QObject>

namespace ui_detail {

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

}  // namespace ui_detail
