/*
 * Turns the text of an encrypted device description back into its fields, and the fields into one
 * line of text. decrypt() undoes the layers from the outside in (Base64, cipher, padding,
 * separators) and stops at the first that fails, with the reason in error. describe() labels the
 * fields in the order decrypt() returns them.
 */
#include "tools/publisher-server/DeviceDescription.h"

#include "engine/crypto/Base64.h"
#include "engine/crypto/Rijndael.h"

std::optional<std::vector<std::string>> DeviceDescription::decrypt(std::string_view data, std::string_view key,
                                                                   std::string_view ivBase64, std::string& error)
{
    const std::optional<std::string> cipher = Base64::decode(data);
    if (!cipher) {
        error = "not Base64";
        return std::nullopt;
    }
    const std::optional<std::string> iv = Base64::decode(ivBase64);
    if (!iv || iv->size() != Rijndael::BlockSize || key.size() != Rijndael::KeySize) {
        error = "the deployment's key or vector has the wrong size";
        return std::nullopt;
    }
    const std::optional<std::string> plain = Rijndael::decryptCbc(*cipher, key, *iv);
    if (!plain) {
        error = "not whole 32-byte blocks";
        return std::nullopt;
    }
    const std::string_view text = Rijndael::stripZeroPadding(*plain);
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Empty fields are kept, so a missing value doesn't shift the later ones: "7|x||y|z" still
    // gives five fields, the third empty.
    for (std::size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', start)) {
        fields.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    fields.emplace_back(text.substr(start));
    // A wrong key can decipher without an error and give noise, so the number of fields is what
    // tells the two apart.
    if (fields.size() != FieldCount) {
        error = std::to_string(fields.size()) + " fields instead of " + std::to_string(FieldCount) +
            " (another key, or not the game's)";
        return std::nullopt;
    }
    return fields;
}

std::string DeviceDescription::describe(const std::vector<std::string>& fields)
{
    static constexpr const char* Names[FieldCount] = {"glintcrest id", "product", "address", "model", "identifier"};
    std::string out;
    for (std::size_t i = 0; i < fields.size() && i < FieldCount; ++i) {
        if (i > 0)
            out += " | ";
        out += Names[i];
        out += i == 0 ? " " + fields[i] : " '" + fields[i] + "'";
    }
    return out;
}
