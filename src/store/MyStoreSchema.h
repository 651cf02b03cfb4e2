#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/MyManagedObject.h"

namespace curavia {

class MySqliteDatabase;

// The entity store's model and its layout in SQLite: one table per entity type, one column per
// attribute, indexes on the columns the app's queries filter by; and the migration that brings a
// file to it.
class MyStoreSchema {
  public:
    static std::vector<MyEntityDescription> makeModel();

    // Creates missing tables, adds the columns of attributes that the file does not have yet, and
    // the indexes, all in one transaction: a failure (MySqliteError) leaves the file as it was.
    static void migrate(MySqliteDatabase& db, const std::vector<MyEntityDescription>& model);

    static std::string sqlName(std::string_view name);
    static std::string columnList(const MyEntityDescription& entity);
    static std::string insertSql(const MyEntityDescription& entity);
    static std::string updateSql(const MyEntityDescription& entity);
};

}  // namespace curavia
