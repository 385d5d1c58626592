#include "platform/http/http_worker.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>

namespace rs::detail {
namespace {

// libcurl's global set-up belongs to the process, while several workers may be made, even on
// different threads.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A transfer in progress; only the worker thread touches it.
struct Transfer {
    std::shared_ptr<HttpExchange> exchange;
    CURL* easy = nullptr;
    std::string body;
    size_t headerBytes = 0;
    bool tooLong = false;
    bool headersTooLong = false;
    // libcurl holds pointers to this buffer and to the Transfer itself, so a Transfer must stay at
    // one address while its handle lives; hence the unique_ptr entries in `transfers`.
    char errorText[CURL_ERROR_SIZE] = {};
};

size_t KeepBody(char* data, size_t size, size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Tested before appending, so a body of exactly 1,048,576 bytes is kept and one more byte ends
    // the transfer.
    if (transfer.body.size() + bytes > HttpSystem::kMaxBodyBytes) {
        transfer.tooLong = true;
        return 0;  // ends the transfer with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// Headers are only counted: beyond the cap the transfer ends with a clear
// reason, before libcurl's own limit would call it running out of memory.
size_t CountHeader(char*, size_t size, size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    transfer.headerBytes += bytes;
    if (transfer.headerBytes > HttpSystem::kMaxHeaderBytes) {
        transfer.headersTooLong = true;
        return 0;
    }
    return bytes;
}

// Every option of one GET; the first that libcurl refuses is returned.
CURLcode SetUp(Transfer& transfer) {
    CURL* easy = transfer.easy;
    const HttpExchange& exchange = *transfer.exchange;
    CURLcode failed = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (failed == CURLE_OK)
            failed = curl_easy_setopt(easy, option, value);
    };
    set(CURLOPT_ERRORBUFFER, transfer.errorText);
    set(CURLOPT_URL, exchange.url.c_str());
    set(CURLOPT_HTTPGET, 1L);
    // Redirects are followed, but never out of http and https.
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_TIMEOUT_MS, exchange.timeoutMs);
    set(CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
    // A name lookup still going when the transfer ends (timeout, shutdown) is
    // left to finish on its own instead of holding up this thread.
    set(CURLOPT_QUICK_EXIT, 1L);
    set(CURLOPT_NOPROXY, exchange.noProxy.c_str());
    set(CURLOPT_WRITEFUNCTION, &KeepBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_HEADERFUNCTION, &CountHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&transfer));
    return failed;
}

void Describe(Transfer& transfer, CURLcode code, HttpAnswer& answer) {
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        answer.status = static_cast<int>(status);
        answer.body = std::move(transfer.body);
    } else if (transfer.headersTooLong) {
        answer.error = "the answer's headers are longer than " +
                       std::to_string(HttpSystem::kMaxHeaderBytes) + " bytes";
    } else if (code == CURLE_OUT_OF_MEMORY) {
        // What libcurl says of a single header line beyond its own limit.
        answer.error =
            "the answer has a header line longer than libcurl takes (100 KB), or memory ran out";
    } else if (transfer.tooLong) {
        answer.error =
            "the answer is longer than " + std::to_string(HttpSystem::kMaxBodyBytes) + " bytes";
    } else {
        answer.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
    }
}

}  // namespace

struct HttpWorker::Impl {
    CURLM* multi = nullptr;
    std::thread thread;

    std::mutex mutex;
    std::vector<std::shared_ptr<HttpExchange>> queued;    // guarded by mutex
    std::vector<std::shared_ptr<HttpExchange>> finished;  // guarded by mutex
    bool stopping = false;                                // guarded by mutex

    std::vector<std::unique_ptr<Transfer>> transfers;  // the worker thread's

    void Run();
    void Begin(std::shared_ptr<HttpExchange> exchange);
    void CollectDone();
    void Finish(std::shared_ptr<HttpExchange> exchange);
    void Fail(std::shared_ptr<HttpExchange> exchange, std::string why);
};

