#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The `d` parameter of a house ad request, read back: standard Base64 of Rijndael-256 cipher bytes
// (CBC, zero padding) over the five fields the game joins with "|": its glintcrest id, its product
// name in lower case, the device's IPv4 address, the device model and its unique identifier.
class DeviceDescription {
public:
    static constexpr std::size_t FieldCount = 5;

    // The fields, or nullopt with the reason in `error` when the text cannot be read with this key and vector.
    static std::optional<std::vector<std::string>> decrypt(std::string_view data, std::string_view key,
                                                           std::string_view ivBase64, std::string& error);
    // "glintcrest id 1001 | product 'slam shaft' | address '10.0.0.2' | model 'X' | identifier 'Y'"
    static std::string describe(const std::vector<std::string>& fields);
};
