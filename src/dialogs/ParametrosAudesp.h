// The work of the AUDESP parameters window: five options of the client row, edited and saved in the
// writers' transaction.
#pragma once

#include <string>

#include "platform/data/DataSet.h"

class TDM;

class ParametrosAudesp {
public:
    explicit ParametrosAudesp(TDM& dm);

    static std::string CAPTION();  // "Vivado 2010 (Vrs: " + version + ")"

    data::DataSet Cds;  // PREF_AUDESP, VINC_AUDESP, VINC_PREVRECORC_AUDESP, VINC_CRODES_AUDESP, ADP_TIPOBALANC

    void FormShow();  // reopens the dataset; view state
    void Alterar();   // edit state
    // Saves: true when committed (back to view state); on errors the transaction is rolled back and the
    // window stays in edit state with the typed values.
    bool Confirmar();
    // Back to view state discarding the edit: a cancelled value is never written by a later confirm.
    void Cancelar();
    bool Editando() const { return editando_; }

private:
    TDM& dm_;
    bool editando_ = false;
};
