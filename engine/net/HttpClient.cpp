/*
 * Runs HTTP requests on libcurl's multi interface without blocking: start sets a transfer up, and
 * poll, called repeatedly, moves all of them forward. A finished hop goes through transferEnded,
 * which either aims the same transfer at a redirect target or concludes it. Every outcome,
 * including a refusal in start, passes through end, which finishes the request and records it.
 * HTTPS hops wait in the list until the trust store is ready. The total time limit runs from the
 * sending of the request, across waits and redirects.
 */
#include "engine/net/HttpClient.h"

#include "engine/net/PictureDecoder.h"
#include "engine/net/Url.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"

#include <curl/curl.h>

#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;

CURLM* multiOf(void* handle)
{
    return static_cast<CURLM*>(handle);
}

void initialiseCurl()
{
    // The static makes libcurl's global set-up run once per process, however many clients are
    // made.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

bool isRedirectStatus(long status)
{
    // Other 3xx codes, such as 304, are taken as final answers.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

CURLcode onTlsContext(CURL* /*easy*/, void* sslContext, void* trust)
{
    // libcurl calls this while it sets up a TLS connection. aim holds HTTPS hops back until the
    // store is ready, so the authorities are loaded by then.
    static_cast<const TrustStore*>(trust)->installInto(sslContext);
    return CURLE_OK;
}

std::string bytesText(std::size_t bytes)
{
    // Whole megabytes are shortened: 8388608 gives "8 MB", 1500000 gives "1500000 bytes".
    return bytes % (1 << 20) == 0 ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes) + " bytes";
}

}  // namespace

// One request's libcurl handle and what must live as long as it. libcurl keeps raw pointers to
// this object and its error buffer, so it is held by unique_ptr and does not move when the list
// grows.
struct HttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;  // the address of the current hop
    int redirects = 0;
    bool overflow = false;         // the body passed the request's cap
    bool waitingForTrust = false;  // an HTTPS hop held back until the authorities are loaded
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer()
    {
        curl_slist_free_all(headers);
        if (easy)
            curl_easy_cleanup(easy);
    }
};

HttpClient::HttpClient(std::string trustedAuthoritiesFile)
{
    initialiseCurl();
    _multi = curl_multi_init();
    _trust = std::make_unique<TrustStore>(std::move(trustedAuthoritiesFile));
    _current = this;
}

HttpClient::~HttpClient()
{
    // Each end call removes its transfer, so the loop finishes. The easy handles must be gone
    // before the multi handle is cleaned up.
    while (!_transfers.empty())
        end(*_transfers.back(), Result::ConnectionError, "the HTTP client closed");
    curl_multi_cleanup(multiOf(_multi));
    // A newer client may have taken the place; then it is left alone.
    if (_current == this)
        _current = nullptr;
}

void HttpClient::start(std::shared_ptr<HttpRequest> request)
{
    // The reference stays valid after request is moved below, because the transfer then owns the
    // request.
    HttpRequest& r = *request;
    if (Application::offline() || !_multi) {
        end(r, Result::ConnectionError, "no network");
        return;
    }
    if (!Url::isFetchable(r._url)) {
        end(r, Result::ConnectionError, "not an address the game fetches (https, or http to this machine)");
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.request = std::move(request);
    t.easy = curl_easy_init();
    if (!t.easy) {
        end(r, Result::ConnectionError, "libcurl could not make a transfer");
        return;
    }
    // Lets poll find the transfer again from the easy handle libcurl reports.
    curl_easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &HttpClient::onBody);
    curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, so every hop meets the address rule.
    curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 means the certificate must also carry the name of the host.
    curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The authorities come from the trust store, read beside the frames rather than in one.
    curl_easy_setopt(t.easy, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(t.easy, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(t.easy, CURLOPT_SSL_CTX_FUNCTION, &onTlsContext);
    curl_easy_setopt(t.easy, CURLOPT_SSL_CTX_DATA, _trust.get());
    curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_timeouts.connect.count()));
    // Stops an answer whose announced length is over the cap; onBody catches those that announce
    // none.
    curl_easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r._bodyLimit));
    // Loopback addresses are reached directly even when a proxy is configured.
    curl_easy_setopt(t.easy, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
    curl_easy_setopt(t.easy, CURLOPT_USERAGENT, (Application::productName() + "/" + Application::version()).c_str());
    if (r._method == HttpRequest::Method::Post) {
        t.headers = curl_slist_append(nullptr, ("Content-Type: " + r._postContentType).c_str());
        curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
        curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r._postBody.size()));
        // libcurl does not copy this body. It stays valid because the transfer holds the request,
        // so it must not be changed while the transfer runs.
        curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, r._postBody.c_str());
    }
    // In the list before aim, since end looks for the transfer there.
    _transfers.push_back(std::move(transfer));
    if (!aim(t, r._url))
        end(t, Result::ConnectionError, "timed out");
}

