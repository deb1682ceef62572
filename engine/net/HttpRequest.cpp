/*
 * Prepares requests and takes them from unsent to ended, leaving the transfer itself to the
 * running HttpClient. send() moves _result from NotSent to InProgress, and finish() sets the
 * outcome that isDone() reports to a waiting routine. The factories are the way in, because the
 * constructor is private and shared_from_this() needs a shared owner to exist already.
 */
#include "engine/net/HttpRequest.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/net/HttpClient.h"

HttpRequest::HttpRequest(Method method, BodyKind kind, std::string url, std::size_t bodyLimit)
    : _method(method), _bodyKind(kind), _url(std::move(url)), _bodyLimit(bodyLimit)
{
}

std::shared_ptr<HttpRequest> HttpRequest::get(std::string url)
{
    return std::shared_ptr<HttpRequest>(new HttpRequest(Method::Get, BodyKind::Text, std::move(url), TextBodyLimit));
}

std::shared_ptr<HttpRequest> HttpRequest::getPicture(std::string url)
{
    return std::shared_ptr<HttpRequest>(
        new HttpRequest(Method::Get, BodyKind::Picture, std::move(url), PictureBodyLimit));
}

std::shared_ptr<HttpRequest> HttpRequest::post(std::string url, std::string body, std::string contentType)
{
    auto request =
        std::shared_ptr<HttpRequest>(new HttpRequest(Method::Post, BodyKind::Text, std::move(url), TextBodyLimit));
    request->_postBody = std::move(body);
    request->_postContentType = std::move(contentType);
    return request;
}

void HttpRequest::SendOperation::await_suspend(Routine::Handle handle) const
{
    // The operation outlives the wait (it sits in the routine's frame), so a plain pointer serves.
    WaitUntil{[request = _request.get()] { return request->isDone(); }}.await_suspend(handle);
}

HttpRequest::SendOperation HttpRequest::send()
{
    if (_result == Result::NotSent) {
        // State and start time are set before the client gets the request: start() may finish it
        // at once, and setting InProgress afterwards would overwrite that outcome and leave the
        // routine waiting.
        _result = Result::InProgress;
        _sentAt = std::chrono::steady_clock::now();
        if (HttpClient* client = HttpClient::current())
            client->start(shared_from_this());
        else
            finish(Result::ConnectionError, "no network");
    }
    return SendOperation(shared_from_this());
}

void HttpRequest::abort()
{
    // An ended request keeps its outcome, and one not yet sent can still be sent.
    if (isDone() || _result == Result::NotSent)
        return;
    if (HttpClient* client = HttpClient::current())
        client->abort(*this);
}

void HttpRequest::finish(Result result, std::string error)
{
    _result = result;
    _error = std::move(error);
    _elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _sentAt);
}
