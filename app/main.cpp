// The program's entry: registers the resources, then hands over to the window layer, which runs
// the application object's note window.
#include "app/CNoteApp.h"
#include "platform/files/DevicePath.h"
#include "res/Resources.h"

namespace {
CNoteApp theApp;
}

int main(int argc, char** argv) {
    DevicePath::InitRoot();
    RegisterResources();
    return AfxWinMain(argc, argv);
}
