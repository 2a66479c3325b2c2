// A note book in a process of its own, for the kill tests. It opens the folder as the note
// window does, arms one fault of the file layer, and runs one operation:
//   store_kill_child ROOT OPERATION FAULT N
// OPERATION: save (page 1 changed, then left), new (a third page, then left), autosave (page 1
// changed, then written as the autosave writes it), autosave-new (a third page, the same),
// delete:C, move:C:T, folder (the book moves to "\other", which the move makes; the folder it has
// stored, as the settings store would, goes into StoredFolderPath()).
// FAULT: write (the write crossing byte N fails), rename, remove (the N-th one fails), flush.
// Nothing catches the armed fault's file error, so the program ends in std::terminate without
// unwinding, and the terminate handler kills the process with SIGKILL on the spot: the folder is
// left exactly as a kill at that file operation leaves it. Exit status 0: the operation ended
// before the fault was reached.
#include <csignal>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/files/DevicePath.h"
#include "platform/files/FileFaults.h"
#include "platform/files/Folder.h"
#include "tests/store/TestBook.h"

namespace {

void Arm(const std::string& fault, int n) {
    if (fault == "write") FileFaults::FailWritesAfter(std::size_t(n));
    if (fault == "rename") FileFaults::FailRename(n);
    if (fault == "remove") FileFaults::FailRemove(n);
    if (fault == "flush") FileFaults::FailFlush();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    std::set_terminate([] { std::raise(SIGKILL); });
    DevicePath::SetRoot(argv[1]);
    TestPrompt().answer = [](const PromptRequest&) { return IDYES; };
    const std::string operation = argv[2];
    const std::string fault = argv[3];
    const int n = std::atoi(argv[4]);

    OpenBook page(kTestWidth, kTestHeight);
    if (operation == "save") {
        page.PageAt(1);
        FillInk(page.canvas, Marker(8));
        Arm(fault, n);
        page.book->FirstPage();
    } else if (operation == "new") {
        page.canvas = page.book->NewPage();
        FillInk(page.canvas, Marker(8));
        Arm(fault, n);
        page.book->FirstPage();
    } else if (operation == "autosave" || operation == "autosave-new") {
        // The autosave's own write, on this thread, so that the armed fault ends the process there.
        if (operation == "autosave") {
            page.PageAt(1);
        } else {
            page.canvas = page.book->NewPage();
        }
        FillInk(page.canvas, Marker(8));
        const PageSnapshot snapshot = page.book->SnapshotForAutosave();
        Arm(fault, n);
        WriteSnapshot(snapshot);
    } else if (operation.starts_with("delete:")) {
        page.PageAt(std::stoi(operation.substr(7)));
        Arm(fault, n);
        page.book->DeletePage();
    } else if (operation.starts_with("move:")) {
        const std::size_t colon = operation.find(':', 5);
        page.PageAt(std::stoi(operation.substr(5, colon - 5)));
        Arm(fault, n);
        page.book->MovePage(std::stoi(operation.substr(colon + 1)));
    } else if (operation == "folder") {
        Arm(fault, n);
        page.book->SetFolder(u"\\other", StoreFolder);
    } else {
        return 2;
    }
    FileFaults::Reset();
    return 0;
}
