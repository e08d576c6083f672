// Datasets: writing the change log to the database. Each field is resolved to its table and column as the
// server describes the statement; the SQL is built from those names and every value is bound.
#include <algorithm>
#include <optional>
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

const char* kSavepoint = "ZUNT_APLICA";

// What the server's plan says of a table (or procedure) that a statement reads: its name in the statement
// (its alias, or its own name without one; a table inside a view or a derived table is "OUTER INNER"), the
// query it belongs to, and whether each row it gives is one row of the statement's result.
struct PlanStream {
    std::string name;
    size_t query;
    bool direct;
};

// The steps of a plan that keep each row of a table one row of the result: filtering, joining, ordering,
// cutting. Anything else (Aggregate, Unique Sort of a DISTINCT, Union, Window, Recursion, a Singularity Check
// of a sub-query, a full join's halves, whatever a later server adds) does not.
bool KeepsRows(const std::string& step) {
    for (const char* kept : {"Filter", "Nested Loop Join (inner)", "Nested Loop Join (outer)",
                             "Hash Join (inner)", "Hash Join (outer)", "Merge Join (inner)", "Sort (",
                             "Refetch", "First N Records", "Skip N Records"})
        if (step.rfind(kept, 0) == 0) return true;
    return false;
}

// The tables of a detailed plan: a "Select Expression" block per query, the statement's main query last, each
// step a line "-> ..." indented under the step it feeds.
std::vector<PlanStream> StreamsOfPlan(const std::string& plan, size_t& queries) {
    std::vector<PlanStream> streams;
    std::vector<std::pair<size_t, bool>> path;  // indent and "rows kept so far" of the steps above
    queries = 0;
    size_t at = 0;
    while (at < plan.size()) {
        size_t eol = plan.find('\n', at);
        if (eol == std::string::npos) eol = plan.size();
        std::string line = plan.substr(at, eol - at);
        at = eol + 1;
        size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos) continue;
        std::string step = line.substr(indent);
        if (indent == 0) {
            if (step.rfind("Select Expression", 0) == 0) ++queries;
            path.assign(1, {0, true});
            continue;
        }
        if (step.rfind("-> ", 0) != 0 || queries == 0) continue;
        step.erase(0, 3);
        while (!path.empty() && path.back().first >= indent) path.pop_back();
        bool kept = path.empty() || path.back().second;
        if (step.rfind("Table \"", 0) == 0 || step.rfind("Procedure \"", 0) == 0) {
            size_t open = step.find('"');
            size_t close = step.find('"', open + 1);
            if (close == std::string::npos) continue;
            std::string name = step.substr(open + 1, close - open - 1);
            if (step.compare(close + 1, 5, " as \"") == 0) {
                size_t end = step.find('"', close + 6);
                if (end != std::string::npos) name = step.substr(close + 6, end - close - 6);
            }
            streams.push_back({name, queries - 1, kept});
            path.push_back({indent, false});  // what lies under a table is how it is read
        } else {
            path.push_back({indent, kept && KeepsRows(step)});
        }
    }
    return streams;
}

// A table's name as SQL takes it: without quotes, upper case; in double quotes, exactly as written.
std::string SqlName(const std::string& name) {
    std::string n = Trim(name);
    if (n.size() >= 2 && n.front() == '"' && n.back() == '"') {
        std::string out;
        for (size_t i = 1; i + 1 < n.size(); ++i) {
            out += n[i];
            if (n[i] == '"' && n[i + 1] == '"') ++i;
        }
        return out;
    }
    for (auto& c : n)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return n;
}

std::string Place(const std::string& table, const std::string& alias) {
    return alias.empty() ? "da tabela " + table : "de " + alias + " (tabela " + table + ")";
}

}  // namespace

void DataSet::ForgetWritable() { writing_.reset(); }

