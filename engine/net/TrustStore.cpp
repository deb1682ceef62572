/*
 * Loads the certificate authorities on a second thread and hands them to OpenSSL contexts. The
 * constructor starts load(), whose result stays in _loading until ready() finds it there and
 * take() moves it into _store. Taking it makes the future invalid, so its validity also tells
 * whether the result is still to come.
 */
#include "engine/net/TrustStore.h"

#include "engine/core/Log.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <chrono>

namespace {

// Where this libcurl finds the system's authorities.
std::string defaultBundle()
{
    std::string path;
    if (CURL* easy = curl_easy_init()) {
        char* info = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_CAINFO, &info) == CURLE_OK && info)
            path = info;
        curl_easy_cleanup(easy);
    }
    return path;
}

}  // namespace

TrustStore::TrustStore(std::string bundlePath)
{
    if (bundlePath.empty())
        bundlePath = defaultBundle();
    _loading = std::async(std::launch::async, &TrustStore::load, std::move(bundlePath));
}

TrustStore::~TrustStore()
{
    // A result not yet taken still owns its store, so it is fetched first, waiting for the thread
    // if need be.
    if (_loading.valid())
        _store = _loading.get().store;
    X509_STORE_free(_store);
}

TrustStore::Loaded TrustStore::load(std::string bundlePath)
{
    Loaded loaded;
    loaded.store = X509_STORE_new();
    if (!loaded.store || bundlePath.empty() || X509_STORE_load_file(loaded.store, bundlePath.c_str()) != 1)
        loaded.failure = "HTTP: no certificate authorities in '" + bundlePath + "'; secure connections will fail.";
    return loaded;
}

void TrustStore::take() const
{
    Loaded loaded = _loading.get();
    _store = loaded.store;
    if (!loaded.failure.empty())
        Log::warning(loaded.failure);
}

bool TrustStore::ready() const
{
    if (_loading.valid() && _loading.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        take();
    return !_loading.valid();
}

void TrustStore::installInto(void* sslContext) const
{
    // The set1 call gives the context a reference of its own, so _store stays owned here.
    if (ready() && _store)
        SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), _store);
}
