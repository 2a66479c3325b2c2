// The page file's layout is CPageFile's: the version text, rows R and columns C (least
// significant byte first), then R stored rows of C packed BGR pixels, the bottom row first.
#include "tools/skrivo-export/PageReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/base/Utf.h"
#include "platform/files/CFileException.h"
#include "platform/files/DevicePath.h"
#include "store/CPageFile.h"
#include "tools/picture/KeyedPicture.h"

namespace {

// Rows are read in blocks of about this many bytes: few reads, and little memory.
constexpr std::size_t kBlockBytes = 256 * 1024;
constexpr double kNewestVersion = 1.00;

std::int32_t GetLong(const unsigned char* in) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(in[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

  private:
    int m_fd;
};

// Up to count bytes; fewer only at the end of the file. -1 with errno on an error.
ssize_t ReadFully(int fd, void* buffer, std::size_t count) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, bytes + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += std::size_t(n);
    }
    return ssize_t(done);
}

PagePicture Problem(std::string problem) {
    return {QImage(), std::move(problem)};
}

PagePicture Unreadable(const std::u16string& devicePath, CFileException::Cause cause, int error,
                       CFileException::Operation operation = CFileException::opRead) {
    const CFileException failure(cause, devicePath, error, operation);
    return Problem("cannot be read (" + Utf::ToUtf8Lossy(failure.ErrorMessage()) + ")");
}

}  // namespace

PagePicture ReadPagePicture(const std::u16string& devicePath, int scale,
                            std::optional<COLORREF> paper) {
    const std::optional<std::filesystem::path> host = DevicePath::ToHost(devicePath);
    if (!host) return Unreadable(devicePath, CFileException::badPath, 0, CFileException::opOpen);
    // Without O_NONBLOCK a FIFO would wait for a writer for good; the host path has no link
    // left in it.
    const Descriptor fd(::open(host->c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return Problem("missing");
        return Unreadable(devicePath, CFileException::CauseFromErrno(errno), errno,
                          CFileException::opOpen);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        return Unreadable(devicePath, CFileException::CauseFromErrno(errno), errno);
    }
    if (!S_ISREG(status.st_mode)) return Problem("damaged (not a plain file)");

    unsigned char header[CPageFile::kHeaderSize];
    const ssize_t got = ReadFully(fd.get(), header, sizeof header);
    if (got < 0) return Unreadable(devicePath, CFileException::CauseFromErrno(errno), errno);
    unsigned char version[6];
    std::memcpy(version, header, sizeof version);
    if (got >= ssize_t(sizeof version) && CPageFile::VersionNumber(version) > kNewestVersion) {
        return Problem("made by a newer version of Skrivo");
    }
    if (got < ssize_t(sizeof header)) return Problem("damaged");
    const std::int32_t rows = GetLong(header + 6);
    const std::int32_t columns = GetLong(header + 10);
    if (rows < 1 || columns < 1 || rows > kMaxPageSide || columns > kMaxPageSide) {
        return Problem("damaged");
    }
    const std::size_t rowBytes = std::size_t(columns) * 3;
    if (std::uint64_t(status.st_size) < sizeof header + rowBytes * std::size_t(rows)) {
        return Problem("damaged");
    }

    QImage image(columns * scale, rows * scale,
                 paper ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (image.isNull()) return Problem("too large to picture");
    const QRgb empty = KeyedEmpty(paper);
    const std::size_t imageRowBytes = std::size_t(image.bytesPerLine());
    const int blockRows = int(std::max<std::size_t>(1, kBlockBytes / rowBytes));
    std::vector<BYTE> block(rowBytes * std::size_t(std::min(blockRows, rows)));
    for (int stored = 0; stored < rows;) {
        const int n = std::min(blockRows, rows - stored);
        const ssize_t read = ReadFully(fd.get(), block.data(), rowBytes * std::size_t(n));
        if (read < 0) return Unreadable(devicePath, CFileException::CauseFromErrno(errno), errno);
        // The file shrank while it was read.
        if (std::size_t(read) < rowBytes * std::size_t(n)) return Problem("damaged");
        for (int i = 0; i < n; ++i, ++stored) {
            const int y = (rows - 1 - stored) * scale;
            auto* first = reinterpret_cast<QRgb*>(image.scanLine(y));
            KeyedRow(block.data() + rowBytes * std::size_t(i), columns, scale, empty, first);
            for (int k = 1; k < scale; ++k)
                std::memcpy(image.scanLine(y + k), first, imageRowBytes);
        }
    }
    return {std::move(image), {}};
}
