// Datasets: editing and the change log, and what the end of a writing transaction does to the log.
#include <algorithm>

#include "platform/data/DataSet.h"
#include "platform/data/Database.h"
#include "platform/data/LookupIndex.h"
#include "platform/data/Values.h"

namespace data {

// ----------------------------------------------------------------------------------------------------------
// Editing

void DataSet::Append() {
    // A change still open is posted first, so a failed validation throws here and leaves that
    // earlier edit as it was.
    CheckActive();
    CheckBrowseMode();
    // Writable() refuses a set that no statement filled, so such a set skips the check and can
    // still be edited in memory.
    if (fromStatement_) CheckRowsWritable();
    if (BeforeInsert) BeforeInsert(*this);  // may throw Abort: inserting cancelled
    // The new row lives only in the buffer until Post adds it to rows_.
    editBuffer_.assign(active_.size(), Value{});
    state_ = State::Insert;
    if (OnNewRecord) {
        try {
            OnNewRecord(*this);
        } catch (...) {
            state_ = State::Browse;
            throw;
        }
    }
}

void DataSet::Edit() {
    CheckActive();
    // A second call must not reload the buffer, or the values already entered would be lost.
    if (state_ == State::Edit || state_ == State::Insert) return;
    if (unidirectional_)
        throw DataSetError(name_ + ": operação não permitida num conjunto lido só para a frente");
    CheckRecord();
    if (fromStatement_) CheckRowsWritable();
    editBuffer_ = Current().values;
    state_ = State::Edit;
}

void DataSet::Post() {
    CheckActive();
    if (state_ != State::Edit && state_ != State::Insert) return;
    // Validation runs before the state or the rows change: if it throws, the buffer and the edit
    // stay open for correction. OnPostError replaces the error with Abort, so the caller is still
    // stopped.
    try {
        if (BeforePost) BeforePost(*this);
        for (size_t i = 0; i < active_.size(); ++i) {
            if (active_[i].required && !active_[i].calculated && fb::IsNull(editBuffer_[i]))
                throw DataSetError("Field '" + active_[i].name + "' must have a value");
        }
        CalcFields(editBuffer_);
    } catch (const DataSetError& e) {
        if (!OnPostError) throw;
        OnPostError(*this, e.what());
        throw Abort();
    } catch (const ConversionError& e) {
        if (!OnPostError) throw;
        OnPostError(*this, e.what());
        throw Abort();
    }
    size_t rowIndex;
    if (state_ == State::Insert) {
        Row r;
        r.values = std::move(editBuffer_);
        r.status = UpdateStatus::Inserted;
        // ApplyUpdates writes rows in ascending changeSeq, so changes reach the database in the
        // order they were entered.
        r.changeSeq = ++seq_;
        rows_.push_back(std::move(r));
        rowIndex = rows_.size() - 1;
        Reindex(rowIndex);
    } else {
        rowIndex = view_[pos_];
        Row& r = rows_[rowIndex];
        // Only the first edit saves the original: a value going 5, 7, 9 keeps 5, which the WHERE
        // must look for. An inserted row stays Inserted, so its later edits go out in the one
        // INSERT.
        if (r.status == UpdateStatus::Unmodified) {
            r.original = r.values;
            r.status = UpdateStatus::Modified;
            r.changeSeq = ++seq_;
        }
        // The row leaves the indexes while it still holds its old values and returns with the new
        // ones.
        Unindex(rowIndex);
        r.values = std::move(editBuffer_);
        Reindex(rowIndex);
    }
    std::optional<size_t> from;
    if (state_ == State::Edit) from = pos_;
    // The edit is closed before AfterPost runs, so a handler that calls CheckBrowseMode does not
    // post again.
    editBuffer_.clear();
    state_ = State::Browse;
    PlaceInView(rowIndex, from);
    if (!view_.empty() && view_[pos_] == rowIndex) bof_ = eof_ = false;
    if (AfterPost) AfterPost(*this);
}

void DataSet::Cancel() {
    if (state_ == State::Edit || state_ == State::Insert) {
        editBuffer_.clear();
        state_ = State::Browse;
    }
}

// An open edit is not refused but posted; whatever Post throws reaches the caller.
void DataSet::CheckBrowseMode() {
    if (state_ == State::Edit || state_ == State::Insert) Post();
}

void DataSet::Delete() {
    CheckActive();
    if (state_ == State::Insert) {
        Cancel();
        return;
    }
    Cancel();
    CheckRecord();
    if (fromStatement_) CheckRowsWritable();
    if (BeforeDelete) BeforeDelete(*this);
    size_t at = pos_;
    size_t rowIndex = view_[pos_];
    Row& r = rows_[rowIndex];
    if (r.status == UpdateStatus::Inserted) {
        r.gone = true;  // never written: it simply leaves
    } else {
        // A modified row already holds the values the database has; taking the current ones would
        // make the WHERE miss it.
        if (r.status == UpdateStatus::Unmodified) r.original = r.values;
        r.status = UpdateStatus::Deleted;
        r.changeSeq = ++seq_;
    }
    // The row leaves only the view; it stays in rows_ for ApplyUpdates to write the delete.
    view_.erase(view_.begin() + static_cast<long>(at));
    ViewChanged();
    // The next row moves into the gap; deleting the last of three (at 2) leaves two rows and the
    // position at 1.
    pos_ = view_.empty() ? 0 : std::min(at, view_.size() - 1);
    eof_ = view_.empty();
    bof_ = pos_ == 0;
}

// ----------------------------------------------------------------------------------------------------------
// Change log

int DataSet::ChangeCount() const {
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Row& r) {
        return !r.gone && !r.held && r.status != UpdateStatus::Unmodified;
    }));
}