const DataSet::Writing& DataSet::Writable() {
    if (writing_) return *writing_;
    auto w = std::make_unique<Writing>();
    const size_t n = active_.size();
    w->ofTable.assign(n, false);
    w->refusal.assign(n, "");
    auto refuseAll = [&](const std::string& why) {
        w->readOnly = why;
        for (size_t i = 0; i < n; ++i) w->refusal[i] = why;
    };
    fb::Statement* statement = OpenStatement();
    if (!fromStatement_ || !statement) {
        refuseAll("o conjunto não vem de um comando do banco de dados");
        writing_ = std::move(w);
        return *writing_;
    }

    // Where each field comes from, as the server describes the statement.
    fb::Statement& st = *statement;
    std::vector<std::string> aliasOf(n);
    std::vector<PlanStream> streams;
    size_t queries = 0;
    try {
        const auto& aliases = st.RelationAliases();
        for (size_t i = 0; i < n; ++i)
            if (columnOf_[i] >= 0 && static_cast<size_t>(columnOf_[i]) < aliases.size())
                aliasOf[i] = aliases[columnOf_[i]];
        streams = StreamsOfPlan(st.DetailedPlan(), queries);
    } catch (const fb::Error& e) {
        refuseAll("o servidor não descreveu o comando (" + e.Text() + ")");
        writing_ = std::move(w);
        return *writing_;
    }
    // A field is traced to one row of one table when its table, under its name in the statement, is read
    // once in the whole statement, by the main query, and every step from it to the result keeps its rows.
    std::vector<std::string> untraced(n);  // why a field with a table is not traced ("" : it is)
    bool anyTable = false;
    for (size_t i = 0; i < n; ++i) {
        if (active_[i].calculated || relationOf_[i].empty() || originOf_[i].empty()) continue;
        anyTable = true;
        const std::string& key = aliasOf[i].empty() ? relationOf_[i] : aliasOf[i];
        const PlanStream* found = nullptr;
        int count = 0;
        for (const auto& s : streams) {
            if (s.name == key || s.name.rfind(key + " ", 0) == 0) {
                found = &s;
                ++count;
            }
        }
        if (count > 1)
            untraced[i] =
                "a tabela " + key + " é lida mais de uma vez no comando; dê a cada leitura um apelido";
        else if (count == 0 || found->query + 1 != queries)
            untraced[i] = "vem de uma subconsulta, não das tabelas do comando";
        else if (!found->direct)
            untraced[i] =
                "cada linha do conjunto não é uma linha de uma tabela (UNION, agrupamento, DISTINCT "
                "ou subconsulta)";
    }

    // The update table: the one named, at the place of its first traced field; or the first traced field's.
    std::string wanted = updateTable_.empty() ? "" : SqlName(updateTable_);
    std::optional<size_t> first;
    for (size_t i = 0; i < n && !first; ++i) {
        if (active_[i].calculated || relationOf_[i].empty() || originOf_[i].empty() || !untraced[i].empty())
            continue;
        if (wanted.empty() || relationOf_[i] == wanted) first = i;
    }
    if (!first) {
        std::string why;
        if (!wanted.empty())
            why = "nenhum campo do conjunto vem da tabela " + wanted + " a gravar";
        else if (anyTable)
            why =
                "cada linha do conjunto não é uma linha de uma tabela (UNION, agrupamento, DISTINCT ou "
                "subconsulta)";
        else
            why = "nenhum campo do conjunto vem de uma tabela";
        refuseAll("o conjunto é somente leitura: " + why);
        writing_ = std::move(w);
        return *writing_;
    }
    w->table = relationOf_[*first];
    w->alias = aliasOf[*first];
    const TableInfo& info = db_->Table(w->table);
    if (!info.exists) {
        refuseAll("o conjunto é somente leitura: " + w->table + " não é uma tabela do banco de dados");
        writing_ = std::move(w);
        return *writing_;
    }
    for (size_t i = 0; i < n; ++i) {
        const FieldDef& d = active_[i];
        std::string& why = w->refusal[i];
        if (d.calculated) {
            why = "é um campo calculado";
        } else if (relationOf_[i].empty() || originOf_[i].empty()) {
            why = "é uma expressão do comando, não uma coluna de tabela";
        } else if (!untraced[i].empty()) {
            why = untraced[i];
        } else if (relationOf_[i] != w->table || aliasOf[i] != w->alias) {
            why = "vem " + Place(relationOf_[i], aliasOf[i]) + ", não " + Place(w->table, w->alias) +
                  ", que o conjunto grava";
        } else {
            w->ofTable[i] = true;
            if (d.readOnly)
                why = "é somente leitura";
            else if (!(d.providerFlags & InUpdate))
                why = "está fora da gravação";
        }
    }
    writing_ = std::move(w);
    return *writing_;
}

