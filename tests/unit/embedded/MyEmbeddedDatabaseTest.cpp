#include <gtest/gtest.h>
#include <sodium.h>

#include "EmbeddedCloudTest.h"
#include "platform/embedded/MyEmbeddedMessaging.h"
#include "platform/embedded/MyEmbeddedRules.h"

namespace curavia::test {
namespace {

// Fixture whose helpers build signed-in instances and per-account node paths on top of the shared
// cloud.
class MyEmbeddedDatabaseTest : public EmbeddedCloudTest {
  protected:
    // An app instance signed in to the account (made when it does not exist yet).
    EmbeddedUser user(const std::string& email) {
        // Signs in first and signs up only when that fails, so a second call with the same address
        // reuses the account and gets the same uid, which the two-device tests rely on.
        if (!cloud->signIn(email, "secret1").value) signUp(email);
        EmbeddedUser u;
        u.auth = std::make_shared<MyEmbeddedAuthService>(cloud);
        // The database is built on this instance's own auth service, so its requests carry
        // whatever identity that service holds once the sign-in below completes.
        u.database = std::make_shared<MyEmbeddedRealtimeDatabase>(cloud, u.auth);
        // `run` turns the completion-style sign-in into a returned answer.
        const auto answer =
            run([&](auto completion) { u.auth->signIn(email, "secret1", std::move(completion)); });
        // EXPECT rather than ASSERT, so a failed sign-in leaves `uid` empty and the test goes on
        // with a path ending in "prod/users/".
        EXPECT_TRUE(answer.user);
        if (answer.user) u.uid = answer.user->uid;
        return u;
    }

