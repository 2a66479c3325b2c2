// The note book killed for real: a child process saves a page, saves a new page, autosaves either,
// deletes or moves one, or moves the book to a new folder, and is killed with SIGKILL at each of
// its file operations in turn (every byte written, every rename, every removal, the flush). A new
// note book on the same folder (the new one after a change of folder) must then find every page
// with its ink. The folder each kill leaves also shows that delete and move make their renames in
// order.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "tests/store/SecondDisk.h"
#include "tests/store/StoreFixture.h"

extern char** environ;

namespace {

constexpr int kW = kTestWidth;
constexpr int kH = kTestHeight;

// Runs the child once; true when it was killed, false when the operation ran to its end.
bool KilledAt(const std::string& root, const std::string& operation, const std::string& fault,
              int n) {
    std::vector<std::string> args = {STORE_KILL_CHILD, root, operation, fault, std::to_string(n)};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        return true;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return false;
}

int MarkerNumber(COLORREF color) {
    for (int i = 0; i < 20; ++i)
        if (Marker(i) == color) return i;
    return -2;
}

// Kills expected for each fault: bytes written, renames, removals, the flush.
struct Kills {
    int writes, renames, removes, flushes;
};

struct KillCase {
    const char* name;  // also the test's name
    int pages;
    std::string operation;
    Kills kills;
    // The folder after each rename: files 0 .. pages - 1, then "\notetemp.dat"; -1 for none.
    std::vector<std::vector<int>> steps;
    // What a restart may find, as sorted markers: the operation not done, or done.
    std::vector<std::vector<int>> outcomes;
    // The new folder a change of folder moves to; the next start opens the folder stored by then.
    std::u16string newFolder = {};
    // The new folder is a file system of its own, which the pages are copied onto.
    bool onAnotherDisk = false;
};

void PrintTo(const KillCase& c, std::ostream* out) {
    *out << c.name;
}

class NoteBookKillTest : public StoreTest, public testing::WithParamInterface<KillCase> {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StoreTest::SetUp());
        if (!GetParam().onAnotherDisk) return;
        const std::filesystem::path disk = m_root / "other";
        std::filesystem::create_directory(disk);
        std::string why;
        if (!MountSecondDisk(disk, why)) GTEST_SKIP() << why;
        m_disk = disk;
    }
    void TearDown() override {
        if (!m_disk.empty()) UnmountSecondDisk(m_disk);
        m_disk.clear();
        StoreTest::TearDown();
    }
    std::filesystem::path m_disk;
    // The page files, index and parked page in a folder (a stray record is no page).
    static int PagesIn(const std::u16string& folder) {
        int n = 0;
        for (const auto& [name, bytes] : Snapshot(folder))
            n += name.starts_with(u"notefile") || name == u"note.info" || name == u"notetemp.dat";
        return n;
    }
    std::vector<int> DiskState(int pages) {
        std::vector<int> out;
        for (int i = 0; i < pages; ++i) out.push_back(FileMarker(PagePath(i)));
        out.push_back(FileMarker(TempPath()));
        return out;
    }
    // Kills the child at fault n of the kind until it runs to the end; returns the kills.
    int Walk(const KillCase& c, const std::string& fault) {
        int kills = 0;
        for (int n = fault == "write" ? 0 : 1;; ++n) {
            SCOPED_TRACE(testing::Message() << c.name << ", killed at " << fault << " " << n);
            FreshDevice();
            if (HasFatalFailure()) return kills;
            std::vector<int> markers;
            for (int i = 0; i < c.pages; ++i) markers.push_back(i);
            StorePages(markers, kW, kH);
            if (!KilledAt(m_root.string(), c.operation, fault, n)) break;
            if (++kills > 1000) {
                ADD_FAILURE() << "the operation never ends";
                break;
            }

            if (!c.steps.empty()) {
                const std::size_t step = fault == "rename" ? std::size_t(n - 1) : c.steps.size();
                EXPECT_EQ(DiskState(c.pages), c.steps[std::min(step, c.steps.size() - 1)]);
            }
            const std::u16string restart = StoredFolder(kFolder);
            std::vector<int> found;
            for (COLORREF page : OpenBook(kW, kH, restart).Pages())
                found.push_back(MarkerNumber(page));
            std::sort(found.begin(), found.end());
            EXPECT_NE(std::find(c.outcomes.begin(), c.outcomes.end(), found), c.outcomes.end())
                << testing::PrintToString(found);
            EXPECT_EQ(FileMarker(TempPath(restart)), -1);
            // Each page exactly once: the folder the start did not open holds no note file.
            if (!c.newFolder.empty()) {
                EXPECT_EQ(PagesIn(restart == kFolder ? c.newFolder : kFolder), 0);
            }
            EXPECT_TRUE(boxes.empty());
            if (fault == "flush") break;
        }
        return kills;
    }
};