bool HttpClient::aim(Transfer& transfer, const std::string& url)
{
    // Points the transfer at an address and hands it to libcurl. True also when the hop is only
    // parked for the trust store; false when no time is left or libcurl does not take the handle.
    transfer.url = url;
    if (url.starts_with("https:") && !_trust->ready()) {
        transfer.waitingForTrust = true;
        return true;
    }
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - transfer.request->_sentAt);
    // With a total of 30 s and 12 s already spent on earlier hops, this one gets 18 s.
    const auto left = _timeouts.total - spent;
    if (left.count() <= 0)
        return false;
    // Whatever body the redirect answer carried must not be mixed into the next one.
    transfer.request->_body.clear();
    transfer.overflow = false;
    curl_easy_setopt(transfer.easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(transfer.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    return curl_multi_add_handle(multiOf(_multi), transfer.easy) == CURLM_OK;
}

std::size_t HttpClient::onBody(char* data, std::size_t size, std::size_t count, void* transfer)
{
    Transfer& t = *static_cast<Transfer*>(transfer);
    std::string& body = t.request->_body;
    const std::size_t bytes = size * count;
    // A body of exactly the limit passes. With a limit of 1000 and 900 held, a chunk of 200 is
    // refused whole.
    if (body.size() + bytes > t.request->_bodyLimit) {
        // Tells this case apart from other write errors when conclude picks the result.
        t.overflow = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    if (body.empty()) {
        // One allocation for an announced length (already checked against the cap).
        curl_off_t length = -1;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length > 0)
            body.reserve(std::min(static_cast<std::size_t>(length), t.request->_bodyLimit));
    }
    body.append(data, bytes);
    return bytes;
}

void HttpClient::releaseWaiting()
{
    if (!_trust->ready())
        return;
    // Goes by index because end erases from the list during the loop; i advances only when the
    // transfer stays.
    for (std::size_t i = 0; i < _transfers.size();) {
        Transfer& t = *_transfers[i];
        if (t.waitingForTrust) {
            t.waitingForTrust = false;
            if (!aim(t, t.url)) {
                end(t, Result::ConnectionError, "timed out");
                continue;  // the next one moved into its place
            }
        }
        ++i;
    }
}

void HttpClient::abort(HttpRequest& request)
{
    for (const std::unique_ptr<Transfer>& t : _transfers)
        if (t->request.get() == &request) {
            end(*t, Result::ConnectionError, "aborted");
            // Leave at once: end has changed the list this loop walks. A request with no running
            // transfer is left as it is.
            return;
        }
}

void HttpClient::poll()
{
    if (_transfers.empty())
        return;
    releaseWaiting();
    int running = 0;
    curl_multi_perform(multiOf(_multi), &running);
    // Messages are gathered first and handled afterwards, because removing a handle makes
    // libcurl's message for it invalid.
    _ended.clear();
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(_multi), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        _ended.emplace_back(transfer, static_cast<int>(message->data.result));
    }
    for (const auto& [transfer, code] : _ended) {
        // The handle must leave the multi handle before aim can add it again for the next hop.
        curl_multi_remove_handle(multiOf(_multi), transfer->easy);
        transferEnded(*transfer, code);
    }
}

void HttpClient::transferEnded(Transfer& transfer, int curlCode)
{
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    // Stored before redirectTarget, which reads it. After redirects the request keeps the code of
    // the last hop.
    transfer.request->_responseCode = status;
    const std::optional<std::string> target = curlCode == CURLE_OK ? redirectTarget(transfer) : std::nullopt;
    if (!target) {
        conclude(transfer, curlCode);
        return;
    }
    // Exactly MaxRedirects hops are followed; the next one ends the request.
    if (++transfer.redirects > MaxRedirects)
        end(transfer, Result::ConnectionError, "more than " + std::to_string(MaxRedirects) + " redirects");
    else if (!Url::isFetchable(*target))
        end(transfer, Result::ConnectionError, "redirected to an address the game does not fetch");
    else if (!aim(transfer, *target))
        end(transfer, Result::ConnectionError, "timed out");
}

