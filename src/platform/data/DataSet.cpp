#include "platform/data/DataSet.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/data/Database.h"
#include "platform/data/Values.h"
#include "platform/fb/Connection.h"

namespace data {

namespace {

std::string Upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> SplitFields(const std::string& list) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : list) {
        if (c == ';' || c == ',') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else if (c != ' ') {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

FieldType TypeOfColumn(const fb::Column& c) {
    switch (c.type) {
        case fb::ColumnType::SmallInt:
        case fb::ColumnType::Integer:
        case fb::ColumnType::BigInt: return c.scale > 0 ? FieldType::Decimal : FieldType::Integer;
        case fb::ColumnType::Float:
        case fb::ColumnType::Double: return FieldType::Float;
        case fb::ColumnType::Date: return FieldType::Date;
        case fb::ColumnType::Timestamp: return FieldType::DateTime;
        case fb::ColumnType::Time: return FieldType::Time;
        case fb::ColumnType::TextBlob: return FieldType::Memo;
        case fb::ColumnType::BinaryBlob: return FieldType::Blob;
        case fb::ColumnType::Boolean: return FieldType::Boolean;
        default: return FieldType::String;
    }
}

bool Numeric(FieldType t) { return t == FieldType::Integer || t == FieldType::Decimal || t == FieldType::Float; }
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

// The first table after FROM: the table a statement's changes are written to.
std::string FirstTable(const std::string& sql) {
    std::string u = Upper(sql);
    size_t pos = 0;
    while ((pos = u.find("FROM", pos)) != std::string::npos) {
        bool before = pos == 0 || !(std::isalnum(static_cast<unsigned char>(u[pos - 1])) || u[pos - 1] == '_');
        bool after = pos + 4 < u.size() && !(std::isalnum(static_cast<unsigned char>(u[pos + 4])) || u[pos + 4] == '_');
        if (before && after) break;
        pos += 4;
    }
    if (pos == std::string::npos) return {};
    size_t i = pos + 4;
    while (i < u.size() && std::isspace(static_cast<unsigned char>(u[i]))) ++i;
    size_t start = i;
    while (i < u.size() && (std::isalnum(static_cast<unsigned char>(u[i])) || u[i] == '_' || u[i] == '$')) ++i;
    return u.substr(start, i - start);
}

}  // namespace

// A forward-only read: its own statement, transaction (when no writer's is open) and cursor.
struct DataSet::Stream {
    fb::Statement statement;
    fb::Transaction own;
    fb::Cursor cursor;
};

// ----------------------------------------------------------------------------------------------------------
// Field

const std::string& Field::FieldName() const { return ds_->active_[index_].name; }
const FieldDef& Field::Def() const { return ds_->active_[index_]; }

const Value& Field::AsValue() const {
    ds_->CheckActive();
    return ds_->CurrentValues()[index_];
}

bool Field::IsNull() const { return fb::IsNull(AsValue()); }

const Value& Field::OldValue() const {
    ds_->CheckActive();
    if (ds_->peek_ == nullptr && ds_->state_ == State::Insert) {
        static const Value null;
        return null;
    }
    if (ds_->view_.empty() && ds_->peek_ == nullptr) {
        static const Value null;
        return null;
    }
    if (ds_->peek_) {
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
fb::Date Field::AsDate() const { return ToDate(AsValue()); }
fb::Timestamp Field::AsDateTime() const { return ToTimestamp(AsValue()); }
bool Field::AsBoolean() const { return ToBoolean(AsValue()); }

void Field::SetValue(const Value& v) {
    DataSet& ds = *ds_;
    ds.CheckActive();
    const FieldDef& def = ds.active_[index_];
    if (ds.inCalc_) {
        (*ds.peek_)[index_] = Coerce(def, v);
        return;
    }
    if (ds.state_ != State::Edit && ds.state_ != State::Insert) {
        throw DataSetError(ds.name_.empty() ? "Dataset not in edit or insert mode"
                                            : ds.name_ + ": Dataset not in edit or insert mode");
    }
    ds.editBuffer_[index_] = Coerce(def, v);
}

// ----------------------------------------------------------------------------------------------------------
// DataSet: fields and statement

DataSet::DataSet(std::string name, Database* db) : name_(std::move(name)), db_(db) {}
DataSet::~DataSet() = default;

void DataSet::SetCommandText(const std::string& sql) {
    if (Active()) Close();
    sql_ = sql;
}

void DataSet::SetParam(const std::string& name, const Value& v) { params_[Upper(name)] = v; }
void DataSet::ClearParams() { params_.clear(); }

Field& DataSet::Fields(size_t i) { return fields_.at(i); }

Field* DataSet::FindField(const std::string& name) {
    auto it = byName_.find(Upper(name));
    return it == byName_.end() ? nullptr : &fields_[it->second];
}

Field& DataSet::FieldByName(const std::string& name) {
    if (Field* f = FindField(name)) return *f;
    std::string msg = "Field '" + name + "' not found";
    throw DataSetError(name_.empty() ? msg : name_ + ": " + msg);
}

size_t DataSet::ColumnIndex(const std::string& name) const {
    auto it = byName_.find(Upper(name));
    if (it == byName_.end()) {
        std::string msg = "Field '" + name + "' not found";
        throw DataSetError(name_.empty() ? msg : name_ + ": " + msg);
    }
    return it->second;
}

void DataSet::SetProviderFlags(const std::string& field, unsigned flags) {
    for (auto& d : defs_)
        if (Upper(d.name) == Upper(field)) d.providerFlags = flags;
    for (auto& d : active_)
        if (Upper(d.name) == Upper(field)) d.providerFlags = flags;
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

DataSet::Row& DataSet::Current() { return rows_[view_[pos_]]; }
const DataSet::Row& DataSet::Current() const { return rows_[view_[pos_]]; }

const std::vector<Value>& DataSet::CurrentValues() const {
    if (peek_) return *peek_;
    if (state_ == State::Edit || state_ == State::Insert) return editBuffer_;
    if (view_.empty()) {
        static const std::vector<Value> empty(256);
        if (fields_.size() > empty.size()) CheckRecord();
        return empty;
    }
    return Current().values;
}

void DataSet::BuildFields() {
    fields_.clear();
    byName_.clear();
    for (size_t i = 0; i < active_.size(); ++i) {
        fields_.push_back(Field(this, i));
        byName_[Upper(active_[i].name)] = i;
    }
}

void DataSet::CalcFields(std::vector<Value>& values) {
    if (!OnCalcFields) return;
    bool any = std::any_of(active_.begin(), active_.end(), [](const FieldDef& d) { return d.calculated; });
    if (!any) return;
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
    if (defs_.empty()) throw DataSetError(name_ + ": Missing data provider or data packet");
    active_ = defs_;
    columnOf_.assign(active_.size(), -1);
    relationOf_.assign(active_.size(), "");
    BuildFields();
    rows_.clear();
    state_ = State::Browse;
    RebuildView();
}

void DataSet::Open() {
    if (Active()) return;
    if (sql_.empty()) {
        if (!defs_.empty()) {
            CreateDataSet();
            return;
        }
        throw DataSetError(name_ + ": Missing data provider or data packet");
    }
    if (!db_) throw DataSetError(name_ + ": Missing SQLConnection property");
    ParsedSql parsed = ParseParams(sql_);
    preparedSql_ = parsed.sql;
    paramNames_ = parsed.names;

    auto stream = std::make_unique<Stream>();
    fb::Attachment& att = db_->Attachment();
    fb::Transaction* tra;
    if (db_->InTransaction()) {
        tra = &db_->CurrentTransaction();
    } else {
        stream->own = att.Start();
        tra = &stream->own;
    }
    // A forward-only read keeps a statement of its own (its cursor stays open); a buffered read fetches
    // everything at once and can share the connection's prepared statement.
    fb::Statement* st;
    if (unidirectional_) {
        stream->statement = att.Prepare(*tra, preparedSql_);
        st = &stream->statement;
    } else {
        st = &db_->Prepared(preparedSql_);
    }
    BindNamed(*st, paramNames_, params_);

    // Fields: the declared ones, checked against the statement's columns; otherwise one per column.
    const auto& cols = st->Columns();
    std::map<std::string, int> colByName;
    for (size_t i = 0; i < cols.size(); ++i) colByName.emplace(Upper(cols[i].name), static_cast<int>(i));
    active_.clear();
    columnOf_.clear();
    relationOf_.clear();
    if (!defs_.empty()) {
        for (const auto& d : defs_) {
            FieldDef def = d;
            int col = -1;
            if (!d.calculated) {
                auto it = colByName.find(Upper(d.name));
                if (it == colByName.end()) throw DataSetError(name_ + ": Field '" + d.name + "' not found");
                col = it->second;
                FieldType actual = TypeOfColumn(cols[col]);
                if (!Compatible(d.type, actual))
                    throw DataSetError(name_ + ": Field '" + d.name + "' is not of the expected type");
                if (def.type == FieldType::Decimal && def.scale == 0) def.scale = cols[col].scale;
            }
            active_.push_back(def);
            columnOf_.push_back(col);
            relationOf_.push_back(col >= 0 ? Upper(cols[col].relation) : "");
        }
    } else {
        for (size_t i = 0; i < cols.size(); ++i) {
            FieldDef def;
            def.name = cols[i].name;
            def.type = TypeOfColumn(cols[i]);
            def.size = cols[i].length;
            def.scale = cols[i].scale;
            active_.push_back(def);
            columnOf_.push_back(static_cast<int>(i));
            relationOf_.push_back(Upper(cols[i].relation));
        }
    }
    BuildFields();
    rows_.clear();
    view_.clear();
    stream->cursor = st->Open(*tra);
    stream_ = std::move(stream);
    state_ = State::Browse;
    try {
        if (unidirectional_) {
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

void DataSet::Fetch() {
    std::vector<Value> raw;
    while (stream_->cursor.Fetch(raw)) {
        Row r;
        r.values.resize(active_.size());
        for (size_t i = 0; i < active_.size(); ++i)
            if (columnOf_[i] >= 0) r.values[i] = std::move(raw[columnOf_[i]]);
        CalcFields(r.values);
        rows_.push_back(std::move(r));
    }
    if (stream_->own.Active()) stream_->own.Commit();
    stream_.reset();
}

bool DataSet::FetchNextForward() {
    std::vector<Value> raw;
    if (!stream_ || !stream_->cursor.Fetch(raw)) {
        if (stream_ && stream_->own.Active()) stream_->own.Commit();
        return false;
    }
    Row r;
    r.values.resize(active_.size());
    for (size_t i = 0; i < active_.size(); ++i)
        if (columnOf_[i] >= 0) r.values[i] = std::move(raw[columnOf_[i]]);
    CalcFields(r.values);
    rows_.assign(1, std::move(r));
    view_.assign(1, 0);
    pos_ = 0;
    return true;
}

void DataSet::Close() {
    if (!Active()) return;
    if (BeforeClose) BeforeClose(*this);
    if (stream_) {
        stream_->cursor.Close();
        stream_->own.RollbackQuietly();  // a read-only transaction: nothing to keep
        stream_.reset();
    }
    rows_.clear();
    view_.clear();
    editBuffer_.clear();
    pos_ = 0;
    eof_ = bof_ = true;
    state_ = State::Inactive;
}

void DataSet::Refresh() {
    CheckActive();
    int rec = RecNo();
    Close();
    Open();
    if (rec > 0 && rec <= RecordCount()) SetRecNo(rec);
}

// ----------------------------------------------------------------------------------------------------------
// View: the visible rows, filtered and ordered

bool DataSet::Accept(size_t row) {
    if (rows_[row].gone || rows_[row].status == UpdateStatus::Deleted) return false;
    if (!filter_) return true;
    auto* saved = peek_;
    peek_ = &rows_[row].values;
    bool ok;
    try {
        ok = filter_(*this);
    } catch (...) {
        peek_ = saved;
        throw;
    }
    peek_ = saved;
    return ok;
}

std::vector<std::pair<size_t, bool>> DataSet::OrderSpec() {
    std::vector<std::pair<size_t, bool>> order;
    if (!indexName_.empty()) {
        for (auto& d : indexDefs_)
            if (Upper(d.name) == Upper(indexName_))
                for (auto& f : SplitFields(d.fields)) order.push_back({ColumnIndex(f), d.descending});
    } else {
        for (auto& f : SplitFields(indexFields_)) order.push_back({ColumnIndex(f), false});
    }
    return order;
}

namespace {
bool RowLess(const std::vector<Value>& a, const std::vector<Value>& b, const std::vector<std::pair<size_t, bool>>& order) {
    for (auto [f, desc] : order) {
        int c = CompareValues(a[f], b[f]);
        if (c != 0) return desc ? c > 0 : c < 0;
    }
    return false;
}
}  // namespace

void DataSet::RebuildView(std::optional<size_t> keep) {
    view_.clear();
    for (size_t i = 0; i < rows_.size(); ++i)
        if (Accept(i)) view_.push_back(i);
    auto order = OrderSpec();
    if (!order.empty()) {
        std::stable_sort(view_.begin(), view_.end(),
                         [&](size_t a, size_t b) { return RowLess(rows_[a].values, rows_[b].values, order); });
    }
    pos_ = 0;
    if (keep) {
        auto it = std::find(view_.begin(), view_.end(), *keep);
        if (it != view_.end()) pos_ = static_cast<size_t>(it - view_.begin());
    }
    bof_ = pos_ == 0;
    eof_ = view_.empty();
}

void DataSet::PlaceInView(size_t rowIndex, std::optional<size_t> from) {
    if (filter_) {
        RebuildView(rowIndex);
        return;
    }
    if (from) view_.erase(view_.begin() + static_cast<long>(*from));
    size_t at;
    if (Ordered()) {
        auto order = OrderSpec();
        auto it = std::upper_bound(view_.begin(), view_.end(), rowIndex, [&](size_t a, size_t b) {
            return RowLess(rows_[a].values, rows_[b].values, order);
        });
        at = static_cast<size_t>(it - view_.begin());
    } else {
        at = from ? *from : view_.size();
    }
    view_.insert(view_.begin() + static_cast<long>(at), rowIndex);
    pos_ = at;
}

void DataSet::Compact() {
    std::optional<size_t> current;
    if (!view_.empty() && pos_ < view_.size()) current = view_[pos_];
    std::vector<Row> kept;
    std::optional<size_t> newCurrent;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].gone) continue;
        if (current && *current == i) newCurrent = kept.size();
        kept.push_back(std::move(rows_[i]));
    }
    rows_ = std::move(kept);
    RebuildView(newCurrent);
}

void DataSet::SetFilter(std::function<bool(DataSet&)> accept) {
    CheckBrowseMode();
    filter_ = std::move(accept);
    if (Active() && !unidirectional_) RebuildView();
}

void DataSet::ClearFilter() { SetFilter(nullptr); }

void DataSet::SetIndexFieldNames(const std::string& fields) {
    indexFields_ = fields;
    indexName_.clear();
    if (Active() && !unidirectional_) RebuildView(view_.empty() ? std::nullopt : std::optional<size_t>(view_[pos_]));
}

void DataSet::AddIndex(const std::string& name, const std::string& fields, bool descending) {
    indexDefs_.push_back({name, fields, descending});
}

void DataSet::SetIndexName(const std::string& name) {
    if (!name.empty()) {
        bool found = std::any_of(indexDefs_.begin(), indexDefs_.end(),
                                 [&](const IndexDef& d) { return Upper(d.name) == Upper(name); });
        if (!found) throw DataSetError(name_ + ": Index '" + name + "' not found");
    }
    indexName_ = name;
    if (!name.empty()) indexFields_.clear();
    if (Active() && !unidirectional_) RebuildView(view_.empty() ? std::nullopt : std::optional<size_t>(view_[pos_]));
}

// ----------------------------------------------------------------------------------------------------------
// Navigation

void DataSet::First() {
    CheckBrowseMode();
    if (unidirectional_) {
        if (!bof_) throw DataSetError(name_ + ": Operation not allowed on a unidirectional dataset");
        return;
    }
    pos_ = 0;
    bof_ = true;
    eof_ = view_.empty();
}

void DataSet::Last() {
    CheckBrowseMode();
    if (unidirectional_) {
        while (FetchNextForward()) {
        }
        eof_ = true;
        bof_ = false;
        return;
    }
    pos_ = view_.empty() ? 0 : view_.size() - 1;
    eof_ = true;
    bof_ = view_.empty();
}

void DataSet::Next() {
    CheckBrowseMode();
    if (unidirectional_) {
        if (eof_) return;
        bof_ = false;
        eof_ = !FetchNextForward();
        return;
    }
    if (view_.empty() || pos_ + 1 >= view_.size()) {
        eof_ = true;
        return;
    }
    ++pos_;
    bof_ = false;
    eof_ = false;
}

void DataSet::Prior() {
    CheckBrowseMode();
    if (unidirectional_) throw DataSetError(name_ + ": Operation not allowed on a unidirectional dataset");
    if (pos_ == 0) {
        bof_ = true;
        return;
    }
    --pos_;
    eof_ = false;
    bof_ = false;
}

bool DataSet::IsEmpty() const {
    CheckActive();
    return view_.empty();
}

int DataSet::RecordCount() const {
    CheckActive();
    return static_cast<int>(view_.size());
}

int DataSet::RecNo() const {
    if (!Active() || view_.empty()) return 0;
    return static_cast<int>(pos_) + 1;
}

void DataSet::SetRecNo(int n) {
    CheckBrowseMode();
    if (n < 1 || n > static_cast<int>(view_.size())) return;
    pos_ = static_cast<size_t>(n - 1);
    bof_ = eof_ = false;
}

bool DataSet::Locate(const std::string& fields, const std::vector<Value>& values, LocateOptions opts) {
    CheckBrowseMode();
    auto names = SplitFields(fields);
    if (names.size() != values.size()) throw DataSetError(name_ + ": Locate needs one value per field");
    std::vector<size_t> idx;
    for (auto& n : names) idx.push_back(ColumnIndex(n));
    for (size_t p = 0; p < view_.size(); ++p) {
        const auto& row = rows_[view_[p]].values;
        bool ok = true;
        for (size_t k = 0; k < idx.size() && ok; ++k) {
            const Value& have = row[idx[k]];
            const Value& want = values[k];
            if (opts.partialKey && std::holds_alternative<std::string>(want)) {
                std::string h = ToText(have), w = std::get<std::string>(want);
                if (opts.caseInsensitive) {
                    h = Upper(h);
                    w = Upper(w);
                }
                ok = !fb::IsNull(have) && h.compare(0, w.size(), w) == 0;
            } else {
                ok = CompareValues(have, want, opts.caseInsensitive) == 0;
            }
        }
        if (ok) {
            pos_ = p;
            bof_ = eof_ = false;
            return true;
        }
    }
    return false;
}

// ----------------------------------------------------------------------------------------------------------
// Editing

void DataSet::Append() {
    CheckActive();
    CheckBrowseMode();
    if (BeforeInsert) BeforeInsert(*this);  // may throw Abort: inserting cancelled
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
    if (state_ == State::Edit || state_ == State::Insert) return;
    if (unidirectional_) throw DataSetError(name_ + ": Operation not allowed on a unidirectional dataset");
    CheckRecord();
    editBuffer_ = Current().values;
    state_ = State::Edit;
}

void DataSet::Post() {
    CheckActive();
    if (state_ != State::Edit && state_ != State::Insert) return;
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
        r.changeSeq = ++seq_;
        rows_.push_back(std::move(r));
        rowIndex = rows_.size() - 1;
    } else {
        Row& r = Current();
        rowIndex = view_[pos_];
        if (r.status == UpdateStatus::Unmodified) {
            r.original = r.values;
            r.status = UpdateStatus::Modified;
            r.changeSeq = ++seq_;
        }
        r.values = std::move(editBuffer_);
    }
    std::optional<size_t> from;
    if (state_ == State::Edit) from = pos_;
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
    if (BeforeDelete) BeforeDelete(*this);
    size_t at = pos_;
    size_t rowIndex = view_[pos_];
    Row& r = rows_[rowIndex];
    if (r.status == UpdateStatus::Inserted) {
        r.gone = true;  // never written: it simply leaves
    } else {
        if (r.status == UpdateStatus::Unmodified) r.original = r.values;
        r.status = UpdateStatus::Deleted;
        r.changeSeq = ++seq_;
    }
    view_.erase(view_.begin() + static_cast<long>(at));
    pos_ = view_.empty() ? 0 : std::min(at, view_.size() - 1);
    eof_ = view_.empty();
    bof_ = pos_ == 0;
}

// ----------------------------------------------------------------------------------------------------------
// Change log

int DataSet::ChangeCount() const {
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(),
                                          [](const Row& r) { return !r.gone && r.status != UpdateStatus::Unmodified; }));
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
        if (r.status != UpdateStatus::Unmodified) {
            r.values = r.original;
            r.status = UpdateStatus::Unmodified;
        }
        kept.push_back(std::move(r));
    }
    rows_ = std::move(kept);
    if (Active()) RebuildView();
}

void DataSet::MergeChangeLog() {
    CheckBrowseMode();
    std::vector<Row> kept;
    for (auto& r : rows_) {
        if (r.gone || r.status == UpdateStatus::Deleted) continue;
        r.status = UpdateStatus::Unmodified;
        r.original.clear();
        kept.push_back(std::move(r));
    }
    rows_ = std::move(kept);
    if (Active()) RebuildView();
}

std::vector<std::string> DataSet::KeyColumns(const std::string& table) {
    std::vector<std::string> keys;
    for (size_t i = 0; i < active_.size(); ++i)
        if ((active_[i].providerFlags & InKey) && !active_[i].calculated) keys.push_back(active_[i].name);
    if (!keys.empty()) return keys;
    for (auto& k : db_->PrimaryKey(table))
        if (FindField(k)) keys.push_back(k);
    if (!keys.empty()) return keys;
    for (size_t i = 0; i < active_.size(); ++i) {
        const auto& d = active_[i];
        if ((d.providerFlags & InWhere) && !d.calculated && d.type != FieldType::Memo && d.type != FieldType::Blob &&
            d.type != FieldType::Float && (relationOf_[i].empty() || relationOf_[i] == table))
            keys.push_back(d.name);
    }
    return keys;
}

int DataSet::ApplyOne(Row& r, UpdateKind kind, const std::string& table) {
    // Columns this table can take: not calculated, written back, and of this table (joined columns are not).
    auto writable = [&](size_t i) {
        const auto& d = active_[i];
        return !d.calculated && !d.readOnly && (d.providerFlags & InUpdate) &&
               (relationOf_[i].empty() || relationOf_[i] == table);
    };
    std::string sql;
    std::vector<Value> values;
    if (kind == UpdateKind::Insert) {
        std::string cols, marks;
        for (size_t i = 0; i < active_.size(); ++i) {
            if (!writable(i) || fb::IsNull(r.values[i])) continue;
            cols += (cols.empty() ? "" : ", ") + active_[i].name;
            marks += marks.empty() ? "?" : ", ?";
            values.push_back(r.values[i]);
        }
        sql = "INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")";
    } else {
        std::string where;
        std::vector<Value> whereValues;
        for (auto& k : KeyColumns(table)) {
            size_t i = ColumnIndex(k);
            const Value& old = r.original.empty() ? r.values[i] : r.original[i];
            where += (where.empty() ? "" : " AND ");
            if (fb::IsNull(old)) {
                where += active_[i].name + " IS NULL";
            } else {
                where += active_[i].name + " = ?";
                whereValues.push_back(old);
            }
        }
        if (where.empty()) throw DataSetError(name_ + ": Unable to find record. No key specified");
        if (kind == UpdateKind::Delete) {
            sql = "DELETE FROM " + table + " WHERE " + where;
        } else {
            std::string set;
            for (size_t i = 0; i < active_.size(); ++i) {
                if (!writable(i)) continue;
                if (CompareValues(r.values[i], r.original[i]) == 0 && r.values[i].index() == r.original[i].index())
                    continue;
                set += (set.empty() ? "" : ", ") + active_[i].name + " = ?";
                values.push_back(r.values[i]);
            }
            if (set.empty()) return 1;  // nothing of this table changed
            sql = "UPDATE " + table + " SET " + set + " WHERE " + where;
        }
        values.insert(values.end(), whereValues.begin(), whereValues.end());
    }
    fb::Statement& st = db_->Prepared(sql);
    st.BindAll(values);
    return static_cast<int>(st.Execute(db_->CurrentTransaction()));
}

