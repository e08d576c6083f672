/*
 * Sorts a dataset by one column through a pair of named indexes, the selected index serving as the
 * memory of the last click. ORDENA_GRID either flips its direction or has CRIA_INDICES_COLUNA
 * rebuild the pair.
 */
#include "common/Funcoes.h"
#include "platform/data/DataSet.h"

void CRIA_INDICES_COLUNA(data::DataSet& ds, const std::string& campo) {
    ds.IndexDefs().clear();
    ds.SetIndexName("");
    ds.AddIndex("idx" + campo + "Asc", campo, false);
    ds.AddIndex("idx" + campo + "Dec", campo, true);
    ds.SetIndexName("idx" + campo + "Asc");
}

void ORDENA_GRID(data::DataSet* ds, const std::string& campo) {
    if (!ds || !ds->Active()) return;
    if (ds->IndexDefs().empty()) {
        // Read before the rebuild changes the order; data already sorted by this field goes
        // straight to descending.
        bool jaOrdenado = ds->IndexFieldNames() == campo;
        CRIA_INDICES_COLUNA(*ds, campo);
        if (jaOrdenado) ds->SetIndexName("idx" + campo + "Dec");
    } else {
        // Points into IndexDefs, so it must not be used once CRIA_INDICES_COLUNA has cleared them.
        const data::IndexDef* atual = nullptr;
        for (auto& d : ds->IndexDefs())
            if (d.name == ds->IndexName()) atual = &d;
        if (!atual || atual->fields != campo) {
            CRIA_INDICES_COLUNA(*ds, campo);
        } else {
            ds->SetIndexName("idx" + campo + (atual->descending ? "Asc" : "Dec"));
        }
    }
    ds->First();
}
