// Posting work into the running loop, tied to the life of whatever posted it: a task whose token
// has expired by the time the loop gets to it is dropped.
#pragma once

#include <functional>
#include <memory>

namespace ui_detail {

void post(std::weak_ptr<void> token, std::function<void()> task);
// Tasks posted and not yet run or dropped.
int pendingPosts();

}  // namespace ui_detail
