// The store tests' fixture: a temporary device per test, unarmed file faults, and a recorder that
// answers message boxes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/FileFaults.h"
#include "platform/files/Folder.h"
#include "tests/store/TestBook.h"
#include "tests/support/TempDevice.h"

// Each test gets its own device (with the note folder made), its own answers to message boxes,
// and unarmed faults.
class StoreTest : public TempDeviceTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TempDeviceTest::SetUp());
        ASSERT_TRUE(Folder::Create(kFolder));
        boxes.clear();
        TestPrompt().answer = [this](const PromptRequest& request) {
            return (request.type & 0x0Fu) == MB_YESNO ? yesNoAnswer : IDOK;
        };
    }
    void TearDown() override {
        TestPrompt().answer = {};
        boxes.clear();
        TempDeviceTest::TearDown();
    }
    // A new device for the next case of a table: ASSERT_NO_FATAL_FAILURE(FreshDevice()).
    void FreshDevice() {
        TearDown();
        SetUp();
    }
    // Pages 0 .. markers.size() - 1 of the given markers, and the index counting them.
    void StorePages(const std::vector<int>& markers, int width, int height,
                    const std::u16string& folder = kFolder) {
        for (std::size_t i = 0; i < markers.size(); ++i)
            WriteDeviceFile(PagePath(int(i), folder), MarkedPage(markers[i], width, height));
        WriteDeviceFile(IndexPath(folder), LongBytes(int(markers.size())));
    }

    // The stored pages 0 .. n - 1 of the test size, marked 0 .. n - 1, opened at page `at` as the
    // window would.
    std::unique_ptr<OpenBook> Open(int n, int at) {
        std::vector<int> markers;
        for (int i = 0; i < n; ++i) markers.push_back(i);
        StorePages(markers, kTestWidth, kTestHeight);
        auto page = std::make_unique<OpenBook>(kTestWidth, kTestHeight);
        EXPECT_EQ(page->PageAt(at), Marker(at));
        return page;
    }

    // Every file of a folder with its bytes.
    static std::map<std::u16string, Bytes> Snapshot(const std::u16string& folder = kFolder) {
        std::map<std::u16string, Bytes> out;
        for (const FolderEntry& entry : Folder::Enumerate(folder))
            if (!entry.isDirectory) out[entry.name] = *ReadDeviceFile(folder + u"\\" + entry.name);
        return out;
    }

    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> out;
        for (const auto& box : boxes) out.push_back(box.text);
        return out;
    }

    std::vector<PromptRequest>& boxes = TestPrompt().boxes;
    int yesNoAnswer = IDYES;
};
