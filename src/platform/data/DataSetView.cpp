// Datasets: the view (the visible rows, filtered and ordered), navigation, and the indexed look-ups.
#include <algorithm>

#include "platform/data/DataSet.h"
#include "platform/data/LookupIndex.h"
#include "platform/data/Values.h"

namespace data {

namespace {

using Order = std::vector<std::pair<size_t, bool>>;

int CompareRowsBy(const std::vector<Value>& a, const std::vector<Value>& b, const Order& order) {
    for (auto [f, desc] : order) {
        int c = CompareValues(a[f], b[f]);
        if (c != 0) return desc ? -c : c;
    }
    return 0;
}

bool RowLess(const std::vector<Value>& a, const std::vector<Value>& b, const Order& order) {
    return CompareRowsBy(a, b, order) < 0;
}

// How many look-up indexes a dataset keeps (each costs memory and time at every edit).
constexpr size_t kMaxLookups = 4;

}  // namespace

// ----------------------------------------------------------------------------------------------------------
// Look-up indexes

void LookupIndex::Build() {
    std::vector<uint32_t> all(ds_.rows_.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint32_t>(i);
    Less less{this};
    std::sort(all.begin(), all.end(), less);
    rows_.clear();
    for (uint32_t r : all) rows_.insert(rows_.end(), r);
}

int LookupIndex::CompareRows(uint32_t a, uint32_t b) const {
    const auto& x = ds_.rows_[a].values;
    const auto& y = ds_.rows_[b].values;
    for (size_t f : fields_) {
        int c = CompareValues(x[f], y[f], caseInsensitive_);
        if (c != 0) return c;
    }
    return 0;
}

int LookupIndex::CompareProbe(uint32_t row, const Probe& p) const {
    const auto& x = ds_.rows_[row].values;
    const auto& want = *p.values;
    for (size_t k = 0; k < fields_.size(); ++k) {
        const Value& have = x[fields_[k]];
        if (p.prefix && k + 1 == fields_.size()) {
            auto h = std::get_if<std::string>(&have);
            auto w = std::get_if<std::string>(&want[k]);
            if (h && w && StartsWith(*h, *w, caseInsensitive_)) return 0;
        }
        int c = CompareValues(have, want[k], caseInsensitive_);
        if (c != 0) return c;
    }
    return 0;
}

void DataSet::Unindex(size_t row) {
    for (auto& ix : lookups_) ix->Erase(row);
}

void DataSet::Reindex(size_t row) {
    for (auto& ix : lookups_) ix->Insert(row);
}

void DataSet::DropLookups() { lookups_.clear(); }

// ----------------------------------------------------------------------------------------------------------
// View: the visible rows, filtered and ordered

bool DataSet::Accept(size_t row) {
    if (!Visible(row)) return false;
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
    Order order;
    if (!indexName_.empty()) {
        for (auto& d : indexDefs_)
            if (UpperText(d.name) == UpperText(indexName_))
                for (auto& f : SplitFields(d.fields)) order.push_back({ColumnIndex(f), d.descending});
    } else {
        for (auto& f : SplitFields(indexFields_)) order.push_back({ColumnIndex(f), false});
    }
    return order;
}

void DataSet::RebuildView(std::optional<size_t> keep) {
    view_.clear();
    for (size_t i = 0; i < rows_.size(); ++i)
        if (Accept(i)) view_.push_back(i);
    auto order = OrderSpec();
    if (!order.empty()) {
        std::stable_sort(view_.begin(), view_.end(), [&](size_t a, size_t b) {
            return RowLess(rows_[a].values, rows_[b].values, order);
        });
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

size_t DataSet::ViewPosition(size_t rowIndex) {
    if (!Ordered()) {
        // Without an order the view keeps the rows' own order.
        auto it = std::lower_bound(view_.begin(), view_.end(), rowIndex);
        return static_cast<size_t>(it - view_.begin());
    }
    auto order = OrderSpec();
    const auto& values = rows_[rowIndex].values;
    auto it = std::lower_bound(view_.begin(), view_.end(), rowIndex,
                               [&](size_t a, size_t) { return RowLess(rows_[a].values, values, order); });
    for (; it != view_.end(); ++it)
        if (*it == rowIndex) break;
    return static_cast<size_t>(it - view_.begin());
}

void DataSet::Compact() {
    bool any = std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.gone; });
    std::optional<size_t> current;
    if (!view_.empty() && pos_ < view_.size()) current = view_[pos_];
    if (!any) {
        RebuildView(current);
        return;
    }
    std::vector<Row> kept;
    kept.reserve(rows_.size());
    std::optional<size_t> newCurrent;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].gone) continue;
        if (current && *current == i) newCurrent = kept.size();
        kept.push_back(std::move(rows_[i]));
    }
    rows_ = std::move(kept);
    DropLookups();  // the rows were renumbered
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
    if (Active() && !unidirectional_)
        RebuildView(view_.empty() ? std::nullopt : std::optional<size_t>(view_[pos_]));
}

