/*
 * Turns an address into an exchange shared by the caller's handle and the worker. Get fills in the
 * request and submits it, the worker writes `result`, and EndFrame moves that into `answer` and
 * marks it delivered. The worker does not touch `answer` or `delivered`, so routines can poll them
 * without a lock.
 */
#include "platform/http/http_get.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/http/http_worker.h"

namespace rs {
namespace {

// Only `text` is lowered, so `prefix` has to be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

// The loopback names never go through a proxy; the user's own exceptions
// still apply to the rest.
std::string NoProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    // The first variable that is set and not empty wins; the two are not joined.
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* more = std::getenv(name); more && *more)
            return list + "," + more;
    }
    return list;
}

}  // namespace

bool IsHttpAddress(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

void HttpRequest::await_suspend(Routine::Handle waiting) const {
    WaitUntil([exchange = exchange_] { return exchange->delivered; }).await_suspend(waiting);
}

HttpSystem::HttpSystem() = default;

// The worker stops and joins here; what was still in flight is never answered.
HttpSystem::~HttpSystem() = default;

HttpRequest HttpSystem::Get(std::string url) {
    auto exchange = std::make_shared<detail::HttpExchange>();
    exchange->url = std::move(url);
    if (!IsHttpAddress(exchange->url)) {
        exchange->answer.error =
            "only http and https addresses are requested, not '" + exchange->url + "'";
        // Answered without the worker, so it is not counted in `inFlight_`.
        exchange->delivered = true;
        return HttpRequest(exchange);
    }
    // libcurl takes a timeout of 0 as no limit, so 0.0002 seconds, which rounds to 0, is raised to
    // 1 ms.
    exchange->timeoutMs = std::max(1L, std::lround(timeoutSeconds_ * 1000));
    exchange->noProxy = NoProxyList();
    if (!worker_)
        worker_ = std::make_unique<detail::HttpWorker>();
    ++inFlight_;
    worker_->Submit(exchange);
    return HttpRequest(exchange);
}

void HttpSystem::EndFrame() {
    if (!worker_ || inFlight_ == 0)
        return;
    for (const auto& exchange : worker_->TakeFinished()) {
        exchange->answer = std::move(exchange->result);
        exchange->delivered = true;
        --inFlight_;
    }
}

HttpRequest HttpGet(std::string url) {
    return Engine::Current().System<HttpSystem>().Get(std::move(url));
}

}  // namespace rs
