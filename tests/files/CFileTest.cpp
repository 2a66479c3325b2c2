// The binary file class: reading, writing, rename, remove, status, and its error messages.
#include "platform/files/CFile.h"

#include <cerrno>

#include "platform/files/CFileException.h"
#include "platform/files/FileFaults.h"
#include "tests/support/TempDevice.h"

namespace {

using CFileTest = TempDeviceTest;

// Runs CFile against a temporary device folder and checks the results both through device paths
// and through the host files under m_root. Two ways of reporting failure are compared: Open
// returns false and can fill in an error object, while the constructor, Read, Write, Flush, Rename
// and Remove throw CFileException. Failures that a healthy disk would not give are armed through
// FileFaults just before the call meant to meet them. The message test needs no disk and works on
// exceptions built by hand.
constexpr unsigned kCreate = CFile::modeCreate | CFile::modeWrite | CFile::typeBinary;
constexpr unsigned kRead = CFile::modeRead | CFile::typeBinary;

// Takes a plain function pointer, so only lambdas without captures fit and each must open what it
// needs itself. The result none means the action returned normally; an exception of another type
// passes through and fails the test.
CFileException::Cause CauseOf(void (*action)()) {
    try {
        action();
    } catch (const CFileException& e) {
        return e.m_cause;
    }
    return CFileException::none;
}

TEST_F(CFileTest, WritesAndReadsBackTruncatingOnCreate) {
    {
        CFile file(u"\\My documents\\a.dat", kCreate);
        // Longer than the second write on purpose: without truncation the file would then hold
        // "abc3456789", and the second Read below would return 6 instead of 1.
        file.Write("0123456789", 10);
        file.Flush();
    }
    {
        CFile file(u"\\My documents\\a.dat", kCreate);  // create truncates
        file.Write("abc", 3);
    }
    CFile file;
    ASSERT_TRUE(file.Open(u"\\My documents\\a.dat", kRead));
    EXPECT_EQ(file.GetFilePath(), u"\\My documents\\a.dat");
    char bytes[8] = {};
    // Reads continue from one position: 2 bytes, then the 1 that is left, then 0. Reaching the end
    // is an ordinary result, not an error.
    EXPECT_EQ(file.Read(bytes, 2), 2u);
    EXPECT_EQ(file.Read(bytes + 2, 6), 1u);  // fewer at the end of the file
    EXPECT_EQ(std::string(bytes, 3), "abc");
    EXPECT_EQ(file.Read(bytes, 6), 0u);
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    // A closed file is different from a file at its end: Read throws here instead of returning 0.
    EXPECT_THROW(file.Read(bytes, 1), CFileException);
}

TEST_F(CFileTest, OpenReportsFailureWithoutThrowing) {
    struct Case {
        std::u16string path;
        unsigned flags;
        CFileException::Cause cause;
    };
    // kCreate makes a missing file but not a missing parent folder, so the third case is
    // fileNotFound although it asks to create.
    const Case cases[] = {
        {u"\\missing.dat", kRead, CFileException::fileNotFound},
        {u"\\My documents", kRead, CFileException::accessDenied},  // a folder is no file
        {u"\\no folder\\a.dat", kCreate, CFileException::fileNotFound},
        {u"\\..\\a.dat", kCreate, CFileException::badPath},
    };
    for (const Case& c : cases) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path, c.flags, &error));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(error.m_cause, c.cause);
        // The error keeps the device path as the caller gave it, even when that path was refused.
        EXPECT_EQ(error.m_strFileName, c.path);
        EXPECT_FALSE(file.Open(c.path, c.flags));  // no error object wanted
        // A constructor has no result to return, so the failure that Open reports as false has to
        // be thrown here.
        EXPECT_THROW(CFile(c.path, c.flags), CFileException);
    }
}

