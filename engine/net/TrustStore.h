#pragma once

#include <future>
#include <string>

typedef struct x509_store_st X509_STORE;

// The certificate authorities that TLS peers are checked against: libcurl's bundle of the system's
// authorities, or another file for tests. Parsing the bundle takes tens of milliseconds, so it is
// read on a thread of its own from the moment the store is made; until it is ready, an HTTPS
// transfer waits instead of stalling the frame that starts it.
class TrustStore {
public:
    // An empty path takes libcurl's default bundle.
    explicit TrustStore(std::string bundlePath = {});
    ~TrustStore();
    TrustStore(const TrustStore&) = delete;
    TrustStore& operator=(const TrustStore&) = delete;

    // Loaded (or failed to load, leaving a store that trusts no one); never waits.
    bool ready() const;
    // Hands the store to an OpenSSL context (an SSL_CTX*) about to make a connection; once ready().
    void installInto(void* sslContext) const;

private:
    struct Loaded {
        X509_STORE* store = nullptr;
        std::string failure;  // logged on the main thread, by ready()
    };
    static Loaded load(std::string bundlePath);
    void take() const;

    mutable std::future<Loaded> _loading;
    mutable X509_STORE* _store = nullptr;
};