UpdateStatus DataSet::GetUpdateStatus() const {
    if (!Active() || view_.empty()) return UpdateStatus::Unmodified;
    return Current().status;
}

void DataSet::CancelUpdates() {
    Cancel();
    std::vector<Row> kept;
    for (auto& r : rows_) {
        if (r.gone || r.status == UpdateStatus::Inserted) continue;
        // A delete already written waits for its transaction: not the log's to cancel.
        if (!r.held && r.status != UpdateStatus::Unmodified) {
            // For a row written and then edited again, the original is the value written, so that
            // is what comes back.
            r.values = r.original;
            r.status = UpdateStatus::Unmodified;
        }
        kept.push_back(std::move(r));
    }
    rows_ = std::move(kept);
    // Dropping rows shifts the numbers of those after them, so lookups and view cannot keep the
    // old ones.
    DropLookups();
    if (Active()) RebuildView();
}

void DataSet::MergeChangeLog() {
    CheckBrowseMode();
    std::vector<Row> kept;
    for (auto& r : rows_) {
        if (r.gone || r.held || r.status == UpdateStatus::Deleted) continue;
        r.status = UpdateStatus::Unmodified;
        r.original.clear();
        // Without this record, the end of the transaction no longer touches the row, even on a
        // rollback.
        r.written.reset();
        kept.push_back(std::move(r));
    }
    rows_ = std::move(kept);
    DropLookups();
    if (Active()) RebuildView();
}

void DataSet::ListenToTransaction() {
    if (!transactionListener_) {
        transactionListener_ = std::make_shared<std::function<void(uint64_t, bool)>>(
            [this](uint64_t transaction, bool committed) { TransactionEnded(transaction, committed); });
    }
    db_->WatchTransaction(transactionListener_);
}

// The transaction in which ApplyUpdates wrote rows has ended. Committed: the rows written are the database's
// now and leave the log. Rolled back: nothing of them was kept, so each goes back to the change it was, with
// whatever was entered since.
void DataSet::TransactionEnded(uint64_t transaction, bool committed) {
    bool changed = false;
    for (auto& r : rows_) {
        if (!r.written || r.written->transaction != transaction) continue;
        changed = true;
        Written w = std::move(*r.written);
        r.written.reset();
        if (committed) {
            if (r.held) r.gone = true;
            // A row edited again since it was written keeps its status and original, and so stays
            // in the log.
            continue;
        }
        if (r.held || r.status == UpdateStatus::Deleted) {
            r.held = false;
            if (w.status == UpdateStatus::Inserted) {
                r.gone = true;  // inserted and deleted: nothing to write
            } else {
                // Written as 5 to 7 and then deleted, the row gets 5 back as its original, since
                // the rollback restored 5.
                r.status = UpdateStatus::Deleted;
                r.original = std::move(w.original);
            }
        } else {
            // Written as 5 to 7 and edited to 9 since, the row is again Modified from 5 and keeps
            // 9.
            r.status = w.status;
            r.original = w.status == UpdateStatus::Inserted ? std::vector<Value>{} : std::move(w.original);
        }
        r.changeSeq = w.changeSeq;
    }
    if (!changed || !Active()) return;
    if (state_ == State::Browse) {
        Compact();
    } else {
        // Post finds the edited row through view_[pos_], so the rebuild is given the current row.
        RebuildView(view_.empty() ? std::nullopt : std::optional<size_t>(view_[pos_]));
    }
}

}  // namespace data
