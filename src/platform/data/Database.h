// The connection that datasets and statements run on: one attachment, at most one transaction of the
// program's writers in progress, and the statements prepared once per connection.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/fb/Connection.h"

namespace data {

// A statement's text with ":NAME" parameters turned into "?" and the names in order. Text in quotes and
// comments is left alone; so are the body of an EXECUTE BLOCK (after its AS, where ":NAME" is one of the
// block's variables; its parameters are declared before, as "(X INTEGER = :X)") and DDL, which takes none.
struct ParsedSql {
    std::string sql;
    std::vector<std::string> names;
};
ParsedSql ParseParams(const std::string& sql);

// A row of named values: the outputs of a procedure.
struct Record {
    std::vector<std::string> names;
    std::vector<fb::Value> values;
    // The value of a name, without regard to case; throws DataSetError when there is none.
    const fb::Value& operator[](const std::string& name) const;
};

// What ApplyUpdates needs to know of a table (read from the catalogue once per table and connection).
struct TableInfo {
    bool exists = false;  // a table or view (a procedure's outputs are neither)
    std::vector<std::string> primaryKey;
    std::vector<std::vector<std::string>> uniqueKeys;
};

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
    // Rolls back the writers' transaction in progress (never an implicit commit) and closes everything still
    // open on the connection, the datasets' cursors included.
    void Close();
    bool Connected() const { return att_.IsOpen(); }
    // A server connection ("server:path") rather than a file through the embedded engine.
    bool Remote() const;

    // --- the writers' transaction ---
    bool InTransaction() const { return tra_.Active(); }
    void StartTransaction();
    void Commit();
    void Rollback();
    fb::Transaction& CurrentTransaction();
    // A number for each writers' transaction begun on this connection (0 before the first).
    uint64_t TransactionId() const { return transactionId_; }
    // listener(id, committed) runs when the writers' transaction id ends (commit, rollback, close). Held
    // weakly: a listener that no longer exists is forgotten.
    void WatchTransaction(const std::weak_ptr<std::function<void(uint64_t, bool)>>& listener);

    // Runs fn inside the transaction in progress, or inside a short one of its own that commits when fn
    // returns and rolls back when it throws.
    void WithTransaction(const std::function<void(fb::Transaction&)>& fn);

    // A statement prepared once for this connection. The connection keeps the most recently used ones (a
    // bounded number); one it drops is freed as soon as nobody holds it.
    std::shared_ptr<fb::Statement> Prepared(const std::string& sql);
    static constexpr size_t kPreparedKept = 256;
    size_t PreparedCount() const { return lru_.size(); }

    // Runs a statement with named parameters; returns the rows it changed.
    int64_t Execute(const std::string& sql, const std::map<std::string, fb::Value>& params = {});
    // The first column of the first row, or NULL when there is none.
    fb::Value Scalar(const std::string& sql, const std::map<std::string, fb::Value>& params = {});
    // Reads a query's rows one at a time, in the writers' transaction when one is in progress (it sees what
    // they wrote) or in a read-only one of its own: once the statement is open, `columns` runs with the
    // columns' names (as a dataset names its fields), then `row` for each row, as read. No row is kept: a
    // long read holds one row.
    void EachRow(const std::string& sql, const std::map<std::string, fb::Value>& params,
                 const std::function<void(const std::vector<std::string>& names)>& columns,
                 const std::function<void(const std::vector<fb::Value>& row)>& row);
    // EXECUTE PROCEDURE name(inputs...) in the transaction in progress (or a short one of its own): every
    // output by its name. A selectable procedure is read as a dataset: "SELECT * FROM NAME(:A, :B)".
    Record ExecuteProcedure(const std::string& name, const std::vector<fb::Value>& inputs = {});

    // Primary-key columns of a table, and what ApplyUpdates needs to know of it (read once per table).
    const std::vector<std::string>& PrimaryKey(const std::string& table);
    const TableInfo& Table(const std::string& table);

    fb::Attachment& Attachment();

  private:
    void EnsureOpen();
    void Ended(uint64_t id, bool committed);
    // Runs fn in the writers' transaction, or in a read-only one of its own.
    void Reading(const std::function<void(fb::Transaction&)>& fn);

    fb::Attachment att_;
    fb::Transaction tra_;
    uint64_t transactionId_ = 0;
    std::vector<std::weak_ptr<std::function<void(uint64_t, bool)>>> listeners_;
    using Entry = std::pair<std::string, std::shared_ptr<fb::Statement>>;
    std::list<Entry> lru_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> prepared_;
    std::map<std::string, TableInfo> tables_;
};

// The columns' names as datasets name their fields: a name that comes again numbered (ID_1, ID_2).
std::vector<std::string> FieldNames(const std::vector<fb::Column>& cols);

// Binds named values to a statement prepared from ParseParams.
void BindNamed(fb::Statement& st, const std::vector<std::string>& names,
               const std::map<std::string, fb::Value>& values);

// Whether text is a plain name of the database (letters, digits, "_" and "$", not starting with a digit).
bool IsIdentifier(const std::string& name);

}  // namespace data
