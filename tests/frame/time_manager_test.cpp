/*
 * Checks the date manager against a real HTTP server on the loopback address, and the reading of
 * the service's address from the settings file. A test gives the service an answer, builds a
 * manager with its URL and runs frames until no request is in flight, then compares the raw text,
 * the split date and time, the date as a number and the log. The service answers on a thread of
 * its own while the manager moves on by frames, so the wait mixes frames with real time and gives
 * up after a while.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "frame/TimeManager_Gas.h"
#include "platform/http/http_get.h"
#include "support/data_folder.h"
#include "support/engine_test.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace rs {
namespace {

using testing::DataFolderOverride;

using testing::EngineTest;
using testing::LogCapture;
using testing::TempDir;

// A date service on a free loopback port that answers "/date" with `body`
// (and `status`) and counts the requests it got.
class DateServer {
  public:
    DateServer() {
        server_.Get("/date", [this](const httplib::Request&, httplib::Response& response) {
            // Atomic, because the test reads the count from its own thread without the lock; body_
            // and status_ are shared between the same threads but go through mutex_ here and in
            // Answer().
            ++hits;
            std::lock_guard lock(mutex_);
            response.status = status_;
            response.set_content(body_, "text/plain");
        });
        server_.set_keep_alive_max_count(1);  // a kept connection would hold up stop()
        // Binding on this thread makes port_ known before url() can be called. The constructor
        // then waits for the listening loop, so that stop() in the destructor finds a running
        // server to end.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~DateServer() {
        // listen_after_bind() returns once the server is stopped, so joining first would wait for
        // ever. The join itself is needed too, as destroying a thread still joinable ends the
        // program.
        server_.stop();
        thread_.join();
    }

    void Answer(std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        body_ = std::move(body);
        status_ = status;
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/date"; }

    std::atomic<int> hits{0};

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::string body_;
    int status_ = 200;
};

class TimeManagerTest : public EngineTest {
  protected:
    // Optional so that a test can take the service down early with reset(); built in place because
    // its mutex and atomic cannot be moved.
    std::optional<DateServer> service{std::in_place};
    LogCapture log;

    // Wired before it wakes, as a scene builder would.
    TimeManager_Gas& makeManager(const std::string& url) {
        Engine::BuildScope build;
        auto& manager = make("TimeManager").AddComponent<TimeManager_Gas>();
        manager._url = url;
        return manager;
    }

    // Frames with real time between them until the date request was answered
    // and handed to its routine; false if that never happens.
    bool RunUntilAnswered() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // A frame runs before the first look at InFlight(), since a count of 0 before it may just
        // mean that the request has not been sent yet. The five-second limit turns a hang into a
        // failed ASSERT in the caller.
        do {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (engine().System<HttpSystem>().InFlight() > 0);
        runFrames(1);  // the routine resumes in the frame after the hand-over
        return true;
    }
};

struct AnswerCase {
    const char* name;
    std::string body;
    int status;
    std::string date;
    std::string time;
    int dateNumber;
    std::string warning;  // what the log says is wrong; empty when nothing is
};

class TimeManagerAnswerTest : public TimeManagerTest,
                              public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(TimeManagerAnswerTest, the_answer_is_split_into_date_and_time) {
    const AnswerCase& expected = GetParam();
    service->Answer(expected.body, expected.status);
    TimeManager_Gas& manager = makeManager(service->url());
    runFrames(1);
    EXPECT_EQ(manager.getCurrentTimeNow(), "") << "nothing is known before the answer";
    EXPECT_EQ(manager.getCurrentDateNow(), 0);

    ASSERT_TRUE(RunUntilAnswered());
    EXPECT_EQ(manager._timeData, expected.body);
    EXPECT_EQ(manager._currentDate, expected.date);
    EXPECT_EQ(manager.getCurrentTimeNow(), expected.time);
    EXPECT_EQ(manager.getCurrentDateNow(), expected.dateNumber);
    if (expected.warning.empty()) {
        EXPECT_TRUE(log.At(LogLevel::Warning).empty());
    } else {
        EXPECT_EQ(log.Count(LogLevel::Warning, {"date service", service->url(), expected.warning}),
                  1);
    }
}

// The number comes from the first three parts of the date: 2026-12-23 gives 20261223, and a fourth
// part changes nothing. Two parts, a letter, or 2026-123-45678, whose digits 202612345678 pass the
// largest int of 2147483647, give 0 without a warning, for the slash is there. The body with
// control bytes states its length, 13, because a string made from the plain literal would end at
// the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Answers, TimeManagerAnswerTest,
    ::testing::Values(
        AnswerCase{"date_and_time", "2026-12-23/08:15:00", 200, "2026-12-23", "08:15:00", 20261223,
                   ""},
        AnswerCase{"extra_fields_are_ignored", "2026-12-23-7/08:15:00/UTC", 200, "2026-12-23-7",
                   "08:15:00", 20261223, ""},
        AnswerCase{"short_date", "2026-12/08:15", 200, "2026-12", "08:15", 0, ""},
        AnswerCase{"date_not_a_number", "2026-1x-23/08:15", 200, "2026-1x-23", "08:15", 0, ""},
        AnswerCase{"date_beyond_an_int", "2026-123-45678/08:15", 200, "2026-123-45678", "08:15", 0,
                   ""},
        AnswerCase{"no_slash", "Service Unavailable", 200, "Service Unavailable", "", 0,
                   "\"Service Unavailable\" is not a date/time"},
        AnswerCase{"empty_body", "", 200, "", "", 0, "\"\" is not a date/time"},
        AnswerCase{"control_bytes_are_escaped", std::string("Bad\0gate\n\x1b[2J", 13), 200,
                   std::string("Bad\0gate\n\x1b[2J", 13), "", 0,
                   "\"Bad\\x00gate\\n\\x1b[2J\" is not a date/time"},
        AnswerCase{"error_page", "no such page", 404, "no such page", "", 0, "status 404"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeManagerTest, an_unreachable_service_leaves_no_date_and_the_log_says_where_it_asked) {
    const std::string url = service->url();
    service.reset();  // nothing listens on its port any more
    TimeManager_Gas& manager = makeManager(url);
    ASSERT_TRUE(RunUntilAnswered());

    EXPECT_EQ(manager._timeData, "");
    EXPECT_EQ(manager._currentDate, "");
    EXPECT_EQ(manager.getCurrentTimeNow(), "");
    EXPECT_EQ(manager.getCurrentDateNow(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        {"the date service at " + url + " gave no date: ", "Failed to connect"}),
              1);
}

TEST_F(TimeManagerTest, a_second_manager_in_a_later_scene_destroys_itself_and_asks_nothing) {
    service->Answer("2026-12-23/08:15:00");
    auto sceneWithManager = [this](Scene&) { makeManager(service->url()); };
    engine().scenes().Register(0, "First", sceneWithManager);
    engine().scenes().Register(1, "Second", sceneWithManager);
    engine().scenes().LoadScene("First");
    ASSERT_TRUE(RunUntilAnswered());
    TimeManager_Gas* first = TimeManager_Gas::sharedInstance.get();
    ASSERT_NE(first, nullptr);

    engine().scenes().LoadScene("Second");
    runFrames(3);

    // The second manager has had three frames to remove itself, so the first must still be the
    // shared one and the only one found. It sits in the persistent scene, outside the two that
    // were loaded, and so outlives the change of scene.
    EXPECT_EQ(TimeManager_Gas::sharedInstance.get(), first);
    EXPECT_EQ(FindObjectsOfType<TimeManager_Gas>().size(), 1u);
    EXPECT_EQ(&first->gameObject().scene(), &engine().scenes().persistentScene());
    EXPECT_EQ(first->getCurrentDateNow(), 20261223);
    // Both counts are needed: a second request could still be under way without having reached the
    // service, or be finished and show up as a second hit.
    EXPECT_EQ(engine().System<HttpSystem>().InFlight(), 0);
    EXPECT_EQ(service->hits, 1);
}

struct SettingsCase {
    const char* name;
    std::optional<std::string> file;  // none: there is no settings file
    std::string url;
    std::string error;  // what the error line says besides the file's name
};

class DateSettingTest : public TimeManagerTest, public ::testing::WithParamInterface<SettingsCase> {
  protected:
    TempDir folder{"settings"};
    DataFolderOverride data{folder.path().c_str()};
};

TEST_P(DateSettingTest, the_address_is_read_from_the_settings_file) {
    const SettingsCase& setting = GetParam();
    if (setting.file)
        std::ofstream(folder / "settings.json") << *setting.file;

    EXPECT_EQ(DateServiceUrlSetting(), setting.url);
    if (setting.error.empty()) {
        EXPECT_TRUE(log.At(LogLevel::Error).empty());
    } else {
        EXPECT_EQ(log.Count(LogLevel::Error, {(folder / "settings.json").string(), setting.error,
                                              "the date service is not asked"}),
                  1);
    }
}

// Every case but the first gives an empty address together with an error line. A wrong shape, an
// absent key and a value that is not text share one message.
INSTANTIATE_TEST_SUITE_P(
    Settings, DateSettingTest,
    ::testing::Values(
        SettingsCase{"address", R"({"dateServiceUrl": "http://127.0.0.1:1/date", "other": 1})",
                     "http://127.0.0.1:1/date", ""},
        SettingsCase{"missing_file", std::nullopt, "", "cannot be read"},
        SettingsCase{"not_json", "dateServiceUrl = here", "", "is not valid JSON ("},
        SettingsCase{"not_an_object", R"(["http://127.0.0.1:1/date"])", "",
                     "has no text \"dateServiceUrl\""},
        SettingsCase{"no_address", R"({"adUnit": "x"})", "", "has no text \"dateServiceUrl\""},
        SettingsCase{"address_not_text", R"({"dateServiceUrl": 8471})", "",
                     "has no text \"dateServiceUrl\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeManagerTest, without_an_address_in_the_settings_nothing_is_requested) {
    TempDir folder{"settings"};
    DataFolderOverride data{folder.path().c_str()};
    TimeManager_Gas& manager = makeManager("");
    runFrames(3);
    EXPECT_EQ(manager._url, "");
    // Stronger than finding nothing in flight: the engine holds no HttpSystem at all, so no
    // request can be waiting in one.
    EXPECT_EQ(engine().FindSystem<HttpSystem>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, {"settings.json", "cannot be read"}), 1);
}

TEST_F(TimeManagerTest, the_shipped_settings_switch_the_request_off_without_complaint) {
    DataFolderOverride data{nullptr};
    const std::string url = DateServiceUrlSetting();
    // Either outcome passes, no address or one that IsHttpAddress accepts; a settings file that
    // cannot be used would leave an error line and fail the next check.
    EXPECT_TRUE(url.empty() || IsHttpAddress(url)) << url;
    EXPECT_TRUE(log.At(LogLevel::Error).empty());
}

}  // namespace
}  // namespace rs
