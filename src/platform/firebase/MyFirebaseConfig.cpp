/*
 * Reads the Firebase project configuration from a file, choosing the JSON or the XML property-list
 * reader by the first meaningful character. Each reader sets error and returns nothing when a
 * required value is missing or empty, and clears error on success. Helpers treat empty strings as
 * absent. applyEnvironment overlays emulator hosts onto the result afterwards.
 */
#include "platform/firebase/MyFirebaseConfig.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "core/MyJson.h"

namespace curavia {

namespace {

MyError configError(std::string description) {
    return MyError{kFirebaseConfigErrorDomain, 1, std::move(description)};
}

// An empty string becomes absent, so empty values count as missing.
std::optional<std::string> nonEmpty(std::optional<std::string> text) {
    if (text && text->empty()) return std::nullopt;
    return text;
}

// Absent when map is not an object, lacks key, holds a non-string there, or the string is empty.
std::optional<std::string> jsonText(const MyJson& map, const char* key) {
    if (!map.is_object()) return std::nullopt;
    const auto found = map.find(key);
    if (found == map.end() || !found->is_string()) return std::nullopt;
    return nonEmpty(found->get<std::string>());
}

// Unset and empty variables both give absent.
std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

}  // namespace

std::optional<MyFirebaseConfig> MyFirebaseConfig::fromFile(const std::filesystem::path& file,
                                                           MyOptionalError& error) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // Catches a file that could not be opened as well as a read failure during the copy.
    if (!in || in.bad()) {
        error = configError("Cannot read the Firebase configuration file " + file.string() + ".");
        return std::nullopt;
    }
    const std::string content = text.str();
    // Leading whitespace and byte-order-mark bytes are skipped in any mix and order.
    const auto first = content.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    // Anything not starting with a brace, including an empty file, goes to the plist reader.
    if (first != std::string::npos && content[first] == '{') return fromGoogleServicesJson(content, error);
    return fromPlist(content, error);
}

std::optional<MyFirebaseConfig> MyFirebaseConfig::fromPlist(std::string_view text, MyOptionalError& error) {
    // Binary property lists would not parse as XML, so they get their own message.
    if (text.starts_with("bplist")) {
        error = configError("GoogleService-Info.plist is a binary property list; save it as XML.");
        return std::nullopt;
    }
    pugi::xml_document document;
    const auto parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = configError(std::string("GoogleService-Info.plist is not valid XML: ") +
                            parsed.description() + " at offset " + std::to_string(parsed.offset) + ".");
        return std::nullopt;
    }
    const auto dict = document.child("plist").child("dict");
    if (!dict) {
        error = configError("GoogleService-Info.plist holds no <plist><dict> property list.");
        return std::nullopt;
    }
    // Keys and values alternate; only text values matter here.
    std::map<std::string, std::string> values;
    // Each key's next sibling element is its value; non-string values such as integers or booleans
    // are dropped, and a repeated key keeps its last string.
    for (auto key = dict.child("key"); key; key = key.next_sibling("key")) {
        const auto value = key.next_sibling();
        if (value && std::string_view(value.name()) == "string")
            values[key.text().as_string()] = value.text().as_string();
    }
    const auto value = [&](const char* key) -> std::optional<std::string> {
        const auto found = values.find(key);
        if (found == values.end()) return std::nullopt;
        return nonEmpty(found->second);
    };

    MyFirebaseConfig config;
    // Both required keys are checked before any field is set; a failure names the first missing
    // one, API_KEY before PROJECT_ID.
    for (const char* required : {"API_KEY", "PROJECT_ID"}) {
        if (!value(required)) {
            error = configError(std::string("GoogleService-Info.plist names no ") + required + ".");
            return std::nullopt;
        }
    }
    config.apiKey = *value("API_KEY");
    config.projectId = *value("PROJECT_ID");
    config.databaseUrl = value("DATABASE_URL");
    config.googleAppId = value("GOOGLE_APP_ID");
    config.gcmSenderId = value("GCM_SENDER_ID");
    error.reset();
    return config;
}

std::optional<MyFirebaseConfig> MyFirebaseConfig::fromGoogleServicesJson(std::string_view text,
                                                                         MyOptionalError& error) {
    // Parses without exceptions; malformed text yields a discarded value.
    const MyJson json = MyJson::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = configError("google-services.json is not a JSON object.");
        return std::nullopt;
    }
    // A missing project_info becomes a null value, which jsonText treats as absent, so the
    // project_id check reports it.
    const MyJson& project = json.contains("project_info") ? json["project_info"] : MyJson();
    MyFirebaseConfig config;
    const auto projectId = jsonText(project, "project_id");
    if (!projectId) {
        error = configError("google-services.json names no project_info.project_id.");
        return std::nullopt;
    }
    config.projectId = *projectId;
    config.databaseUrl = jsonText(project, "firebase_url");
    config.gcmSenderId = jsonText(project, "project_number");

    // The first client that carries an API key.
    const auto clients = json.find("client");
    // Example: clients [A without api_key, B with api_key [{current_key: ""}, {current_key: "k"}]]
    // skips A, skips B's empty key, and takes "k" with B's app id.
    if (clients != json.end() && clients->is_array()) {
        for (const auto& client : *clients) {
            if (!client.is_object() || !client.contains("api_key") || !client["api_key"].is_array()) continue;
            for (const auto& key : client["api_key"]) {
                if (const auto current = jsonText(key, "current_key")) {
                    config.apiKey = *current;
                    // The app id stays absent when the key's client has no client_info.
                    if (client.contains("client_info"))
                        config.googleAppId = jsonText(client["client_info"], "mobilesdk_app_id");
                    break;
                }
            }
            // apiKey stays empty until a key is found, so this stops at the first client that gave
            // one.
            if (!config.apiKey.empty()) break;
        }
    }
    if (config.apiKey.empty()) {
        error = configError("google-services.json names no client[].api_key[].current_key.");
        return std::nullopt;
    }
    error.reset();
    return config;
}

// Only set, non-empty variables overwrite; otherwise hosts already in the config remain.
void MyFirebaseConfig::applyEnvironment() {
    if (auto host = environment("FIREBASE_AUTH_EMULATOR_HOST")) authEmulatorHost = std::move(host);
    if (auto host = environment("FIREBASE_DATABASE_EMULATOR_HOST")) databaseEmulatorHost = std::move(host);
}

}  // namespace curavia
