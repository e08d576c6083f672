// Datasets: rows with named fields over a statement of the database or held in memory, with navigation,
// Locate, filters, index order, editing with a change log, and ApplyUpdates that writes the changes with
// bound parameters inside the caller's transaction.
//
// NULL at the row boundary: the typed readers of Field (AsString, AsInteger, AsFloat...) read a NULL as ""
// or 0, which is what every window and generator of this program expects of a database value; IsNull and
// Value() tell a NULL apart where it matters, and the ...OrNull readers give std::nullopt for a NULL.
//
// For the generators, in short:
//   ds.SetCommandText("SELECT ... WHERE MES = :MES"); ds.SetParam("MES", "03"); ds.Open();
//   for (ds.First(); !ds.Eof(); ds.Next()) ds["SALDOFINAL"].AsDecimal();   // exact, the column's scale
//   ds.SetIndexFieldNames("EXERC;MES;CONTACONTABIL"); ds.FindKey({...});   // indexed, logarithmic
//   ds.Locate("A;B", {a, b});                                              // indexed as well
//   ds.Append(); ds["X"] = v; ds.Post(); ... ds.ApplyUpdates(-1) inside a Gravacao.
// A long read that needs each row once: SetUnidirectional(true). Many rows to insert into a working table
// with nothing to read back: data::BulkInsert.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/fb/Value.h"

namespace fb {
class Statement;
}

namespace data {

using fb::Value;

class Database;
class DataSet;
class LookupIndex;

// A dataset-layer error. The few texts that the program's error translation recognises (a field not found,
// a field that must have a value, a closed dataset and the like) keep the platform's English form and reach
// users translated; every other text is Portuguese, as users read it.
class DataSetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A text that is not a valid number or date.
class ConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A silent stop: an event handler cancels the operation and nothing is shown. A handler that reports it all
// the same shows its text to the user, so the text is Portuguese.
class Abort : public std::exception {
  public:
    const char* what() const noexcept override { return "Operação abortada"; }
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
    // Exact: a Decimal field at its own scale, an Integer field at 0, any other value with its own decimals.
    fb::Decimal AsDecimal() const;
    fb::Decimal AsDecimal(int scale) const;  // rounded half away from zero to scale decimals
    fb::Date AsDate() const;
    fb::Timestamp AsDateTime() const;
    bool AsBoolean() const;

    // Strict readings: std::nullopt for a NULL, for code that must tell a NULL from "" or 0.
    std::optional<std::string> StringOrNull() const;
    std::optional<int64_t> IntegerOrNull() const;
    std::optional<double> FloatOrNull() const;
    std::optional<fb::Decimal> DecimalOrNull() const;
    std::optional<fb::Date> DateOrNull() const;
    std::optional<fb::Timestamp> DateTimeOrNull() const;
    std::optional<bool> BooleanOrNull() const;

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
    std::string message;  // the server's text, or the dataset's when the row was not found or not alone
    std::vector<intptr_t> codes;
    UpdateKind kind;
    std::string statement;  // the statement that failed, with "?" for its values (never the values)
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
    // SQL with named parameters (":NAME"); values are bound, never written into the text. In the body of an
    // EXECUTE BLOCK (after its AS) and in DDL, ":NAME" is the procedure language's and stays as written.
    // A selectable procedure reads as a dataset: "SELECT * FROM NAME(:A, :B)".
    void SetCommandText(const std::string& sql);
    const std::string& CommandText() const { return sql_; }
    void SetParam(const std::string& name, const Value& v);
    void ClearParams();
    // A forward-only dataset keeps one row at a time (long scans of the generators). It reads in a read-only
    // transaction of its own, so the writers' commits and rollbacks do not end it; it sees committed rows
    // only.
    void SetUnidirectional(bool on) { unidirectional_ = on; }
    // The table that ApplyUpdates writes, named as in SQL: without quotes in any case ("t1" is T1), in
    // double quotes exactly as written. By default the table of the first field that comes straight from a
    // table of the statement's main query.
    void SetUpdateTable(const std::string& table);