void DataSet::AddIndex(const std::string& name, const std::string& fields, bool descending) {
    indexDefs_.push_back({name, fields, descending});
}

void DataSet::SetIndexName(const std::string& name) {
    if (!name.empty()) {
        bool found = std::any_of(indexDefs_.begin(), indexDefs_.end(),
                                 [&](const IndexDef& d) { return UpperText(d.name) == UpperText(name); });
        if (!found) throw DataSetError(name_ + ": Index '" + name + "' not found");
    }
    indexName_ = name;
    if (!name.empty()) indexFields_.clear();
    if (Active() && !unidirectional_)
        RebuildView(view_.empty() ? std::nullopt : std::optional<size_t>(view_[pos_]));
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

// ----------------------------------------------------------------------------------------------------------
// Look-ups

bool DataSet::LocateLinear(const std::vector<size_t>& idx, const std::vector<Value>& values,
                           LocateOptions opts) {
    for (size_t p = 0; p < view_.size(); ++p) {
        const auto& row = rows_[view_[p]].values;
        bool ok = true;
        for (size_t k = 0; k < idx.size() && ok; ++k) {
            const Value& have = row[idx[k]];
            auto h = std::get_if<std::string>(&have);
            auto w = std::get_if<std::string>(&values[k]);
            if (opts.partialKey && h && w)
                ok = StartsWith(*h, *w, opts.caseInsensitive);
            else
                ok = CompareValues(have, values[k], opts.caseInsensitive) == 0;
        }
        if (ok) {
            pos_ = p;
            bof_ = eof_ = false;
            return true;
        }
    }
    return false;
}

bool DataSet::Locate(const std::string& fields, const std::vector<Value>& values, LocateOptions opts) {
    CheckBrowseMode();
    CheckActive();
    const std::vector<size_t>& idx = FieldList(fields);
    if (idx.size() != values.size()) throw DataSetError(name_ + ": Locate needs one value per field");
    // The values as the fields hold them: "12" finds 12 in an integer field. A value that cannot be one of
    // the field's finds nothing.
    std::vector<Value> want;
    want.reserve(values.size());
    try {
        for (size_t k = 0; k < idx.size(); ++k) want.push_back(Coerce(active_[idx[k]], values[k]));
    } catch (const ConversionError&) {
        return false;
    }
    bool prefix = opts.partialKey && std::holds_alternative<std::string>(want.back());
    if (unidirectional_ || (opts.partialKey && idx.size() > 1)) return LocateLinear(idx, want, opts);

    LookupIndex* ix = nullptr;
    for (auto& l : lookups_)
        if (l->Fields() == idx && l->CaseInsensitive() == opts.caseInsensitive) ix = l.get();
    if (!ix) {
        if (lookups_.size() >= kMaxLookups) lookups_.erase(lookups_.begin());
        lookups_.push_back(std::make_unique<LookupIndex>(*this, idx, opts.caseInsensitive));
        ix = lookups_.back().get();
        ix->Build();
    }
    // The first match in view order: without an order that is the first visible row; with one, the match
    // of the lowest place in the view.
    std::optional<size_t> best;
    size_t bestPos = 0;
    bool ordered = Ordered();
    ix->ForEachMatch(want, prefix, [&](size_t row) {
        if (!Accept(row)) return true;
        size_t p = ViewPosition(row);
        if (p >= view_.size() || view_[p] != row) return true;
        if (!best || p < bestPos) {
            best = row;
            bestPos = p;
        }
        // Without an order (and with one key) the first visible match is the one; prefixes are several keys.
        return ordered || prefix;
    });
    if (!best) return false;
    pos_ = bestPos;
    bof_ = eof_ = false;
    return true;
}

bool DataSet::FindKey(const std::vector<Value>& values) {
    CheckActive();
    std::string fields;
    for (auto [f, desc] : OrderSpec()) {
        (void)desc;
        fields += (fields.empty() ? "" : ";") + active_[f].name;
    }
    if (fields.empty()) throw DataSetError(name_ + ": No index currently active");
    auto idx = SplitFields(fields);
    if (values.size() > idx.size()) throw DataSetError(name_ + ": Too many key values");
    // Fewer values than index fields: the leading fields.
    idx.resize(values.size());
    std::string leading;
    for (auto& f : idx) leading += (leading.empty() ? "" : ";") + f;
    return Locate(leading, values);
}

}  // namespace data
