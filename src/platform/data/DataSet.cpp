// Datasets: fields, the statement, opening and reading. The view and navigation are in DataSetView.cpp,
// editing and the change log in DataSetEdit.cpp, writing the change log to the database in DataSetApply.cpp.
#include "platform/data/DataSet.h"

#include <algorithm>
#include <cctype>

#include "platform/data/Database.h"
#include "platform/data/LookupIndex.h"
#include "platform/data/Values.h"
#include "platform/fb/Connection.h"

namespace data {

namespace {

FieldType TypeOfColumn(const fb::Column& c) {
    switch (c.type) {
        case fb::ColumnType::SmallInt:
        case fb::ColumnType::Integer:
        case fb::ColumnType::BigInt:
            // Exact numerics are stored as scaled integers, so the scale decides: a BigInt column
            // with scale 2 is Decimal, and one with scale 0 is Integer.
            return c.scale > 0 ? FieldType::Decimal : FieldType::Integer;
        case fb::ColumnType::Float:
        case fb::ColumnType::Double:
            return FieldType::Float;
        case fb::ColumnType::Date:
            return FieldType::Date;
        case fb::ColumnType::Timestamp:
            return FieldType::DateTime;
        case fb::ColumnType::Time:
            return FieldType::Time;
        case fb::ColumnType::TextBlob:
            return FieldType::Memo;
        case fb::ColumnType::BinaryBlob:
            return FieldType::Blob;
        case fb::ColumnType::Boolean:
            return FieldType::Boolean;
        default:
            return FieldType::String;
    }
}

bool Numeric(FieldType t) {
    return t == FieldType::Integer || t == FieldType::Decimal || t == FieldType::Float;
}
bool Textual(FieldType t) { return t == FieldType::String || t == FieldType::Memo; }

// Declared and actual types agree when they are of one family (a NUMERIC read as Float, for example).
bool Compatible(FieldType declared, FieldType actual) {
    if (declared == actual) return true;
    if (Numeric(declared) && Numeric(actual)) return true;
    if (Textual(declared) && Textual(actual)) return true;
    if ((declared == FieldType::Date || declared == FieldType::DateTime) &&
        (actual == FieldType::Date || actual == FieldType::DateTime))
        return true;
    return false;
}

}  // namespace

// What an open statement keeps: its statement (the connection's, or its own for a forward-only read), the
// read-only transaction it reads in when it does not read in the writers', and the cursor.
struct DataSet::Stream {
    // The order of these members is their lifetime: they are destroyed from the last to the first,
    // so the cursor goes before its transaction and the transaction before the statement.
    std::shared_ptr<fb::Statement> statement;
    fb::Transaction own;
    fb::Cursor cursor;
    std::vector<Value> raw;
    bool direct = false;  // every field is the statement's column of the same place: rows are read in place
};

// ----------------------------------------------------------------------------------------------------------
// Field

const std::string& Field::FieldName() const { return ds_->active_[index_].name; }
const FieldDef& Field::Def() const { return ds_->active_[index_]; }

// Returns a reference into the current row or buffer, so copy the value before moving, editing or
// closing the dataset.
const Value& Field::AsValue() const {
    ds_->CheckActive();
    return ds_->CurrentValues()[index_];
}

bool Field::IsNull() const { return fb::IsNull(AsValue()); }

const Value& Field::OldValue() const {
    ds_->CheckActive();
    static const Value null;
    // A row being inserted has no earlier state, so its old value is NULL. Inside a calculation
    // peek_ is set, and the search below applies instead.
    if (ds_->peek_ == nullptr && ds_->state_ == State::Insert) return null;
    if (ds_->view_.empty() && ds_->peek_ == nullptr) return null;
    if (ds_->peek_) {
        // While a row is being looked at through peek_, it is found by the address of its values,
        // as pos_ may stand on another row. An empty original means that the row has no separate
        // old values, so the present value is returned.
        for (auto& r : ds_->rows_)
            if (&r.values == ds_->peek_) return r.original.empty() ? AsValue() : r.original[index_];
    }
    const auto& r = ds_->Current();
    return r.original.empty() ? r.values[index_] : r.original[index_];
}

std::string Field::AsString() const { return ToText(AsValue()); }
int64_t Field::AsInteger() const { return ToInteger(AsValue()); }
double Field::AsFloat() const { return ToFloat(AsValue()); }
fb::Decimal Field::AsDecimal(int scale) const { return ToDecimal(AsValue(), scale); }
// Uses the field's own scale: 2 for a Decimal field declared with two places, 0 for an Integer
// one. Other types leave the scale to ToDecimal.
fb::Decimal Field::AsDecimal() const {
    const FieldDef& d = Def();
    if (d.type == FieldType::Decimal) return ToDecimal(AsValue(), d.scale);
    if (d.type == FieldType::Integer) return ToDecimal(AsValue(), 0);
    return ToDecimal(AsValue());
}
fb::Date Field::AsDate() const { return ToDate(AsValue()); }
fb::Timestamp Field::AsDateTime() const { return ToTimestamp(AsValue()); }
bool Field::AsBoolean() const { return ToBoolean(AsValue()); }

// This accessor and the ones after it test for NULL first, so a caller can tell a missing value
// from a real one, which the plain accessors' return types cannot express.
std::optional<std::string> Field::StringOrNull() const {
    if (IsNull()) return std::nullopt;
    return AsString();
}
std::optional<int64_t> Field::IntegerOrNull() const {
    if (IsNull()) return std::nullopt;
    return AsInteger();
}
std::optional<double> Field::FloatOrNull() const {
    if (IsNull()) return std::nullopt;
    return AsFloat();
}
std::optional<fb::Decimal> Field::DecimalOrNull() const {
    if (IsNull()) return std::nullopt;
    return AsDecimal();
}
std::optional<fb::Date> Field::DateOrNull() const {
    if (IsNull()) return std::nullopt;
    return AsDate();
}
std::optional<fb::Timestamp> Field::DateTimeOrNull() const {
    if (IsNull()) return std::nullopt;
    return AsDateTime();
}
std::optional<bool> Field::BooleanOrNull() const {
    if (IsNull()) return std::nullopt;
    return AsBoolean();
}

void Field::SetValue(const Value& v) {
    DataSet& ds = *ds_;
    ds.CheckActive();
    const FieldDef& def = ds.active_[index_];
    // A calculation handler writes straight into the row it was given, with no edit mode and no
    // edit buffer.
    if (ds.inCalc_) {
        (*ds.peek_)[index_] = Coerce(def, v);
        return;
    }
    if (ds.state_ != State::Edit && ds.state_ != State::Insert) {
        throw DataSetError(ds.name_.empty() ? "Dataset not in edit or insert mode"
                                            : ds.name_ + ": Dataset not in edit or insert mode");
    }
    // Tested before the buffer changes, so a refused field keeps its value. Datasets without a
    // statement skip this test.
    if (ds.fromStatement_) ds.CheckFieldWritable(index_);
    ds.editBuffer_[index_] = Coerce(def, v);
}

// ----------------------------------------------------------------------------------------------------------
// DataSet: fields and statement

DataSet::DataSet(std::string name, Database* db) : name_(std::move(name)), db_(db) {}
DataSet::~DataSet() = default;

void DataSet::SetCommandText(const std::string& sql) {
    // The open rows belong to the old statement, so the dataset is closed before the text changes.
    // Declared fields and parameters are kept.
    if (Active()) Close();
    sql_ = sql;
}

// The name is stored in upper case, so its case does not matter to callers. A new value has no
// effect on an open dataset until it is reopened, because Open binds the parameters.
void DataSet::SetParam(const std::string& name, const Value& v) { params_[UpperText(name)] = v; }

void DataSet::SetUpdateTable(const std::string& table) {
    updateTable_ = table;
    ForgetWritable();
}
void DataSet::ClearParams() { params_.clear(); }

Field& DataSet::Fields(size_t i) { return fields_.at(i); }

Field* DataSet::FindField(const std::string& name) {
    auto it = byName_.find(UpperText(name));
    // The pointer leads into fields_, which BuildFields clears, so it must not be kept across a
    // reopening.
    return it == byName_.end() ? nullptr : &fields_[it->second];
}

Field& DataSet::FieldByName(const std::string& name) {
    if (Field* f = FindField(name)) return *f;
    std::string msg = "Field '" + name + "' not found";
    throw DataSetError(name_.empty() ? msg : name_ + ": " + msg);
}

size_t DataSet::ColumnIndex(const std::string& name) const {
    auto it = byName_.find(UpperText(name));
    if (it == byName_.end()) {
        std::string msg = "Field '" + name + "' not found";
        throw DataSetError(name_.empty() ? msg : name_ + ": " + msg);
    }
    return it->second;
}

// The result is cached under the exact text passed in, so repeated calls skip the splitting and
// the name searches. BuildFields empties the cache, because the indexes hold for one set of fields
// only. An unknown name throws before anything is cached.
const std::vector<size_t>& DataSet::FieldList(const std::string& fields) {
    auto it = fieldLists_.find(fields);
    if (it != fieldLists_.end()) return it->second;
    std::vector<size_t> idx;
    for (auto& n : SplitFields(fields)) idx.push_back(ColumnIndex(n));
    return fieldLists_.emplace(fields, std::move(idx)).first->second;
}

void DataSet::SetProviderFlags(const std::string& field, unsigned flags) {
    std::string f = UpperText(field);
    // Set in both lists, so the flags apply to the open dataset and to later openings. Fields
    // taken from the statement are not in defs_, and Open builds them anew, so their flags have to
    // be set again after it. An unknown name is ignored.
    for (auto& d : defs_)
        if (UpperText(d.name) == f) d.providerFlags = flags;
    for (auto& d : active_)
        if (UpperText(d.name) == f) d.providerFlags = flags;
    ForgetWritable();
}

void DataSet::CheckActive() const {
    if (!Active()) {
        throw DataSetError(name_.empty() ? "Cannot perform this operation on a closed dataset"
                                         : name_ + ": Cannot perform this operation on a closed dataset");
    }
}

void DataSet::CheckRecord() const {
    CheckActive();
    if (view_.empty() && !peek_) {
        throw DataSetError(name_.empty() ? "Cannot perform this operation on an empty dataset"
                                         : name_ + ": Cannot perform this operation on an empty dataset");
    }
}

// view_ holds positions in rows_, and pos_ is a position in view_: with view_ = {4, 1} and pos_ =
// 1, the current row is rows_[1]. The view must not be empty; callers check that first.
DataSet::Row& DataSet::Current() { return rows_[view_[pos_]]; }
const DataSet::Row& DataSet::Current() const { return rows_[view_[pos_]]; }

const std::vector<Value>& DataSet::CurrentValues() const {
    // The order decides which values a field reads: the row under calculation comes first, then
    // the edit buffer, then the current row. This is how a handler sees its own row even in the
    // middle of an edit.
    if (peek_) return *peek_;
    if (state_ == State::Edit || state_ == State::Insert) return editBuffer_;
    if (view_.empty()) {
        // On an empty dataset, fields read as NULL from this shared row instead of failing. With
        // more than 256 fields it would be too short, so CheckRecord throws in that case.
        static const std::vector<Value> empty(256);
        if (fields_.size() > empty.size()) CheckRecord();
        return empty;
    }
    return Current().values;
}

void DataSet::BuildFields() {
    fields_.clear();
    byName_.clear();
    fieldLists_.clear();
    orderKnown_ = false;
    for (size_t i = 0; i < active_.size(); ++i) {
        fields_.push_back(Field(this, i));
        // Names are keyed in upper case for searches that ignore case. emplace keeps the first of
        // two equal names, so the later field can be reached by index only.
        byName_.emplace(UpperText(active_[i].name), i);
    }
}

void DataSet::CalcFields(std::vector<Value>& values) {
    if (!OnCalcFields) return;
    bool any = std::any_of(active_.begin(), active_.end(), [](const FieldDef& d) { return d.calculated; });
    if (!any) return;
    // The handler works on the dataset as usual, while peek_ points its reads and writes at the
    // values passed in. The former peek_ and the flag are restored even when the handler throws;
    // otherwise later reads would go to a vector that may no longer exist.
    auto* saved = peek_;
    peek_ = &values;
    inCalc_ = true;
    try {
        OnCalcFields(*this);
    } catch (...) {
        inCalc_ = false;
        peek_ = saved;
        throw;
    }
    inCalc_ = false;
    peek_ = saved;
}

// ----------------------------------------------------------------------------------------------------------
// Opening

void DataSet::CreateDataSet() {
    Close();
    if (defs_.empty()) throw DataSetError(name_ + ": o conjunto não tem comando nem campos definidos");
    active_ = defs_;
    // No field has a column behind it here, hence -1. The four vectors run parallel to active_ and
    // must keep the same length.
    columnOf_.assign(active_.size(), -1);
    relationOf_.assign(active_.size(), "");
    originOf_.assign(active_.size(), "");
    fromStatement_ = false;
    statement_.reset();
    ForgetWritable();
    BuildFields();
    rows_.clear();
    DropLookups();
    state_ = State::Browse;
    RebuildView();
}

void DataSet::Open() {
    // Opening an open dataset does nothing and does not run the statement again; Refresh does
    // that.
    if (Active()) return;
    if (sql_.empty()) {
        if (!defs_.empty()) {
            CreateDataSet();
            return;
        }
        throw DataSetError(name_ + ": o conjunto não tem comando nem campos definidos");
    }
    if (!db_) throw DataSetError(name_ + ": o conjunto não tem conexão com o banco de dados");
    ParsedSql parsed = ParseParams(sql_);
    preparedSql_ = parsed.sql;
    paramNames_ = parsed.names;

    auto stream = std::make_unique<Stream>();
    fb::Attachment& att = db_->Attachment();
    // A buffered read inside the writers' transaction sees what they wrote; any other read runs in a
    // read-only transaction of its own. A forward-only read always does: the writers commit and roll back
    // while it is still reading.
    fb::Transaction* tra;
    if (!unidirectional_ && db_->InTransaction()) {
        tra = &db_->CurrentTransaction();
    } else {
        stream->own = att.Start(fb::Attachment::Access::ReadOnly);
        tra = &stream->own;
    }
    // A forward-only read keeps a statement of its own (its cursor stays open); a buffered read fetches
    // everything at once and can share the connection's prepared statement.
    if (unidirectional_) {
        stream->statement = std::make_shared<fb::Statement>(att.Prepare(*tra, preparedSql_));
    } else {
        stream->statement = db_->Prepared(preparedSql_);
    }
    fb::Statement& st = *stream->statement;
    BindNamed(st, paramNames_, params_);

    // Fields: the declared ones, checked against the statement's columns; otherwise one per column.
    const auto& cols = st.Columns();
    std::vector<std::string> names = FieldNames(cols);
    std::map<std::string, int> colByName;
    // When two columns end up with the same name, the first one is kept.
    for (size_t i = 0; i < cols.size(); ++i) colByName.emplace(UpperText(names[i]), static_cast<int>(i));
    active_.clear();
    columnOf_.clear();
    relationOf_.clear();
    originOf_.clear();
    if (!defs_.empty()) {
        for (const auto& d : defs_) {
            FieldDef def = d;
            int col = -1;
            if (!d.calculated) {
                auto it = colByName.find(UpperText(d.name));
                if (it == colByName.end()) throw DataSetError(name_ + ": Field '" + d.name + "' not found");
                col = it->second;
                FieldType actual = TypeOfColumn(cols[col]);
                if (!Compatible(d.type, actual))
                    throw DataSetError(name_ + ": Field '" + d.name + "' is not of the expected type");
                // A declared scale of 0 means taking the column's: declared 0 over a column of
                // scale 2 gives 2, while a declared 4 stays 4.
                if (def.type == FieldType::Decimal && def.scale == 0) def.scale = cols[col].scale;
            }
            active_.push_back(def);
            columnOf_.push_back(col);
            relationOf_.push_back(col >= 0 ? cols[col].relation : "");
            originOf_.push_back(col >= 0 ? cols[col].field : "");
        }
    } else {
        for (size_t i = 0; i < cols.size(); ++i) {
            FieldDef def;
            def.name = names[i];
            def.type = TypeOfColumn(cols[i]);
            def.size = cols[i].length;
            def.scale = cols[i].scale;
            active_.push_back(def);
            columnOf_.push_back(static_cast<int>(i));
            relationOf_.push_back(cols[i].relation);
            originOf_.push_back(cols[i].field);
        }
    }
    stream->direct = active_.size() == cols.size();
    // Rows can be fetched straight into place only when field i is column i throughout. A
    // calculated field, with -1, or a different order sends the fetch through raw.
    for (size_t i = 0; i < columnOf_.size() && stream->direct; ++i)
        stream->direct = columnOf_[i] == static_cast<int>(i);
    BuildFields();
    rows_.clear();
    view_.clear();
    ViewChanged();
    DropLookups();
    streamCount_.reset();
    stream->cursor = st.Open(*tra);
    // This share keeps the statement alive after Fetch has released stream_.
    statement_ = stream->statement;
    stream_ = std::move(stream);
    fromStatement_ = true;
    ForgetWritable();
    // Set before the first row is read, because calculation handlers use the fields, which check
    // that the dataset is active, and because Close in the catch below returns at once on a closed
    // dataset.
    state_ = State::Browse;
    try {
        if (unidirectional_) {
            // The first row is read immediately, so a forward-only dataset stands on a record as
            // soon as it opens; if there is none, eof_ is already true.
            eof_ = !FetchNextForward();
            bof_ = true;
            pos_ = 0;
        } else {
            Fetch();
            RebuildView();
        }
        if (AfterOpen) AfterOpen(*this);
    } catch (...) {
        Close();
        throw;
    }
}

// Reads the cursor to its end, keeping the rows in memory. Fields without a column stay NULL until
// CalcFields fills them, which is why it runs after the columns are in place.
void DataSet::Fetch() {
    Stream& s = *stream_;
    for (;;) {
        Row r;
        if (s.direct) {
            if (!s.cursor.Fetch(r.values)) break;
        } else {
            if (!s.cursor.Fetch(s.raw)) break;
            r.values.resize(active_.size());
            for (size_t i = 0; i < active_.size(); ++i)
                if (columnOf_[i] >= 0) r.values[i] = std::move(s.raw[columnOf_[i]]);
        }
        CalcFields(r.values);
        rows_.push_back(std::move(r));
    }
    // The transaction is active only when Open started one for this read. The writers' transaction
    // is left to whoever began it.
    if (s.own.Active()) s.own.Commit();
    stream_.reset();
}

bool DataSet::FetchNextForward() {
    if (!stream_) return false;
    Stream& s = *stream_;
    // One row slot is set up on the first call and reused for each later row, so memory does not
    // grow with the result. The view stays {0}, and the previous row's values are overwritten.
    if (rows_.size() != 1) {
        rows_.clear();
        rows_.emplace_back();
        view_.assign(1, 0);
        ViewChanged();
    }
    Row& r = rows_[0];
    bool got;
    if (s.direct) {
        got = s.cursor.Fetch(r.values);
    } else {
        got = s.cursor.Fetch(s.raw);
        if (got) {
            r.values.resize(active_.size());
            for (size_t i = 0; i < active_.size(); ++i)
                if (columnOf_[i] >= 0) r.values[i] = std::move(s.raw[columnOf_[i]]);
        }
    }
    if (!got) {
        // At the end the last row stays current (it was read already); the read transaction ends.
        if (s.own.Active()) s.own.Commit();
        return false;
    }
    CalcFields(r.values);
    pos_ = 0;
    return true;
}

int DataSet::RecordCount() const {
    CheckActive();
    // For rows held in memory this is the size of the view, not of rows_, so rows outside the view
    // are not counted.
    if (!unidirectional_ || sql_.empty()) return static_cast<int>(view_.size());
    // One row at a time is held: the count is the statement's, asked of the server once per open.
    if (!streamCount_) {
        size_t start = 0;
        while (start < preparedSql_.size() && std::isspace(static_cast<unsigned char>(preparedSql_[start])))
            ++start;
        // After the leading blanks, the first six characters decide whether the statement can be
        // wrapped in a count: "select" passes, and so does "with t".
        std::string head = UpperText(preparedSql_.substr(start, 6));
        if (head.rfind("SELECT", 0) != 0 && head.rfind("WITH", 0) != 0)
            throw DataSetError(name_ + ": RecordCount não disponível para este comando");
        fb::Attachment& att = db_->Attachment();
        fb::Transaction t = att.Start(fb::Attachment::Access::ReadOnly);
        // The line break before the closing parenthesis keeps it out of a trailing -- comment in
        // the statement.
        fb::Statement count = att.Prepare(t, "SELECT COUNT(*) FROM (" + preparedSql_ + "\n)");
        BindNamed(count, paramNames_, params_);
        fb::Cursor c = count.Open(t);
        std::vector<Value> row;
        streamCount_ = c.Fetch(row) ? static_cast<int>(ToInteger(row.at(0))) : 0;
        // The cursor is closed before the transaction that it reads in ends.
        c.Close();
        t.Commit();
    }
    return *streamCount_;
}

void DataSet::Close() {
    if (!Active()) return;
    // Called while the rows are still there, so the handler can read them. If it throws, the
    // dataset stays open.
    if (BeforeClose) BeforeClose(*this);
    stream_.reset();  // cursor, then its transaction (read only: nothing to keep), then the statement
    rows_.clear();
    view_.clear();
    ViewChanged();
    editBuffer_.clear();
    DropLookups();
    ForgetWritable();
    statement_.reset();
    streamCount_.reset();
    pos_ = 0;
    eof_ = bof_ = true;
    state_ = State::Inactive;
}

void DataSet::Refresh() {
    CheckActive();
    // The position is remembered by row number, not by key, so after rows were added or removed
    // another record may be current. If the number is now beyond the end, the position given by
    // Open stays.
    int rec = RecNo();
    Close();
    // With no SQL text, this goes through CreateDataSet, and the dataset comes back without rows.
    Open();
    if (rec > 0 && rec <= RecordCount()) SetRecNo(rec);
}

}  // namespace data
