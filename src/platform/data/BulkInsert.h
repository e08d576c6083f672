// Rows written straight into a table through one prepared statement, for the working tables that a run fills
// with many thousands of rows it does not read back: no change log, no copy of the row, values bound in
// place. The rows go in the connection's writers' transaction in progress (a Gravacao begins one), so they
// are kept or undone with the rest of the run's work.
//
//   data::BulkInsert ins(db, "ADP_CCR_BANCARIO", {"CODIGO", "MES", "CONTACONTABIL", "SALDOFINAL"});
//   for (...) {
//       ins.Set(0, int64_t(0)); ins.Set(1, mes); ins.Set(2, conta); ins.Set(3, saldo);
//       ins.Post();
//   }
//   ins.Flush();  // before the commit: rows still queued are written here
//
// Through the embedded engine each Post runs the INSERT at once. Over a server connection the rows are queued
// and sent in batches, several INSERTs in one EXECUTE BLOCK, sparing a round trip per row; rows still queued
// when the object goes without Flush are not written.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/data/Database.h"

namespace data {

class BulkInsert {
  public:
    // rowsPerBatch: rows sent in one statement (0: one for the embedded engine, a batch for a server).
    BulkInsert(Database& db, const std::string& table, const std::vector<std::string>& columns,
               size_t rowsPerBatch = 0);

    size_t ColumnCount() const { return columns_.size(); }
    size_t RowsPerBatch() const { return batch_; }

    // Binds a value of the row being built (its columns start NULL).
    void Set(size_t column, const fb::Value& v);
    void Set(const std::string& column, const fb::Value& v);
    // Writes the row (or queues it in the current batch); the next row starts with every column NULL.
    void Post();
    // Every column in order, then Post.
    void Add(const std::vector<fb::Value>& row);
    // Writes the rows still queued.
    void Flush();
    // Rows written to the database so far.
    int64_t Written() const { return written_; }

  private:
    fb::Transaction& Writing();
    void SendBatch();

    Database& db_;
    std::string table_;
    std::vector<std::string> columns_;
    size_t batch_ = 1;
    std::shared_ptr<fb::Statement> single_;  // INSERT of one row
    std::shared_ptr<fb::Statement> block_;   // EXECUTE BLOCK of batch_ rows
    std::vector<fb::Value> queue_;           // batch_ rows of values, while batching
    size_t queued_ = 0;
    int64_t written_ = 0;
};

}  // namespace data
