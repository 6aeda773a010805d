#pragma once
// ServiceJson: how the game reads the JSON answers of the maker's web
// services, which are untrusted input. A body is parsed only when it is at
// most kMaxBodyBytes long (clients also cap their requests with it, so a
// longer answer never arrives whole), with RapidJSON's iterative parser (no
// nesting is deep enough to overflow the stack), with its length given (a
// NUL byte is not an end), checking that its strings are valid UTF-8, and
// only as one complete JSON text (no byte order mark). Members are then read by type: a member
// of any other type reads as absent, so any value in any key is safe.
//
//   rapidjson::Document answer;
//   if (!ServiceJson::parse(response.getResponseDataString(), answer)) fallback();
//   if (ServiceJson::getBool(answer, "success") != true) fallback();
//   std::optional<int> version = ServiceJson::getInt(answer, "version");

#include <rapidjson/document.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class ServiceJson {
public:
    static constexpr size_t kMaxBodyBytes = 1024 * 1024;  // 1 MB

    // False, leaving `document` null, when the body is too long or not valid JSON.
    static bool parse(std::string_view body, rapidjson::Document& document);

    // The member `key` of `value`, or null when `value` is not an object or
    // has no such member (the first one counts when a key repeats).
    static const rapidjson::Value* find(const rapidjson::Value& value, const char* key);
    static std::optional<bool> getBool(const rapidjson::Value& value, const char* key);
    // A JSON integer within 32 bits; 3.0, "3" and 4294967296 are no int.
    static std::optional<int> getInt(const rapidjson::Value& value, const char* key);
    // A 64-bit integer (time stamps); fractions and strings are none.
    static std::optional<long long> getInt64(const rapidjson::Value& value, const char* key);
    static std::optional<std::string> getString(const rapidjson::Value& value, const char* key);

    // The value written back as compact JSON text.
    static std::string toCompactText(const rapidjson::Value& value);
};
