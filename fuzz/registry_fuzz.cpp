// The registry-file reader on any bytes: it never fails, it reads the same whether the bytes
// come whole or in small pieces, and what it read is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/registry/RegParser.h"
#include "platform/registry/RegWriter.h"

namespace {

RegTree Read(std::string_view bytes, std::size_t piece) {
    RegParser parser;
    while (bytes.size() > piece) {
        parser.Feed(bytes.substr(0, piece));
        bytes.remove_prefix(piece);
    }
    parser.Feed(bytes);
    return parser.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RegTree whole = Read(bytes, size + 1);
    const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 7;
    if (!(Read(bytes, piece) == whole)) std::abort();
    const std::string text = RegWriter::Write(whole);
    if (!(Read(text, text.size() + 1) == whole)) std::abort();
    return 0;
}
