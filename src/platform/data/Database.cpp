/*
 * Runs SQL over one connection that opens on first use. A statement's :NAME parameters become ?
 * markers, its prepared form comes from a cache of recently used ones or is made for the call, and
 * the values are bound by name. The work then joins the transaction in progress, or gets a short
 * one of its own that commits at the end. Listeners hear how each transaction begun by
 * StartTransaction ended. Key columns read from the system tables are kept until Close, which also
 * drops the prepared statements.
 */
#include "platform/data/Database.h"

#include <algorithm>
#include <cctype>

#include "platform/data/DataSet.h"
#include "platform/data/Values.h"

namespace data {

namespace {

// The cast matters: std::isalnum is undefined for the negative values a char above 127 may have.
bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// The first words of a statement in upper case, past blanks and comments.
std::vector<std::string> LeadingWords(const std::string& sql, size_t count) {
    // Stops at the first character that is neither blank, comment nor word, so "(SELECT" yields
    // nothing. An unclosed comment runs to the end of the text.
    std::vector<std::string> words;
    size_t i = 0, n = sql.size();
    while (i < n && words.size() < count) {
        char c = sql[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            size_t end = sql.find('\n', i);
            i = end == std::string::npos ? n : end;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            size_t end = sql.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
        } else if (IdentifierChar(c)) {
            size_t end = i;
            while (end < n && IdentifierChar(sql[end])) ++end;
            words.push_back(UpperText(sql.substr(i, end - i)));
            i = end;
        } else {
            break;
        }
    }
    return words;
}

}  // namespace

// Gives one name per ? in the order of the markers, so a name used twice is listed twice. "A = :a
// AND B = ':x'" becomes "A = ? AND B = ':x'" with the single name A, since literals, quoted names
// and comments are copied untouched.
ParsedSql ParseParams(const std::string& sql) {
    ParsedSql out;
    auto words = LeadingWords(sql, 2);
    std::string first = words.empty() ? "" : words[0];
    // DDL takes no parameters: a procedure's or trigger's ":NAME" are its own variables.
    static const char* const kDdl[] = {"CREATE",  "ALTER", "RECREATE", "DROP", "DECLARE",
                                       "COMMENT", "GRANT", "REVOKE",   "SET"};
    for (const char* d : kDdl)
        if (first == d) {
            out.sql = sql;
            return out;
        }
    bool block = first == "EXECUTE" && words.size() > 1 && words[1] == "BLOCK";
    // Parentheses are counted so that an AS inside them, as in a CAST in the block's header, is
    // not taken for the start of the body.
    int depth = 0;
    size_t i = 0, n = sql.size();
    while (i < n) {
        char c = sql[i];
        if (c == '\'' || c == '"') {  // literal or quoted identifier, copied as is
            size_t end = i + 1;
            while (end < n) {
                if (sql[end] == c) {
                    // A doubled quote is a quote inside the literal and does not end it.
                    if (end + 1 < n && sql[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            // Without a closing quote, append stops at the end of the text and the loop ends.
            out.sql.append(sql, i, end - i + 1);
            i = end + 1;
            continue;
        }
        if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            size_t end = sql.find('\n', i);
            if (end == std::string::npos) end = n;
            out.sql.append(sql, i, end - i);
            i = end;
            continue;
        }
        if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            size_t end = sql.find("*/", i + 2);
            end = end == std::string::npos ? n : end + 2;
            out.sql.append(sql, i, end - i);
            i = end;
            continue;
        }
        if (c == ':' && i + 1 < n &&
            (std::isalpha(static_cast<unsigned char>(sql[i + 1])) || sql[i + 1] == '_')) {
            size_t end = i + 1;
            while (end < n && (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_')) ++end;
            out.names.push_back(UpperText(sql.substr(i + 1, end - i - 1)));
            out.sql += '?';
            i = end;
            continue;
        }
        if (IdentifierChar(c)) {
            size_t end = i;
            while (end < n && IdentifierChar(sql[end])) ++end;
            // Words are taken whole, so AS is not found inside a longer name.
            bool word = i == 0 || !IdentifierChar(sql[i - 1]);
            if (block && word && depth == 0 && end - i == 2 && UpperText(sql.substr(i, 2)) == "AS") {
                // The block's body: its ":NAME" are the block's own variables and parameters.
                out.sql.append(sql, i, std::string::npos);
                return out;
            }
            out.sql.append(sql, i, end - i);
            i = end;
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')') --depth;
        out.sql += c;
        ++i;
    }
    return out;
}

bool IsIdentifier(const std::string& name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(), IdentifierChar);
}

// Ignores case and returns the first match, so a repeated column name always gives the earlier
// column.
const fb::Value& Record::operator[](const std::string& name) const {
    std::string n = UpperText(name);
    for (size_t i = 0; i < names.size(); ++i)
        if (UpperText(names[i]) == n) return values.at(i);
    throw DataSetError("Field '" + name + "' not found");
}

// The columns' names, a name that comes again numbered as ID_1, ID_2 (a join's "A.*, B.*").
std::vector<std::string> FieldNames(const std::vector<fb::Column>& cols) {
    std::vector<std::string> names;
    std::map<std::string, int> taken;
    // All original names are set aside first, so a numbered name cannot take one that a later
    // column has: ID, ID, ID_1 become ID, ID_2, ID_1.
    for (const auto& c : cols) taken[UpperText(c.name)] = 0;
    std::map<std::string, bool> used;
    for (const auto& c : cols) {
        std::string name = c.name;
        if (used[UpperText(name)]) {
            for (int n = 1;; ++n) {
                std::string candidate = c.name + "_" + std::to_string(n);
                if (!used[UpperText(candidate)] && !taken.count(UpperText(candidate))) {
                    name = candidate;
                    break;
                }
            }
        }
        used[UpperText(name)] = true;
        names.push_back(name);
    }
    return names;
}

void BindNamed(fb::Statement& st, const std::vector<std::string>& names,
               const std::map<std::string, fb::Value>& values) {
    // The place in names is the marker's place in the statement. An upper-case key is found at
    // once and others by the scan; values that no marker asks for are ignored.
    for (size_t i = 0; i < names.size(); ++i) {
        auto it = values.find(names[i]);
        if (it == values.end()) {
            // Parameter names are matched without regard to case, as the statements are written.
            for (auto& [k, v] : values)
                if (UpperText(k) == names[i]) {
                    it = values.find(k);
                    break;
                }
        }
        if (it == values.end()) throw DataSetError("O parâmetro '" + names[i] + "' não recebeu valor");
        st.Bind(i, it->second);
    }
}

Database::~Database() {
    try {
        Close();
    } catch (...) {
    }
}

void Database::Open() {
    if (Connected()) return;
    // The hook runs before Params is read, so it can still fill in the connection's settings.
    if (BeforeConnect) BeforeConnect(*this);
    att_ = fb::Attachment::Connect(Params);
}

void Database::Close() {
    // The cached statements go before the transaction and the attachment they were prepared on.
    // The table cache goes too, as the next Open may reach another database.
    lru_.clear();
    prepared_.clear();
    tables_.clear();
    if (tra_.Active()) {
        tra_.RollbackQuietly();  // never an implicit commit on the way out
        Ended(transactionId_, false);
    }
    if (att_.IsOpen()) att_.Close();
}

bool Database::Remote() const {
    // "server:path" (or "server/port:path"); "C:\..." is a local drive.
    size_t colon = Params.database.find(':');
    if (colon == std::string::npos) return false;
    // With "C:\data" the colon is at 1 after a letter, so the path is local; with "srv:/data" it
    // is at 3, so it is remote.
    return !(colon == 1 && std::isalpha(static_cast<unsigned char>(Params.database[0])));
}

void Database::EnsureOpen() {
    if (!Connected()) Open();
}

fb::Attachment& Database::Attachment() {
    EnsureOpen();
    return att_;
}

void Database::StartTransaction() {
    EnsureOpen();
    if (tra_.Active()) throw DataSetError("Já há uma transação em andamento");
    tra_ = att_.Start();
    // Counted only after the start succeeded; listeners use the number to tell which transaction
    // ended.
    ++transactionId_;
}

void Database::Commit() {
    if (!tra_.Active()) throw DataSetError("Nenhuma transação em andamento");
    uint64_t id = transactionId_;
    try {
        tra_.Commit();
    } catch (...) {
        // A failed commit is rolled back, so no transaction stays open, and listeners are told it
        // did not commit before the error goes on.
        tra_.RollbackQuietly();
        Ended(id, false);
        throw;
    }
    Ended(id, true);
}

void Database::Rollback() {
    // Unlike Commit, this does nothing when no transaction is open.
    if (!tra_.Active()) return;
    uint64_t id = transactionId_;
    try {
        tra_.Rollback();
    } catch (...) {
        Ended(id, false);
        throw;
    }
    Ended(id, false);
}

fb::Transaction& Database::CurrentTransaction() {
    if (!tra_.Active()) throw DataSetError("Nenhuma transação em andamento");
    return tra_;
}

void Database::WatchTransaction(const std::weak_ptr<std::function<void(uint64_t, bool)>>& listener) {
    // Two weak pointers are the same listener when neither owner comes before the other; this
    // works even after the object is gone. A listener is thus registered once.
    for (auto& l : listeners_)
        if (!l.owner_before(listener) && !listener.owner_before(l)) return;
    listeners_.push_back(listener);
}

void Database::Ended(uint64_t id, bool committed) {
    // Works on a copy, so a listener that registers another during the call does not disturb the
    // loop. Expired listeners are not put back.
    auto listeners = listeners_;
    listeners_.clear();
    for (auto& l : listeners) {
        if (auto fn = l.lock()) {
            (*fn)(id, committed);
            listeners_.push_back(l);
        }
    }
}

// Inside an open transaction the work only joins it, and the commit is left to whoever started it.
// Otherwise fn gets its own, which commits only if fn returns without throwing. That one is not
// announced to listeners.
void Database::WithTransaction(const std::function<void(fb::Transaction&)>& fn) {
    EnsureOpen();
    if (tra_.Active()) {
        fn(tra_);
        return;
    }
    fb::Transaction own = att_.Start();
    fn(own);
    own.Commit();
}

void Database::Reading(const std::function<void(fb::Transaction&)>& fn) {
    EnsureOpen();
    if (tra_.Active()) {
        fn(tra_);
        return;
    }
    fb::Transaction own = att_.Start(fb::Attachment::Access::ReadOnly);
    fn(own);
    own.Commit();
}

std::shared_ptr<fb::Statement> Database::Prepared(const std::string& sql) {
    EnsureOpen();
    auto it = prepared_.find(sql);
    if (it != prepared_.end()) {
        // splice moves the entry to the front without invalidating the iterators that prepared_
        // keeps.
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->second;
    }
    std::shared_ptr<fb::Statement> st;
    Reading([&](fb::Transaction& t) { st = std::make_shared<fb::Statement>(att_.Prepare(t, sql)); });
    lru_.emplace_front(sql, st);
    prepared_[sql] = lru_.begin();
    // The least recently used statements go first. One that a caller still holds lives on through
    // its shared_ptr.
    while (lru_.size() > kPreparedKept) {
        prepared_.erase(lru_.back().first);
        lru_.pop_back();
    }
    return st;
}

int64_t Database::Execute(const std::string& sql, const std::map<std::string, fb::Value>& params) {
    ParsedSql p = ParseParams(sql);
    auto st = Prepared(p.sql);
    BindNamed(*st, p.names, params);
    int64_t n = 0;
    WithTransaction([&](fb::Transaction& t) { n = st->Execute(t); });
    return n;
}

void Database::EachRow(const std::string& sql, const std::map<std::string, fb::Value>& params,
                       const std::function<void(const std::vector<std::string>& names)>& columns,
                       const std::function<void(const std::vector<fb::Value>& row)>& row) {
    ParsedSql p = ParseParams(sql);
    Reading([&](fb::Transaction& t) {
        // A statement of its own: the callbacks may run other statements on the connection meanwhile.
        fb::Statement st = att_.Prepare(t, p.sql);
        BindNamed(st, p.names, params);
        fb::Cursor c = st.Open(t);
        // The names come once, before the first row, even when there are no rows.
        if (columns) columns(FieldNames(st.Columns()));
        // The same vector is filled by every fetch, so a callback must copy what it wants to keep.
        std::vector<fb::Value> v;
        while (c.Fetch(v)) row(v);
        c.Close();
    });
}

fb::Value Database::Scalar(const std::string& sql, const std::map<std::string, fb::Value>& params) {
    ParsedSql p = ParseParams(sql);
    auto st = Prepared(p.sql);
    BindNamed(*st, p.names, params);
    fb::Value result;
    auto read = [&](fb::Transaction& t) {
        // For a statement that is not a query, such as an INSERT with RETURNING, the result is its
        // first output value. Without any row or output the result stays a default Value.
        if (!st->IsSelect()) {
            st->Execute(t);
            if (!st->Outputs().empty()) result = st->Outputs().front();
            return;
        }
        fb::Cursor c = st->Open(t);
        std::vector<fb::Value> row;
        if (c.Fetch(row) && !row.empty()) result = row.front();
        c.Close();
    };
    // Anything but a query may write, which the read-only transaction of Reading would refuse.
    if (st->IsSelect())
        Reading(read);
    else
        WithTransaction(read);
    return result;
}

Record Database::ExecuteProcedure(const std::string& name, const std::vector<fb::Value>& inputs) {
    if (!IsIdentifier(name)) throw DataSetError("Nome de procedimento inválido: " + name);
    std::string sql = "EXECUTE PROCEDURE " + name;
    // Three inputs give "(?, ?, ?)"; with none the parentheses are left out altogether.
    for (size_t i = 0; i < inputs.size(); ++i) sql += i == 0 ? "(?" : ", ?";
    if (!inputs.empty()) sql += ")";
    auto st = Prepared(sql);
    st->BindAll(inputs);
    WithTransaction([&](fb::Transaction& t) { st->Execute(t); });
    Record r;
    for (const auto& c : st->Columns()) r.names.push_back(c.name);
    r.values = st->Outputs();
    return r;
}

const std::vector<std::string>& Database::PrimaryKey(const std::string& table) {
    // Table compares its argument as given, so the name is put in upper case here, as unquoted
    // names are stored.
    return Table(UpperText(table)).primaryKey;
}

// The answer is cached until Close, also for a table that does not exist, so a later change to its
// keys is not noticed on the same connection.
const TableInfo& Database::Table(const std::string& table) {
    auto it = tables_.find(table);
    if (it != tables_.end()) return it->second;
    TableInfo info;
    std::map<std::string, std::vector<std::string>> unique;  // index -> columns
    Reading([&](fb::Transaction& t) {
        auto exists = Prepared("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?");
        exists->Bind(0, table);
        fb::Cursor e = exists->Open(t);
        std::vector<fb::Value> row;
        info.exists = e.Fetch(row);
        e.Close();
        auto keys = Prepared(
            "SELECT C.RDB$CONSTRAINT_TYPE, I.RDB$INDEX_NAME, S.RDB$FIELD_NAME FROM RDB$INDICES I "
            "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
            "LEFT JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
            "WHERE I.RDB$RELATION_NAME = ? AND I.RDB$UNIQUE_FLAG = 1 AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = "
            "0 "
            "AND I.RDB$EXPRESSION_BLR IS NULL ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION");
        keys->Bind(0, table);
        fb::Cursor c = keys->Open(t);
        while (c.Fetch(row)) {
            // The constraint type is null for a unique index that belongs to no constraint. Names
            // are trimmed because the system tables may pad them with blanks.
            std::string kind = fb::IsNull(row[0]) ? "" : TrimRight(std::get<std::string>(row[0]));
            std::string column = TrimRight(std::get<std::string>(row[2]));
            if (kind == "PRIMARY KEY")
                info.primaryKey.push_back(column);
            else
                unique[TrimRight(std::get<std::string>(row[1]))].push_back(column);
        }
    });
    // Only the column lists are kept, each in the order of its index's segments; the index names
    // served to group them.
    for (auto& [name, columns] : unique) info.uniqueKeys.push_back(std::move(columns));
    return tables_.emplace(table, std::move(info)).first->second;
}

}  // namespace data
