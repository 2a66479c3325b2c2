// One running program per key: the local socket in the user's runtime folder, made owner-only,
// refused in a runtime folder that others may enter, taking nothing but the request to show the
// window, and taking the place of a socket a killed program left.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/ui/CWinApp.h"
#include "platform/ui/UiTest.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempDevice.h"

namespace {

const std::string kKey = "root one\nregistry one";

class InstanceChannelTest : public TempDeviceTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TempDeviceTest::SetUp());
        uitest::EnsureApplication();
        m_run = m_outside / "run";
        std::filesystem::create_directory(m_run);
        std::filesystem::permissions(m_run, std::filesystem::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", m_run.c_str(), 1);
    }
    void TearDown() override {
        m_app.reset();
        TempDeviceTest::TearDown();
    }

    // Sends bytes as a program would, on a thread of its own while this one runs the loop; true
    // when the program closed the connection.
    bool Send(const std::string& bytes) {
        const std::filesystem::path socket = OnlySocket();
        std::atomic<bool> done = false;
        bool closed = false;
        std::thread client([&] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strcpy(address.sun_path, socket.c_str());
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size())) {
                // The answer is the connection closed; bytes.size() <= 5 ends there or at EOF.
                if (bytes.size() != 5) ::shutdown(fd, SHUT_WR);
                char c;
                // Closed with bytes still unread, the connection is reset rather than ended.
                closed = ::read(fd, &c, 1) <= 0;
            }
            ::close(fd);
            done = true;
        });
        while (!done) uitest::ProcessEvents();
        client.join();
        return closed;
    }
    // Asks as a second start does, from a thread of its own.
    bool Ask(const std::string& key) {
        std::atomic<bool> done = false;
        bool shown = false;
        std::thread client([&] {
            shown = CWinApp::ShowRunningInstance(key);
            done = true;
        });
        while (!done) uitest::ProcessEvents();
        client.join();
        return shown;
    }
    std::filesystem::path OnlySocket() const {
        std::filesystem::path found;
        for (const auto& entry : std::filesystem::directory_iterator(m_run)) found = entry.path();
        return found;
    }

    SavedEnvironment m_environment{"XDG_RUNTIME_DIR"};
    std::filesystem::path m_run;
    std::unique_ptr<CWinApp> m_app = std::make_unique<CWinApp>();
};

TEST_F(InstanceChannelTest, TheSocketIsTheUsersAloneAndTakesOnlyTheShowRequest) {
    EXPECT_FALSE(Ask(kKey));
    ASSERT_TRUE(m_app->ListenForInstances(kKey));
    struct stat status {};
    ASSERT_EQ(::stat(OnlySocket().c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    const int before = uitest::ShowRequestsTaken();
    for (const std::string& other :
         {std::string("hello"), std::string("show"), std::string("show\nshow\n"),
          std::string("SHOW\n"), std::string(4096, 's')}) {
        SCOPED_TRACE(other.substr(0, 12));
        EXPECT_TRUE(Send(other));
    }
    EXPECT_EQ(uitest::ShowRequestsTaken(), before);
    // A different key is another note book: nobody answers it.
    EXPECT_FALSE(Ask("root two\nregistry one"));
    EXPECT_TRUE(Ask(kKey));
    EXPECT_EQ(uitest::ShowRequestsTaken(), before + 1);
}

TEST_F(InstanceChannelTest, ARuntimeFolderOthersMayEnterGetsNoSocket) {
    std::filesystem::permissions(
        m_run, std::filesystem::perms::group_exec | std::filesystem::perms::others_exec,
        std::filesystem::perm_options::add);
    EXPECT_FALSE(m_app->ListenForInstances(kKey));
    EXPECT_TRUE(std::filesystem::is_empty(m_run));
    EXPECT_FALSE(CWinApp::ShowRunningInstance(kKey));
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(m_app->ListenForInstances(kKey));
}

TEST_F(InstanceChannelTest, TheSocketOfAKilledProgramIsTakenOver) {
    ASSERT_TRUE(m_app->ListenForInstances(kKey));
    const std::filesystem::path socket = OnlySocket();
    // As a kill leaves it: the file is there, nobody listens.
    m_app.reset();
    uitest::ProcessEvents();
    ASSERT_FALSE(std::filesystem::exists(socket));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socket.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    EXPECT_FALSE(Ask(kKey));

    m_app = std::make_unique<CWinApp>();
    ASSERT_TRUE(m_app->ListenForInstances(kKey));
    EXPECT_TRUE(Ask(kKey));
}

}  // namespace
