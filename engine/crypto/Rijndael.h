#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Rijndael with a 256-bit key and a 256-bit block: 14 rounds over 32-byte blocks. This is not AES,
// which fixes the block at 128 bits; the publisher's ad server speaks this wider variant, which no
// maintained library offers. Bytes travel in std::string, as the other crypto helpers have them.
//
//   std::optional<std::string> cipher = Rijndael::encryptCbc(plain, key, iv);  // key, iv: 32 bytes each
class Rijndael {
public:
    static constexpr std::size_t KeySize = 32;
    static constexpr std::size_t BlockSize = 32;
    using Block = std::array<std::uint8_t, BlockSize>;

    // The key must be KeySize bytes.
    explicit Rijndael(std::string_view key);

    void encryptBlock(Block& block) const;
    void decryptBlock(Block& block) const;

    // CBC with zero padding: zero bytes up to the next multiple of the block size, none when the
    // length already is one (so empty text gives an empty cipher). nullopt when the key or the
    // vector is not 32 bytes long.
    static std::optional<std::string> encryptCbc(std::string_view plain, std::string_view key, std::string_view iv);
    // The padded plain bytes back; nullopt for a wrong key or vector size or a cipher whose length
    // is not a multiple of the block size. Zero padding cannot be told from trailing zero bytes of
    // the text itself: stripZeroPadding takes both away.
    static std::optional<std::string> decryptCbc(std::string_view cipher, std::string_view key, std::string_view iv);
    static std::string_view stripZeroPadding(std::string_view padded);

private:
    static constexpr int Rounds = 14;
    static constexpr std::size_t RoundKeyWords = (Rounds + 1) * BlockSize / 4;

    void expandKey(std::string_view key);
    void addRoundKey(Block& block, int round) const;

    std::array<std::uint32_t, RoundKeyWords> _roundKeys{};
};
