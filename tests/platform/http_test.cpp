/*
 * Sends real requests over loopback and checks how an answer, a failure or a refusal gets back to
 * game code. The fixture holds a server that answers on its own threads and a Fetcher whose
 * routine awaits HttpGet and keeps what it got. Tests step frames until a condition holds, because
 * answers are handed over in a frame while the transfer takes real time. The parameterised suites
 * share one test body per kind of outcome; the last tests take away the routine's owner, or the
 * whole engine, while a request is out.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/http/http_get.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

// A real HTTP server on a free loopback port, answering on its own threads.
// "/silent" holds its answer back until the server closes.
class LoopbackServer {
  public:
    // The routes are in place before the listening thread starts, and the constructor returns only
    // once the server runs, so a test's first request finds it ready.
    LoopbackServer() {
        server_.Get("/date", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            response.set_content("2026-12-23/08:15:00", "text/plain");
        });
        server_.Get("/missing", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        server_.Get("/huge", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            response.set_content(std::string(HttpSystem::kMaxBodyBytes + 1, 'x'), "text/plain");
        });
        server_.Get("/long-headers", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            // 100 headers of 1000 bytes make over 100000 bytes together, past the 65536 allowed in
            // all, though each line is short. "/long-header" below sends 204800 bytes in a single
            // line instead.
            for (int i = 0; i < 100; ++i)
                response.set_header("X-Padding" + std::to_string(i), std::string(1000, 'h'));
            response.set_content("2026-12-23/08:15:00", "text/plain");
        });
        server_.Get("/long-header", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            response.set_header("X-Padding", std::string(200 << 10, 'h'));
            response.set_content("2026-12-23/08:15:00", "text/plain");
        });
        server_.Get("/silent", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            std::unique_lock lock(mutex_);
            closing_.wait(lock, [this] { return closed_; });
            response.set_content("too late", "text/plain");
        });
        server_.set_keep_alive_max_count(1);  // a kept connection would hold up stop()
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters. A handler waiting in "/silent" has to be released first, or the server
    // would wait for it and join would hang. closed_ is set under the lock so a handler about to
    // wait cannot miss the notification.
    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
        }
        closing_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string Address(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Atomic because the server's threads count while the test's thread reads.
    std::atomic<int> hits{0};

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable closing_;
    bool closed_ = false;
};

// A loopback port nothing listens on: bound for a moment, then let go.
std::string ClosedPortAddress() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which asks the system for a free one; getsockname then writes the port
    // it picked back into address, in network byte order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/date";
}

class Fetcher : public Behaviour {
  public:
    std::optional<HttpAnswer> got;
    std::thread::id resumedOn;

    // The address is taken by value so the coroutine keeps its own copy; a reference could dangle
    // once the caller's string is gone.
    Routine Fetch(std::string url) {
        HttpAnswer answer = co_await HttpGet(std::move(url));
        resumedOn = std::this_thread::get_id();
        // Set last: when a test sees an answer here, resumedOn is already filled in.
        got = std::move(answer);
    }
};

class HttpTest : public EngineTest {
  protected:
    // Members go before the base class that holds the engine, so the server closes and lets go of
    // a silent request while the engine still stands.
    LoopbackServer server;
    Fetcher& fetcher = make("fetcher").AddComponent<Fetcher>();

    HttpSystem& http() { return engine().System<HttpSystem>(); }

    // Frames with real time between them, for the worker thread, until `done`
    // holds; false if it still does not after a few seconds, so a fault fails
    // the test instead of hanging the suite.
    bool RunUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

struct AnswerCase {
    std::string path;
    int status;
    std::string body;
};

class HttpAnswerTest : public HttpTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(HttpAnswerTest, the_answer_comes_to_the_waiting_routine_on_the_main_thread) {
    const AnswerCase& expected = GetParam();
    fetcher.StartRoutine(fetcher.Fetch(server.Address(expected.path)));
    EXPECT_FALSE(fetcher.got) << "handed over only in a frame";
    ASSERT_TRUE(RunUntil([&] { return fetcher.got.has_value(); }));

    EXPECT_EQ(fetcher.got->status, expected.status);
    EXPECT_EQ(fetcher.got->body, expected.body);
    EXPECT_EQ(fetcher.got->error, "");
    // A 404 is an answer, with a status, a body and no error, yet it is not ok().
    EXPECT_EQ(fetcher.got->ok(), expected.status == 200);
    EXPECT_EQ(fetcher.resumedOn, std::this_thread::get_id());
    EXPECT_EQ(http().InFlight(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, HttpAnswerTest,
                         ::testing::Values(AnswerCase{"/date", 200, "2026-12-23/08:15:00"},
                                           AnswerCase{"/missing", 404, "no such page"}));

struct FailureCase {
    const char* name;
    // A function rather than a string, as the server's port is known only once the fixture exists,
    // after these cases are listed.
    std::string (*address)(const LoopbackServer&);
    std::string said;
};

class HttpFailureTest : public HttpTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailureTest, a_request_that_gets_no_answer_ends_with_the_reason) {
    // Short, so the silent server's case ends well within the 5 s RunUntil allows.
    http().SetTimeout(0.3);
    HttpRequest request = HttpGet(GetParam().address(server));
    ASSERT_TRUE(RunUntil([&] { return request.done(); }));

    // This holds for the oversized answers too: the server did reply, but neither its status nor
    // part of its body is passed on.
    EXPECT_EQ(request.answer().status, 0);
    EXPECT_EQ(request.answer().body, "");
    EXPECT_FALSE(request.answer().ok());
    EXPECT_NE(request.answer().error.find(GetParam().said), std::string::npos)
        << request.answer().error;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, HttpFailureTest,
    ::testing::Values(
        FailureCase{"closed_port", [](const LoopbackServer&) { return ClosedPortAddress(); },
                    "Failed to connect"},
        FailureCase{"silent_server", [](const LoopbackServer& s) { return s.Address("/silent"); },
                    "timed out"},
        FailureCase{"oversized_body", [](const LoopbackServer& s) { return s.Address("/huge"); },
                    "longer than 1048576 bytes"},
        FailureCase{"oversized_headers",
                    [](const LoopbackServer& s) { return s.Address("/long-headers"); },
                    "headers are longer than 65536 bytes"},
        FailureCase{"one_header_line_too_long",
                    [](const LoopbackServer& s) { return s.Address("/long-header"); },
                    "a header line longer than libcurl takes"}),
    [](const auto& info) { return std::string(info.param.name); });

class HttpRefusalTest : public HttpTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(HttpRefusalTest, an_address_that_is_not_http_or_https_is_refused_at_once) {
    const std::string& url = GetParam();
    fetcher.StartRoutine(fetcher.Fetch(url));

    // No frame has run yet, so the answer must have been there without the routine suspending.
    ASSERT_TRUE(fetcher.got) << "the routine did not have to wait";
    EXPECT_EQ(fetcher.got->error, "only http and https addresses are requested, not '" + url + "'");
    EXPECT_EQ(http().InFlight(), 0);
}

// "httpx" begins with "http" and is still refused: the whole scheme has to match, not a prefix.
INSTANTIATE_TEST_SUITE_P(Refusals, HttpRefusalTest,
                         ::testing::Values("", "ftp://127.0.0.1/date", "file:///etc/hostname",
                                           "127.0.0.1/date", "httpx://127.0.0.1/",
                                           "javascript:alert(1)"));

TEST_F(HttpTest, the_scheme_is_matched_in_any_letter_case) {
    EXPECT_TRUE(IsHttpAddress("HTTPS://example.com/"));
    EXPECT_TRUE(IsHttpAddress("Http://example.com/"));
    EXPECT_FALSE(IsHttpAddress("https:/example.com/"));
}

TEST_F(HttpTest, a_routine_whose_owner_is_destroyed_is_not_resumed_by_its_answer) {
    fetcher.StartRoutine(fetcher.Fetch(server.Address("/date")));
    Destroy(fetcher.gameObject());
    ASSERT_TRUE(RunUntil([&] { return http().InFlight() == 0; }));
    runFrames(2);  // a routine woken by the answer would run now, on freed memory
    // The request still reached the server, though its routine was gone. The fetcher member now
    // refers to a destroyed object and must not be read.
    EXPECT_EQ(server.hits, 1);
    EXPECT_EQ(FindObjectOfType<Fetcher>(), nullptr);
}

TEST_F(HttpTest, destroying_the_engine_with_a_request_in_flight_abandons_it) {
    HttpRequest request = HttpGet(server.Address("/silent"));
    // One hit means the server has the request and is holding it, so the engine goes away in the
    // middle of the exchange. The request object outlives it and stays unanswered.
    ASSERT_TRUE(RunUntil([&] { return server.hits == 1; }));
    engine_.reset();
    EXPECT_FALSE(request.done());
    EXPECT_EQ(request.answer().body, "");
}

}  // namespace
}  // namespace rs
