/*
 * Compares the SHA-256 and Base64 code with known input and output pairs, and checks that
 * malformed Base64 yields no value rather than a partial result. Both work on raw bytes, so the
 * cases include long input and bytes that aren't text.
 */
#include "engine/crypto/Base64.h"
#include "engine/crypto/Sha256.h"

#include <gtest/gtest.h>

namespace {

TEST(Sha256Test, KnownVectorsInLowerCaseHex)
{
    const struct {
        std::string input;
        const char* hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // The message shows at most 20 characters, or a failure on the last case would print a
    // million.
    for (const auto& c : cases)
        EXPECT_EQ(Sha256::hexDigest(c.input), c.hex) << c.input.substr(0, 20);
}

TEST(Sha256Test, DigestBytesMatchTheHexText)
{
    // The first and last bytes are those at the ends of the "abc" hex text above.
    const Sha256::Digest d = Sha256::digest("abc");
    EXPECT_EQ(d[0], 0xba);
    EXPECT_EQ(d[31], 0xad);
}

TEST(Base64Test, KnownVectorsBothWays)
{
    // The last row gives its length of 3, because its first byte is zero and would otherwise end
    // the string.
    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe", 3), "AP/+"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::encode(c.bytes), c.text);
        EXPECT_EQ(Base64::decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64Test, TextThatIsNotBase64DecodesToNothing)
{
    // These have a wrong length, missing or misplaced padding, white space, a character outside
    // the alphabet, or text after the padding.
    for (const char* text : {"Zg=", "Zg", "Z===", "Zm9v\n", "Zm 9", "Zm9*", "=Zm9", "Zg==Zg=="})
        EXPECT_EQ(Base64::decode(text), std::nullopt) << text;
}

}  // namespace
