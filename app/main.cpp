// The program's entry: makes the device root, then hands over to the window layer, which runs
// the application object's note window.
#include "app/CNoteApp.h"
#include "platform/files/DevicePath.h"

namespace {
CNoteApp theApp;
}

int main(int argc, char** argv) {
    DevicePath::InitRoot();
    return AfxWinMain(argc, argv);
}
