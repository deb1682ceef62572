/*
 * Checks the project's 32-byte-block Rijndael in CBC mode against libmcrypt, then pins down its
 * padding, chaining and refusal of wrong sizes. Random input goes through both libraries and must
 * give equal bytes, and decrypting must return the text with its zero padding. Keys and vectors
 * are raw 32-byte strings, and a wrong size gives an empty optional instead of an exception.
 */
#include "engine/crypto/Base64.h"
#include "engine/crypto/Rijndael.h"

#include <gtest/gtest.h>
#include <mcrypt.h>

#include <random>

namespace {

std::string randomBytes(std::mt19937& random, std::size_t count)
{
    // The distribution draws int because the standard doesn't allow it for character types; the
    // cast then keeps the byte's bits.
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(count, '\0');
    for (char& b : bytes)
        b = static_cast<char>(byte(random));
    return bytes;
}

// libmcrypt's rijndael-256 in CBC mode over the text zero-padded to whole blocks, as the ad server does it.
std::string mcryptEncrypt(std::string plain, std::string key, std::string iv)
{
    MCRYPT module = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
    EXPECT_TRUE(module != MCRYPT_FAILED);
    EXPECT_EQ(mcrypt_enc_get_block_size(module), 32);
    EXPECT_EQ(mcrypt_generic_init(module, key.data(), static_cast<int>(key.size()), iv.data()), 0);
    // Rounds up to a multiple of 32: 0 stays 0, 1 and 32 become 32, 33 becomes 64.
    plain.resize((plain.size() + 31) / 32 * 32, '\0');
    // Empty text has no block to encrypt, so the library isn't called for it.
    if (!plain.empty())
        mcrypt_generic(module, plain.data(), static_cast<int>(plain.size()));
    mcrypt_generic_deinit(module);
    mcrypt_module_close(module);
    return plain;
}

TEST(RijndaelTest, MatchesLibmcryptOnRandomKeysVectorsAndLengths)
{
    // A fixed seed makes a failing length fail with the same bytes on the next run.
    std::mt19937 random(20250101);
    // Lengths 0 to 200 meet every remainder of a 32-byte block several times, including exact
    // multiples.
    for (std::size_t length = 0; length <= 200; ++length) {
        const std::string key = randomBytes(random, 32);
        const std::string iv = randomBytes(random, 32);
        const std::string plain = randomBytes(random, length);
        const std::optional<std::string> ours = Rijndael::encryptCbc(plain, key, iv);
        ASSERT_TRUE(ours.has_value());
        ASSERT_EQ(*ours, mcryptEncrypt(plain, key, iv)) << "length " << length;
        const std::optional<std::string> back = Rijndael::decryptCbc(*ours, key, iv);
        ASSERT_TRUE(back.has_value());
        // The cipher text doesn't record the original length, so the decrypted text is expected to
        // keep its padding zeros.
        std::string padded = plain;
        padded.resize(ours->size(), '\0');
        EXPECT_EQ(*back, padded) << "length " << length;
    }
}

TEST(RijndaelTest, ZeroPaddingGivesWholeBlocksAndTheBase64Lengths)
{
    const std::string key = "example-house-ad-key-replace-me!";
    const std::string iv = *Base64::decode("AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=");
    const struct {
        std::size_t plain;
        std::size_t cipher;
        // Base64 turns each started group of 3 bytes into 4 characters: 32 bytes make 11 groups
        // and 44 characters, 64 make 22 and 88, 96 make 32 and 128.
        std::size_t base64;
    } cases[] = {{0, 0, 0}, {1, 32, 44}, {32, 32, 44}, {33, 64, 88}, {64, 64, 88}, {65, 96, 128}};
    for (const auto& c : cases) {
        const std::optional<std::string> cipher = Rijndael::encryptCbc(std::string(c.plain, 'a'), key, iv);
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(cipher->size(), c.cipher) << c.plain;
        EXPECT_EQ(Base64::encode(*cipher).size(), c.base64) << c.plain;
    }
}

TEST(RijndaelTest, TheVectorChainsTheBlocks)
{
    const std::string key(32, 'k');
    const std::string plain(64, 'p');  // two equal blocks
    const std::string cipher = *Rijndael::encryptCbc(plain, key, std::string(32, '\0'));
    // Without chaining, two equal blocks under one key would encrypt to equal halves.
    EXPECT_NE(cipher.substr(0, 32), cipher.substr(32, 32));
    EXPECT_NE(cipher, *Rijndael::encryptCbc(plain, key, std::string(32, '\1')));
}

TEST(RijndaelTest, WrongSizesAreRefused)
{
    const std::string good(32, 'x');
    // 16 and 24 are key sizes Rijndael itself knows, yet only 32 is accepted here. 44 is the
    // length of a 32-byte key still in Base64.
    for (std::size_t size : {0u, 16u, 24u, 31u, 33u, 44u}) {
        const std::string bad(size, 'x');
        EXPECT_EQ(Rijndael::encryptCbc("text", bad, good), std::nullopt) << "key " << size;
        EXPECT_EQ(Rijndael::encryptCbc("text", good, bad), std::nullopt) << "vector " << size;
        EXPECT_EQ(Rijndael::decryptCbc(std::string(32, 'c'), bad, good), std::nullopt) << "key " << size;
    }
    // Cipher text must be whole blocks. None at all is valid and gives an empty string, not a
    // refusal.
    EXPECT_EQ(Rijndael::decryptCbc(std::string(33, 'c'), good, good), std::nullopt);
    EXPECT_EQ(Rijndael::decryptCbc("", good, good), std::string());
}

TEST(RijndaelTest, StripZeroPaddingTakesOnlyTrailingZeros)
{
    // Explicit lengths carry the zeros into the strings. The zero between a and b stays, and only
    // the two at the end go.
    EXPECT_EQ(Rijndael::stripZeroPadding(std::string("a\0b\0\0", 5)), std::string_view("a\0b", 3));
    EXPECT_EQ(Rijndael::stripZeroPadding(std::string(4, '\0')), "");
    EXPECT_EQ(Rijndael::stripZeroPadding("abc"), "abc");
}

}  // namespace