TEST_F(CFileTest, RenameNeverReplaces) {
    WriteHostFile(m_root / "a.dat", "a");
    WriteHostFile(m_root / "b.dat", "b");
    try {
        CFile::Rename(u"\\a.dat", u"\\b.dat");
        ADD_FAILURE() << "renamed over an existing file";
    } catch (const CFileException& e) {
        // The host's error code is kept beside the cause, and the reason in the message follows
        // from it.
        EXPECT_EQ(e.m_lOsError, EEXIST);
        EXPECT_EQ(e.ErrorMessage(),
                  u"Could not rename \\a.dat to \\b.dat: a file or folder of that name exists "
                  u"already.");
    }
    // The two contents differ, so these checks would show a swap or an overwrite as well as a
    // loss.
    EXPECT_EQ(ReadHostFile(m_root / "a.dat"), "a");
    EXPECT_EQ(ReadHostFile(m_root / "b.dat"), "b");

    EXPECT_EQ(CauseOf([] { CFile::Rename(u"\\missing.dat", u"\\c.dat"); }),
              CFileException::fileNotFound);
    EXPECT_FALSE(std::filesystem::exists(m_root / "c.dat"));

    CFile::Rename(u"\\a.dat", u"\\My documents\\c.dat");
    EXPECT_FALSE(std::filesystem::exists(m_root / "a.dat"));
    EXPECT_EQ(ReadHostFile(m_root / "My documents" / "c.dat"), "a");
}

TEST_F(CFileTest, RemoveAndStatus) {
    WriteHostFile(m_root / "a.dat", "12345");
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(u"\\a.dat", status));
    EXPECT_EQ(status.m_size, 5);
    EXPECT_FALSE(status.m_isDirectory);
    // The status object is used again, so GetStatus has to overwrite the false left in
    // m_isDirectory by the file above.
    ASSERT_TRUE(CFile::GetStatus(u"\\My documents", status));
    EXPECT_TRUE(status.m_isDirectory);

    CFile::Remove(u"\\a.dat");
    // GetStatus answers false both for a missing path and for a refused one; Remove throws for
    // these and tells them apart by cause.
    EXPECT_FALSE(CFile::GetStatus(u"\\a.dat", status));
    EXPECT_FALSE(CFile::GetStatus(u"\\..\\root", status));
    EXPECT_EQ(CauseOf([] { CFile::Remove(u"\\a.dat"); }), CFileException::fileNotFound);
    EXPECT_EQ(CauseOf([] { CFile::Remove(u"\\a/b"); }), CFileException::badPath);
    EXPECT_EQ(CauseOf([] { CFile::Remove(u"\\My documents"); }), CFileException::accessDenied);
    EXPECT_TRUE(std::filesystem::is_directory(m_root / "My documents"));
}

TEST_F(CFileTest, ErrorMessageSaysWhatFailedWhereAndWhy) {
    struct Case {
        // Built from the cause, the path, the OS error, the operation and, for a rename, the
        // second path. The later ones can be left out: without an operation the message says
        // "use".
        CFileException error;
        std::u16string message;
    };
    const std::u16string page = u"\\My documents\\Skrivo Doc\\notefile0.dat";
    // A specific OS error decides the wording over the cause: badPath with ENAMETOOLONG reads "the
    // path is too long", while badPath with 0 falls back to "not allowed on this device".
    const Case cases[] = {
        {{CFileException::diskFull, page, ENOSPC, CFileException::opWrite},
         u"Could not write \\My documents\\Skrivo Doc\\notefile0.dat: the disk is full."},
        {{CFileException::badPath, u"\\..\\etc", 0, CFileException::opCreate},
         u"Could not create \\..\\etc: the path is not allowed on this device."},
        {{CFileException::accessDenied, u"\\note.info", EROFS, CFileException::opRemove},
         u"Could not remove \\note.info: the disk is read-only."},
        {{CFileException::hardIO, u"\\x"}, u"Could not use \\x: the disk reported an error."},
        // Each error the store can meet in words of its own, never "an unknown error".
        {{CFileException::genericException, u"\\a", EXDEV, CFileException::opRename, u"\\b"},
         u"Could not rename \\a to \\b: the two places are on different disks."},
        {{CFileException::badPath, page, ENAMETOOLONG, CFileException::opCreate},
         u"Could not create \\My documents\\Skrivo Doc\\notefile0.dat: the path is too long."},
        {{CFileException::badPath, page, ELOOP, CFileException::opOpen},
         u"Could not open \\My documents\\Skrivo Doc\\notefile0.dat: it is a link, or the path "
         u"holds too many links, which are not followed."},
        {{CFileException::diskFull, page, EDQUOT, CFileException::opWrite},
         u"Could not write \\My documents\\Skrivo Doc\\notefile0.dat: the disk space allowed to "
         u"this user is used up."},
        {{CFileException::genericException, page, EFBIG, CFileException::opWrite},
         u"Could not write \\My documents\\Skrivo Doc\\notefile0.dat: the file is larger than the "
         u"disk allows."},
        {{CFileException::genericException, u"\\p", ENXIO, CFileException::opCreate},
         u"Could not create \\p: no device answers for it."},
        {{CFileException::notRegularFile, u"\\p", 0, CFileException::opOpen},
         u"Could not open \\p: it is no file but a pipe, a device or a socket, and is left "
         u"untouched."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.error.ErrorMessage(), c.message);
        EXPECT_STRNE(c.error.what(), "");
    }
    EXPECT_EQ(CFileException::CauseFromErrno(ENOSPC), CFileException::diskFull);
    EXPECT_EQ(CFileException::CauseFromErrno(ENOENT), CFileException::fileNotFound);
    EXPECT_EQ(CFileException::CauseFromErrno(EACCES), CFileException::accessDenied);
    EXPECT_EQ(CFileException::CauseFromErrno(EIO), CFileException::hardIO);
}

