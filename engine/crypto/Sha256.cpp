#include "engine/crypto/Sha256.h"

#include <openssl/evp.h>

#include <memory>

namespace {

// The digest fetched once and a context per thread, used again for each digest: a one-shot call
// fetches and makes both each time, three allocations for every save of the record.
struct Hasher {
    using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
    Context context{EVP_MD_CTX_new(), &EVP_MD_CTX_free};

    static const EVP_MD* sha256()
    {
        static EVP_MD* const fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
        return fetched;
    }

    bool digest(std::string_view bytes, Sha256::Digest& out) const
    {
        unsigned int length = 0;
        return context && sha256() && EVP_DigestInit_ex2(context.get(), sha256(), nullptr) == 1 &&
               EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) == 1 &&
               EVP_DigestFinal_ex(context.get(), out.data(), &length) == 1;
    }
};

}  // namespace

Sha256::Digest Sha256::digest(std::string_view bytes)
{
    thread_local const Hasher hasher;
    Digest out{};
    if (!hasher.digest(bytes, out)) {
        unsigned int length = 0;
        EVP_Digest(bytes.data(), bytes.size(), out.data(), &length, EVP_sha256(), nullptr);
    }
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
