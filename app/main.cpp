// The program's entry: answers --help and --version without a display, makes the device root,
// then hands over to the window layer, which runs the application object's note window.
#include "app/CNoteApp.h"
#include "platform/files/DevicePath.h"
#include "platform/ui/CommandLine.h"

namespace {

CNoteApp theApp;

constexpr CommandLineAbout kAbout{
    "skrivo",
    SKRIVO_VERSION,
    "A handwriting notebook: a window that is a 240 x 320 pen computer's screen, shown at a\n"
    "whole-number zoom. Write with the mouse or a pen tablet; the pages are saved as you go.\n",
    "Environment:\n"
    "  SKRIVO_ROOT      the device's file system root (default $XDG_DATA_HOME/skrivo, that is\n"
    "                   ~/.local/share/skrivo); the pages are in \"My documents/Skrivo Doc\"\n"
    "  SKRIVO_REGISTRY  the settings file (default $XDG_CONFIG_HOME/skrivo/registry.reg)\n"
    "  SKRIVO_ZOOM      the zoom, 1 to 16 (default: the largest that fits in two thirds of\n"
    "                   the desktop's height)\n"
    "\n"
    "See skrivo(1) for the keys, the files and the exit status.\n",
};

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> status = ReadCommandLine(argc, argv, kAbout, stdout, stderr))
        return *status;
    DevicePath::InitRoot();
    return AfxWinMain(argc, argv);
}