constexpr int kSaveWrites = 14 + kW * kH * 3 + 4;  // the page file, then the index

const KillCase kCases[] = {
    {"Save", 2, "save", {kSaveWrites, 2, 0, 1}, {}, {{0, 1}, {0, 8}}},
    {"NewPage", 2, "new", {kSaveWrites, 2, 0, 1}, {}, {{0, 1}, {0, 1, 8}}},
    // The autosave leaves the index alone when the count is the same.
    {"Autosave", 2, "autosave", {kSaveWrites - 4, 1, 0, 1}, {}, {{0, 1}, {0, 8}}},
    {"AutosaveNewPage", 2, "autosave-new", {kSaveWrites, 2, 0, 1}, {}, {{0, 1}, {0, 1, 8}}},
    {"Delete1Of4",
     4,
     "delete:1",
     {4, 4, 1, 1},
     {{0, 1, 2, 3, -1}, {0, -1, 2, 3, 1}, {0, 2, -1, 3, 1}, {0, 2, 3, -1, 1}},
     {{0, 1, 2, 3}, {0, 2, 3}}},
    {"Delete3Of4",
     4,
     "delete:3",
     {4, 2, 1, 1},
     {{0, 1, 2, 3, -1}, {0, 1, 2, -1, 3}},
     {{0, 1, 2, 3}, {0, 1, 2}}},
    {"Move1To3Of5",
     5,
     "move:1:3",
     {0, 4, 0, 0},
     {{0, 1, 2, 3, 4, -1},
      {0, -1, 2, 3, 4, 1},
      {0, 2, -1, 3, 4, 1},
      {0, 2, 3, -1, 4, 1},
      {0, 2, 3, 1, 4, -1}},
     {{0, 1, 2, 3, 4}}},
    {"Move3To0Of5",
     5,
     "move:3:0",
     {0, 5, 0, 0},
     {{0, 1, 2, 3, 4, -1},
      {0, 1, 2, -1, 4, 3},
      {0, 1, -1, 2, 4, 3},
      {0, -1, 1, 2, 4, 3},
      {-1, 0, 1, 2, 4, 3},
      {3, 0, 1, 2, 4, -1}},
     {{0, 1, 2, 3, 4}}},
    // The record of the old folder and the stored folder (12 bytes and a commit each), three
    // pages and the index renamed across; a removal of the record that fails ends nothing, since
    // a record left behind only gathers nothing at the next start.
    {"NewFolder", 3, "folder", {24, 6, 0, 1}, {}, {{0, 1, 2}}, u"\\other"},
    // The record, a checked copy of the three pages and the index, then the stored folder; the
    // four old files removed once it is stored.
    {"NewFolderOnAnotherDisk",
     3,
     "folder",
     {24 + 2 * (14 + kW * kH * 3) + kSaveWrites, 6, 4, 1},
     {},
     {{0, 1, 2}},
     u"\\other",
     true},
};

TEST_P(NoteBookKillTest, EveryPageSurvivesAKillAtEveryStep) {
    const KillCase& c = GetParam();
    EXPECT_EQ(Walk(c, "write"), c.kills.writes);
    EXPECT_EQ(Walk(c, "rename"), c.kills.renames);
    EXPECT_EQ(Walk(c, "remove"), c.kills.removes);
    EXPECT_EQ(Walk(c, "flush"), c.kills.flushes);
}

INSTANTIATE_TEST_SUITE_P(Operations, NoteBookKillTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<KillCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
