/*
 * Prepares one INSERT for a table and feeds it rows, either one at a time or gathered into an
 * EXECUTE BLOCK holding several INSERTs. The constructor picks the mode through batch_: with 1,
 * Set binds straight into the single statement and Post runs it; above 1, Set fills a slot of
 * queue_ and Post sends the block when the last slot is taken. Writing needs a transaction in
 * progress, though preparing does not. Flush has to be called after the last Post, because an
 * incomplete batch stays in memory until then.
 */
#include "platform/data/BulkInsert.h"

#include <algorithm>

#include "platform/data/DataSet.h"
#include "platform/data/Values.h"

namespace data {

namespace {

// Bytes a parameter of this description takes in a message (a generous estimate, with its NULL flag).
size_t ParamBytes(const fb::Column& c) {
    switch (c.type) {
        case fb::ColumnType::Char:
        case fb::ColumnType::VarChar:
            return static_cast<size_t>(c.length) * 4 + 8;
        default:
            return 16;
    }
}

}  // namespace

BulkInsert::BulkInsert(Database& db, const std::string& table, const std::vector<std::string>& columns,
                       size_t rowsPerBatch)
    : db_(db), table_(table), columns_(columns) {
    // Table and columns are names of the program's own, never input: still, only plain names are taken.
    if (!IsIdentifier(table)) throw DataSetError("Nome de tabela inválido: " + table);
    if (columns.empty()) throw DataSetError("Nenhuma coluna para gravar em " + table);
    std::string cols, marks;
    for (const auto& c : columns) {
        if (!IsIdentifier(c)) throw DataSetError("Nome de coluna inválido: " + c);
        cols += (cols.empty() ? "" : ", ") + c;
        marks += marks.empty() ? "?" : ", ?";
    }
    std::string insert = "INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")";
    // A statement of its own: values stay bound in it between Set and Post.
    fb::Attachment& att = db_.Attachment();
    auto prepare = [&](const std::string& sql) {
        if (db_.InTransaction())
            return std::make_shared<fb::Statement>(att.Prepare(db_.CurrentTransaction(), sql));
        // Without a transaction in progress, a short read-only one serves just for preparing, so
        // the object can be built before the work's transaction begins.
        fb::Transaction t = att.Start(fb::Attachment::Access::ReadOnly);
        auto st = std::make_shared<fb::Statement>(att.Prepare(t, sql));
        t.Commit();
        return st;
    };
    single_ = prepare(insert);

    batch_ = rowsPerBatch;
    if (batch_ == 0) {
        if (!db_.Remote()) {
            batch_ = 1;
        } else {
            // As many rows as fit well in one message and one statement.
            size_t rowBytes = 0;
            for (const auto& p : single_->Params()) rowBytes += ParamBytes(p);
            // The tighter of two limits wins, then is kept within 1 to 64. Three VarChar columns
            // of length 500 take 3 * 2008 = 6024 bytes, so 48000 / 6024 gives 7 rows; 30 small
            // columns give 1000 / 30 = 33.
            batch_ = std::clamp<size_t>(
                std::min(48000 / std::max<size_t>(rowBytes, 1), 1000 / columns.size()), 1, 64);
        }
    }
    if (batch_ > 1) {
        std::string params, body;
        for (size_t r = 0; r < batch_; ++r) {
            std::string values;
            for (size_t c = 0; c < columns.size(); ++c) {
                std::string p = "P" + std::to_string(r) + "_" + std::to_string(c);
                // Parameters are numbered row by row, P0_0, P0_1, then P1_0, so their order
                // matches queue_, where a value sits at row * columns + column.
                params +=
                    (params.empty() ? "" : ", ") + p + " TYPE OF COLUMN " + table + "." + columns[c] + " = ?";
                values += (values.empty() ? ":" : ", :") + p;
            }
            body += "INSERT INTO " + table + " (" + cols + ") VALUES (" + values + ");\n";
        }
        block_ = prepare("EXECUTE BLOCK (" + params + ") AS BEGIN\n" + body + "END");
        queue_.assign(batch_ * columns.size(), fb::Null{});
    }
}

fb::Transaction& BulkInsert::Writing() {
    if (!db_.InTransaction()) throw DataSetError("Gravação em " + table_ + " sem uma transação em andamento");
    return db_.CurrentTransaction();
}

void BulkInsert::Set(size_t column, const fb::Value& v) {
    if (column >= columns_.size()) throw DataSetError("Coluna inexistente em " + table_);
    if (batch_ == 1)
        single_->Bind(column, v);
    else
        queue_[queued_ * columns_.size() + column] = v;
}

void BulkInsert::Set(const std::string& column, const fb::Value& v) {
    std::string c = UpperText(column);
    for (size_t i = 0; i < columns_.size(); ++i)
        if (UpperText(columns_[i]) == c) return Set(i, v);
    throw DataSetError("Field '" + column + "' not found");
}

void BulkInsert::Post() {
    // Checked first, so a call without a transaction leaves the row and the counters as they were.
    fb::Transaction& t = Writing();
    if (batch_ == 1) {
        single_->Execute(t);
        single_->ClearBindings();
        ++written_;
        return;
    }
    if (++queued_ == batch_) SendBatch();
}

void BulkInsert::Add(const std::vector<fb::Value>& row) {
    // Checked before any Set, so a row of the wrong length leaves no values behind.
    if (row.size() != columns_.size())
        throw DataSetError("Número de valores diferente das colunas de " + table_);
    for (size_t i = 0; i < row.size(); ++i) Set(i, row[i]);
    Post();
}

void BulkInsert::SendBatch() {
    fb::Transaction& t = Writing();
    block_->BindAll(queue_);
    block_->Execute(t);
    written_ += static_cast<int64_t>(queued_);
    queued_ = 0;
    // Cleared so that a column not set in the next row goes in as NULL and not with an old value.
    std::fill(queue_.begin(), queue_.end(), fb::Value{});
}

void BulkInsert::Flush() {
    // The block writes batch_ rows each time, so it cannot take a partial batch. With 150 rows in
    // batches of 64, two blocks carry 128 and this method writes the remaining 22.
    if (batch_ == 1 || queued_ == 0) return;
    fb::Transaction& t = Writing();
    // The last, partial batch: row by row through the single INSERT.
    size_t n = columns_.size();
    for (size_t r = 0; r < queued_; ++r) {
        for (size_t c = 0; c < n; ++c) single_->Bind(c, queue_[r * n + c]);
        single_->Execute(t);
        ++written_;
    }
    single_->ClearBindings();
    queued_ = 0;
    std::fill(queue_.begin(), queue_.end(), fb::Value{});
}

}  // namespace data
