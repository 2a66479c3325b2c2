// Template 179 in dialog units, and the dialog's pictures by number.
#include "res/ToolsResources.h"

#include <array>
#include <utility>

#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "res/ToolsArt.h"
#include "res/resource.h"

namespace {

constexpr std::array<unsigned, 4> kFrames{IDB_FRAME_SUMMARY, IDB_FRAME_SIZE, IDB_FRAME_INK,
                                          IDB_FRAME_NOTE};
constexpr std::array<unsigned, 4> kSizes{IDB_SIZE_1, IDB_SIZE_2, IDB_SIZE_3, IDB_SIZE_5};
constexpr std::array<unsigned, 9> kJars{IDB_JAR_RED,   IDB_JAR_ORANGE, IDB_JAR_YELLOW,
                                        IDB_JAR_BLUE,  IDB_JAR_TEAL,   IDB_JAR_LIME,
                                        IDB_JAR_BLACK, IDB_JAR_GREY,   IDB_JAR_WHITE};
constexpr std::array<unsigned, 4> kNotes{IDB_NOTE_YELLOW, IDB_NOTE_BLUE, IDB_NOTE_ORANGE,
                                         IDB_NOTE_GREY};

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
    if (const int page = IndexOf(kFrames, id))
        return std::make_unique<Surface>(art::ToolsFrame(page - 1));
    if (const int size = IndexOf(kSizes, id)) return std::make_unique<Surface>(art::SizeRow(size));
    if (const int ink = IndexOf(kJars, id)) return std::make_unique<Surface>(art::InkJar(ink));
    if (const int note = IndexOf(kNotes, id))
        return std::make_unique<Surface>(art::NoteSwatch(note));
    return nullptr;
}

void RegisterToolsResources() {
    RegisterDialogTemplate(IDD_TOOLS, ToolsDialog());
    for (const auto* ids : {kFrames.data(), kSizes.data(), kNotes.data()})
        for (int i = 0; i < 4; ++i) RegisterBitmap(ids[i], *LoadToolsBitmap(ids[i]));
    for (const unsigned id : kJars) RegisterBitmap(id, *LoadToolsBitmap(id));
}
