// Datasets: writing the change log to the database. Each field is resolved to its table and column as the
// server describes the statement; the SQL is built from those names and every value is bound.
#include <algorithm>
#include <unordered_map>

#include "platform/data/DataSet.h"
#include "platform/data/Database.h"
#include "platform/data/Values.h"
#include "platform/fb/Connection.h"

namespace data {

namespace {

// A name of the database as the server gives it, quoted so that it is taken exactly as written.
std::string Quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

bool Covers(const std::vector<std::string>& columns, const std::vector<std::string>& key) {
    if (key.empty()) return false;
    for (auto& k : key)
        if (std::find(columns.begin(), columns.end(), k) == columns.end()) return false;
    return true;
}

const char* kSavepoint = "ZUNT_APLICA";

}  // namespace

struct DataSet::Target {
    std::string table;              // as the server names it
    std::vector<size_t> fields;     // fields of the table that are written
    std::vector<size_t> where;      // fields whose original values find the row
    bool unique = false;            // the WHERE is a primary or unique key: it cannot match two rows
    std::vector<size_t> returning;  // key fields an insert reads back

    struct Prepared {
        std::string sql;
        std::shared_ptr<fb::Statement> statement;
    };
    std::unordered_map<std::string, Prepared> prepared;  // by the shape of the change
    std::string shape;
    std::vector<const Value*> values;  // what the statement binds, in order (never copied twice)
};

DataSet::Target DataSet::ResolveTarget() {
    Target t;
    // The update table: the one named, or the table of the first field that comes from a table.
    std::string wanted = updateTable_;
    if (wanted.empty()) {
        for (size_t i = 0; i < active_.size() && wanted.empty(); ++i)
            if (!active_[i].calculated) wanted = relationOf_[i];
    }
    if (wanted.empty()) throw DataSetError(name_ + ": Unable to resolve the table to update");
    for (size_t i = 0; i < active_.size() && t.table.empty(); ++i)
        if (!relationOf_[i].empty() && UpperText(relationOf_[i]) == UpperText(wanted))
            t.table = relationOf_[i];
    if (t.table.empty())
        throw DataSetError(name_ + ": nenhum campo do conjunto vem da tabela " + wanted + " a gravar");
    const TableInfo& info = db_->Table(t.table);
    if (!info.exists) throw DataSetError(name_ + ": " + t.table + " não é uma tabela do banco de dados");

    // The table's fields, each column at most once among those that take part in the writing.
    std::map<std::string, size_t> byColumn;
    std::vector<size_t> mine;
    for (size_t i = 0; i < active_.size(); ++i) {
        if (active_[i].calculated || relationOf_[i] != t.table) continue;
        if ((active_[i].providerFlags & (InUpdate | InWhere | InKey)) == 0) continue;
        auto [it, fresh] = byColumn.emplace(originOf_[i], i);
        if (!fresh) {
            throw DataSetError(name_ + ": os campos " + active_[it->second].name + " e " + active_[i].name +
                               " vêm ambos da coluna " + t.table + "." + originOf_[i] +
                               "; tire um deles da gravação");
        }
        mine.push_back(i);
    }
    for (size_t i : mine)
        if ((active_[i].providerFlags & InUpdate) && !active_[i].readOnly) t.fields.push_back(i);

    std::vector<std::string> keyColumns;
    for (size_t i : mine)
        if (active_[i].providerFlags & InKey) {
            t.where.push_back(i);
            keyColumns.push_back(originOf_[i]);
        }
    if (t.where.empty() && !info.primaryKey.empty()) {
        // The whole primary key, or nothing is written: a partial key would find every row that shares it.
        for (const auto& col : info.primaryKey) {
            auto it = byColumn.find(col);
            if (it == byColumn.end())
                throw DataSetError(name_ + ": a coluna " + col + " da chave da tabela " + t.table +
                                   " não está entre os campos; nada foi gravado");
            t.where.push_back(it->second);
            keyColumns.push_back(col);
        }
    }
    if (t.where.empty()) {
        for (size_t i : mine) {
            const auto& d = active_[i];
            if ((d.providerFlags & InWhere) && d.type != FieldType::Memo && d.type != FieldType::Blob &&
                d.type != FieldType::Float) {
                t.where.push_back(i);
                keyColumns.push_back(originOf_[i]);
            }
        }
    }
    if (t.where.empty()) throw DataSetError(name_ + ": Unable to find record. No key specified");
    t.unique = Covers(keyColumns, info.primaryKey) ||
               std::any_of(info.uniqueKeys.begin(), info.uniqueKeys.end(),
                           [&](const std::vector<std::string>& k) { return Covers(keyColumns, k); });
    if (t.unique) t.returning = t.where;
    return t;
}

int DataSet::ApplyOne(size_t row, UpdateKind kind, Target& t, std::string& statement) {
    Row& r = rows_[row];
    const std::vector<Value>& old = r.original.empty() ? r.values : r.original;
    // The shape of the change says which statement it takes: its kind, the columns it sets, the key values
    // that are NULL. Rows of one shape share one prepared statement.
    t.shape.assign(1, static_cast<char>('0' + static_cast<int>(kind)));
    t.values.clear();
    if (kind == UpdateKind::Insert) {
        for (size_t i : t.fields) {
            bool set = !fb::IsNull(r.values[i]);
            t.shape += set ? '1' : '0';
            if (set) t.values.push_back(&r.values[i]);
        }
    } else {
        if (kind == UpdateKind::Modify) {
            for (size_t i : t.fields) {
                bool changed =
                    CompareValues(r.values[i], old[i]) != 0 || r.values[i].index() != old[i].index();
                t.shape += changed ? '1' : '0';
                if (changed) t.values.push_back(&r.values[i]);
            }
            if (t.values.empty()) return 1;  // nothing of this table changed
        }
        for (size_t i : t.where) {
            bool null = fb::IsNull(old[i]);
            t.shape += null ? 'N' : 'V';
            if (!null) t.values.push_back(&old[i]);
        }
    }
    auto it = t.prepared.find(t.shape);
    if (it == t.prepared.end()) {
        std::string sql;
        std::string where;
        for (size_t i : t.where) {
            where += (where.empty() ? "" : " AND ") + Quoted(originOf_[i]);
            where += fb::IsNull(old[i]) ? " IS NULL" : " = ?";
        }
        if (kind == UpdateKind::Insert) {
            std::string cols, marks;
            for (size_t k = 0; k < t.fields.size(); ++k) {
                if (t.shape[k + 1] != '1') continue;
                cols += (cols.empty() ? "" : ", ") + Quoted(originOf_[t.fields[k]]);
                marks += marks.empty() ? "?" : ", ?";
            }
            sql = "INSERT INTO " + Quoted(t.table) + " (" + cols + ") VALUES (" + marks + ")";
            if (!t.returning.empty()) {
                std::string back;
                for (size_t i : t.returning) back += (back.empty() ? "" : ", ") + Quoted(originOf_[i]);
                sql += " RETURNING " + back;
            }
        } else if (kind == UpdateKind::Delete) {
            sql = "DELETE FROM " + Quoted(t.table) + " WHERE " + where;
        } else {
            std::string set;
            for (size_t k = 0; k < t.fields.size(); ++k)
                if (t.shape[k + 1] == '1')
                    set += (set.empty() ? "" : ", ") + Quoted(originOf_[t.fields[k]]) + " = ?";
            sql = "UPDATE " + Quoted(t.table) + " SET " + set + " WHERE " + where;
        }
        it = t.prepared.emplace(t.shape, Target::Prepared{sql, db_->Prepared(sql)}).first;
    }
    statement = it->second.sql;
    fb::Statement& st = *it->second.statement;
    fb::Transaction& tra = db_->CurrentTransaction();
    for (size_t k = 0; k < t.values.size(); ++k) st.Bind(k, *t.values[k]);

    // A WHERE that is not a key could match several rows: the change is made under a savepoint and undone
    // unless it touched exactly one.
    bool guarded = !t.unique && kind != UpdateKind::Insert;
    fb::Attachment& att = db_->Attachment();
    if (guarded) att.Execute(tra, std::string("SAVEPOINT ") + kSavepoint);
    int64_t n;
    try {
        n = st.Execute(tra);
        if (guarded) {
            if (n > 1) att.Execute(tra, std::string("ROLLBACK TO SAVEPOINT ") + kSavepoint);
            att.Execute(tra, std::string("RELEASE SAVEPOINT ") + kSavepoint + " ONLY");
        }
    } catch (...) {
        if (guarded) {
            try {
                att.Execute(tra, std::string("RELEASE SAVEPOINT ") + kSavepoint + " ONLY");
            } catch (...) {
            }
        }
        throw;
    }
    if (kind == UpdateKind::Insert && !t.returning.empty() && st.Outputs().size() == t.returning.size()) {
        // The key as the database stored it (a trigger may have given it): a later edit finds the row.
        Unindex(row);
        for (size_t k = 0; k < t.returning.size(); ++k) r.values[t.returning[k]] = st.Outputs()[k];
        Reindex(row);
    }
    return static_cast<int>(std::min<int64_t>(n, 2));
}

int DataSet::ApplyUpdates(int maxErrors) {
    CheckActive();
    CheckBrowseMode();
    if (!db_) throw DataSetError(name_ + ": Missing SQLConnection property");

    std::vector<size_t> order;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].gone && !rows_[i].held && rows_[i].status != UpdateStatus::Unmodified)
            order.push_back(i);
    if (order.empty()) return 0;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return rows_[a].changeSeq < rows_[b].changeSeq; });
    Target target = ResolveTarget();  // refuses before anything is written

    bool own = !db_->InTransaction();
    if (own) db_->StartTransaction();
    uint64_t transaction = db_->TransactionId();
    ListenToTransaction();
    int errors = 0;
    std::vector<size_t> cancelled;
    try {
        for (size_t idx : order) {
            UpdateKind kind = rows_[idx].status == UpdateStatus::Inserted  ? UpdateKind::Insert
                              : rows_[idx].status == UpdateStatus::Deleted ? UpdateKind::Delete
                                                                           : UpdateKind::Modify;
            peek_ = &rows_[idx].values;
            bool done = false;
            UpdateError err{{}, {}, kind, {}};
            try {
                if (BeforeUpdateRecord && BeforeUpdateRecord(*this, kind)) {
                    done = true;
                } else {
                    int n = ApplyOne(idx, kind, target, err.statement);
                    if (n == 1)
                        done = true;
                    else if (n == 0)
                        err.message = "Record not found or changed by another user";
                    else
                        err.message = "A alteração atingiria mais de um registro da tabela " + target.table +
                                      " e foi desfeita";
                }
            } catch (const fb::Error& e) {
                err.message = e.Text();
                err.codes = e.Codes();
            } catch (const DataSetError& e) {
                err.message = e.what();
            }
            Row& r = rows_[idx];
            if (done) {
                // Written, but the database keeps it only when the transaction commits: until then the row
                // remembers what it was (TransactionEnded).
                if (!r.written) r.written.reset(new Written{transaction, r.status, r.original, r.changeSeq});
                if (r.status == UpdateStatus::Deleted) {
                    r.held = true;
                } else {
                    r.status = UpdateStatus::Unmodified;
                    r.original.clear();
                }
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
    for (size_t idx : cancelled) {
        Row& r = rows_[idx];
        if (r.status == UpdateStatus::Inserted) {
            r.gone = true;
            continue;
        }
        Unindex(idx);
        r.values = r.original;
        Reindex(idx);
        r.status = UpdateStatus::Unmodified;
        r.original.clear();
    }
    // Inside the caller's transaction the caller decides; our own ends here (and the log follows it).
    if (own) {
        if (maxErrors < 0 || errors <= maxErrors)
            db_->Commit();
        else
            db_->Rollback();
    }
    Compact();
    if (!view_.empty()) bof_ = eof_ = false;
    return errors;
}

}  // namespace data
