#include "platform/data/Database.h"

#include <cctype>

#include "platform/data/DataSet.h"

namespace data {

namespace {
std::string Upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
}  // namespace

ParsedSql ParseParams(const std::string& sql) {
    ParsedSql out;
    size_t i = 0, n = sql.size();
    while (i < n) {
        char c = sql[i];
        if (c == '\'' || c == '"') {  // literal or quoted identifier, copied as is
            size_t end = i + 1;
            while (end < n) {
                if (sql[end] == c) {
                    if (end + 1 < n && sql[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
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
        if (c == ':' && i + 1 < n && (std::isalpha(static_cast<unsigned char>(sql[i + 1])) || sql[i + 1] == '_')) {
            size_t end = i + 1;
            while (end < n && (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_')) ++end;
            out.names.push_back(Upper(sql.substr(i + 1, end - i - 1)));
            out.sql += '?';
            i = end;
            continue;
        }
        out.sql += c;
        ++i;
    }
    return out;
}

void BindNamed(fb::Statement& st, const std::vector<std::string>& names,
               const std::map<std::string, fb::Value>& values) {
    for (size_t i = 0; i < names.size(); ++i) {
        auto it = values.find(names[i]);
        if (it == values.end()) {
            // Parameter names are matched without regard to case, as the statements are written.
            for (auto& [k, v] : values)
                if (Upper(k) == names[i]) {
                    it = values.find(k);
                    break;
                }
        }
        if (it == values.end()) throw DataSetError("Parameter '" + names[i] + "' not found");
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
    if (BeforeConnect) BeforeConnect(*this);
    att_ = fb::Attachment::Connect(Params);
}

void Database::Close() {
    prepared_.clear();
    keys_.clear();
    tra_.RollbackQuietly();  // never an implicit commit on the way out
    if (att_.IsOpen()) att_.Close();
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
    if (tra_.Active()) throw DataSetError("Transaction is already active");
    tra_ = att_.Start();
}

void Database::Commit() {
    if (!tra_.Active()) throw DataSetError("No transaction is active");
    try {
        tra_.Commit();
    } catch (...) {
        tra_.RollbackQuietly();
        throw;
    }
}

void Database::Rollback() { tra_.Rollback(); }

fb::Transaction& Database::CurrentTransaction() {
    if (!tra_.Active()) throw DataSetError("No transaction is active");
    return tra_;
}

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

fb::Statement& Database::Prepared(const std::string& sql) {
    EnsureOpen();
    auto it = prepared_.find(sql);
    if (it != prepared_.end()) return *it->second;
    fb::Statement st;
    WithTransaction([&](fb::Transaction& t) { st = att_.Prepare(t, sql); });
    return *prepared_.emplace(sql, std::make_unique<fb::Statement>(std::move(st))).first->second;
}

int64_t Database::Execute(const std::string& sql, const std::map<std::string, fb::Value>& params) {
    ParsedSql p = ParseParams(sql);
    fb::Statement& st = Prepared(p.sql);
    BindNamed(st, p.names, params);
    int64_t n = 0;
    WithTransaction([&](fb::Transaction& t) { n = st.Execute(t); });
    return n;
}

fb::Value Database::Scalar(const std::string& sql, const std::map<std::string, fb::Value>& params) {
    ParsedSql p = ParseParams(sql);
    fb::Statement& st = Prepared(p.sql);
    BindNamed(st, p.names, params);
    fb::Value result;
    WithTransaction([&](fb::Transaction& t) {
        if (!st.IsSelect()) {
            st.Execute(t);
            if (!st.Outputs().empty()) result = st.Outputs().front();
            return;
        }
        fb::Cursor c = st.Open(t);
        std::vector<fb::Value> row;
        if (c.Fetch(row) && !row.empty()) result = row.front();
        c.Close();
    });
    return result;
}

const std::vector<std::string>& Database::PrimaryKey(const std::string& table) {
    std::string t = Upper(table);
    auto it = keys_.find(t);
    if (it != keys_.end()) return it->second;
    ParsedSql p = ParseParams(
        "SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
        "WHERE C.RDB$RELATION_NAME = :T AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
        "ORDER BY S.RDB$FIELD_POSITION");
    fb::Statement& st = Prepared(p.sql);
    BindNamed(st, p.names, {{"T", t}});
    std::vector<std::string> cols;
    WithTransaction([&](fb::Transaction& tr) {
        fb::Cursor c = st.Open(tr);
        std::vector<fb::Value> row;
        while (c.Fetch(row)) cols.push_back(TrimRight(std::get<std::string>(row[0])));
    });
    return keys_.emplace(t, std::move(cols)).first->second;
}

}  // namespace data
