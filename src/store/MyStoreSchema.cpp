#include "store/MyStoreSchema.h"

#include <algorithm>

#include "core/MySqlite.h"
#include "store/MyEntities.h"

namespace curavia {

namespace {

// Raised when the layout changes in a way that plain column additions cannot express.
constexpr int kSchemaVersion = 1;
// The columns that the app's queries filter by and that tell rows apart. A column of a few values
// ("status", "elementType") gets no index: SQLite would pick it as readily as the user's and scan
// nearly every row of a type for one user's fetch.
constexpr std::string_view kIndexedAttributes[] = {"entityID", "userID", "categoryID", "elementID"};
constexpr std::string_view kDroppedIndexAttributes[] = {"status", "elementType"};

// Text and dates have their affinity; numbers have none, so an integer stays INTEGER, a real stays
// REAL (even 2.0) and a boolean is kept as the text "true" or "false".
std::string columnDefinition(const MyAttributeDescription& attribute) {
    switch (attribute.kind) {
        case MyAttributeKind::Text:
            return MyStoreSchema::sqlName(attribute.name) + " TEXT";
        case MyAttributeKind::Date:
            return MyStoreSchema::sqlName(attribute.name) + " INTEGER";
        case MyAttributeKind::Number:
            break;
    }
    return MyStoreSchema::sqlName(attribute.name);
}

std::vector<std::string> columnsOf(MySqliteDatabase& db, const std::string& table) {
    auto rows = db.prepare("SELECT name FROM pragma_table_info(?)");
    rows.bind(1, table);
    std::vector<std::string> columns;
    while (rows.step()) columns.push_back(rows.text(0));
    return columns;
}

}  // namespace

std::vector<MyEntityDescription> MyStoreSchema::makeModel() {
    auto text = [](const char* name) { return MyAttributeDescription{name, MyAttributeKind::Text}; };
    auto number = [](const char* name) { return MyAttributeDescription{name, MyAttributeKind::Number}; };
    auto date = [](const char* name) { return MyAttributeDescription{name, MyAttributeKind::Date}; };
    return {
        {std::string(MyTherapies::kEntityName),
         {text("entityID"), text("therapyID"), text("userID"), text("productID"), date("startDate"),
          date("endDate"), number("durationDays"), number("timesDaily"), text("reminderDailyEnabled"),
          text("reminderDailyText"), text("reminderDailyTimings"), text("reminderEmptyEnabled"),
          text("diary"), text("status")}},
        {std::string(MyEpisodes::kEntityName),
         {text("entityID"), text("episodeID"), text("userID"), text("categoryID"), date("episodeDate"),
          text("details"), text("status")}},
        {std::string(MyFavorite::kEntityName),
         {text("entityID"), text("userID"), text("elementID"), text("elementType"), text("status")}},
        {std::string(MyUserDetails::kEntityName),
         {text("entityID"), text("userID"), text("name"), text("surname"), text("email"), text("phone")}},
    };
}

// Names come from the model only; quoting keeps them from ever reading as SQL keywords.
std::string MyStoreSchema::sqlName(std::string_view name) {
    // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict on `"\"" + std::string(name)`.
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted += '"';
    quoted += name;
    quoted += '"';
    return quoted;
}

void MyStoreSchema::migrate(MySqliteDatabase& db, const std::vector<MyEntityDescription>& model) {
    MySqliteTransaction transaction(db);
    for (const auto& entity : model) {
        const auto columns = columnsOf(db, entity.name);
        if (columns.empty()) {
            std::string sql = "CREATE TABLE " + sqlName(entity.name) + " (pk INTEGER PRIMARY KEY";
            for (const auto& attribute : entity.attributes) sql += ", " + columnDefinition(attribute);
            db.execute(sql + ")");
        } else {
            for (const auto& attribute : entity.attributes) {
                if (std::find(columns.begin(), columns.end(), attribute.name) != columns.end()) continue;
                db.execute("ALTER TABLE " + sqlName(entity.name) + " ADD COLUMN " +
                           columnDefinition(attribute));
            }
        }
        for (std::string_view attribute : kIndexedAttributes) {
            if (entity.indexOf(attribute) < 0) continue;
            std::string name = entity.name + "_" + std::string(attribute);
            std::string columns = sqlName(attribute);
            // A user's fetches ask for the user's live rows: with the status after the user in one
            // index, SQLite tells them apart without reading a row, where the status (a row's last
            // column) would be read past a therapy's long diary on every fetch.
            if (attribute == "userID" && entity.indexOf("status") >= 0) {
                db.execute("DROP INDEX IF EXISTS " + sqlName(name));
                name += "_status";
                columns += ", " + sqlName("status");
            }
            db.execute("CREATE INDEX IF NOT EXISTS " + sqlName(name) + " ON " + sqlName(entity.name) + " (" +
                       columns + ")");
        }
        for (std::string_view attribute : kDroppedIndexAttributes)
            db.execute("DROP INDEX IF EXISTS " + sqlName(entity.name + "_" + std::string(attribute)));
    }
    auto version = db.prepare("PRAGMA user_version");
    const std::int64_t current = version.step() ? version.integer(0) : 0;
    version.reset();
    // A file from a newer model keeps its number; its extra columns are left alone.
    if (current < kSchemaVersion) db.execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    transaction.commit();
}

std::string MyStoreSchema::columnList(const MyEntityDescription& entity) {
    std::string list;
    for (const auto& attribute : entity.attributes)
        list += (list.empty() ? "" : ", ") + sqlName(attribute.name);
    return list;
}

std::string MyStoreSchema::insertSql(const MyEntityDescription& entity) {
    std::string sql = "INSERT INTO " + sqlName(entity.name) + " (" + columnList(entity) + ") VALUES (";
    for (std::size_t i = 0; i < entity.attributes.size(); ++i) sql += i ? ", ?" : "?";
    return sql + ")";
}

std::string MyStoreSchema::updateSql(const MyEntityDescription& entity) {
    std::string sql = "UPDATE " + sqlName(entity.name) + " SET ";
    for (std::size_t i = 0; i < entity.attributes.size(); ++i)
        sql += (i ? ", " : "") + sqlName(entity.attributes[i].name) + " = ?";
    return sql + " WHERE rowid = ?";
}

}  // namespace curavia