void DataSet::CheckRowsWritable() {
    const Writing& w = Writable();
    if (!w.readOnly.empty()) throw DataSetError(name_ + ": " + w.readOnly);
}

void DataSet::CheckFieldWritable(size_t field) {
    const Writing& w = Writable();
    if (!w.refusal[field].empty())
        throw DataSetError(name_ + ": o campo " + active_[field].name +
                           " não pode ser alterado: " + w.refusal[field]);
}

struct DataSet::Target {
    std::string table;           // as the server names it
    std::vector<size_t> fields;  // fields of the table that are written
    std::vector<size_t> where;   // fields whose original values find the row
    // The keys of the table (primary, unique) that the WHERE covers, as places in `where`: a row whose values
    // of one of them are all set is found alone (a NULL in a unique key matches nothing or many rows).
    std::vector<std::vector<size_t>> keys;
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
    const Writing& w = Writable();
    if (!w.readOnly.empty()) throw DataSetError(name_ + ": " + w.readOnly + "; nada foi gravado");
    Target t;
    t.table = w.table;
    const TableInfo& info = db_->Table(t.table);

    // The table's fields, each column at most once among those that take part in the writing.
    std::map<std::string, size_t> byColumn;
    std::vector<size_t> mine;
    for (size_t i = 0; i < active_.size(); ++i) {
        if (!w.ofTable[i]) continue;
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
        if (w.refusal[i].empty()) t.fields.push_back(i);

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
    if (t.where.empty())
        throw DataSetError(name_ + ": nenhum campo identifica a linha da tabela " + t.table +
                           " a gravar; nada foi gravado");
    auto places = [&](const std::vector<std::string>& key) {
        std::vector<size_t> at;
        for (const auto& k : key) {
            auto it = std::find(keyColumns.begin(), keyColumns.end(), k);
            if (it == keyColumns.end()) return std::vector<size_t>{};
            at.push_back(static_cast<size_t>(it - keyColumns.begin()));
        }
        return at;
    };
    if (!info.primaryKey.empty()) {
        auto at = places(info.primaryKey);
        if (!at.empty()) t.keys.push_back(std::move(at));
    }
    for (const auto& k : info.uniqueKeys) {
        auto at = places(k);
        if (!at.empty()) t.keys.push_back(std::move(at));
    }
    if (!t.keys.empty()) t.returning = t.where;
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

    // A WHERE that does not single out this row could match several: the change is made under a savepoint and
    // undone unless it touched exactly one.
    bool guarded = kind != UpdateKind::Insert;
    for (const auto& key : t.keys) {
        bool set =
            std::none_of(key.begin(), key.end(), [&](size_t k) { return fb::IsNull(old[t.where[k]]); });
        if (set) guarded = false;
    }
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
    if (n > 1 && !guarded) return 3;  // cannot be with a key that holds; said as it is if it ever is
    return static_cast<int>(std::min<int64_t>(n, 2));
}

int DataSet::ApplyUpdates(int maxErrors) {
    CheckActive();
    CheckBrowseMode();
    if (!db_) throw DataSetError(name_ + ": o conjunto não tem conexão com o banco de dados");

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
                        err.message = "O registro não foi encontrado na tabela " + target.table +
                                      ": foi excluído ou alterado por outro usuário";
                    else if (n == 2)
                        err.message = "A alteração atingiria mais de um registro da tabela " + target.table +
                                      " e foi desfeita";
                    else
                        err.message = "A alteração atingiu mais de um registro da tabela " + target.table;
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
