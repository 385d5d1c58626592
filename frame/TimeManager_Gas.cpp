/*
 * Asks a web service for the date and keeps the answer's text, cut into a date and a time. Awake
 * settles the address, Start launches the request, and TakeAnswer fills the fields that the
 * getters read. A date that cannot be read as a number comes out as 0.
 */
#include "frame/TimeManager_Gas.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "frame/game_settings.h"
#include "frame/instance_rules.h"
#include "platform/http/http_get.h"
#include "platform/log.h"

namespace rs {
namespace {

// The result has at least one field, even for an empty text, so TakeAnswer may read the first
// without a check. Neighbouring separators give an empty field between them.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
        fields.push_back(text.substr(from, at - from));
    fields.push_back(text.substr(from));
    return fields;
}

// Why an answer gives no date, or empty when it does.
std::string WhatWentWrong(const HttpAnswer& answer) {
    if (!answer.error.empty())
        return answer.error;
    if (!answer.ok())
        return "the service answered with status " + std::to_string(answer.status);
    if (answer.body.find('/') == std::string::npos) {
        constexpr size_t kShown = 60;
        std::string shown = Log::Printable(std::string_view(answer.body).substr(0, kShown));
        if (answer.body.size() > kShown)
            shown += "...";
        return "the answer \"" + shown + "\" is not a date/time";
    }
    return {};
}

}  // namespace

std::string DateServiceUrlSetting() {
    return TextSetting(Settings_Keys::DateService, "the date service is not asked");
}

void TimeManager_Gas::Awake() {
    if (!RegisterKeepFirstAndSurvive(sharedInstance, *this))
        return;
    // An address already set is kept; the setting only fills an empty one.
    if (_url.empty())
        _url = DateServiceUrlSetting();
}

void TimeManager_Gas::Start() {
    StartRoutine(getTime());
}

Routine TimeManager_Gas::getTime() {
    if (_url.empty())
        co_return;  // the service is switched off, or the settings said why not
    HttpAnswer answer = co_await HttpGet(_url);
    if (std::string problem = WhatWentWrong(answer); !problem.empty())
        Log::Warning("the date service at " + _url + " gave no date: " + problem);
    // A failed request counts as an empty body, as any other answer would.
    TakeAnswer(std::move(answer.body));
}

// "2024-03-05/10:15" gives the date "2024-03-05" and the time "10:15". Without a slash the whole
// body becomes the date and the earlier time stays.
void TimeManager_Gas::TakeAnswer(std::string body) {
    _timeData = std::move(body);
    std::vector<std::string> fields = Split(_timeData, '/');
    _currentDate = fields[0];
    if (fields.size() > 1)
        _currentTime = fields[1];
}

int TimeManager_Gas::getCurrentDateNow() const {
    std::vector<std::string> fields = Split(_currentDate, '-');
    if (fields.size() < 3)
        return 0;
    const std::string joined = fields[0] + fields[1] + fields[2];
    int date = 0;
    const char* end = joined.data() + joined.size();
    auto [stop, error] = std::from_chars(joined.data(), end, date);
    // The joined text must be digits to its very end: "2024-03-05" gives 20240305, while a
    // trailing letter or a number too big for int gives 0.
    return error == std::errc() && stop == end ? date : 0;
}

std::string TimeManager_Gas::getCurrentTimeNow() const {
    return _currentTime;
}

}  // namespace rs