    // Each account's own subtree; the access rules tested below grant writes only at and below
    // this path.
    static std::string node(const EmbeddedUser& u) { return "prod/users/" + u.uid; }
};

TEST_F(MyEmbeddedDatabaseTest, AMissingLocationReadsAsNullOnTheBackgroundQueue) {
    const auto anna = user("anna@example.com");
    bool called = false;
    // Starts as a string, so a null afterwards proves the callback really assigned it.
    MyJson value = "untouched";
    MyOptionalError error;
    anna.database->readValue(node(anna), [&](MyJson v, MyOptionalError e) {
        called = true;
        value = std::move(v);
        error = std::move(e);
    });
    // Nothing may be queued on the main queue, either before or after the answer.
    EXPECT_EQ(mainQueue->pending(), 0u);
    backgroundQueue->drain();
    ASSERT_TRUE(called);  // answered on the background queue itself
    EXPECT_TRUE(value.is_null());
    EXPECT_FALSE(error);
    EXPECT_EQ(mainQueue->pending(), 0u);

    // A missing location two levels below a missing node also reads as null rather than failing.
    EXPECT_TRUE(read(*anna.database, node(anna) + "/therapies/th_1/diary").value.is_null());
}

TEST_F(MyEmbeddedDatabaseTest, AMergeReplacesTheNamedChildrenKeepsTheOthersAndCreatesMissingNodes) {
    const auto anna = user("anna@example.com");
    const std::string therapy = node(anna) + "/therapies/th_1";
    // The first merge creates "therapies" and "th_1", which did not exist yet.
    ASSERT_FALSE(update(*anna.database, therapy,
                        {{"therapyID", "th_1"}, {"status", "ENABLED"}, {"detail", {{"a", 1}, {"b", 2}}}}));
    // "detail" is replaced as a whole, so a and b disappear. "status" is overwritten, "days" is
    // added, and "therapyID" is kept because it is not named.
    ASSERT_FALSE(
        update(*anna.database, therapy, {{"status", "DISABLED"}, {"detail", {{"c", 3}}}, {"days", 7}}));
    // A key holding a path reaches below a child without replacing it.
    ASSERT_FALSE(update(*anna.database, therapy, {{"detail/d", 4}}));

    // Traced: after the three merges, detail is {c:3} plus d:4 from the path key, status is
    // DISABLED, and days and therapyID remain.
    const MyJson expected = {
        {"days", 7}, {"detail", {{"c", 3}, {"d", 4}}}, {"status", "DISABLED"}, {"therapyID", "th_1"}};
    EXPECT_EQ(read(*anna.database, therapy).value, expected);
    // Reading the parent shows the intermediate "therapies" node that the first merge created.
    EXPECT_EQ(read(*anna.database, node(anna)).value, (MyJson{{"therapies", {{"th_1", expected}}}}));
}

TEST_F(MyEmbeddedDatabaseTest, TwoInstancesMergingDifferentKeysOfOneTherapyKeepBoth) {
    const auto phone = user("anna@example.com");
    const auto tablet = user("anna@example.com");
    // Both instances sign in to one account, so they write the same node.
    ASSERT_EQ(phone.uid, tablet.uid);
    const std::string therapy = node(phone) + "/therapies/th_1";

    ASSERT_FALSE(update(*phone.database, therapy,
                        {{"therapyID", "th_1"}, {"diary", {{"d1", {{"status", "ENABLED"}}}}}}));
    ASSERT_FALSE(update(*tablet.database, therapy, {{"therapyID", "th_1"}, {"notes", "after meals"}}));
    // A merge rooted at the diary adds d2 beside d1 instead of replacing the diary.
    ASSERT_FALSE(update(*phone.database, therapy + "/diary", {{"d2", {{"status", "DISABLED"}}}}));

    const MyJson stored = read(*tablet.database, therapy).value;
    EXPECT_EQ(stored["notes"], "after meals");
    EXPECT_EQ(stored["diary"]["d1"]["status"], "ENABLED");
    EXPECT_EQ(stored["diary"]["d2"]["status"], "DISABLED");
}

TEST_F(MyEmbeddedDatabaseTest, AConditionalWriteOfAStaleVersionIsRefusedAndWritesNothing) {
    const auto phone = user("anna@example.com");
    const auto tablet = user("anna@example.com");
    const std::string therapy = node(phone) + "/therapies/th_1";
    // Reads the value with its version token, drains both queues so the callback has run, and
    // returns the pair.
    const auto readVersioned = [&](MyRealtimeDatabase& database) {
        std::pair<MyJson, std::string> answer;
        database.readVersioned(therapy, [&](MyJson value, std::string version, MyOptionalError error) {
            EXPECT_FALSE(error);
            answer = {std::move(value), std::move(version)};
        });
        drainQueues();
        return answer;
    };
    const auto setIfVersion = [&](MyRealtimeDatabase& database, const MyJson& value,
                                  const std::string& version) {
        // Starts as an error, so a callback that never runs reads as a failure instead of a
        // success.
        MyOptionalError answer = MyError{"", 0, "not answered"};
        database.setValueIfVersion(therapy, value, version, [&](MyOptionalError error) { answer = error; });
        drainQueues();
        return answer;
    };

    // A missing node still yields a version, and writing with that version creates the node.
    const auto [nothing, nullVersion] = readVersioned(*phone.database);
    EXPECT_TRUE(nothing.is_null());
    ASSERT_FALSE(setIfVersion(*phone.database, {{"status", "ENABLED"}}, nullVersion));
    const auto [value, version] = readVersioned(*tablet.database);
    EXPECT_EQ(value, (MyJson{{"status", "ENABLED"}}));
    // The version is derived from the stored value itself, so equal content gives an equal
    // version.
    EXPECT_EQ(version, MyEmbeddedCloud::versionOf(value));

    // The tablet writes with the current version, which makes the phone's copy, the null-state
    // version and an empty string all stale.
    ASSERT_FALSE(setIfVersion(*tablet.database, {{"status", "ENABLED"}, {"days", 7}}, version));
    for (const std::string& stale : {version, nullVersion, std::string()}) {
        const auto refused = setIfVersion(*phone.database, {{"status", "DISABLED"}}, stale);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->code, kDatabaseErrorDataStale);
        // Staleness is expected to be an error that `isRefusedForGood` does not class as final,
        // unlike a permanent refusal.
        EXPECT_FALSE(isRefusedForGood(*refused));
    }
    // None of the refused writes changed anything; the tablet's value is still stored.
    EXPECT_EQ(read(*phone.database, therapy).value, (MyJson{{"days", 7}, {"status", "ENABLED"}}));
}

TEST_F(MyEmbeddedDatabaseTest, OnlyTheOwnerRemovesHisNode) {
    const auto anna = user("anna@example.com");
    const auto bruno = user("bruno@example.com");
    ASSERT_FALSE(update(*anna.database, node(anna), {{"profile", {{"name", "Anna"}}}}));
    // The owner reads the version; whoever removes it writes null on that version.
    std::string version;
    // Removal is a conditional write of null, so it needs the current version first.
    anna.database->readVersioned(node(anna), [&](MyJson, std::string v, MyOptionalError) { version = v; });
    drainQueues();
    ASSERT_FALSE(version.empty());
    const auto remove = [&](const EmbeddedUser& who) {
        // The callback keeps its own reference to the answer, so it stays valid whenever the
        // callback runs.
        auto answer = std::make_shared<MyOptionalError>(MyError{"not answered", -1, ""});
        who.database->setValueIfVersion(node(anna), nullptr, version,
                                        [answer](MyOptionalError e) { *answer = std::move(e); });
        drainQueues();
        return *answer;
    };
    // Bruno holds a current version, yet the rules refuse him because the node is Anna's.
    const auto refused = remove(bruno);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, kDatabaseErrorPermissionDenied);
    EXPECT_FALSE(read(*anna.database, node(anna)).value.is_null());

