// A look-up index of a dataset (internal to the dataset layer): the dataset's rows ordered by some of its
// fields, kept in step with every change of a row's values, so that Locate costs a logarithmic number of
// comparisons. Each row's fields are encoded once into a key that compares as the values do (memcmp order):
// a look-up compares short byte strings, never variants, and makes no copies.
//
// Built in one pass: every row's key goes into one block of bytes and the rows are sorted by their keys, so
// building it for 200,000 rows allocates a handful of blocks, not one string and one tree node per row. Rows
// changed afterwards go to a small ordered set beside it (their built keys are marked stale) until that set
// grows large enough to be worth a new build.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/DataSet.h"

namespace data {

class LookupIndex {
  public:
    LookupIndex(const DataSet& ds, std::vector<size_t> fields, bool caseInsensitive);

    const std::vector<size_t>& Fields() const { return fields_; }
    bool CaseInsensitive() const { return caseInsensitive_; }

    void Build();
    void Insert(size_t row);
    void Erase(size_t row);  // before the row's values change

    // The key of a row: its fields encoded in turn (a descending field's bytes inverted, which reverses its
    // order). Keys compare with memcmp as the rows compare field by field.
    std::string KeyOf(size_t row, const std::vector<bool>* descending = nullptr) const;
    void AppendKey(std::string& out, size_t row, const std::vector<bool>* descending) const;
    // The key of values for the leading values.size() fields, to search keys made by KeyOf; with prefix, the
    // last value's text is open (keys of texts that begin with it start with it).
    std::string ProbeKey(const std::vector<Value>& values, bool prefix,
                         const std::vector<bool>* descending) const;
    // The keys of rows (in the order given) into one block: key i ends at ends[i]. Returns the places
    // 0..rows.size()-1 sorted by key, ties by place; with leading, also what all the keys begin with
    // (prefix) and, in the sorted order, the eight bytes of each key after it as a number.
    std::vector<uint32_t> SortedKeys(const std::vector<size_t>& rows, const std::vector<bool>* descending,
                                     std::string& block, std::vector<uint32_t>& ends,
                                     std::vector<uint64_t>* leading = nullptr,
                                     std::string* prefix = nullptr) const;

    // Calls f(row) for the rows whose fields equal values (with prefix: whose last field's text begins with
    // the last value), in the order of their keys, then of their places in the dataset; f returns false to
    // stop.
    template <typename F>
    void ForEachMatch(const std::vector<Value>& values, bool prefix, F&& f) const {
        std::string probe;
        for (size_t k = 0; k < fields_.size(); ++k)
            Encode(probe, values[k], k, prefix && k + 1 == fields_.size());
        auto matches = [&](std::string_view key) {
            return key.substr(0, probe.size()) == probe && (prefix || key.size() == probe.size());
        };
        size_t lo = FirstNotBelow(probe);  // among the built rows
        auto changed = changed_.lower_bound(Entry{probe, 0});
        for (;;) {
            while (lo < sorted_.size() && stale_[sorted_[lo]] && matches(Built(sorted_[lo]))) ++lo;
            bool fromBuilt = lo < sorted_.size() && matches(Built(sorted_[lo]));
            bool fromChanged = changed != changed_.end() && matches(changed->key);
            if (!fromBuilt && !fromChanged) return;
            if (fromBuilt && fromChanged) {  // the lower of the two, as one sequence would have them
                std::string_view a = Built(sorted_[lo]);
                int c = a.compare(changed->key);
                fromBuilt = c < 0 || (c == 0 && sorted_[lo] < changed->row);
            }
            size_t row = fromBuilt ? sorted_[lo++] : (changed++)->row;
            if (!f(row)) return;
        }
    }

  private:
    struct Entry {
        std::string key;
        uint32_t row;
        bool operator<(const Entry& o) const {
            int c = key.compare(o.key);
            return c != 0 ? c < 0 : row < o.row;
        }
    };
    // Appends the key of value v of the k-th field; open: without the end mark of a text (a prefix).
    void Encode(std::string& out, const Value& v, size_t k, bool open = false) const;
    // The eight bytes of key from at (zeros past its end) as a number that orders as they do.
    static uint64_t Word(std::string_view key, size_t at);
    // The place in sorted_ of the first built key not below probe.
    size_t FirstNotBelow(const std::string& probe) const;
    std::string_view Built(uint32_t row) const {
        uint32_t from = row == 0 ? 0 : ends_[row - 1];
        return std::string_view(block_.data() + from, ends_[row] - from);
    }

    enum class Family { Exact, Double, Text, Stamp, Time, Bool };
    const DataSet& ds_;
    std::vector<size_t> fields_;
    std::vector<Family> families_;
    bool caseInsensitive_;
    // As built: the keys of rows 0..ends_.size()-1 in one block, the rows in key order, and which of those
    // keys a change made stale.
    std::string block_;
    std::vector<uint32_t> ends_;
    std::vector<uint32_t> sorted_;
    std::string shared_;             // what every built key begins with
    std::vector<uint64_t> leading_;  // in sorted_ order: the eight bytes of each key after shared_
    std::vector<bool> stale_;
    size_t staleCount_ = 0;
    std::set<Entry> changed_;  // rows inserted or changed since the build, under their current keys
};

}  // namespace data
