// Whole-or-nothing writes: the target holds the old bytes or the new, never a mix or a stub.
#include "platform/files/CSafeFile.h"

#include <algorithm>
#include <functional>

#include "platform/files/FileFaults.h"
#include "tests/support/TempDevice.h"

namespace fs = std::filesystem;

namespace {

// Saves through CSafeFile and then compares the target's bytes and the folder's listing with what
// a whole save or an untouched target would give. Save is the one path every successful or
// interrupted write takes: construct on the target, write three pieces, commit. Tests arm a fault
// first, call Save, and reset the faults before saving again.
class CSafeFileTest : public TempDeviceTest {
  protected:
    // The new content, written in a few pieces as a page file is (header fields, then pixels).
    void Save(const std::u16string& target) {
        CSafeFile file(target);
        // The 6 takes in the literal's closing zero byte, so the content has a zero in the middle.
        file.Write("b1.00", 6);
        file.Write("ROWS", 4);
        file.Write("pixels of the page", 18);
        // Only this call changes the target. If a Write throws before it, file is destroyed
        // uncommitted and must take its new file with it.
        file.Commit();
    }
    // The sum of the three writes: 6 + 4 + 18.
    static constexpr std::size_t kNewSize = 28;
    std::string NewContent() const {
        // The length is given because the string would otherwise end at the zero byte, after 5
        // characters.
        return std::string("b1.00\0ROWSpixels of the page", kNewSize);
    }

    // Only the target and what the test put there: no new file left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_root / "My documents")) {
            names.push_back(entry.path().filename());
        }
        // A directory iterator gives no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(CSafeFileTest, CommitReplacesTheTarget) {
    WriteHostFile(m_root / "My documents" / "note.info", "old");
    Save(u"\\My documents\\note.info");
    EXPECT_EQ(ReadHostFile(m_root / "My documents" / "note.info"), NewContent());
    EXPECT_EQ(Names(), std::vector<std::string>{"note.info"});
}

TEST_F(CSafeFileTest, AFailureAtAnyStepKeepsTheOldFile) {
    const fs::path target = m_root / "My documents" / "note.info";
    std::vector<std::function<void()>> faults;
    // One fault for each byte at which the save can stop, 0 to 27. A limit of 6, for example, lets
    // the first piece through and fails on "ROWS". The flush and rename faults follow as numbers
    // 28 and 29.
    for (std::size_t limit = 0; limit < kNewSize; ++limit) {
        faults.push_back([limit] { FileFaults::FailWritesAfter(limit); });
    }
    faults.push_back([] { FileFaults::FailFlush(); });
    faults.push_back([] { FileFaults::FailRename(1); });

    for (std::size_t i = 0; i < faults.size(); ++i) {
        WriteHostFile(target, "old content");
        FileFaults::Reset();
        faults[i]();
        EXPECT_THROW(Save(u"\\My documents\\note.info"), CFileException) << "fault " << i;
        FileFaults::Reset();
        EXPECT_EQ(ReadHostFile(target), "old content") << "fault " << i;
        EXPECT_EQ(Names(), std::vector<std::string>{"note.info"}) << "fault " << i;
    }
    // The limit that lets every byte through is no failure.
    FileFaults::FailWritesAfter(kNewSize);
    Save(u"\\My documents\\note.info");
    EXPECT_EQ(ReadHostFile(target), NewContent());
}

TEST_F(CSafeFileTest, AFailedFirstSaveLeavesNoFile) {
    // The first two pieces take exactly 10 bytes, so the third fails before any of it is written.
    FileFaults::FailWritesAfter(10);
    EXPECT_THROW(Save(u"\\My documents\\notefile0.dat"), CFileException);
    EXPECT_TRUE(Names().empty());
}

TEST_F(CSafeFileTest, ErrorsNameTheTargetAndAStrayNewFileIsReplaced) {
    WriteHostFile(m_root / "My documents" / "notefile0.dat.new", "left by a crash");
    FileFaults::FailWritesAfter(3);
    try {
        Save(u"\\My documents\\notefile0.dat");
        ADD_FAILURE() << "the write past the limit succeeded";
    } catch (const CFileException& e) {
        // The bytes go to a separate new file, but the message must name the path the caller
        // knows.
        EXPECT_EQ(e.ErrorMessage(),
                  u"Could not write \\My documents\\notefile0.dat: the disk is full.");
    }
    FileFaults::Reset();
    Save(u"\\My documents\\notefile0.dat");
    EXPECT_EQ(ReadHostFile(m_root / "My documents" / "notefile0.dat"), NewContent());
    EXPECT_EQ(Names(), std::vector<std::string>{"notefile0.dat"});
}

TEST_F(CSafeFileTest, RefusesTargetsOutsideTheRoot) {
    for (const std::u16string target : {u"\\My documents\\..", u"\\..\\x", u"\\a/b"}) {
        try {
            // The path is refused on construction, before any byte is written. The first target is
            // refused for its ".." although it would only lead back to the root.
            CSafeFile file(target);
            ADD_FAILURE() << "accepted a refused target";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::badPath);
        }
    }
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(fs::is_empty(m_outside));
}

}  // namespace
