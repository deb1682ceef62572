#include "engine/crypto/Sha256.h"

#include <openssl/evp.h>

Sha256::Digest Sha256::digest(std::string_view bytes)
{
    Digest out{};
    unsigned int length = 0;
    // One-shot EVP call: no context to leak, and it cannot fail for an in-memory input.
    EVP_Digest(bytes.data(), bytes.size(), out.data(), &length, EVP_sha256(), nullptr);
    return out;
}

std::string Sha256::hexDigest(std::string_view bytes)
{
    static constexpr char Digits[] = "0123456789abcdef";
    const Digest d = digest(bytes);
    std::string hex(d.size() * 2, '0');
    for (size_t i = 0; i < d.size(); ++i) {
        hex[2 * i] = Digits[d[i] >> 4];
        hex[2 * i + 1] = Digits[d[i] & 0x0f];
    }
    return hex;
}
