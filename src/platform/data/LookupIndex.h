// A look-up index of a dataset (internal to the dataset layer): the dataset's rows ordered by some of its
// fields, kept in step with every change of a row's values, so that Locate costs a logarithmic number of
// comparisons. Each row's fields are encoded once into a key that compares as the values do (memcmp order):
// a look-up compares short byte strings, never variants, and makes no copies.
#pragma once

#include <cstdint>
#include <set>
#include <string>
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
    // The key of values for the leading values.size() fields, to search keys made by KeyOf; with prefix, the
    // last value's text is open (keys of texts that begin with it start with it).
    std::string ProbeKey(const std::vector<Value>& values, bool prefix,
                         const std::vector<bool>* descending) const;

    // Calls f(row) for the rows whose fields equal values (with prefix: whose last field's text begins with
    // the last value), in the order of their keys, then of their places in the dataset; f returns false to
    // stop.
    template <typename F>
    void ForEachMatch(const std::vector<Value>& values, bool prefix, F&& f) const {
        std::string probe;
        for (size_t k = 0; k < fields_.size(); ++k)
            Encode(probe, values[k], k, prefix && k + 1 == fields_.size());
        for (auto it = entries_.lower_bound(Entry{probe, 0}); it != entries_.end(); ++it) {
            if (it->key.compare(0, probe.size(), probe) != 0) return;
            if (!prefix && it->key.size() != probe.size()) return;
            if (!f(static_cast<size_t>(it->row))) return;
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

    enum class Family { Exact, Double, Text, Stamp, Time, Bool };
    const DataSet& ds_;
    std::vector<size_t> fields_;
    std::vector<Family> families_;
    bool caseInsensitive_;
    std::set<Entry> entries_;
};

}  // namespace data