    // --- fields ------------------------------------------------------------------------------------------
    // Declared fields: of an in-memory set, or persistent fields of a statement (checked on open). Without
    // them there is one field per column, named as the statement names it; a name that comes again (a join's
    // "A.*, B.*") is numbered: ID, ID_1, ID_2.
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
    // Rows in view; of a forward-only dataset, the rows its statement returns (counted by the server once).
    int RecordCount() const;
    int RecNo() const;  // 1-based
    void SetRecNo(int n);
    // Makes the first row in view order whose fields equal the values current (false: none, no move). The
    // values are taken as the fields' types. Indexed: the index is built at the first call for those fields
    // and kept through edits. caseInsensitive folds accented letters too; partialKey matches text prefixes.
    bool Locate(const std::string& fields, const std::vector<Value>& values, LocateOptions opts = {});
    // Locate on the fields of the current order (SetIndexFieldNames or SetIndexName).
    bool FindKey(const std::vector<Value>& values);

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
    // Over a statement, only what ApplyUpdates will write can be changed, and a change that cannot be written
    // is refused when it is made (DataSetError naming the field and why): Edit, Append and Delete of a
    // dataset whose rows are not each one row of one table (a UNION, a GROUP BY, DISTINCT), and setting a
    // field that is not a column of the update table as the statement reads it there (an expression under a
    // column's name, a field of the join's other table or of the other side of a table joined to itself, a
    // sub-query's column, a field flagged out of the update or read-only). The server's own description of
    // the statement (its columns' tables and aliases, its plan) says which is which. In-memory sets take any
    // change.
    void Append();  // a new row; after Post it takes its place in the current order (at the end without one)
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();  // posts a pending edit

    // --- change log --------------------------------------------------------------------------------------
    // Rows changed and not yet written (a row written in a transaction still open does not count).
    int ChangeCount() const;
    UpdateStatus GetUpdateStatus() const;
    void CancelUpdates();
    void MergeChangeLog();  // forgets the log: the current values become the originals
    // Writes the change log inside the connection's transaction in progress (or a short one of its own
    // when none is). Returns the number of rows that failed; stops after more than maxErrors failures
    // (-1: no limit). Each failed row goes to OnUpdateError and OnReconcileError.
    //
    // Every field is resolved to its table, the table's place in the statement (its alias) and its column as
    // the server describes the statement: only fields of the update table's place are written, by their
    // column names (an alias is never a column); the WHERE is the whole key: the fields flagged InKey, or
    // else the table's primary key. When a key column is not among the fields the dataset refuses
    // (DataSetError) before writing anything; a table without a primary key is matched on all its InWhere
    // fields but BLOBs and floating-point ones. A change whose WHERE does not single out its row (no primary
    // key; a unique key with a NULL in this row; a key of the caller's choice) runs under a savepoint and is
    // undone unless it touched exactly one row, whatever maxErrors says. A change that touches no row, or
    // more than one (then undone), is an update error of that row. An insert reads back the key the database
    // gave it (a trigger's number), so a later edit of that row finds it.
    //
    // The rows written stay in the change log until the transaction they were written in commits: after a
    // rollback they are changes again and a new ApplyUpdates writes them once more.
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
    friend class LookupIndex;
    // What a row was before ApplyUpdates wrote it in a transaction that is still open: what a rollback gives
    // back to the change log.
    struct Written {
        uint64_t transaction = 0;
        UpdateStatus status = UpdateStatus::Unmodified;
        std::vector<Value> original;
        uint64_t changeSeq = 0;
    };
    struct Row {
        std::vector<Value> values;
        std::vector<Value> original;  // as read (or as last applied)
        UpdateStatus status = UpdateStatus::Unmodified;
        uint64_t changeSeq = 0;
        bool gone = false;  // removed for good (an applied delete, a discarded insert); compacted later
        bool held = false;  // a delete written in a transaction still open: out of view until it ends
        std::unique_ptr<Written> written;  // set while the transaction that wrote the row is open
    };
    struct Target;  // how the change log maps onto the update table (DataSetApply.cpp)
    // Which fields an edit may change and why not the others.
    struct Writing {
        std::string readOnly;              // why no row can be changed ("": rows can be)
        std::string table;                 // the update table, as the server names it
        std::string alias;                 // its alias in the statement ("" when it has none)
        std::vector<bool> ofTable;         // field -> a column of that table, at that place
        std::vector<std::string> refusal;  // field -> why it cannot be changed ("": it can)
    };

