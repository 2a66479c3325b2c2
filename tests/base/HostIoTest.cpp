// Whole writes and folder flushes on real descriptors: a write larger than a pipe holds arrives
// whole through its short writes, and each failure reports its errno.
#include "platform/base/HostIo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "tests/support/TempDevice.h"

namespace {

TEST(HostIoTest, WriteAllCarriesOnAcrossShortWrites) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // Far more than a pipe's buffer: the writer sees short writes while the reader drains.
    std::string bytes(1 << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + i / 4096);
    std::string received;
    std::thread reader([&] {
        char chunk[4096];
        ssize_t n = 0;
        while ((n = read(pipeEnds[0], chunk, sizeof chunk)) > 0) received.append(chunk, n);
    });
    const bool written = HostIo::WriteAll(pipeEnds[1], bytes.data(), bytes.size());
    close(pipeEnds[1]);
    reader.join();
    close(pipeEnds[0]);
    EXPECT_TRUE(written);
    EXPECT_TRUE(received == bytes) << received.size() << " of " << bytes.size() << " bytes";
}

TEST(HostIoTest, WriteAllReportsTheErrorOfTheWrite) {
    const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    errno = 0;
    EXPECT_FALSE(HostIo::WriteAll(fd, "x", 1));
    EXPECT_EQ(errno, EBADF);
    close(fd);
}

using HostIoFolderTest = TempDeviceTest;

TEST_F(HostIoFolderTest, SyncFolderFlushesAFolderAndNamesWhatFailed) {
    EXPECT_EQ(HostIo::SyncFolder(m_outside), 0);
    EXPECT_EQ(HostIo::SyncFolder(m_outside / "missing"), ENOENT);
    const int fd = open((m_outside / "file").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_EQ(HostIo::SyncFolder(m_outside / "file"), ENOTDIR);
}

}  // namespace