TEST_F(CFileTest, FullDiskWritesTheBytesBeforeTheLimit) {
    CFile file(u"\\a.dat", kCreate);
    // The limit counts bytes across calls: "abcd" uses 4 of the 6, so the next write gets "ef"
    // onto the disk and then fails.
    FileFaults::FailWritesAfter(6);
    file.Write("abcd", 4);
    try {
        file.Write("efgh", 4);
        ADD_FAILURE() << "the write past the limit succeeded";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
        EXPECT_EQ(e.ErrorMessage(), u"Could not write \\a.dat: the disk is full.");
    }
    EXPECT_THROW(file.Write("i", 1), CFileException);  // the disk stays full
    // Writing no bytes needs no space, so it must succeed even with the limit used up.
    file.Write("", 0);
    file.Close();
    // CFile does not undo a failed write: the bytes that fitted stay in the file.
    EXPECT_EQ(ReadHostFile(m_root / "a.dat"), "abcdef");
}

TEST_F(CFileTest, ArmedRenameRemoveAndFlushFailOnceAtTheirStep) {
    for (const char* name : {"0", "1", "2", "3"}) WriteHostFile(m_root / name, name);
    // The number picks which rename fails, and only that one: the first passes, the second throws,
    // the third passes again.
    FileFaults::FailRename(2);
    CFile::Rename(u"\\0", u"\\a");
    EXPECT_THROW(CFile::Rename(u"\\1", u"\\b"), CFileException);
    CFile::Rename(u"\\2", u"\\c");
    // The failed attempt is counted too, hence 3 with only two files moved.
    EXPECT_EQ(FileFaults::RenameCount(), 3);
    EXPECT_TRUE(std::filesystem::exists(m_root / "1"));
    EXPECT_FALSE(std::filesystem::exists(m_root / "b"));

    FileFaults::FailRemove(1);
    EXPECT_THROW(CFile::Remove(u"\\3"), CFileException);
    EXPECT_TRUE(std::filesystem::exists(m_root / "3"));
    CFile::Remove(u"\\3");
    EXPECT_EQ(FileFaults::RemoveCount(), 2);

    // Opened before the fault is armed. The fault hits the first Flush made by any CFile, here the
    // one in the lambda, so this file's own Flush below goes through.
    CFile file(u"\\d", kCreate);
    FileFaults::FailFlush();
    EXPECT_EQ(CauseOf([] {
                  CFile f(u"\\e", kCreate);
                  f.Flush();
              }),
              CFileException::hardIO);
    file.Flush();

    FileFaults::Reset();
    EXPECT_EQ(FileFaults::RenameCount(), 0);
    EXPECT_EQ(FileFaults::RemoveCount(), 0);
}

}  // namespace
