// A look-up index of a dataset (internal to the dataset layer): the dataset's rows ordered by some of its
// fields, kept in step with every change of a row's values, so that Locate and FindKey cost a logarithmic
// number of comparisons and no copies.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "platform/data/DataSet.h"

namespace data {

class LookupIndex {
  public:
    LookupIndex(const DataSet& ds, std::vector<size_t> fields, bool caseInsensitive)
        : ds_(ds), fields_(std::move(fields)), caseInsensitive_(caseInsensitive), rows_(Less{this}) {}

    const std::vector<size_t>& Fields() const { return fields_; }
    bool CaseInsensitive() const { return caseInsensitive_; }

    void Build();
    void Insert(size_t row) { rows_.insert(static_cast<uint32_t>(row)); }
    void Erase(size_t row) { rows_.erase(static_cast<uint32_t>(row)); }

    // Calls f(row) for the rows whose fields equal values (with prefix: whose last field's text begins with
    // the last value), in the order of their keys, then of their places in the dataset; f returns false to
    // stop.
    template <typename F>
    void ForEachMatch(const std::vector<Value>& values, bool prefix, F&& f) const {
        Probe p{&values, prefix};
        auto end = rows_.upper_bound(p);
        for (auto it = rows_.lower_bound(p); it != end; ++it)
            if (!f(static_cast<size_t>(*it))) return;
    }

  private:
    struct Probe {
        const std::vector<Value>* values;
        bool prefix;
    };
    int CompareRows(uint32_t a, uint32_t b) const;
    int CompareProbe(uint32_t row, const Probe& p) const;

    struct Less {
        using is_transparent = void;
        const LookupIndex* ix;
        bool operator()(uint32_t a, uint32_t b) const {
            int c = ix->CompareRows(a, b);
            return c != 0 ? c < 0 : a < b;
        }
        bool operator()(uint32_t a, const Probe& p) const { return ix->CompareProbe(a, p) < 0; }
        bool operator()(const Probe& p, uint32_t a) const { return ix->CompareProbe(a, p) > 0; }
    };

    const DataSet& ds_;
    std::vector<size_t> fields_;
    bool caseInsensitive_;
    std::set<uint32_t, Less> rows_;
};

}  // namespace data