HttpWorker::HttpWorker() : impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl_->multi = curl_multi_init();
    // Without a multi handle no thread is started; Submit and the destructor test the same
    // pointer.
    if (impl_->multi)
        impl_->thread = std::thread([impl = impl_.get()] { impl->Run(); });
}

HttpWorker::~HttpWorker() {
    if (!impl_->multi)
        return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    // Cuts short a poll that could otherwise sleep for up to a second. The flag is set first, so
    // the woken thread sees it.
    curl_multi_wakeup(impl_->multi);
    impl_->thread.join();
    curl_multi_cleanup(impl_->multi);
}

void HttpWorker::Submit(std::shared_ptr<HttpExchange> exchange) {
    if (!impl_->multi) {
        // Goes through the finished list like any other answer, so the caller still gets it from
        // TakeFinished.
        impl_->Fail(std::move(exchange), "the HTTP client could not be started");
        return;
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->queued.push_back(std::move(exchange));
    }
    // One of the few multi calls allowed from another thread. If the worker is not polling yet,
    // its next poll returns at once, so the request is not left waiting.
    curl_multi_wakeup(impl_->multi);
}

std::vector<std::shared_ptr<HttpExchange>> HttpWorker::TakeFinished() {
    std::vector<std::shared_ptr<HttpExchange>> done;
    std::lock_guard lock(impl_->mutex);
    // Swapping keeps the lock short and hands each exchange out once.
    done.swap(impl_->finished);
    return done;
}

void HttpWorker::Impl::Run() {
    for (;;) {
        std::vector<std::shared_ptr<HttpExchange>> incoming;
        {
            std::lock_guard lock(mutex);
            if (stopping)
                break;
            incoming.swap(queued);
        }
        // Runs after the lock is released, because a failing Begin reaches Finish, which locks the
        // same mutex and would deadlock.
        for (auto& exchange : incoming)
            Begin(std::move(exchange));
        int running = 0;
        curl_multi_perform(multi, &running);
        CollectDone();
        // Sleeps until a transfer can go on, a request comes or the owner stops us.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Abandoned: nobody is left to hand the answers to.
    for (auto& transfer : transfers) {
        // A handle has to leave the multi handle before it is cleaned up, and its Transfer, whose
        // buffers it points to, goes last.
        curl_multi_remove_handle(multi, transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }
    transfers.clear();
}

void HttpWorker::Impl::Begin(std::shared_ptr<HttpExchange> exchange) {
    auto transfer = std::make_unique<Transfer>();
    // A copy, so that the failure paths below still have an exchange to answer.
    transfer->exchange = exchange;
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        Fail(std::move(exchange), "the request could not be set up");
        return;
    }
    CURLcode setUp = SetUp(*transfer);
    if (setUp != CURLE_OK || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        curl_easy_cleanup(transfer->easy);
        Fail(std::move(exchange),
             std::string("the request could not be set up: ") + curl_easy_strerror(setUp));
        return;
    }
    transfers.push_back(std::move(transfer));
}

void HttpWorker::Impl::CollectDone() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;  // the message dies with the handle
        auto it = std::find_if(transfers.begin(), transfers.end(),
                               [&](const auto& transfer) { return transfer->easy == easy; });
        if (it == transfers.end())
            continue;
        Transfer& transfer = **it;
        // The result has to be complete before Finish, since the main thread may take the exchange
        // right after it.
        Describe(transfer, code, transfer.exchange->result);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        Finish(std::move(transfer.exchange));
        // Erased last, as `transfer` refers into this entry and the handle used its buffers until
        // the cleanup. `it` is invalid from here on, so each message searches afresh.
        transfers.erase(it);
    }
}

void HttpWorker::Impl::Finish(std::shared_ptr<HttpExchange> exchange) {
    std::lock_guard lock(mutex);
    finished.push_back(std::move(exchange));
}

void HttpWorker::Impl::Fail(std::shared_ptr<HttpExchange> exchange, std::string why) {
    // Needs no lock, because the exchange is not on the finished list yet.
    exchange->result.error = std::move(why);
    Finish(std::move(exchange));
}

}  // namespace rs::detail
