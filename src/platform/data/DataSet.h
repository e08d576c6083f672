// Datasets: rows with named fields over a statement of the database or held in memory, with navigation,
// Locate, filters, index order, editing with a change log, and ApplyUpdates that writes the changes with
// bound parameters inside the caller's transaction.
//
// NULL at the row boundary: the typed readers of Field (AsString, AsInteger, AsFloat...) read a NULL as ""
// or 0, which is what every window and generator of this program expects of a database value; IsNull and
// Value() tell a NULL apart where it matters.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/fb/Value.h"

namespace data {

using fb::Value;

class Database;
class DataSet;

// A dataset-layer error (its text is the one the error translation recognises).
class DataSetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a valid number or date.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A silent stop: an event handler cancels the operation and nothing is shown.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

enum class FieldType { Integer, Decimal, Float, String, Date, DateTime, Time, Memo, Blob, Boolean };

enum ProviderFlag : unsigned { InUpdate = 1, InWhere = 2, InKey = 4 };

struct FieldDef {
    std::string name;
    FieldType type = FieldType::String;
    int size = 0;   // characters of a text field
    int scale = 0;  // decimals of a Decimal field
    bool required = false;
    bool calculated = false;  // filled by OnCalcFields, never read from or written to the database
    unsigned providerFlags = InUpdate | InWhere;
    bool readOnly = false;
};

class Field {
public:
    const std::string& FieldName() const;
    const FieldDef& Def() const;
    FieldType DataType() const { return Def().type; }

    bool IsNull() const;
    const Value& AsValue() const;
    const Value& OldValue() const;  // the value as read, before the edit in progress or in the log
    std::string AsString() const;
    int64_t AsInteger() const;
    double AsFloat() const;
    fb::Decimal AsDecimal(int scale = 2) const;
    fb::Date AsDate() const;
    fb::Timestamp AsDateTime() const;
    bool AsBoolean() const;

    // Setting needs the dataset in edit or insert mode (or its calculated-fields event).
    void SetValue(const Value& v);
    void SetString(const std::string& s) { SetValue(s); }
    void SetInteger(int64_t v) { SetValue(v); }
    void SetFloat(double v) { SetValue(v); }
    void Clear() { SetValue(fb::Null{}); }

    Field& operator=(const Value& v) {
        SetValue(v);
        return *this;
    }

private:
    friend class DataSet;
    Field(DataSet* ds, size_t index) : ds_(ds), index_(index) {}
    DataSet* ds_;
    size_t index_;
};

enum class State { Inactive, Browse, Edit, Insert };
enum class UpdateKind { Modify, Insert, Delete };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
// What a reconcile handler decides for a row whose change failed.
enum class ReconcileAction { Skip, Abort, Cancel, Correct };

struct UpdateError {
    std::string message;  // the server's text
    std::vector<intptr_t> codes;
    UpdateKind kind;
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

struct IndexDef {
    std::string name;
    std::string fields;  // "A;B"
    bool descending = false;
};

class DataSet {
public:
    explicit DataSet(std::string name = {}, Database* db = nullptr);
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    const std::string& Name() const { return name_; }
    Database* Connection() const { return db_; }
    void SetConnection(Database* db) { db_ = db; }
    int Tag = 0;

    // --- statement ---------------------------------------------------------------------------------------
    // SQL with named parameters (":NAME"); values are bound, never written into the text.
    void SetCommandText(const std::string& sql);
    const std::string& CommandText() const { return sql_; }
    void SetParam(const std::string& name, const Value& v);
    void ClearParams();
    // A forward-only dataset keeps one row at a time (long scans of the generators).
    void SetUnidirectional(bool on) { unidirectional_ = on; }
    // The table that ApplyUpdates writes; by default the first table of the statement.
    void SetUpdateTable(const std::string& table) { updateTable_ = table; }

    // --- fields ------------------------------------------------------------------------------------------
    // Declared fields: of an in-memory set, or persistent fields of a statement (checked on open).
    std::vector<FieldDef>& FieldDefs() { return defs_; }
    void AddField(FieldDef def) { defs_.push_back(std::move(def)); }
    size_t FieldCount() const { return fields_.size(); }
    Field& Fields(size_t i);
    Field& FieldByName(const std::string& name);  // throws "Name: Field 'X' not found"
    Field* FindField(const std::string& name);
    Field& operator[](const std::string& name) { return FieldByName(name); }
    void SetProviderFlags(const std::string& field, unsigned flags);

    // --- opening -----------------------------------------------------------------------------------------
    void Open();
    void Close();
    bool Active() const { return state_ != State::Inactive; }
    State GetState() const { return state_; }
    void CreateDataSet();  // an empty in-memory set of the declared fields
    void Refresh();        // reopens the statement and goes back to the same position when it can

    // --- navigation --------------------------------------------------------------------------------------
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const;
    int RecordCount() const;
    int RecNo() const;  // 1-based
    void SetRecNo(int n);
    bool Locate(const std::string& fields, const std::vector<Value>& values, LocateOptions opts = {});

