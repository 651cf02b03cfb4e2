/*
 * Keeps the records behind embedded messaging: a single installations row marked local stands for
 * this device and is created with a fresh random token the first time it is asked for, while
 * subscriptions pair an installation token with topic names. Each method takes mutex_ before
 * touching db_ and turns a storage exception into a logged storage failure.
 */
#include "platform/embedded/MyEmbeddedCloud.h"

#include "core/MySqlite.h"
#include "platform/embedded/MyEmbeddedCloudHelpers.h"

namespace curavia {

using namespace embedded;

// The local row is read first and inserted only when absent, so every later call returns the same
// token; mutex_ keeps two first calls from both inserting.
MyCloudResult<std::string> MyEmbeddedCloud::localInstallationToken() {
    try {
        std::lock_guard lock(mutex_);
        auto row = db_->prepare("SELECT token FROM installations WHERE local = 1 LIMIT 1");
        if (row.step()) return {row.text(0), std::nullopt};
        // The finished select is reset before the insert runs on the same connection.
        row.reset();
        const std::string token = randomToken();
        db_->prepare("INSERT INTO installations (token, created_at, local) VALUES (?1, ?2, 1)")
            .bind(1, token)
            .bind(2, ms(MyClock::now()))
            .run();
        return {token, std::nullopt};
    } catch (const std::exception& error) {
        return refused<std::string>(storageFailure(error));
    }
}

std::optional<MyCloudFailure> MyEmbeddedCloud::subscribe(const std::string& installationToken,
                                                         const std::string& topic) {
    // The name is checked before any lock or storage work, and a bad one comes back as
    // InvalidData, which MyEmbeddedMessaging reports as an invalid topic.
    if (!isValidTopic(topic))
        return MyCloudFailure{MyCloudFailure::Kind::InvalidData,
                              "Invalid topic name \"" + topic + "\": use 1 to 900 of a-z A-Z 0-9 - _ . ~ %"};
    try {
        std::lock_guard lock(mutex_);
        auto known = db_->prepare("SELECT 1 FROM installations WHERE token = ?1");
        known.bind(1, installationToken);
        // Only a token that has an installations row may subscribe; an unknown one is also
        // InvalidData.
        if (!known.step()) return MyCloudFailure{MyCloudFailure::Kind::InvalidData, "Unknown installation"};
        known.reset();
        // OR IGNORE skips a row that breaks a table constraint instead of throwing, so such a call
        // still returns no failure.
        db_->prepare("INSERT OR IGNORE INTO subscriptions (token, topic, subscribed_at) VALUES (?1, ?2, ?3)")
            .bind(1, installationToken)
            .bind(2, topic)
            .bind(3, ms(MyClock::now()))
            .run();
        return std::nullopt;
    } catch (const std::exception& error) {
        return storageFailure(error);
    }
}

std::vector<std::string> MyEmbeddedCloud::subscribedTopics(const std::string& installationToken) {
    std::vector<std::string> topics;
    try {
        std::lock_guard lock(mutex_);
        auto rows = db_->prepare("SELECT topic FROM subscriptions WHERE token = ?1 ORDER BY topic");
        rows.bind(1, installationToken);
        while (rows.step()) topics.push_back(rows.text(0));
    } catch (const std::exception& error) {
        // A storage error is only logged here; the topics collected before it, possibly none, are
        // returned as the answer.
        storageFailure(error);
    }
    return topics;
}

}  // namespace curavia
