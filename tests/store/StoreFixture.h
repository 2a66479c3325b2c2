// The store tests' fixture: a temporary device root per test, unarmed file faults, and a
// recorder that answers message boxes.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/DevicePath.h"
#include "platform/files/FileFaults.h"
#include "platform/files/Folder.h"
#include "tests/store/TestBook.h"

// Each test gets its own device root, its own answers to message boxes, and unarmed faults.
class StoreTest : public testing::Test {
  protected:
    void SetUp() override {
        static int serial = 0;
        m_root = std::filesystem::temp_directory_path() /
                 ("skrivo-store-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        DevicePath::SetRoot(m_root);
        ASSERT_TRUE(Folder::Create(kFolder));
        FileFaults::Reset();
        boxes.clear();
        TestPrompt().answer = [this](const PromptRequest& request) {
            return (request.type & 0x0Fu) == MB_YESNO ? yesNoAnswer : IDOK;
        };
    }
    void TearDown() override {
        TestPrompt().answer = {};
        boxes.clear();
        FileFaults::Reset();
        std::filesystem::remove_all(m_root);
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

    std::filesystem::path m_root;
    std::vector<PromptRequest>& boxes = TestPrompt().boxes;
    int yesNoAnswer = IDYES;
};