    // --- filter and order --------------------------------------------------------------------------------
    void SetFilter(std::function<bool(DataSet&)> accept);  // the record is readable through the fields
    void ClearFilter();
    bool Filtered() const { return static_cast<bool>(filter_); }
    void SetIndexFieldNames(const std::string& fields);  // "A;B": ascending order of those fields
    const std::string& IndexFieldNames() const { return indexFields_; }
    std::vector<IndexDef>& IndexDefs() { return indexDefs_; }
    void AddIndex(const std::string& name, const std::string& fields, bool descending);
    void SetIndexName(const std::string& name);
    const std::string& IndexName() const { return indexName_; }

    // --- editing -----------------------------------------------------------------------------------------
    void Append();
    void Insert() { Append(); }
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();  // posts a pending edit

    // --- change log --------------------------------------------------------------------------------------
    int ChangeCount() const;
    UpdateStatus GetUpdateStatus() const;
    void CancelUpdates();
    void MergeChangeLog();  // forgets the log: the current values become the originals
    // Writes the change log inside the connection's transaction in progress (or a short one of its own
    // when none is). Returns the number of rows that failed; stops after more than maxErrors failures
    // (-1: no limit). Each failed row goes to OnReconcileError.
    int ApplyUpdates(int maxErrors);

    // --- events ------------------------------------------------------------------------------------------
    std::function<void(DataSet&)> OnNewRecord, BeforeInsert, BeforePost, AfterPost, BeforeClose, AfterOpen,
        OnCalcFields, BeforeDelete;
    std::function<ReconcileAction(DataSet&, const UpdateError&)> OnReconcileError;
    // A post that fails (a required field, a value refused): the handler is told and the post is abandoned
    // silently (the record stays in edit), instead of the error reaching the application's handler.
    std::function<void(DataSet&, const std::string&)> OnPostError;
    // The provider's update-error event; runs before the reconcile handler.
    std::function<void(DataSet&, const UpdateError&)> OnUpdateError;
    // Called for every row that ApplyUpdates is about to write; return true when the handler wrote it itself.
    std::function<bool(DataSet&, UpdateKind)> BeforeUpdateRecord;

    // --- in-memory files ---------------------------------------------------------------------------------
    // The data-packet XML form of a client dataset: field definitions and rows.
    void SaveToFile(const std::string& path) const;
    void LoadFromFile(const std::string& path);

private:
    friend class Field;
    struct Row {
        std::vector<Value> values;
        std::vector<Value> original;  // as read (or as last applied)
        UpdateStatus status = UpdateStatus::Unmodified;
        uint64_t changeSeq = 0;
        bool gone = false;  // removed for good (an applied delete, a discarded insert); compacted later
    };

    void CheckActive() const;
    void CheckRecord() const;
    void BuildFields();
    void Fetch();
    bool FetchNextForward();
    void RebuildView(std::optional<size_t> keep = std::nullopt);
    std::vector<std::pair<size_t, bool>> OrderSpec();  // field, descending
    bool Ordered() const { return !indexName_.empty() || !indexFields_.empty(); }
    // Puts a posted row in its place in the view without rebuilding it (appending thousands of rows stays
    // linear); from: its place before the post, for an edit.
    void PlaceInView(size_t rowIndex, std::optional<size_t> from);
    void Compact();
    bool Accept(size_t row);
    Row& Current();
    const Row& Current() const;
    const std::vector<Value>& CurrentValues() const;
    size_t ColumnIndex(const std::string& name) const;
    void CalcFields(std::vector<Value>& values);
    int ApplyOne(Row& r, UpdateKind kind, const std::string& table);
    std::vector<std::string> KeyColumns(const std::string& table);

    std::string name_;
    Database* db_;
    std::string sql_, updateTable_;
    std::vector<std::string> paramNames_;  // in order of the "?" in the statement sent
    std::string preparedSql_;
    std::map<std::string, Value> params_;
    bool unidirectional_ = false;

    std::vector<FieldDef> defs_;       // declared
    std::vector<FieldDef> active_;     // in use while open
    std::vector<int> columnOf_;        // field -> column of the statement (-1: calculated)
    std::vector<std::string> relationOf_;
    std::vector<Field> fields_;
    std::map<std::string, size_t> byName_;  // upper-case name -> field

    std::vector<Row> rows_;
    std::vector<size_t> view_;  // visible rows in order
    size_t pos_ = 0;            // index in view_
    bool eof_ = true, bof_ = true;
    State state_ = State::Inactive;
    std::vector<Value> editBuffer_;
    bool inCalc_ = false;
    std::vector<Value>* peek_ = nullptr;  // the row a filter or reconcile handler is looking at
    uint64_t seq_ = 0;

    std::function<bool(DataSet&)> filter_;
    std::string indexFields_, indexName_;
    std::vector<IndexDef> indexDefs_;

    struct Stream;
    std::unique_ptr<Stream> stream_;  // forward-only reading
};

}  // namespace data