    // The owner's removal with the same, still current, version succeeds and leaves the node null.
    EXPECT_FALSE(remove(anna));
    EXPECT_TRUE(read(*anna.database, node(anna)).value.is_null());
}

TEST_F(MyEmbeddedDatabaseTest, WriteAnswersArriveOnTheMainQueue) {
    const auto anna = user("anna@example.com");
    bool called = false;
    anna.database->updateChildValues(node(anna) + "/profile", {{"name", "Anna"}},
                                     [&](MyOptionalError) { called = true; });
    // Draining the background queue alone must not deliver a write's answer.
    backgroundQueue->drain();
    EXPECT_FALSE(called);
    mainQueue->drain();
    EXPECT_TRUE(called);
}

TEST_F(MyEmbeddedDatabaseTest, TheConnectionIsReportedOnceAsConnected) {
    const auto anna = user("anna@example.com");
    std::vector<bool> reports;
    anna.database->observeConnected([&](bool connected) { reports.push_back(connected); });
    // No report before the main queue runs, and exactly one `true` after both queues drain.
    backgroundQueue->drain();
    EXPECT_TRUE(reports.empty());
    drainQueues();
    EXPECT_EQ(reports, std::vector<bool>{true});
}

TEST_F(MyEmbeddedDatabaseTest, TheAccessRulesGrantOwnNodesAndAdminReadsOnly) {
    MyEmbeddedCloudSettings withAdmin;
    // The configured address differs in letter case from the one signed up below, and the admin
    // rows still expect reads to be granted.
    withAdmin.adminEmails = {"Admin@Example.com"};
    reopen(withAdmin);
    const auto anna = user("anna@example.com");
    const auto bruno = user("bruno@example.com");
    signUp("admin@example.com");
    // The administrator's address must be verified before the account gets admin reads.
    ASSERT_TRUE(cloud->setEmailVerified("admin@example.com", true));
    const auto admin = user("admin@example.com");
    // This auth service never signs in, so `nobody` makes requests without any identity.
    auto signedOut = std::make_shared<MyEmbeddedAuthService>(cloud);
    auto nobody = std::make_shared<MyEmbeddedRealtimeDatabase>(cloud, signedOut);
    ASSERT_FALSE(update(*anna.database, node(anna) + "/profile", {{"name", "Anna"}}));
    ASSERT_FALSE(update(*bruno.database, node(bruno) + "/profile", {{"name", "Bruno"}}));

    struct Case {
        const char* what;
        MyRealtimeDatabase* database;
        std::string path;
        bool canRead;
        bool canWrite;
    };
    // Admins may read all of "prod/users" but write nowhere; "prod" and the root are refused to
    // every caller.
    const std::vector<Case> cases = {
        {"own node", anna.database.get(), node(anna), true, true},
        {"below own node", anna.database.get(), node(anna) + "/therapies/th_1", true, true},
        {"another user's node", anna.database.get(), node(bruno), false, false},
        {"below another user's node", anna.database.get(), node(bruno) + "/profile", false, false},
        {"all users", anna.database.get(), "prod/users", false, false},
        {"admin: all users", admin.database.get(), "prod/users", true, false},
        {"admin: another user's node", admin.database.get(), node(bruno), true, false},
        {"admin: above the users", admin.database.get(), "prod", false, false},
        {"root", admin.database.get(), "", false, false},
        {"signed out: a node", nobody.get(), node(anna), false, false},
        {"signed out: all users", nobody.get(), "prod/users", false, false},
    };
    // Each case reads first, then writes a "probe" child at the same path, so a single table
    // covers both rights.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = read(*c.database, c.path);
        ASSERT_TRUE(answer.called);
        if (c.canRead) {
            EXPECT_FALSE(answer.error);
        } else {
            ASSERT_TRUE(answer.error);
            EXPECT_EQ(answer.error->domain, kDatabaseErrorDomain);
            EXPECT_EQ(answer.error->code, kDatabaseErrorPermissionDenied);
            // A refused read also answers null rather than leaving an old value.
            EXPECT_TRUE(answer.value.is_null());
        }
        const auto written = update(*c.database, c.path, {{"probe", c.what}});
        if (c.canWrite) {
            EXPECT_FALSE(written);
        } else {
            ASSERT_TRUE(written);
            EXPECT_EQ(written->code, kDatabaseErrorPermissionDenied);
        }
    }
    // The refused writes left nothing behind.
    const MyJson all = read(*admin.database, "prod/users").value;
    EXPECT_EQ(all[bruno.uid], (MyJson{{"profile", {{"name", "Bruno"}}}}));
    EXPECT_EQ(all[anna.uid]["profile"], (MyJson{{"name", "Anna"}}));
    // No probe was written at the "prod/users" level itself.
    EXPECT_FALSE(all.contains("probe"));
}

