#pragma once
// One HTTP GET, done on a worker thread and answered on the main thread.
//
//   HttpAnswer answer = co_await HttpGet("https://example.com/date");
//
// The request goes out at once; its answer is handed over at the end of a
// frame, so a routine waiting for it resumes in the next frame's routine pass,
// like any other wait (and never on a dead owner). Only http and https
// addresses are requested: anything else is answered at once with an error.
// Every request gives up after a timeout, so nothing waits on the network for
// ever; destroying the engine abandons what is still in flight.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/routine.h"

namespace rs {

struct HttpAnswer {
    // The status line's code; 0 when no answer came.
    int status = 0;
    // The whole body as received; empty when no complete answer came.
    std::string body;
    // Why no answer came (refused address, no connection, timeout…); empty
    // when one did, whatever its status.
    std::string error;

    // An answer came and its status is a success (2xx).
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

namespace detail {
class HttpWorker;

// One request, shared by its handle, the system and the worker thread.
struct HttpExchange {
    std::string url;
    long timeoutMs = 0;
    std::string noProxy;
    HttpAnswer result;  // the worker's, until it hands the exchange back
    HttpAnswer answer;  // the main thread's, once delivered
    bool delivered = false;
};
}  // namespace detail

// A request that was made; it can be asked about or awaited by a routine.
class HttpRequest {
  public:
    // The answer has been handed over (on the main thread).
    bool done() const { return exchange_->delivered; }
    // Empty until done.
    const HttpAnswer& answer() const { return exchange_->answer; }
    const std::string& url() const { return exchange_->url; }

    bool await_ready() const { return done(); }
    void await_suspend(Routine::Handle waiting) const;
    HttpAnswer await_resume() const { return answer(); }

  private:
    friend class HttpSystem;
    explicit HttpRequest(std::shared_ptr<detail::HttpExchange> exchange)
        : exchange_(std::move(exchange)) {}
    std::shared_ptr<detail::HttpExchange> exchange_;
};

class HttpSystem : public EngineSystem {
  public:
    static constexpr double kDefaultTimeoutSeconds = 10;
    // Bodies beyond this are refused rather than held in memory.
    static constexpr size_t kMaxBodyBytes = 1 << 20;
    // Headers beyond this are refused too (libcurl's own limit is 100 KB).
    static constexpr size_t kMaxHeaderBytes = 64 << 10;

    HttpSystem();
    ~HttpSystem() override;

    HttpRequest Get(std::string url);
    // For requests made from now on.
    void SetTimeout(double seconds) { timeoutSeconds_ = seconds; }
    double timeout() const { return timeoutSeconds_; }
    // Requests made and not yet answered.
    int InFlight() const { return inFlight_; }

    // Hands the answers that came in to their requests.
    void EndFrame() override;

  private:
    std::unique_ptr<detail::HttpWorker> worker_;  // started by the first request
    double timeoutSeconds_ = kDefaultTimeoutSeconds;
    int inFlight_ = 0;
};

// A GET through the current engine's HTTP system.
HttpRequest HttpGet(std::string url);

// True for an address with the http or https scheme (in any letter case).
bool IsHttpAddress(std::string_view url);

}  // namespace rs
