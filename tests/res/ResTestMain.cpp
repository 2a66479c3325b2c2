// The res tests run with the host application up, since the drawn pictures set their type
// through its font engine. It is made when the tests run, not when they are only listed.
#include <gtest/gtest.h>

#include "platform/ui/UiTest.h"

namespace {

class HostApplication : public ::testing::Environment {
  public:
    void SetUp() override { uitest::EnsureApplication(); }
};

}  // namespace

// The host's font configuration library keeps a few hundred bytes to the end of the process once
// the font engine has looked a face up: its cache, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new HostApplication);
    return RUN_ALL_TESTS();
}
