/*
 * Edits the client row through one dataset and saves it with a Gravacao, while editando_ tells the
 * window which state to show. The flag turns false only on a reopen, a successful save or a
 * cancel.
 */
#include "dialogs/ParametrosAudesp.h"

#include "common/Funcoes.h"
#include "database/TDM.h"
#include "database/TrataErros.h"

ParametrosAudesp::ParametrosAudesp(TDM& dm) : Cds("CdsParametros", &dm.Conexao), dm_(dm) {
    Cds.SetCommandText(
        "SELECT PREF_AUDESP, VINC_AUDESP, VINC_PREVRECORC_AUDESP, VINC_CRODES_AUDESP, ADP_TIPOBALANC FROM CADCLI");
    Cds.SetUpdateTable("CADCLI");
    Cds.OnUpdateError = [this](data::DataSet&, const data::UpdateError& e) { TRATA_ERRO(dm_, e.message); };
    Cds.OnReconcileError = [](data::DataSet&, const data::UpdateError&) { return data::ReconcileAction::Correct; };
}

std::string ParametrosAudesp::CAPTION() { return "Vivado 2010 (Vrs: " + VERSAO_EXE() + ")"; }

void ParametrosAudesp::FormShow() {
    Cds.Close();
    Cds.Open();
    editando_ = false;
}

void ParametrosAudesp::Alterar() {
    if (!Cds.IsEmpty()) Cds.Edit();
    editando_ = true;
}

bool ParametrosAudesp::Confirmar() {
    Gravacao gravacao(dm_);
    gravacao.Aplica(Cds);
    if (!gravacao.Conclui()) {
        // A refused save puts the row back in edit, and editando_ stays true, so the user can
        // correct it and confirm again.
        if (!Cds.IsEmpty()) Cds.Edit();
        return false;
    }
    editando_ = false;
    return true;
}

void ParametrosAudesp::Cancelar() {
    if (Cds.GetState() == data::State::Edit || Cds.GetState() == data::State::Insert) Cds.Cancel();
    // Cancel covers only the row in edit; this also drops changes left by a refused save.
    Cds.CancelUpdates();
    editando_ = false;
}
