// libFuzzer target for the reader of outside JSON, against the library's own parser: what the
// reader takes the library takes too, as the same document; what the library takes and nests no
// deeper than the limit, the reader takes as well.
#include "engine/files/JsonReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Iterative, so a deep document the library parsed cannot overflow the stack here either.
int depthOf(const Json& root)
{
    int deepest = 0;
    std::vector<std::pair<const Json*, int>> open{{&root, 1}};
    while (!open.empty()) {
        const auto [value, depth] = open.back();
        open.pop_back();
        if (!value->is_structured())
            continue;
        deepest = std::max(deepest, depth);
        for (const Json& child : *value)
            open.emplace_back(&child, depth + 1);
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<Json> read = JsonReader::parse(text, 1 << 20, error);
    // The library's parser recurses while copying and comparing, so only shallow texts go to it.
    const size_t opening =
        static_cast<size_t>(std::count(text.begin(), text.end(), '[') + std::count(text.begin(), text.end(), '{'));
    if (opening > 1000)
        return 0;
    const Json library = Json::parse(text.begin(), text.end(), nullptr, false);
    if (read) {
        if (library.is_discarded() || *read != library || depthOf(*read) > JsonReader::MaxDepth)
            std::abort();
    } else if (!library.is_discarded() && depthOf(library) <= JsonReader::MaxDepth) {
        std::abort();
    }
    return 0;
}
