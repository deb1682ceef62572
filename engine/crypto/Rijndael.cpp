/*
 * Builds the substitution tables at compile time from field arithmetic, expands a key into round
 * keys, and runs the block rounds in both directions. The CBC functions check sizes, construct a
 * cipher for the call and feed it one block at a time, with the vector standing in as the cipher
 * block before the first. Block steps work in place on a column-major state, and decryption undoes
 * the encryption steps in exactly the reverse order, so a change to one direction needs its
 * counterpart in the other.
 */
#include "engine/crypto/Rijndael.h"

#include <cassert>

namespace {

constexpr int Columns = static_cast<int>(Rijndael::BlockSize / 4);  // Nb = 8
constexpr int KeyWords = static_cast<int>(Rijndael::KeySize / 4);   // Nk = 8
// How far each row of the state turns left; these offsets belong to the 8-column block.
constexpr int RowShift[4] = {0, 1, 3, 4};

constexpr std::uint8_t rotateLeft(std::uint8_t x, int bits)
{
    return static_cast<std::uint8_t>((x << bits) | (x >> (8 - bits)));
}

// Multiplication by x in GF(2^8) modulo the Rijndael polynomial.
constexpr std::uint8_t xtime(std::uint8_t x)
{
    // When the top bit is shifted out, the reduction is folded in: 0x80 becomes 0x1b.
    return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0x00));
}

// Shift and add, where addition is XOR: each set bit of b adds a times that power of x. For a =
// 0x80 and b = 3 the sum is 0x80 ^ 0x1b = 0x9b.
constexpr std::uint8_t multiply(std::uint8_t a, std::uint8_t b)
{
    std::uint8_t product = 0;
    while (b) {
        if (b & 1)
            product ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return product;
}

// The S-box from its definition: walk the field's multiplicative group with p (times 3) and q
// (divided by 3, so q is p's inverse), and apply the affine map to the inverse.
constexpr std::array<std::uint8_t, 256> makeSubstitution()
{
    std::array<std::uint8_t, 256> box{};
    std::uint8_t p = 1;
    std::uint8_t q = 1;
    // 3 generates the whole group, so p visits all 255 nonzero values before it returns to 1. The
    // first pass gives p = 3 and q = 0xf6; the last one fills box[1].
    do {
        p = static_cast<std::uint8_t>(p ^ xtime(p));
        q = static_cast<std::uint8_t>(q ^ (q << 1));
        q = static_cast<std::uint8_t>(q ^ (q << 2));
        q = static_cast<std::uint8_t>(q ^ (q << 4));
        if (q & 0x80)
            q ^= 0x09;
        const auto affine =
            static_cast<std::uint8_t>(q ^ rotateLeft(q, 1) ^ rotateLeft(q, 2) ^ rotateLeft(q, 3) ^ rotateLeft(q, 4));
        box[p] = static_cast<std::uint8_t>(affine ^ 0x63);
    } while (p != 1);
    box[0] = 0x63;  // zero has no inverse
    return box;
}

// Relies on the box being a permutation: a repeated output would overwrite one slot and leave
// another at zero.
constexpr std::array<std::uint8_t, 256> invert(const std::array<std::uint8_t, 256>& box)
{
    std::array<std::uint8_t, 256> inverse{};
    for (int i = 0; i < 256; ++i)
        inverse[box[i]] = static_cast<std::uint8_t>(i);
    return inverse;
}

constexpr std::array<std::uint8_t, 256> Substitution = makeSubstitution();
constexpr std::array<std::uint8_t, 256> InverseSubstitution = invert(Substitution);
static_assert(Substitution[0x01] == 0x7c && Substitution[0x53] == 0xed);

using Block = Rijndael::Block;

// The state is column-major, as the bytes arrive: byte 4c + r is row r of column c.
std::uint8_t& at(Block& block, int row, int column)
{
    return block[static_cast<std::size_t>(column * 4 + row)];
}

void substitute(Block& block, const std::array<std::uint8_t, 256>& box)
{
    for (std::uint8_t& b : block)
        b = box[b];
}

void shiftRows(Block& block, bool inverse)
{
    for (int row = 1; row < 4; ++row) {
        std::uint8_t turned[Columns];
        // Turning left by the remainder completes a full circle: row 2 goes 3 places forward in
        // encryption and 5 more in decryption, 8 in all.
        const int shift = inverse ? Columns - RowShift[row] : RowShift[row];
        for (int c = 0; c < Columns; ++c)
            turned[c] = at(block, row, (c + shift) % Columns);
        for (int c = 0; c < Columns; ++c)
            at(block, row, c) = turned[c];
    }
}

// Each column times the fixed matrix whose rows are the given first row turned right.
void mixColumns(Block& block, const std::uint8_t (&row)[4])
{
    for (int c = 0; c < Columns; ++c) {
        // The column is copied first because its new bytes are written while the old ones are
        // still needed.
        std::uint8_t a[4];
        for (int r = 0; r < 4; ++r)
            a[r] = at(block, r, c);
        for (int r = 0; r < 4; ++r) {
            std::uint8_t sum = 0;
            // The index turns the first row right by r: for row 1, {2, 3, 1, 1} is read as 1, 2,
            // 3, 1.
            for (int k = 0; k < 4; ++k)
                sum ^= multiply(row[(k - r + 4) % 4], a[k]);
            at(block, r, c) = sum;
        }
    }
}

constexpr std::uint8_t MixRow[4] = {2, 3, 1, 1};
// The inverse of the MixRow matrix in this field, so the two must change together.
constexpr std::uint8_t InverseMixRow[4] = {14, 11, 13, 9};

std::uint32_t substituteWord(std::uint32_t word)
{
    std::uint32_t out = 0;
    for (int shift = 24; shift >= 0; shift -= 8)
        out |= static_cast<std::uint32_t>(Substitution[(word >> shift) & 0xff]) << shift;
    return out;
}

// Checked before a cipher is constructed, since the constructor has only an assert, which
// disappears when NDEBUG is defined.
bool validSizes(std::string_view key, std::string_view iv)
{
    return key.size() == Rijndael::KeySize && iv.size() == Rijndael::BlockSize;
}

// Bytes beyond a short input stay zero, which is what pads the last block in encryptCbc.
Block blockOf(std::string_view bytes)
{
    Block block{};
    for (std::size_t i = 0; i < bytes.size() && i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(bytes[i]);
    return block;
}

void xorInto(Block& block, const Block& other)
{
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] ^= other[i];
}

void append(std::string& out, const Block& block)
{
    out.append(reinterpret_cast<const char*>(block.data()), block.size());
}

}  // namespace

