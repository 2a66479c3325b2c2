// The texts of failures that end a command.
#include "platform/ui/qt/Guarded.h"

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/base/Utf.h"
#include "platform/files/CFileException.h"
#include "platform/ui/MessageBox.h"

namespace ui_detail {

namespace {

constexpr const char16_t* kOutOfMemory = u"There is not enough memory to finish this command.";
constexpr const char16_t* kUnexpected =
    u"This command could not be finished because of an unexpected error.";

std::u16string HostFileFailure(const std::filesystem::filesystem_error& error) {
    // The reason in the host's words, without the host path, which means nothing on the device.
    const std::u16string reason =
        Utf::FromUtf8(error.code().message()).value_or(u"no reason given");
    return u"This command could not be finished because a file or folder could not be "
           u"reached (" +
           reason + u").";
}

}  // namespace

void TellFailure(std::exception_ptr failure) noexcept {
    try {
        try {
            std::rethrow_exception(failure);
        } catch (const CFileException& error) {
            ::MessageBox(error.ErrorMessage());
        } catch (const std::bad_alloc&) {
            ::MessageBox(kOutOfMemory, {}, MB_OK | MB_ICONERROR);
        } catch (const std::length_error&) {
            ::MessageBox(kOutOfMemory, {}, MB_OK | MB_ICONERROR);
        } catch (const std::filesystem::filesystem_error& error) {
            ::MessageBox(HostFileFailure(error), {}, MB_OK | MB_ICONERROR);
        } catch (...) {
            ::MessageBox(kUnexpected, {}, MB_OK | MB_ICONERROR);
        }
    } catch (...) {
        // The box itself could not be shown (no memory even for that): the command has ended
        // all the same, and the loop must not see the failure.
    }
}

}  // namespace ui_detail