    void CheckActive() const;
    void CheckRecord() const;
    void BuildFields();
    void Fetch();
    bool FetchNextForward();
    void RebuildView(std::optional<size_t> keep = std::nullopt);
    const std::vector<std::pair<size_t, bool>>& OrderSpec();  // field, descending (worked out once per order)
    bool LocateFields(const std::vector<size_t>& idx, const std::vector<Value>& values, LocateOptions opts);
    bool Ordered() const { return !indexName_.empty() || !indexFields_.empty(); }
    // Puts a posted row in its place in the view without rebuilding it (appending thousands of rows stays
    // linear); from: its place before the post, for an edit.
    void PlaceInView(size_t rowIndex, std::optional<size_t> from);
    size_t ViewPosition(size_t rowIndex);  // of a row in view
    void ViewChanged() { viewPosValid_ = viewKeysValid_ = false; }
    void BuildViewKeys();
    std::vector<bool> OrderDescending();
    void Compact();
    bool Visible(size_t row) const {
        return !rows_[row].gone && !rows_[row].held && rows_[row].status != UpdateStatus::Deleted;
    }
    bool Accept(size_t row);
    Row& Current();
    const Row& Current() const;
    const std::vector<Value>& CurrentValues() const;
    size_t ColumnIndex(const std::string& name) const;
    const std::vector<size_t>& FieldList(const std::string& fields);
    void CalcFields(std::vector<Value>& values);
    bool LocateLinear(const std::vector<size_t>& idx, const std::vector<Value>& values, LocateOptions opts);

    // Look-up indexes: kept in step with every change of a row's values.
    void Unindex(size_t row);
    void Reindex(size_t row);
    void DropLookups();

    // Worked out at the first edit of a dataset over a statement, kept until it closes or its update table or
    // flags change.
    const Writing& Writable();
    void ForgetWritable();
    fb::Statement* OpenStatement() const { return statement_.get(); }
    void CheckRowsWritable();               // Edit, Append, Delete
    void CheckFieldWritable(size_t field);  // setting a field in Edit or Insert
    Target ResolveTarget();
    // Writes one row's change: 1 when it touched its row alone, 0 when none, 2 when more (undone), 3 when
    // more and they could not be undone.
    int ApplyOne(size_t row, UpdateKind kind, Target& target, std::string& statement);
    void ListenToTransaction();
    void TransactionEnded(uint64_t transaction, bool committed);

    std::string name_;
    Database* db_;
    std::string sql_, updateTable_;
    std::vector<std::string> paramNames_;  // in order of the "?" in the statement sent
    std::string preparedSql_;
    std::map<std::string, Value> params_;
    bool unidirectional_ = false;

    std::vector<FieldDef> defs_;    // declared
    std::vector<FieldDef> active_;  // in use while open
    std::vector<int> columnOf_;     // field -> column of the statement (-1: calculated)
    std::vector<std::string>
        relationOf_;                     // field -> its table, as the server names it ("" for an expression)
    std::vector<std::string> originOf_;  // field -> its column in that table
    bool fromStatement_ = false;         // open over a statement (not an in-memory set)
    std::shared_ptr<fb::Statement> statement_;  // that statement, while open: how the server describes it
    std::unique_ptr<Writing> writing_;
    std::vector<Field> fields_;
    std::map<std::string, size_t> byName_;                   // upper-case name -> field
    std::map<std::string, std::vector<size_t>> fieldLists_;  // "A;B" -> fields, for the look-ups

    std::vector<Row> rows_;
    std::vector<size_t> view_;       // visible rows in order
    std::vector<uint32_t> viewPos_;  // row -> its place in view_, while viewPosValid_
    bool viewPosValid_ = false;
    int viewPosMisses_ = 0;
    // The encoded order fields of the rows in view (the key of the i-th row in view runs from
    // viewKeyFrom_[i] to viewKeyEnd_[i] in viewKeyArena_), while viewKeysValid_: look-ups on the order's
    // fields search them instead of the rows.
    std::unique_ptr<LookupIndex> orderKeys_;
    std::string viewKeyArena_;
    std::vector<uint32_t> viewKeyFrom_, viewKeyEnd_;
    bool viewKeysValid_ = false;
    int viewKeyMisses_ = 0;
    size_t pos_ = 0;  // index in view_
    bool eof_ = true, bof_ = true;
    State state_ = State::Inactive;
    std::vector<Value> editBuffer_;
    bool inCalc_ = false;
    std::vector<Value>* peek_ = nullptr;  // the row a filter or reconcile handler is looking at
    uint64_t seq_ = 0;

    std::function<bool(DataSet&)> filter_;
    std::string indexFields_, indexName_;
    std::vector<IndexDef> indexDefs_;
    std::vector<std::pair<size_t, bool>> order_;
    bool orderKnown_ = false;
    std::vector<std::unique_ptr<LookupIndex>> lookups_;

    // Told by the connection when a transaction ends in which ApplyUpdates wrote rows of this dataset.
    std::shared_ptr<std::function<void(uint64_t, bool)>> transactionListener_;

    struct Stream;
    std::unique_ptr<Stream> stream_;          // forward-only reading
    mutable std::optional<int> streamCount_;  // RecordCount of a forward-only read, counted once
};

}  // namespace data