Rijndael::Rijndael(std::string_view key)
{
    assert(key.size() == KeySize);
    expandKey(key);
}

void Rijndael::expandKey(std::string_view key)
{
    for (int i = 0; i < KeyWords; ++i) {
        std::uint32_t word = 0;
        // The first byte ends up highest: 01 02 03 04 becomes 0x01020304. addRoundKey depends on
        // this when it takes row 0 from the top byte.
        for (int b = 0; b < 4; ++b)
            word = (word << 8) | static_cast<std::uint8_t>(key[static_cast<std::size_t>(i * 4 + b)]);
        _roundKeys[static_cast<std::size_t>(i)] = word;
    }
    std::uint8_t roundConstant = 1;
    // 15 round keys of 8 words make 120 words, of which the key itself supplies the first 8.
    for (std::size_t i = KeyWords; i < RoundKeyWords; ++i) {
        std::uint32_t word = _roundKeys[i - 1];
        // Word 8 mixes in word 7 rotated by a byte, substituted and combined with the round
        // constant; word 12 mixes in word 11 with substitution alone; words 9 to 11 take their
        // predecessor unchanged.
        if (i % KeyWords == 0) {
            word = substituteWord((word << 8) | (word >> 24)) ^ (static_cast<std::uint32_t>(roundConstant) << 24);
            roundConstant = xtime(roundConstant);
        } else if (i % KeyWords == 4) {
            word = substituteWord(word);
        }
        _roundKeys[i] = _roundKeys[i - KeyWords] ^ word;
    }
}

void Rijndael::addRoundKey(Block& block, int round) const
{
    for (int c = 0; c < Columns; ++c) {
        // Round 0 uses words 0 to 7, round 1 words 8 to 15, and so on up to word 119.
        const std::uint32_t word = _roundKeys[static_cast<std::size_t>(round * Columns + c)];
        for (int r = 0; r < 4; ++r)
            at(block, r, c) ^= static_cast<std::uint8_t>(word >> (24 - 8 * r));
    }
}

void Rijndael::encryptBlock(Block& block) const
{
    addRoundKey(block, 0);
    for (int round = 1; round <= Rounds; ++round) {
        substitute(block, Substitution);
        shiftRows(block, false);
        // The last round has no column mixing, and decryptBlock skips it for the same round.
        if (round < Rounds)
            mixColumns(block, MixRow);
        addRoundKey(block, round);
    }
}

void Rijndael::decryptBlock(Block& block) const
{
    // Starts with the last round key, and within a round undoes key, mixing, shift and
    // substitution in that order.
    for (int round = Rounds; round >= 1; --round) {
        addRoundKey(block, round);
        if (round < Rounds)
            mixColumns(block, InverseMixRow);
        shiftRows(block, true);
        substitute(block, InverseSubstitution);
    }
    addRoundKey(block, 0);
}

std::optional<std::string> Rijndael::encryptCbc(std::string_view plain, std::string_view key, std::string_view iv)
{
    if (!validSizes(key, iv))
        return std::nullopt;
    const Rijndael cipher(key);
    Block chain = blockOf(iv);
    std::string out;
    // Rounds up to whole blocks: 33 bytes reserve 64, and 0 reserve none.
    out.reserve((plain.size() + BlockSize - 1) / BlockSize * BlockSize);
    for (std::size_t offset = 0; offset < plain.size(); offset += BlockSize) {
        Block block = blockOf(plain.substr(offset, BlockSize));  // the last one comes zero-padded
        xorInto(block, chain);
        cipher.encryptBlock(block);
        append(out, block);
        // The next block is combined with this cipher block, so equal plain blocks do not simply
        // repeat in the output.
        chain = block;
    }
    return out;
}

std::optional<std::string> Rijndael::decryptCbc(std::string_view cipherText, std::string_view key, std::string_view iv)
{
    if (!validSizes(key, iv) || cipherText.size() % BlockSize != 0)
        return std::nullopt;
    const Rijndael cipher(key);
    Block chain = blockOf(iv);
    std::string out;
    out.reserve(cipherText.size());
    for (std::size_t offset = 0; offset < cipherText.size(); offset += BlockSize) {
        // Kept apart because decryptBlock overwrites its argument, while the next block still
        // needs these cipher bytes for its XOR.
        const Block encrypted = blockOf(cipherText.substr(offset, BlockSize));
        Block block = encrypted;
        cipher.decryptBlock(block);
        xorInto(block, chain);
        append(out, block);
        chain = encrypted;
    }
    return out;
}

// The result is a view into the caller's bytes and lives only as long as they do; input of nothing
// but zeros gives an empty view.
std::string_view Rijndael::stripZeroPadding(std::string_view padded)
{
    while (!padded.empty() && padded.back() == '\0')
        padded.remove_suffix(1);
    return padded;
}