TEST_F(MyEmbeddedDatabaseTest, AdministratorRightsComeFromANamedAccountOrAVerifiedAddressNeverFromASignUp) {
    MyEmbeddedCloudSettings withAdmin;
    withAdmin.adminEmails = {"Admin@Example.test"};
    reopen(withAdmin);
    const auto anna = user("anna@example.com");
    ASSERT_FALSE(update(*anna.database, node(anna) + "/profile", {{"name", "Anna"}}));
    // Whoever signs up first with the administrator's address, in any case.
    const auto squatter = user("ADMIN@example.TEST");
    const auto readsAll = [&](const EmbeddedUser& u) { return !read(*u.database, "prod/users").error; };
    // Takes the middle segment between the first two dots of the token, decodes it as URL-safe
    // base64 without padding using libsodium, and parses the bytes as JSON. The buffer is sized to
    // the encoded length, which is never shorter than the decoded bytes.
    const auto claims = [](const std::string& idToken) {
        const auto start = idToken.find('.') + 1;
        std::string payload = idToken.substr(start, idToken.find('.', start) - start);
        std::string bytes(payload.size(), '\0');
        std::size_t length = 0;
        sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), payload.data(),
                          payload.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING);
        bytes.resize(length);
        return parseJsonOrDiscarded(bytes);
    };
    // A bare sign-up with the administrator's address grants neither admin reads nor an admin
    // claim.
    EXPECT_FALSE(readsAll(squatter));
    EXPECT_FALSE(claims(*squatter.auth->idToken()).contains("admin"));

    // Once the address is proved, its account is the administrator.
    ASSERT_TRUE(cloud->setEmailVerified("admin@example.test", true));
    // The squatter now reads everything through the same instance, without signing in again.
    EXPECT_TRUE(readsAll(squatter));
    // A fresh sign-in gets a token whose claims carry admin set to true.
    const auto fresh = user("admin@example.test");
    EXPECT_EQ(claims(*fresh.auth->idToken())["admin"], true);
    // Admin rights belong to that account only; Anna still cannot read all users.
    EXPECT_FALSE(readsAll(anna));

    // An account the operator names by its uid needs no verified address.
    MyEmbeddedCloudSettings byUid;
    byUid.adminUids = {anna.uid};
    // These settings name admins by uid only, so after reopening, the verified address no longer
    // gives admin rights.
    reopen(byUid);
    EXPECT_TRUE(readsAll(user("anna@example.com")));
    EXPECT_FALSE(readsAll(user("admin@example.test")));
}

