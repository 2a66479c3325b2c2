// Test entry of the drawing layer: text needs a QGuiApplication, made once the tests run (not
// while they are only listed) on the platform CTest names, offscreen.
#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <memory>

namespace {

class GuiApplication : public ::testing::Environment {
  public:
    void SetUp() override { m_app = std::make_unique<QGuiApplication>(m_argc, m_argv); }
    void TearDown() override { m_app.reset(); }

  private:
    int m_argc = 1;
    char m_name[9] = "gdi_test";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new GuiApplication);
    return RUN_ALL_TESTS();
}