std::optional<std::string> HttpClient::redirectTarget(Transfer& transfer) const
{
    // A POST takes its answer as it comes; a GET follows the server to the new address.
    if (transfer.request->_method != HttpRequest::Method::Get || !isRedirectStatus(transfer.request->_responseCode))
        return std::nullopt;
    // libcurl gives the absolute address it would have followed. The string belongs to the handle,
    // hence the copy. Without one, the redirect answer is treated as final.
    char* location = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location);
    if (!location)
        return std::nullopt;
    return std::string(location);
}

void HttpClient::conclude(Transfer& transfer, int curlCode)
{
    HttpRequest& r = *transfer.request;
    r._finalUrl = transfer.url;
    char* contentType = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &contentType);
    r._contentType = contentType ? contentType : "";
    // Comes before the general error case, since a body stopped by onBody also arrives as a
    // libcurl error.
    if (transfer.overflow || curlCode == CURLE_FILESIZE_EXCEEDED) {
        end(transfer, Result::DataProcessingError, "the answer is longer than " + bytesText(r._bodyLimit));
    } else if (curlCode != CURLE_OK) {
        const auto code = static_cast<CURLcode>(curlCode);
        // The buffer holds the more detailed text when libcurl filled it; the generic one stands
        // in otherwise.
        end(transfer, Result::ConnectionError, transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code));
    } else if (r._responseCode >= 400) {
        end(transfer, Result::ProtocolError, "HTTP " + std::to_string(r._responseCode));
    } else {
        std::string error;
        const Result result = judgeBody(transfer, error);
        end(transfer, result, std::move(error));
    }
}

HttpClient::Result HttpClient::judgeBody(Transfer& transfer, std::string& error)
{
    HttpRequest& r = *transfer.request;
    // Only pictures are examined further; other bodies succeed as received, even when empty.
    if (r._bodyKind != HttpRequest::BodyKind::Picture)
        return Result::Success;
    RenderSystem* render = RenderSystem::current();
    if (!render) {
        error = "no renderer to decode the picture";
        return Result::DataProcessingError;
    }
    r._texture = PictureDecoder::decode(render->device().sdlRenderer(), r._body, error);
    return r._texture.valid() ? Result::Success : Result::DataProcessingError;
}

void HttpClient::end(Transfer& transfer, Result result, std::string error)
{
    // Keep the request alive past its transfer: the caller may hold no other reference.
    const std::shared_ptr<HttpRequest> request = transfer.request;
    // Must come before the erase, which destroys the transfer and its easy handle. From the erase
    // on, the transfer reference is dead, so callers must not touch it after end.
    curl_multi_remove_handle(multiOf(_multi), transfer.easy);
    std::erase_if(_transfers, [&](const std::unique_ptr<Transfer>& t) { return t.get() == &transfer; });
    end(*request, result, std::move(error));
}

void HttpClient::end(HttpRequest& request, Result result, std::string error)
{
    // Finished first, so the entry is taken from the request in its final state.
    request.finish(result, std::move(error));
    record(request);
}

void HttpClient::record(const HttpRequest& request)
{
    Record entry;
    entry.method = request._method == HttpRequest::Method::Post ? "POST" : "GET";
    // The address as first asked for, not the one redirects led to.
    entry.url = request._url;
    entry.status = request._responseCode;
    entry.bytes = request._body.size();
    entry.milliseconds = request._elapsed.count();
    entry.error = request._error;
    _records.push_back(std::move(entry));
    // One entry comes in per call, so dropping a single old one is enough to hold the limit.
    if (_records.size() > RecordLimit)
        _records.pop_front();
}

nlohmann::ordered_json HttpClient::recordsJson() const
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Oldest first. A request without an error gets null rather than an empty string.
    for (const Record& r : _records)
        list.push_back({{"method", r.method},
                        {"url", r.url},
                        {"status", r.status},
                        {"bytes", r.bytes},
                        {"ms", r.milliseconds},
                        {"error", r.error.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(r.error)}});
    return list;
}
