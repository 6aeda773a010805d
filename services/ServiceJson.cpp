#include "services/ServiceJson.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

constexpr unsigned kParseFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

}  // namespace

bool ServiceJson::parse(std::string_view body, rapidjson::Document& document) {
    document.SetNull();
    // JSON text never holds a raw NUL byte, but the parser would take one
    // for the end of the text and accept what came before it.
    if (body.empty() || body.size() > kMaxBodyBytes || body.find('\0') != std::string_view::npos) {
        return false;
    }
    // A plain memory stream, not Parse(text, length): that one skips a byte
    // order mark and swallows a broken one ("\xEF\xBB{}" would parse).
    rapidjson::MemoryStream stream(body.data(), body.size());
    document.ParseStream<kParseFlags, rapidjson::UTF8<>>(stream);
    if (document.HasParseError()) {
        document.SetNull();
        return false;
    }
    return true;
}

const rapidjson::Value* ServiceJson::find(const rapidjson::Value& value, const char* key) {
    if (!value.IsObject()) return nullptr;
    const auto member = value.FindMember(key);
    return member == value.MemberEnd() ? nullptr : &member->value;
}

std::optional<bool> ServiceJson::getBool(const rapidjson::Value& value, const char* key) {
    const rapidjson::Value* member = find(value, key);
    if (member == nullptr || !member->IsBool()) return std::nullopt;
    return member->GetBool();
}

std::optional<int> ServiceJson::getInt(const rapidjson::Value& value, const char* key) {
    const rapidjson::Value* member = find(value, key);
    if (member == nullptr || !member->IsInt()) return std::nullopt;
    return member->GetInt();
}

std::optional<long long> ServiceJson::getInt64(const rapidjson::Value& value, const char* key) {
    const rapidjson::Value* member = find(value, key);
    if (member == nullptr || !member->IsInt64()) return std::nullopt;
    return member->GetInt64();
}

std::optional<std::string> ServiceJson::getString(const rapidjson::Value& value, const char* key) {
    const rapidjson::Value* member = find(value, key);
    if (member == nullptr || !member->IsString()) return std::nullopt;
    return std::string(member->GetString(), member->GetStringLength());
}

std::string ServiceJson::toCompactText(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}
