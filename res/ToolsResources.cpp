// The Tools dialog's pictures by number.
#include "res/ToolsResources.h"

#include "platform/ui/Resources.h"
#include "res/ToolsArt.h"

namespace {

// The 1-based index of id in ids, or 0.
template <std::size_t N>
int IndexOf(const std::array<unsigned, N>& ids, unsigned id) {
    for (std::size_t i = 0; i < N; ++i)
        if (ids[i] == id) return int(i) + 1;
    // Zero can mean "not found" because a hit starts at 1, so callers test the result directly in
    // an if.
    return 0;
}

}  // namespace

std::unique_ptr<Surface> LoadToolsBitmap(unsigned id) {
    // Frames count from page 0, unlike the other three kinds: 163 stands first in its table, gives
    // 1 and becomes page 0.
    if (const int page = IndexOf(kToolsFrameIds, id))
        return std::make_unique<Surface>(art::ToolsFrame(page - 1));
    if (const int size = IndexOf(kToolsSizeIds, id))
        return std::make_unique<Surface>(art::SizeRow(size));
    if (const int ink = IndexOf(kToolsInkIds, id))
        return std::make_unique<Surface>(art::InkJar(ink));
    if (const int note = IndexOf(kToolsNoteIds, id))
        return std::make_unique<Surface>(art::NoteSwatch(note));
    return nullptr;
}

void RegisterToolsResources() {
    // The loaded pointer is dereferenced unchecked, so ids must come from the tables
    // LoadToolsBitmap searches; another number would give null.
    auto all = [](const auto& ids) {
        for (const unsigned id : ids) RegisterBitmap(id, *LoadToolsBitmap(id));
    };
    all(kToolsFrameIds);
    all(kToolsSizeIds);
    all(kToolsInkIds);
    all(kToolsNoteIds);
}
