// Template 179 in dialog units, and the dialog's pictures by number.
#include "res/ToolsResources.h"

#include <utility>

#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "res/ToolsArt.h"

namespace {

// The 1-based index of id in ids, or 0.
template <std::size_t N>
int IndexOf(const std::array<unsigned, N>& ids, unsigned id) {
    for (std::size_t i = 0; i < N; ++i)
        if (ids[i] == id) return int(i) + 1;
    return 0;
}

DlgItemTemplate Button(int id, std::u16string text, int x, DWORD style) {
    DlgItemTemplate item;
    item.kind = ControlKind::PushButton;
    item.id = id;
    item.text = std::move(text);
    item.x = x;
    item.y = 115;
    item.cx = 50;
    item.cy = 14;
    item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
    return item;
}

DialogTemplate ToolsDialog() {
    DialogTemplate d;
    d.caption = u"Tools";
    d.cx = 137;
    d.cy = 153;
    d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    d.items = {Button(IDOK, u"OK", 7, BS_DEFPUSHBUTTON),
               Button(IDCANCEL, u"Cancel", 63, BS_PUSHBUTTON)};
    return d;
}

}  // namespace

std::unique_ptr<Surface> LoadToolsBitmap(unsigned id) {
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
    RegisterDialogTemplate(IDD_TOOLS, ToolsDialog());
    auto all = [](const auto& ids) {
        for (const unsigned id : ids) RegisterBitmap(id, *LoadToolsBitmap(id));
    };
    all(kToolsFrameIds);
    all(kToolsSizeIds);
    all(kToolsInkIds);
    all(kToolsNoteIds);
}
