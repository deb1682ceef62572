#pragma once

#include "engine/core/Routine.h"
#include "engine/render/Texture.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

// One HTTP exchange: prepared, sent through the running HttpClient, then read. A routine waits
// for the answer with co_await:
//
//   std::shared_ptr<HttpRequest> www = HttpRequest::get(url);
//   co_await www->send();
//   if (!www->isNetworkError() && !www->isHttpError() && www->responseCode() == 200)
//       use(www->text());
//
// Requests never block a frame: the client moves them on between frames, and each one ends
// within the client's time-outs. The body is kept in memory up to a cap (TextBodyLimit, or
// PictureBodyLimit for pictures); a longer answer is cut off and fails. Only addresses that
// Url::isFetchable allows are fetched, redirects included. With the network switched off
// (--offline) or no client running, send() fails at once as a ConnectionError ("no network").
//
// The object lives as long as someone holds it. A request nobody waits for still runs to its end
// (a fire-and-forget POST); abort() ends one early.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    enum class Method { Get, Post };
    // What the body becomes: text as received, or a picture decoded into texture().
    enum class BodyKind { Text, Picture };
    enum class Result {
        NotSent,
        InProgress,
        Success,              // an answer came; its status may still be anything below 400
        ConnectionError,      // no answer: no network, refused, time-out, TLS failure, too many redirects
        ProtocolError,        // the server answered with a status of 400 or more
        DataProcessingError,  // an answer came but cannot be used: longer than the cap, not a picture
    };

    static constexpr std::size_t TextBodyLimit = 1 << 20;
    static constexpr std::size_t PictureBodyLimit = 4 << 20;

    static std::shared_ptr<HttpRequest> get(std::string url);
    // The answer is decoded (PictureDecoder) into a texture for the current render system.
    static std::shared_ptr<HttpRequest> getPicture(std::string url);
    static std::shared_ptr<HttpRequest> post(std::string url, std::string body, std::string contentType);

    // What co_await waits on: resumes the routine once the request has ended. Holding it keeps the
    // request alive.
    class SendOperation {
    public:
        explicit SendOperation(std::shared_ptr<HttpRequest> request) : _request(std::move(request)) {}
        bool await_ready() const noexcept { return _request->isDone(); }
        void await_suspend(Routine::Handle handle) const;
        void await_resume() const noexcept {}

    private:
        std::shared_ptr<HttpRequest> _request;
    };

    // Starts the request (once; later calls only wait for it).
    SendOperation send();
    // Ends a request in progress as a ConnectionError ("aborted").
    void abort();

    // The prepared request. The body cap may be changed before sending (a web page takes the
    // picture cap, since it may turn out to be a picture).
    const std::string& url() const { return _url; }
    Method method() const { return _method; }
    BodyKind bodyKind() const { return _bodyKind; }
    std::size_t bodyLimit() const { return _bodyLimit; }
    void setBodyLimit(std::size_t bytes) { _bodyLimit = bytes; }

    // The outcome, once isDone().
    Result result() const { return _result; }
    bool isDone() const { return _result != Result::NotSent && _result != Result::InProgress; }
    // No usable answer arrived (ConnectionError or DataProcessingError).
    bool isNetworkError() const { return _result == Result::ConnectionError || _result == Result::DataProcessingError; }
    // The server answered with a status of 400 or more.
    bool isHttpError() const { return _result == Result::ProtocolError; }
    // The last status code received, 0 when none came.
    long responseCode() const { return _responseCode; }
    // Why the request failed, for logs; empty on success.
    const std::string& error() const { return _error; }
    // The address that answered, after redirects.
    const std::string& finalUrl() const { return _finalUrl; }
    const std::string& contentType() const { return _contentType; }
    // The body as received (for a picture request, the encoded file).
    const std::string& text() const { return _body; }
    // The decoded picture of a successful getPicture; empty otherwise.
    const Texture& texture() const { return _texture; }
    Texture takeTexture() { return std::move(_texture); }
    // Wall-clock time from send to end.
    std::chrono::milliseconds elapsed() const { return _elapsed; }

private:
    friend class HttpClient;

    HttpRequest(Method method, BodyKind kind, std::string url, std::size_t bodyLimit);
    void finish(Result result, std::string error);

    Method _method;
    BodyKind _bodyKind;
    std::string _url;
    std::size_t _bodyLimit;
    std::string _postBody;
    std::string _postContentType;

    Result _result = Result::NotSent;
    long _responseCode = 0;
    std::string _error;
    std::string _finalUrl;
    std::string _contentType;
    std::string _body;
    Texture _texture;
    std::chrono::steady_clock::time_point _sentAt{};
    std::chrono::milliseconds _elapsed{0};
};
