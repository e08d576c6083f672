// The connection that datasets and statements run on: one attachment, at most one transaction of the
// program's writers in progress, and the statements prepared once per connection.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/fb/Connection.h"

namespace data {

// A statement's text with ":NAME" parameters turned into "?" and the names in order.
struct ParsedSql {
    std::string sql;
    std::vector<std::string> names;
};
ParsedSql ParseParams(const std::string& sql);

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    fb::ConnectParams Params;
    // Runs before every open (the connection set-up of the data module); it may change Params or throw.
    std::function<void(Database&)> BeforeConnect;

    void Open();
    void Close();
    bool Connected() const { return att_.IsOpen(); }

    // --- the writers' transaction ---
    bool InTransaction() const { return tra_.Active(); }
    void StartTransaction();
    void Commit();
    void Rollback();
    fb::Transaction& CurrentTransaction();

    // Runs fn inside the transaction in progress, or inside a short one of its own that commits when fn
    // returns and rolls back when it throws.
    void WithTransaction(const std::function<void(fb::Transaction&)>& fn);

    // A statement prepared once for this connection (kept until the connection closes).
    fb::Statement& Prepared(const std::string& sql);

    // Runs a statement with named parameters; returns the rows it changed.
    int64_t Execute(const std::string& sql, const std::map<std::string, fb::Value>& params = {});
    // The first column of the first row, or NULL when there is none.
    fb::Value Scalar(const std::string& sql, const std::map<std::string, fb::Value>& params = {});

    // Primary-key columns of a table (read from the catalogue once per table).
    const std::vector<std::string>& PrimaryKey(const std::string& table);

    fb::Attachment& Attachment();

private:
    void EnsureOpen();
    fb::Attachment att_;
    fb::Transaction tra_;
    std::map<std::string, std::unique_ptr<fb::Statement>> prepared_;
    std::map<std::string, std::vector<std::string>> keys_;
};

// Binds named values to a statement prepared from ParseParams.
void BindNamed(fb::Statement& st, const std::vector<std::string>& names, const std::map<std::string, fb::Value>& values);

}  // namespace data
