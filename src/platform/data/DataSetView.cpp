// Datasets: the view (the visible rows, filtered and ordered), navigation, and the indexed look-ups.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/data/DataSet.h"
#include "platform/data/LookupIndex.h"
#include "platform/data/Values.h"

namespace data {

namespace {

using Order = std::vector<std::pair<size_t, bool>>;

// The first field that differs decides, and a descending field flips that result. Zero means a tie
// on every order field, which the callers' sorts settle by row order.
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

LookupIndex::LookupIndex(const DataSet& ds, std::vector<size_t> fields, bool caseInsensitive)
    : ds_(ds), fields_(std::move(fields)), caseInsensitive_(caseInsensitive) {
    // families_ runs parallel to fields_. The choice rests on the field's declared type, not on a
    // row's value, so all keys of one index stay comparable.
    for (size_t f : fields_) {
        switch (ds_.active_[f].type) {
            case FieldType::Integer:
            case FieldType::Decimal:
                families_.push_back(Family::Exact);
                break;
            case FieldType::Float:
                families_.push_back(Family::Double);
                break;
            case FieldType::Date:
            case FieldType::DateTime:
                families_.push_back(Family::Stamp);
                break;
            case FieldType::Time:
                families_.push_back(Family::Time);
                break;
            case FieldType::Boolean:
                families_.push_back(Family::Bool);
                break;
            default:
                families_.push_back(Family::Text);
                break;
        }
    }
}

namespace {

// The most significant byte goes first because keys are compared byte by byte from the left.
void PutBigEndian(std::string& out, uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// An exact number: zero, or a sign, the place of its decimal point and its digits without trailing zeros
// (a negative number with every byte of that inverted), so that keys order as the numbers do.
void PutExact(std::string& out, int64_t units, int scale) {
    // Zero has no leading digit to place, so it is one byte between the sign bytes 0x40 of
    // negatives and 0xC0 of positives.
    if (units == 0) {
        out += '\x80';
        return;
    }
    // Negating as unsigned also gives the magnitude of the smallest int64_t, where a signed
    // negation would overflow.
    uint64_t u = units < 0 ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, u).ptr;
    // The place is taken before the trailing zeros go, so equal numbers of different scale share a
    // key: 150 with scale 2 and 15 with scale 1 both give place 1 and digits "15".
    int point = static_cast<int>(end - digits) - scale;
    while (end[-1] == '0') --end;
    out += units < 0 ? '\x40' : '\xC0';
    size_t from = out.size();
    out += static_cast<char>(point + 128);
    out.append(digits, end);
    // The zero byte is lower than any digit, so 1.5 sorts before 1.51; inverted to 0xFF in a
    // negative number, it puts -1.5 after -1.51.
    out += '\0';
    if (units < 0)
        for (size_t i = from; i < out.size(); ++i)
            out[i] = static_cast<char>(~static_cast<unsigned char>(out[i]));
}

// Text with its end marked by two zero bytes (a zero byte inside is written 0x00 0xFF); folded to upper case
// (accented letters too, as UpperText does) for a case-insensitive index, in place.
void PutText(std::string& out, const std::string& s, bool fold, bool open) {
    size_t from = out.size();
    out += s;
    if (fold) {
        for (size_t i = from; i < out.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(out[i]);
            // Besides a to z, the UTF-8 pairs C3 A0 to C3 BE fold by taking 0x20 from the second
            // byte: C3 A9 becomes C3 89. C3 B7 is the division sign and stays. The test on i keeps
            // an earlier field's last byte from being read as the pair's first.
            if (c >= 'a' && c <= 'z')
                out[i] = static_cast<char>(c - 32);
            else if (c >= 0xA0 && c <= 0xBE && c != 0xB7 && i > from &&
                     static_cast<unsigned char>(out[i - 1]) == 0xC3)
                out[i] = static_cast<char>(c - 0x20);
        }
    }
    // Folding neither makes nor removes zero bytes, so the source text can be tested. "a" ends as
    // 61 00 00, below 61 00 FF for a text that goes on after a zero byte.
    if (s.find('\0') != std::string::npos) {
        std::string escaped;
        for (size_t i = from; i < out.size(); ++i) {
            escaped += out[i];
            if (out[i] == '\0') escaped += '\xFF';
        }
        out.replace(from, std::string::npos, escaped);
    }
    // An open text has no end mark, so its bytes begin the key of every text that starts with it.
    // The mark on closed texts keeps "ab", "c" apart from "a", "bc".
    if (!open) out.append(2, '\0');
}

}  // namespace

// Each value starts with a tag byte: 0 for null, 1 for the field's own kind, 2 for another kind.
// In an ascending key nulls therefore come first and values of another kind last.
void LookupIndex::Encode(std::string& out, const Value& v, size_t k, bool open) const {
    if (fb::IsNull(v)) {
        out += '\0';
        return;
    }
    out += '\x01';
    switch (families_[k]) {
        case Family::Exact:
            if (auto p = std::get_if<int64_t>(&v)) return PutExact(out, *p, 0);
            if (auto p = std::get_if<fb::Decimal>(&v)) return PutExact(out, p->units, p->scale);
            if (auto p = std::get_if<bool>(&v)) return PutExact(out, *p ? 1 : 0, 0);
            try {
                fb::Decimal d = ToDecimal(v);
                return PutExact(out, d.units, d.scale);
            } catch (const std::exception&) {
                break;
            }
            break;
        case Family::Double:
            if (std::holds_alternative<int64_t>(v) || std::holds_alternative<fb::Decimal>(v) ||
                std::holds_alternative<double>(v) || std::holds_alternative<bool>(v)) {
                double d = ToFloat(v);
                if (d == 0) d = 0;  // -0 is 0
                uint64_t bits;
                std::memcpy(&bits, &d, sizeof bits);
                // IEEE 754 bits order like integers once the sign is handled: a positive number
                // gets its top bit set, a negative one is inverted whole. So -2 (C000...) gives
                // 3FFF..., -1 (BFF0...) gives 400F... and 1 (3FF0...) gives BFF0..., in rising
                // order.
                bits = (bits >> 63) ? ~bits : bits | (uint64_t(1) << 63);
                return PutBigEndian(out, bits, 8);
            }
            break;
        case Family::Text:
            if (auto p = std::get_if<std::string>(&v)) return PutText(out, *p, caseInsensitive_, open);
            if (auto p = std::get_if<fb::Bytes>(&v)) return PutText(out, p->data, false, open);
            break;
        case Family::Stamp:
            if (std::holds_alternative<fb::Date>(v) || std::holds_alternative<fb::Timestamp>(v)) {
                fb::Timestamp t = ToTimestamp(v);
                // Adding 2^30 keeps days before day zero positive, so their four bytes sort below
                // those of later days.
                PutBigEndian(out, static_cast<uint64_t>(t.date.DayNumber() + (1 << 30)), 4);
                out += static_cast<char>(t.hour);
                out += static_cast<char>(t.minute);
                out += static_cast<char>(t.second);
                return PutBigEndian(out, static_cast<uint64_t>(t.fraction), 4);
            }
            break;
        case Family::Time:
            if (auto p = std::get_if<fb::Time>(&v)) {
                out += static_cast<char>(p->hour);
                out += static_cast<char>(p->minute);
                out += static_cast<char>(p->second);
                return PutBigEndian(out, static_cast<uint64_t>(p->fraction), 4);
            }
            break;
        case Family::Bool:
            if (auto p = std::get_if<bool>(&v)) {
                out += *p ? '\x01' : '\0';
                return;
            }
            break;
    }
    // A value of another kind than its field's: after every value of the field's kind, by its text.
    out.back() = '\x02';
    // Each case above either returns with its bytes written or breaks before adding any, so the
    // last byte was still the tag when it was overwritten.
    PutText(out, ToText(v), caseInsensitive_, open);
}

// Adds to out instead of replacing it, so SortedKeys can lay all keys in one block. A descending
// field has every byte inverted, tag included, which puts nulls last. Inversion reverses the order
// correctly because no complete field encoding is the beginning of another.
void LookupIndex::AppendKey(std::string& out, size_t row, const std::vector<bool>* descending) const {
    const auto& values = ds_.rows_[row].values;
    for (size_t k = 0; k < fields_.size(); ++k) {
        size_t from = out.size();
        Encode(out, values[fields_[k]], k);
        if (descending && (*descending)[k])
            for (size_t i = from; i < out.size(); ++i)
                out[i] = static_cast<char>(~static_cast<unsigned char>(out[i]));
    }
}

std::string LookupIndex::KeyOf(size_t row, const std::vector<bool>* descending) const {
    std::string key;
    AppendKey(key, row, descending);
    return key;
}

// Uses the same encoding and inversion as AppendKey, so the probe equals the opening bytes of
// every matching row's key, even with fewer values than fields. Only the last value may stay open;
// an open one in the middle would run into the next field.
std::string LookupIndex::ProbeKey(const std::vector<Value>& values, bool prefix,
                                  const std::vector<bool>* descending) const {
    std::string key;
    for (size_t k = 0; k < values.size(); ++k) {
        size_t from = key.size();
        Encode(key, values[k], k, prefix && k + 1 == values.size());
        if (descending && (*descending)[k])
            for (size_t i = from; i < key.size(); ++i)
                key[i] = static_cast<char>(~static_cast<unsigned char>(key[i]));
    }
    return key;
}

// Reads eight bytes as a number that compares as the bytes do: "AB" from 0 gives
// 0x4142000000000000. Bytes past the end count as zero, so equal words do not prove equal keys and
// callers compare the keys on a tie.
uint64_t LookupIndex::Word(std::string_view key, size_t at) {
    unsigned char bytes[8] = {};
    if (key.size() > at) std::memcpy(bytes, key.data() + at, std::min<size_t>(8, key.size() - at));
    uint64_t w;
    std::memcpy(&w, bytes, 8);
    if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
    return w;
}

// Returns the sorted order as places in rows, not as row numbers. The block keeps the keys in the
// order of rows: key i ends at ends[i] and begins where key i - 1 ends.
std::vector<uint32_t> LookupIndex::SortedKeys(const std::vector<size_t>& rows,
                                              const std::vector<bool>* descending, std::string& block,
                                              std::vector<uint32_t>& ends, std::vector<uint64_t>* leading,
                                              std::string* prefix) const {
    block.clear();
    ends.clear();
    ends.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        AppendKey(block, rows[i], descending);
        if (i == 0) block.reserve(block.size() * rows.size() * 5 / 4 + 64);  // the first key tells the size
        // Ends are held in 32 bits, so the size is checked before the cast could cut it short.
        if (block.size() >= UINT32_MAX) throw DataSetError("conjunto grande demais para ser ordenado");
        ends.push_back(static_cast<uint32_t>(block.size()));
    }
    auto key = [&](uint32_t i) {
        uint32_t from = i == 0 ? 0 : ends[i - 1];
        return std::string_view(block.data() + from, ends[i] - from);
    };
    // The keys often share their first bytes (a year, a fixed prefix of the accounts): sorted by the sixteen
    // bytes after what they all share, as two numbers, the rest compared only where those tie.
    size_t shared = rows.empty() ? 0 : key(0).size();
    // Comparing with the first key alone is enough: what each key shares with it, they all share.
    // "2024A" and "2024B" leave shared at 4.
    for (uint32_t i = 1; i < rows.size() && shared > 0; ++i) {
        std::string_view a = key(0).substr(0, shared), b = key(i).substr(0, shared);
        shared = static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    }
    struct Head {
        uint64_t high, low;
        uint32_t place;
    };
    std::vector<Head> heads(rows.size());
    for (uint32_t i = 0; i < rows.size(); ++i) heads[i] = {Word(key(i), shared), Word(key(i), shared + 8), i};
    std::sort(heads.begin(), heads.end(), [&](const Head& a, const Head& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        // Full keys settle equal heads and equal keys go by place, so std::sort gives the result
        // of a stable sort.
        int c = key(a.place).compare(key(b.place));
        return c != 0 ? c < 0 : a.place < b.place;
    });
    std::vector<uint32_t> places(rows.size());
    for (size_t i = 0; i < heads.size(); ++i) places[i] = heads[i].place;
    // A caller that asks for leading must pass prefix too. leading follows the sorted order,
    // unlike ends, so FirstNotBelow can search it directly.
    if (leading) {
        leading->resize(heads.size());
        for (size_t i = 0; i < heads.size(); ++i) (*leading)[i] = heads[i].high;
        prefix->assign(rows.empty() ? std::string_view() : key(0).substr(0, shared));
    }
    return places;
}

// Gives the position in sorted_ of the first built key not below the probe, or sorted_.size() when
// there is none. Keys waiting in changed_ are not considered.
size_t LookupIndex::FirstNotBelow(const std::string& probe) const {
    // What every built key begins with decides alone when the probe differs there.
    size_t shared = shared_.size(), m = std::min(shared, probe.size());
    int c = probe.compare(0, m, shared_, 0, m);
    if (c != 0) return c < 0 ? 0 : sorted_.size();
    // The probe is wholly contained in the common beginning, so no key can be below it.
    if (probe.size() <= shared) return 0;
    // The eight bytes after it, as a number, in one array; the keys themselves only where those tie.
    uint64_t word = Word(probe, shared);
    // Words before lo belong to smaller keys and those from hi on to larger ones; only the run
    // between them needs the full keys.
    auto lo = std::lower_bound(leading_.begin(), leading_.end(), word);
    auto hi = std::upper_bound(lo, leading_.end(), word);
    size_t a = static_cast<size_t>(lo - leading_.begin()), b = static_cast<size_t>(hi - leading_.begin());
    while (a < b) {
        size_t mid = a + (b - a) / 2;
        if (Built(sorted_[mid]) < probe)
            a = mid + 1;
        else
            b = mid;
    }
    return a;
}

void LookupIndex::Build() {
    if (ds_.rows_.size() >= UINT32_MAX) throw DataSetError("conjunto grande demais para ser ordenado");
    // With rows numbered from 0, the places SortedKeys returns are the row numbers themselves.
    // Hidden rows go in as well; LocateFields asks Accept at search time, so a new filter needs no
    // new build.
    std::vector<size_t> rows(ds_.rows_.size());
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = i;
    sorted_ = SortedKeys(rows, nullptr, block_, ends_, &leading_, &shared_);
    stale_.assign(rows.size(), false);
    staleCount_ = 0;
    changed_.clear();
}

// Reads the row's values as they stand, so the new ones must already be in place. With 100000
// built rows, a rebuild comes once changed_ and the stale rows together pass 25000, provided
// changed_ alone has passed 4096.
void LookupIndex::Insert(size_t row) {
    changed_.insert(Entry{KeyOf(row), static_cast<uint32_t>(row)});
    // Many changes since the build: a new build costs less than keeping them apart.
    if (changed_.size() > 4096 && changed_.size() + staleCount_ > sorted_.size() / 4) Build();
}

// A built key stays in the sorted arrays and is only marked stale. A row already stale, or added
// since the build, is in changed_ under its key, so this must run while the row still has the
// values it was inserted with, or the entry is not found.
void LookupIndex::Erase(size_t row) {
    if (row < stale_.size() && !stale_[row]) {
        stale_[row] = true;
        ++staleCount_;
        return;
    }
    changed_.erase(Entry{KeyOf(row), static_cast<uint32_t>(row)});
}

// Goes before a change to the row's values and Reindex after it, since Erase may need to work out
// the old key from them.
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
    // The filter receives the dataset and no row, so peek_ points to the row under test while it
    // runs. The earlier pointer comes back even when the filter throws.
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

const std::vector<std::pair<size_t, bool>>& DataSet::OrderSpec() {
    if (orderKnown_) return order_;
    Order order;
    // A named index wins over the field list, and its one direction applies to all its fields. A
    // plain field list is ascending.
    if (!indexName_.empty()) {
        for (auto& d : indexDefs_)
            if (UpperText(d.name) == UpperText(indexName_))
                for (auto& f : SplitFields(d.fields)) order.push_back({ColumnIndex(f), d.descending});
    } else {
        for (auto& f : SplitFields(indexFields_)) order.push_back({ColumnIndex(f), false});
    }
    order_ = std::move(order);
    orderKnown_ = true;
    return order_;
}

void DataSet::RebuildView(std::optional<size_t> keep) {
    view_.clear();
    ViewChanged();
    for (size_t i = 0; i < rows_.size(); ++i)
        if (Accept(i)) view_.push_back(i);
    const auto& order = OrderSpec();
    // Below 64 rows the values are compared directly and no keys are made. Tied rows keep their
    // row order on both paths: by stable_sort here, by the place in SortedKeys there.
    if (!order.empty() && view_.size() < 64) {
        std::stable_sort(view_.begin(), view_.end(), [&](size_t a, size_t b) {
            return RowLess(rows_[a].values, rows_[b].values, order);
        });
    } else if (!order.empty()) {
        // Many rows: each row's order fields are encoded once and the keys sorted (ties keep the rows'
        // order).
        std::vector<size_t> fields;
        std::vector<bool> descending;
        for (auto [f, desc] : order) {
            fields.push_back(f);
            descending.push_back(desc);
        }
        // This LookupIndex serves as an encoder and is not built. It is kept because LocateFields
        // encodes its probes with it.
        orderKeys_ = std::make_unique<LookupIndex>(*this, fields, false);
        std::vector<uint32_t> ends;
        std::vector<uint32_t> places = orderKeys_->SortedKeys(view_, &descending, viewKeyArena_, ends);
        std::vector<size_t> rows(view_.size());
        viewKeyFrom_.resize(places.size());
        viewKeyEnd_.resize(places.size());
        for (size_t i = 0; i < places.size(); ++i) {  // the keys stay where they were encoded
            // p is the row's place before sorting. With ends {5, 9, 16} and places {2, 0, 1}, the
            // view's first row has its key at bytes 9 to 15.
            uint32_t p = places[i];
            rows[i] = view_[p];
            viewKeyFrom_[i] = p == 0 ? 0 : ends[p - 1];
            viewKeyEnd_[i] = ends[p];
        }
        view_ = std::move(rows);
        viewKeysValid_ = viewKeyArena_.size() < UINT32_MAX;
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
    // The changed row may no longer pass the filter, so its place cannot be found by the order
    // alone.
    if (filter_) {
        RebuildView(rowIndex);
        return;
    }
    ViewChanged();
    // The old entry goes first, because the binary search below needs a view in order and the
    // edited row may break it.
    if (from) view_.erase(view_.begin() + static_cast<long>(*from));
    size_t at;
    if (Ordered()) {
        const auto& order = OrderSpec();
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

std::vector<bool> DataSet::OrderDescending() {
    std::vector<bool> descending;
    for (auto [f, desc] : OrderSpec()) descending.push_back(desc);
    return descending;
}

// Encodes the keys of the view as it stands, without sorting. The ranges follow one another here,
// while those of RebuildView may jump about, so readers must go through viewKeyFrom_ and
// viewKeyEnd_.
void DataSet::BuildViewKeys() {
    std::vector<size_t> fields;
    for (auto [f, desc] : OrderSpec()) fields.push_back(f);
    std::vector<bool> descending = OrderDescending();
    orderKeys_ = std::make_unique<LookupIndex>(*this, fields, false);
    viewKeyArena_.clear();
    viewKeyFrom_.clear();
    viewKeyEnd_.clear();
    viewKeyFrom_.reserve(view_.size());
    viewKeyEnd_.reserve(view_.size());
    for (size_t row : view_) {
        viewKeyFrom_.push_back(static_cast<uint32_t>(viewKeyArena_.size()));
        orderKeys_->AppendKey(viewKeyArena_, row, &descending);
        viewKeyEnd_.push_back(static_cast<uint32_t>(viewKeyArena_.size()));
    }
    // Past this limit the 32-bit ends would have wrapped, so the keys are then left unused.
    viewKeysValid_ = viewKeyArena_.size() < UINT32_MAX;
}

// view_.size() stands for a row that is not in the view, but the unordered search may also return
// a neighbour's position: with view {0, 2, 5}, row 3 gives 2. The caller must check that the view
// holds the row there.
size_t DataSet::ViewPosition(size_t rowIndex) {
    if (viewPosValid_) return rowIndex < viewPos_.size() ? viewPos_[rowIndex] : view_.size();
    // Many look-ups without a change of the view in between: a table of every row's place pays off.
    if (++viewPosMisses_ >= 8 && view_.size() > 64) {
        viewPos_.assign(rows_.size(), static_cast<uint32_t>(view_.size()));
        for (size_t p = 0; p < view_.size(); ++p) viewPos_[view_[p]] = static_cast<uint32_t>(p);
        viewPosValid_ = true;
        viewPosMisses_ = 0;
        return viewPos_[rowIndex];
    }
    if (!Ordered()) {
        // Without an order the view keeps the rows' own order.
        auto it = std::lower_bound(view_.begin(), view_.end(), rowIndex);
        return static_cast<size_t>(it - view_.begin());
    }
    const auto& order = OrderSpec();
    const auto& values = rows_[rowIndex].values;
    // The search lands on the first row with equal order fields, and the loop walks on to the row
    // itself.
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
        // The size before the push is the row's new number: with row 1 gone, row 3 becomes 2. If
        // the current row is itself gone, the cursor goes to the first row.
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
    // No row is passed to keep, so the cursor goes to the first accepted row.
    if (Active() && !unidirectional_) RebuildView();
}

void DataSet::ClearFilter() { SetFilter(nullptr); }

void DataSet::SetIndexFieldNames(const std::string& fields) {
    indexFields_ = fields;
    indexName_.clear();
    orderKnown_ = false;
    if (Active() && !unidirectional_)
        RebuildView(view_.empty() ? std::nullopt : std::optional<size_t>(view_[pos_]));
}

void DataSet::AddIndex(const std::string& name, const std::string& fields, bool descending) {
    indexDefs_.push_back({name, fields, descending});
    orderKnown_ = false;
}

void DataSet::SetIndexName(const std::string& name) {
    // The check comes before any change, so an unknown name leaves the current order alone. An
    // empty name turns the named index off and lets the field list count again.
    if (!name.empty()) {
        bool found = std::any_of(indexDefs_.begin(), indexDefs_.end(),
                                 [&](const IndexDef& d) { return UpperText(d.name) == UpperText(name); });
        if (!found) throw DataSetError(name_ + ": o índice '" + name + "' não existe");
    }
    indexName_ = name;
    if (!name.empty()) indexFields_.clear();
    orderKnown_ = false;
    if (Active() && !unidirectional_)
        RebuildView(view_.empty() ? std::nullopt : std::optional<size_t>(view_[pos_]));
}

// ----------------------------------------------------------------------------------------------------------
// Navigation

void DataSet::First() {
    CheckBrowseMode();
    if (unidirectional_) {
        // A forward-only dataset cannot go back, so First passes only while bof_ is still set.
        if (!bof_) throw DataSetError(name_ + ": operação não permitida num conjunto lido só para a frente");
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
    // The cursor stands on the last row with eof_ already set; bof_ is set only when the view is
    // empty.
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
    // At the last row the cursor stays, and only eof_ tells that nothing follows.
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
    if (unidirectional_)
        throw DataSetError(name_ + ": operação não permitida num conjunto lido só para a frente");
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
    // A number out of range is ignored and the cursor stays.
    if (n < 1 || n > static_cast<int>(view_.size())) return;
    pos_ = static_cast<size_t>(n - 1);
    bof_ = eof_ = false;
}

// ----------------------------------------------------------------------------------------------------------
// Look-ups

bool DataSet::LocateLinear(const std::vector<size_t>& idx, const std::vector<Value>& values,
                           LocateOptions opts) {
    // Walks in view order, so the first match wins; a miss leaves the cursor alone.
    for (size_t p = 0; p < view_.size(); ++p) {
        const auto& row = rows_[view_[p]].values;
        bool ok = true;
        for (size_t k = 0; k < idx.size() && ok; ++k) {
            const Value& have = row[idx[k]];
            // With partialKey any text among the fields may match by its beginning, not just the
            // last one. Other kinds must be equal.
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
    return LocateFields(FieldList(fields), values, opts);
}

// Brings the values to the fields' kinds, then takes the first way that fits: a linear walk, a
// binary search on the view's encoded keys, one on the rows' values, or a look-up index. A miss
// leaves the cursor where it was.
bool DataSet::LocateFields(const std::vector<size_t>& idx, const std::vector<Value>& values,
                           LocateOptions opts) {
    if (idx.size() != values.size())
        throw DataSetError(name_ + ": a busca precisa de um valor para cada campo");
    // The values as the fields hold them: "12" finds 12 in an integer field. A value that cannot be one of
    // the field's finds nothing.
    std::vector<Value> want;
    want.reserve(values.size());
    try {
        for (size_t k = 0; k < idx.size(); ++k) {
            // A value of the field's own kind is compared as it is (exactly: 1.005 never finds 1.01).
            const Value& v = values[k];
            FieldType t = active_[idx[k]].type;
            bool number = std::holds_alternative<int64_t>(v) || std::holds_alternative<fb::Decimal>(v) ||
                          std::holds_alternative<double>(v);
            // A 12.5 sought in an integer field stays 12.5 instead of being made an integer, while
            // a text there goes through Coerce.
            bool asIs =
                fb::IsNull(v) ||
                ((t == FieldType::Integer || t == FieldType::Decimal || t == FieldType::Float) && number) ||
                ((t == FieldType::String || t == FieldType::Memo) &&
                 std::holds_alternative<std::string>(v)) ||
                ((t == FieldType::Date || t == FieldType::DateTime) &&
                 (std::holds_alternative<fb::Date>(v) || std::holds_alternative<fb::Timestamp>(v)));
            want.push_back(asIs ? v : Coerce(active_[idx[k]], v));
        }
    } catch (const ConversionError&) {
        return false;
    }
    bool prefix = opts.partialKey && std::holds_alternative<std::string>(want.back());
    // With several fields each text may be partial, but a probe can leave only its last value
    // open.
    if (unidirectional_ || (opts.partialKey && idx.size() > 1)) return LocateLinear(idx, want, opts);

    // The fields lead the current order: the view itself is the index.
    const auto& order = OrderSpec();
    // The view's keys keep case, so a case-insensitive search cannot use them. With order A, B, C
    // a search for A, B qualifies; B alone or B, A does not.
    bool leading = !opts.caseInsensitive && idx.size() <= order.size();
    for (size_t k = 0; k < idx.size() && leading; ++k) leading = order[k].first == idx[k];
    if (leading && !viewKeysValid_ && ++viewKeyMisses_ >= 8 && view_.size() > 64) {
        // Many look-ups without a change of the view in between: the rows' keys, encoded once, pay off.
        BuildViewKeys();
        viewKeyMisses_ = 0;
    }
    if (leading && viewKeysValid_) {
        std::vector<bool> descending = OrderDescending();
        descending.resize(idx.size());
        std::string probe = orderKeys_->ProbeKey(want, prefix, &descending);
        const char* arena = viewKeyArena_.data();
        auto key = [&](size_t i) {
            return std::string_view(arena + viewKeyFrom_[i], viewKeyEnd_[i] - viewKeyFrom_[i]);
        };
        size_t lo = 0, hi = view_.size();
        while (lo < hi) {  // the first key not below the probe
            size_t mid = lo + (hi - lo) / 2;
            if (key(mid) < probe)
                lo = mid + 1;
            else
                hi = mid;
        }
        // All keys beginning with the probe lie in one run that would start at lo. If this key
        // does not begin with it, none does.
        if (lo == view_.size() || key(lo).substr(0, probe.size()) != probe) return false;
        pos_ = lo;
        bof_ = eof_ = false;
        return true;
    }
    if (leading) {
        // Negative means the row comes before the values. A text beginning with the sought prefix
        // counts as equal, so such rows form one run and the search finds its first.
        auto compare = [&](size_t row) {  // the row against the values, in the view's order
            const auto& have = rows_[row].values;
            for (size_t k = 0; k < idx.size(); ++k) {
                const Value& h = have[idx[k]];
                if (prefix && k + 1 == idx.size()) {
                    auto hs = std::get_if<std::string>(&h);
                    if (hs && StartsWith(*hs, std::get<std::string>(want[k]), false)) continue;
                }
                int c = CompareValues(h, want[k]);
                if (c != 0) return order[k].second ? -c : c;
            }
            return 0;
        };
        auto it =
            std::partition_point(view_.begin(), view_.end(), [&](size_t row) { return compare(row) < 0; });
        if (it == view_.end() || compare(*it) != 0) return false;
        pos_ = static_cast<size_t>(it - view_.begin());
        bof_ = eof_ = false;
        return true;
    }

    LookupIndex* ix = nullptr;
    for (auto& l : lookups_)
        if (l->Fields() == idx && l->CaseInsensitive() == opts.caseInsensitive) ix = l.get();
    if (!ix) {
        // The index made first goes, whatever its use since.
        if (lookups_.size() >= kMaxLookups) lookups_.erase(lookups_.begin());
        lookups_.push_back(std::make_unique<LookupIndex>(*this, idx, opts.caseInsensitive));
        ix = lookups_.back().get();
        ix->Build();
    }
    // The first match in view order: without an order that is the first visible row; with one, the match
    // of the lowest place in the view.
    std::optional<size_t> best;
    size_t bestPos = 0;
    bool ordered = !order.empty();
    // Matches need not arrive in view order, so the lowest position seen is kept. Returning true
    // asks for the next match.
    ix->ForEachMatch(want, prefix, [&](size_t row) {
        // The index also holds hidden rows, and ViewPosition may answer with a neighbour's
        // position; both are passed over.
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

// The fields come straight from the head of the active order, so LocateFields can search the view
// without a separate index.
bool DataSet::FindKey(const std::vector<Value>& values) {
    CheckBrowseMode();
    CheckActive();
    const auto& order = OrderSpec();
    if (order.empty()) throw DataSetError(name_ + ": nenhum índice está ativo");
    if (values.size() > order.size()) throw DataSetError(name_ + ": mais valores do que campos no índice");
    // Fewer values than index fields: the leading fields.
    std::vector<size_t> idx;
    for (size_t k = 0; k < values.size(); ++k) idx.push_back(order[k].first);
    return LocateFields(idx, values, {});
}

}  // namespace data
