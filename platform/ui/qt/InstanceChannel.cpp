// One program per key over a Unix-domain socket in the user's runtime folder. The folder must be
// the user's own with no access for anyone else, the socket is made owner-only, and the peer of
// every connection must be the same user; even then the one thing a connection can do is ask for
// the window: the five bytes "show\n", sent whole in one write, and nothing after them.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/qt/InstanceChannel.h"
#include "platform/ui/qt/TopWindow.h"
#include "platform/ui/qt/Window.h"

namespace {

constexpr char kShow[] = "show\n";
constexpr std::size_t kShowSize = sizeof kShow - 1;
// Connections that have not yet sent their request; older ones are closed past this.
constexpr std::size_t kMaxPending = 8;
constexpr int kAnswerMillis = 2000;

int g_showRequests = 0;

// The socket's path, or nothing when the runtime folder is missing or not the user's alone.
std::optional<std::string> socketPath(const std::string& key) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/') return std::nullopt;
    struct stat folder {};
    if (::lstat(runtime, &folder) != 0 || !S_ISDIR(folder.st_mode) || folder.st_uid != ::getuid() ||
        (folder.st_mode & 077) != 0)
        return std::nullopt;
    // FNV-1a: the key may be long, the name must fit the socket address.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : key) hash = (hash ^ c) * 1099511628211ull;
    char name[40];
    std::snprintf(name, sizeof name, "/skrivo-%016llx", static_cast<unsigned long long>(hash));
    std::string path = std::string(runtime) + name;
    if (path.size() >= sizeof(sockaddr_un{}.sun_path)) return std::nullopt;
    return path;
}

sockaddr_un addressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

bool peerIsUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// A connected socket to the path, or -1.
int connectTo(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const sockaddr_un address = addressOf(path);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        !peerIsUser(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void bringToFront(CWnd* wnd) {
    if (wnd == nullptr || wnd->m_hWnd == nullptr) return;
    QWidget* widget = &wnd->m_hWnd->top().screenWindow();
    if (widget->isMinimized()) widget->showNormal();
    widget->raise();
    widget->activateWindow();
}

class Listener : public QObject {
  public:
    Listener(int fd, std::string path, QObject* parent)
        : QObject(parent), m_fd(fd), m_path(std::move(path)), m_accept(fd, QSocketNotifier::Read) {
        struct stat status {};
        if (::stat(m_path.c_str(), &status) == 0) m_inode = status.st_ino;
        QObject::connect(&m_accept, &QSocketNotifier::activated, this, [this] { acceptOne(); });
    }

    ~Listener() override {
        m_pending.clear();
        ::close(m_fd);
        // Only the socket this program made: a later program's must stay.
        struct stat status {};
        if (::stat(m_path.c_str(), &status) == 0 && status.st_ino == m_inode)
            ::unlink(m_path.c_str());
    }

  private:
    struct Connection {
        explicit Connection(int fd) : fd(fd), notifier(fd, QSocketNotifier::Read) {}
        ~Connection() { ::close(fd); }
        int fd;
        QSocketNotifier notifier;
        std::string received;
    };

    void acceptOne() {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        if (!peerIsUser(fd)) {
            ::close(fd);
            return;
        }
        if (m_pending.size() >= kMaxPending) m_pending.pop_front();
        m_pending.push_back(std::make_unique<Connection>(fd));
        Connection* connection = m_pending.back().get();
        QObject::connect(&connection->notifier, &QSocketNotifier::activated, this,
                         [this, connection] { readFrom(connection); });
    }

    void readFrom(Connection* connection) {
        char bytes[16];
        const ssize_t n = ::read(connection->fd, bytes, sizeof bytes);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
        std::string& received = connection->received;
        if (n > 0) {
            // One byte past the request is enough to tell that it was something else.
            received.append(bytes, std::min(std::size_t(n), kShowSize + 1 - received.size()));
            if (received.size() < kShowSize) return;
        }
        const bool show = received == std::string(kShow, kShowSize);
        // The connection closes first: the program that asked ends as soon as it sees that.
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            if (it->get() == connection) {
                m_pending.erase(it);
                break;
            }
        }
        if (show) {
            ++g_showRequests;
            CWinApp* app = AfxGetApp();
            bringToFront(app ? app->m_pMainWnd : nullptr);
        }
    }

    int m_fd;
    std::string m_path;
    ino_t m_inode = 0;
    QSocketNotifier m_accept;
    std::deque<std::unique_ptr<Connection>> m_pending;
};

Listener* g_listener = nullptr;

}  // namespace

int ui_detail::showRequestsTaken() {
    return g_showRequests;
}

void ui_detail::closeInstanceListener() {
    delete g_listener;
}

bool CWinApp::ShowRunningInstance(const std::string& key) {
    const std::optional<std::string> path = socketPath(key);
    if (!path) return false;
    const int fd = connectTo(*path);
    if (fd < 0) return false;
    const bool sent = ::send(fd, kShow, kShowSize, MSG_NOSIGNAL) == ssize_t(kShowSize);
    if (sent) {
        // The running program closes the connection once it has the request.
        pollfd wait{fd, POLLIN, 0};
        ::poll(&wait, 1, kAnswerMillis);
    }
    ::close(fd);
    return sent;
}

bool CWinApp::ListenForInstances(const std::string& key) {
    if (g_listener != nullptr || QCoreApplication::instance() == nullptr) return g_listener;
    const std::optional<std::string> path = socketPath(key);
    if (!path) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    const sockaddr_un address = addressOf(*path);
    const auto bindNow = [&] {
        // Owner-only from the start: the mode a socket file gets comes from the umask.
        const mode_t old = ::umask(0177);
        const int result = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::umask(old);
        return result == 0;
    };
    bool bound = bindNow();
    if (!bound && errno == EADDRINUSE) {
        // A socket nobody answers on is what a killed program leaves.
        const int live = connectTo(*path);
        if (live >= 0) {
            ::close(live);
        } else {
            ::unlink(path->c_str());
            bound = bindNow();
        }
    }
    if (!bound || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    g_listener = new Listener(fd, *path, QCoreApplication::instance());
    QObject::connect(g_listener, &QObject::destroyed, [] { g_listener = nullptr; });
    return true;
}