TEST_F(MyEmbeddedDatabaseTest, AShallowReadAnswersTheChildrenAsTheWholeReadHasThem) {
    const auto anna = user("anna@example.com");
    const std::string home = node(anna);
    // The keys include spaces, a hyphen, a non-ASCII letter and numeric names, and the values
    // include a list, so the shallow read is checked against many shapes.
    ASSERT_FALSE(update(*anna.database, home,
                        {{"profile", {{"name", "Anna"}}},
                         {"profile x", {{"a", {{"b", 1}}}}},
                         {"profile-2", "text"},
                         {"10", 10},
                         {"9", false},
                         {"list", {1, 2, 3}},
                         {"café", 2.5}}));

    // What a shallow read must answer, worked out from the whole value.
    const auto shallowOf = [](const MyJson& value) -> MyJson {
        if (!value.is_object()) return value;
        MyJson keys = MyJson::object();
        for (const auto& [key, child] : value.items())
            keys[key] = child.is_primitive() ? child : MyJson(true);
        return keys;
    };
    for (const std::string& path : {home, home + "/profile x", home + "/profile", home + "/profile-2",
                                    home + "/none", home + "/list"}) {
        SCOPED_TRACE(path);
        // These calls go straight to the cloud with the id token, bypassing the database instance
        // and its queues.
        const auto whole = cloud->read(anna.auth->idToken(), path);
        const auto shallow = cloud->readShallow(anna.auth->idToken(), path);
        ASSERT_TRUE(whole.value);
        ASSERT_TRUE(shallow.value);
        // Lists are skipped here because a shallow read answers a list as a map of index keys, as
        // checked below.
        if (!whole.value->is_array()) {
            EXPECT_EQ(shallow.value->dump(), shallowOf(*whole.value).dump());
        }
    }
    EXPECT_EQ(*cloud->readShallow(anna.auth->idToken(), home + "/list").value,
              (MyJson{{"0", 1}, {"1", 2}, {"2", 3}}));
    // Without a token, a shallow read fails as permission denied.
    EXPECT_EQ(cloud->readShallow(std::nullopt, home).failure->kind, MyCloudFailure::Kind::PermissionDenied);
}

TEST_F(MyEmbeddedDatabaseTest, AMultiLocationUpdateIsRefusedWholeWhenOneLocationIsNotAllowed) {
    const auto anna = user("anna@example.com");
    const auto bruno = user("bruno@example.com");
    // Both changes share the root "prod/users", and one of them targets Bruno's node.
    const auto error =
        update(*anna.database, "prod/users",
               {{anna.uid + "/profile/name", "Anna"}, {bruno.uid + "/profile/name", "Hacked"}});
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, kDatabaseErrorPermissionDenied);
    // The whole update is refused, so even Anna's permitted part was not written.
    EXPECT_TRUE(read(*anna.database, node(anna)).value.is_null());
    EXPECT_TRUE(read(*bruno.database, node(bruno)).value.is_null());
}