int DataSet::ApplyUpdates(int maxErrors) {
    CheckActive();
    CheckBrowseMode();
    if (!db_) throw DataSetError(name_ + ": Missing SQLConnection property");
    std::string table = Upper(updateTable_.empty() ? FirstTable(sql_) : updateTable_);
    if (table.empty()) throw DataSetError(name_ + ": Unable to resolve the table to update");

    std::vector<size_t> order;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].gone && rows_[i].status != UpdateStatus::Unmodified) order.push_back(i);
    if (order.empty()) return 0;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rows_[a].changeSeq < rows_[b].changeSeq; });

    bool own = !db_->InTransaction();
    if (own) db_->StartTransaction();
    int errors = 0;
    std::vector<size_t> applied, cancelled;
    try {
        for (size_t idx : order) {
            Row& r = rows_[idx];
            UpdateKind kind = r.status == UpdateStatus::Inserted   ? UpdateKind::Insert
                              : r.status == UpdateStatus::Deleted ? UpdateKind::Delete
                                                                   : UpdateKind::Modify;
            peek_ = &r.values;
            bool done = false;
            UpdateError err{{}, {}, kind};
            try {
                if (BeforeUpdateRecord && BeforeUpdateRecord(*this, kind)) {
                    done = true;
                } else {
                    int n = ApplyOne(r, kind, table);
                    if (n == 0 && kind != UpdateKind::Insert) {
                        err.message = "Record not found or changed by another user";
                    } else {
                        done = true;
                    }
                }
            } catch (const fb::Error& e) {
                err.message = e.Text();
                err.codes = e.Codes();
            } catch (const DataSetError& e) {
                err.message = e.what();
            }
            if (done) {
                applied.push_back(idx);
                peek_ = nullptr;
                continue;
            }
            ++errors;
            ReconcileAction action = ReconcileAction::Skip;
            if (OnUpdateError) OnUpdateError(*this, err);
            if (OnReconcileError) action = OnReconcileError(*this, err);
            peek_ = nullptr;
            if (action == ReconcileAction::Cancel) cancelled.push_back(idx);
            if (action == ReconcileAction::Abort) break;
            if (maxErrors >= 0 && errors > maxErrors) break;
        }
    } catch (...) {
        peek_ = nullptr;
        if (own) db_->Rollback();
        throw;
    }
    peek_ = nullptr;
    bool keep = maxErrors < 0 || errors <= maxErrors;
    if (own) {
        if (keep) db_->Commit();
        else db_->Rollback();
    }
    // Inside the caller's transaction a failure means the caller rolls back: the rows written so far stay in
    // the log, so that nothing the user entered is lost and a new attempt writes them again.
    bool merge = own ? keep : errors == 0;
    if (merge) {
        for (size_t idx : applied) {
            Row& r = rows_[idx];
            r.original.clear();
            if (r.status == UpdateStatus::Deleted) r.gone = true;
            else r.status = UpdateStatus::Unmodified;
        }
    }
    for (size_t idx : cancelled) {
        Row& r = rows_[idx];
        if (r.status == UpdateStatus::Inserted) {
            r.gone = true;
            continue;
        }
        r.values = r.original;
        r.status = UpdateStatus::Unmodified;
        r.original.clear();
    }
    Compact();
    if (!view_.empty()) bof_ = eof_ = false;
    return errors;
}

}  // namespace data