TEST_F(MyEmbeddedDatabaseTest, MalformedWritesAreRefusedAndLeaveTheNodeAsItWas) {
    const auto anna = user("anna@example.com");
    const std::string therapy = node(anna) + "/therapies/th_1";
    ASSERT_FALSE(update(*anna.database, therapy, {{"status", "ENABLED"}}));

    MyJson deep = "leaf";
    // Wraps the leaf in 40 nested "k" maps, on top of the "detail" level and the therapy path, so
    // that the case below is refused as too deep.
    for (int i = 0; i < 40; ++i) deep = MyJson{{"k", deep}};
    struct Case {
        const char* what;
        std::string path;
        MyJson children;
    };
    const std::vector<Case> cases = {
        {"a dot in a key", therapy, {{"a.b", 1}}},
        {"a dollar in a key", therapy, {{"$x", 1}}},
        {"a bracket in a nested key", therapy, {{"detail", {{"x[0]", 1}}}}},
        {"an empty nested key", therapy, {{"detail", {{"", 1}}}}},
        {"a control character in a key", therapy, {{"a\nb", 1}}},
        {"an empty key", therapy, {{"", 1}}},
        {"a hash in the path", therapy + "#1", {{"status", "x"}}},
        {"a list instead of a map", therapy, MyJson::array({1, 2})},
        {"a text instead of a map", therapy, "ENABLED"},
        {"a key holding another key of the update", therapy, {{"detail", {{"a", 1}}}, {"detail/b", 2}}},
        {"too deep", therapy, {{"detail", deep}}},
        {"a number that is not finite", therapy, {{"dose", std::numeric_limits<double>::infinity()}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto error = update(*anna.database, c.path, c.children);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain, kDatabaseErrorDomain);
        EXPECT_EQ(error->code, kDatabaseErrorInvalidData);
        // Each refusal carries a description, not just a code.
        EXPECT_FALSE(error->description.empty());
    }
    // After every refusal, the node still holds exactly its one original child.
    EXPECT_EQ(read(*anna.database, therapy).value, (MyJson{{"status", "ENABLED"}}));
    // A read at a path with a dot is refused as invalid data; `value_or` turns a missing error
    // into a default code, so the check fails instead of crashing.
    EXPECT_EQ(read(*anna.database, therapy + "/a.b").error.value_or(MyError{}).code,
              kDatabaseErrorInvalidData);
}

TEST_F(MyEmbeddedDatabaseTest, StoredValuesReadBackAsTheHostedServiceAnswersThem) {
    const auto anna = user("anna@example.com");
    const std::string at = node(anna) + "/favorites";
    struct Case {
        const char* what;
        MyJson written;
        MyJson read;
    };
    const std::vector<Case> cases = {
        {"kinds of values survive",
         {{"text", "ok"}, {"int", 42}, {"negative", -7}, {"real", 2.5}, {"flag", true}, {"empty", ""}},
         {{"empty", ""}, {"flag", true}, {"int", 42}, {"negative", -7}, {"real", 2.5}, {"text", "ok"}}},
        {"a big integer keeps its digits", {{"ms", 1615536000123LL}}, {{"ms", 1615536000123LL}}},
        {"null children and empty maps are not stored",
         {{"gone", nullptr}, {"empty", MyJson::object()}, {"kept", 1}},
         {{"kept", 1}}},
        {"a node of nothing reads as null", {{"a", {{"b", MyJson::object()}}}}, nullptr},
        {"integer keys come first, in numeric order",
         {{"b", 1}, {"10", 2}, {"9", 3}, {"a", 4}},
         {{"9", 3}, {"10", 2}, {"a", 4}, {"b", 1}}},
        {"lists read back as lists", {{"list", {"x", "y", "z"}}}, {{"list", {"x", "y", "z"}}}},
        {"mostly used index keys read as a list",
         {{"0", "a"}, {"1", "b"}, {"3", "d"}},
         MyJson::array({"a", "b", nullptr, "d"})},
        {"sparse index keys stay a map", {{"0", "a"}, {"7", "h"}}, {{"0", "a"}, {"7", "h"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the location before each case, so no case sees data left over from the previous
        // one.
        ASSERT_FALSE(cloud->set(anna.auth->idToken(), at, nullptr));
        ASSERT_FALSE(update(*anna.database, at, c.written));
        // The dumped text is compared rather than the values, so the check is on the exact text
        // each read produces.
        EXPECT_EQ(read(*anna.database, at).value.dump(), c.read.dump());
    }
}

TEST_F(MyEmbeddedDatabaseTest, AValueAndAMapReplaceEachOtherAndNullRemoves) {
    const auto anna = user("anna@example.com");
    const std::string profile = node(anna) + "/profile";
    ASSERT_FALSE(update(*anna.database, node(anna), {{"profile", "just a text"}}));
    // Writing below a text child replaces that text with a map.
    ASSERT_FALSE(update(*anna.database, profile, {{"name", "Anna"}}));
    EXPECT_EQ(read(*anna.database, node(anna)).value, (MyJson{{"profile", {{"name", "Anna"}}}}));

    ASSERT_FALSE(update(*anna.database, node(anna), {{"profile", 5}}));
    EXPECT_EQ(read(*anna.database, node(anna)).value, (MyJson{{"profile", 5}}));
    // Once profile is a number, a path below it reads as null.
    EXPECT_TRUE(read(*anna.database, profile + "/name").value.is_null());

    ASSERT_FALSE(update(*anna.database, node(anna), {{"profile", nullptr}}));
    // Removing the only child leaves the user node empty, and an empty node reads as null.
    EXPECT_TRUE(read(*anna.database, node(anna)).value.is_null());
}

TEST_F(MyEmbeddedDatabaseTest, TheDataOutlivesTheProcess) {
    const auto anna = user("anna@example.com");
    ASSERT_FALSE(update(*anna.database, node(anna) + "/profile", {{"name", "Anna"}}));
    // Restarts with unchanged settings; the account keeps its uid and the profile stays stored.
    reopen(settings);
    const auto again = user("anna@example.com");
    EXPECT_EQ(again.uid, anna.uid);
    EXPECT_EQ(read(*again.database, node(again) + "/profile/name").value, "Anna");
}

// Uses no fixture; only the rules parser and its read checks are tested.
TEST(MyEmbeddedRulesTest, TheShippedRulesAreUnderstoodAndAnythingUnknownGrantsNothing) {
    EXPECT_TRUE(MyEmbeddedRules::shipped().problems().empty());
    const MyEmbeddedPrincipal anna{"u1", "anna@example.com", false, false};

    const MyEmbeddedRules unknownFunction(
        R"json({"rules":{".read":"auth != null","a":{".write":"now > 0"}}})json");
    // An unrecognised name in any rule is reported as a problem, and the rule set then grants
    // nothing, even where "auth != null" alone would allow a read.
    EXPECT_FALSE(unknownFunction.problems().empty());
    EXPECT_FALSE(unknownFunction.canRead(anna, {"x"}));

    // A validation rule is reported as a problem, which voids even the literal `.read: true`.
    const MyEmbeddedRules validation(R"json({"rules":{".read":true,".validate":"newData.exists()"}})json");
    EXPECT_FALSE(validation.problems().empty());
    EXPECT_FALSE(validation.canRead(anna, {}));

    EXPECT_FALSE(MyEmbeddedRules("not json").canRead(anna, {}));

    const MyEmbeddedRules expressions(
        R"json({"rules":{"a":{"$k":{".read":"!(auth.uid !== $k) || (auth.token.email == 'x@y.z' && true)"}}}})json");
    ASSERT_TRUE(expressions.problems().empty());
    EXPECT_TRUE(expressions.canRead(anna, {"a", "u1", "deep"}));
    EXPECT_FALSE(expressions.canRead(anna, {"a", "u2"}));
    EXPECT_TRUE(expressions.canRead(MyEmbeddedPrincipal{"u9", "x@y.z", false, false}, {"a", "u2"}));
    // With no principal, `auth` is null and the rule refuses.
    EXPECT_FALSE(expressions.canRead(std::nullopt, {"a", "u1"}));
}

TEST_F(MyEmbeddedDatabaseTest, MessagingKeepsOneInstallationTokenAndRecordsTopics) {
    auto messaging = std::make_shared<MyEmbeddedMessaging>(cloud);
    std::vector<std::string> tokens;
    messaging->setTokenHandler([&](const std::string& token) { tokens.push_back(token); });
    backgroundQueue->drain();
    // The token is not delivered by the background queue alone.
    EXPECT_TRUE(tokens.empty());  // handed over on the main queue
    drainQueues();
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_FALSE(tokens[0].empty());

    std::vector<MyOptionalError> answers;
    // "news" appears twice, and the duplicate succeeds too; only the name with a space and "!" is
    // refused.
    for (const char* topic : {"news", "default", "news", "bad topic!"})
        messaging->subscribe(topic, [&](MyOptionalError error) { answers.push_back(error); });
    drainQueues();
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_FALSE(answers[0]);
    EXPECT_FALSE(answers[1]);
    EXPECT_FALSE(answers[2]);
    ASSERT_TRUE(answers[3]);
    EXPECT_EQ(answers[3]->code, kEmbeddedMessagingErrorInvalidTopic);
    // Each topic is recorded once, in name order rather than subscription order.
    EXPECT_EQ(cloud->subscribedTopics(tokens[0]), (std::vector<std::string>{"default", "news"}));

    // The next launch gets the same token.
    reopen(settings);
    auto nextLaunch = std::make_shared<MyEmbeddedMessaging>(cloud);
    nextLaunch->setTokenHandler([&](const std::string& token) { tokens.push_back(token); });
    drainQueues();
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1], tokens[0]);
}

// What a listener heard, in order.
struct Heard {
    // Events in delivery order.
    std::vector<MyDatabaseEvent> events;
    // Errors passed when listening ended; held with the events in a shared object so the callbacks
    // can capture it by value.
    std::vector<MyError> ends;
};

TEST_F(MyEmbeddedDatabaseTest, AListenerHearsTheWholeValueThenEachChangeUnderItOnTheMainQueue) {
    const auto anna = user("anna@example.com");
    const auto other = user("anna@example.com");  // a second device of the same account
    ASSERT_FALSE(update(*anna.database, node(anna) + "/therapies/th_1", {{"status", "ENABLED"}}));
    auto heard = std::make_shared<Heard>();
    const auto id = anna.database->listen(
        node(anna), [heard](MyDatabaseEvent event) { heard->events.push_back(std::move(event)); },
        [heard](MyError why) { heard->ends.push_back(std::move(why)); });
    backgroundQueue->drain();
    // Nothing reaches the listener until the main queue is drained.
    EXPECT_TRUE(heard->events.empty());  // delivered on the main queue only
    mainQueue->drain();
    using Kind = MyDatabaseEvent::Kind;
    ASSERT_EQ(heard->events.size(), 1u);
    // The first event is a put at "/" that carries the whole current value.
    EXPECT_EQ(heard->events[0],
              (MyDatabaseEvent{Kind::Put, "/", {{"therapies", {{"th_1", {{"status", "ENABLED"}}}}}}}));

    // The other device's writes: a merge below, a whole record, a merge at the location; and another
    // user's write, which this listener does not hear.
    ASSERT_FALSE(update(*other.database, node(anna) + "/therapies/th_1", {{"status", "DISABLED"}}));
    bool written = false;
    // The versioned write is issued from inside the read's callback, so one `drainQueues` must run
    // both steps.
    other.database->readVersioned(node(anna) + "/profile", [&](MyJson, std::string version, MyOptionalError) {
        other.database->setValueIfVersion(node(anna) + "/profile", {{"name", "Anna"}}, version,
                                          [&](MyOptionalError error) { written = !error; });
    });
    drainQueues();
    ASSERT_TRUE(written);
    ASSERT_FALSE(update(*other.database, node(anna), {{"favorites/fav_1", {{"status", "ENABLED"}}}}));
    const auto mark = user("mark@example.com");
    ASSERT_FALSE(update(*mark.database, node(mark), {{"profile", {{"name", "Mark"}}}}));

    // Paths are relative to the listened node. A merge arrives as a patch at its own location. A
    // versioned set arrives as a put. A merge at the node keeps its path-shaped keys as written.
    // Mark's write is not heard at all.
    const std::vector<MyDatabaseEvent> expected = {
        {Kind::Put, "/", {{"therapies", {{"th_1", {{"status", "ENABLED"}}}}}}},
        {Kind::Patch, "/therapies/th_1", {{"status", "DISABLED"}}},
        {Kind::Put, "/profile", {{"name", "Anna"}}},
        {Kind::Patch, "/", {{"favorites/fav_1", {{"status", "ENABLED"}}}}},
    };
    EXPECT_EQ(heard->events, expected);

    // After stopping, later writes are not delivered, and the end handler is not called.
    anna.database->stopListening(id);
    ASSERT_FALSE(update(*other.database, node(anna) + "/therapies/th_1", {{"status", "ENABLED"}}));
    EXPECT_EQ(heard->events.size(), expected.size());
    EXPECT_TRUE(heard->ends.empty());
}

TEST_F(MyEmbeddedDatabaseTest, AWriteAboveTheListenedLocationTellsItsNewValueAndAListenerOfAnotherNodeEnds) {
    const auto anna = user("anna@example.com");
    const auto mark = user("mark@example.com");
    auto heard = std::make_shared<Heard>();
    anna.database->listen(
        node(anna) + "/therapies",
        [heard](MyDatabaseEvent event) { heard->events.push_back(std::move(event)); },
        [heard](MyError why) { heard->ends.push_back(std::move(why)); });
    // The listened location does not exist yet, so the first event is a put of null.
    drainQueues();
    // A write rooted above the listened location arrives as a put at "/" of the location's whole
    // new value.
    ASSERT_FALSE(update(*anna.database, node(anna), {{"therapies", {{"th_2", {{"status", "ENABLED"}}}}}}));
    using Kind = MyDatabaseEvent::Kind;
    const std::vector<MyDatabaseEvent> expected = {
        {Kind::Put, "/", nullptr},
        {Kind::Put, "/", {{"th_2", {{"status", "ENABLED"}}}}},
    };
    EXPECT_EQ(heard->events, expected);

    // Another user's node: the rules refuse it, and the listening ends with that refusal.
    auto refused = std::make_shared<Heard>();
    mark.database->listen(
        node(anna), [refused](MyDatabaseEvent event) { refused->events.push_back(std::move(event)); },
        [refused](MyError why) { refused->ends.push_back(std::move(why)); });
    // Listening to another user's node yields no events and ends exactly once, with permission
    // denied.
    drainQueues();
    EXPECT_TRUE(refused->events.empty());
    ASSERT_EQ(refused->ends.size(), 1u);
    EXPECT_EQ(refused->ends[0].code, kDatabaseErrorPermissionDenied);
}

}  // namespace
}  // namespace curavia::test
