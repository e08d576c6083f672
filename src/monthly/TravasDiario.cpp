// The journal locks of the monthly run: the safety lock CADCLI.TRAVADIARIO, lifted around every change this
// program makes to CONDIA_TCE and advanced after a clean run, and the routine lock CADCLI.TRAVA.
#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "monthly/Mensais.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

namespace {

// The lock as text ("" for none) and as it is lifted; the client row is read as it is in the database now.
void Tira(TDM& dm, const std::string& coluna, std::string& X) {
    X = data::ToText(dm.Conexao.Scalar("SELECT FIRST 1 " + coluna + " FROM CADCLI"));
    if (X.empty()) return;
    dm.Conexao.Execute("UPDATE CADCLI SET " + coluna + " = NULL");
}

void Poe(TDM& dm, const std::string& coluna, const std::string& X) {
    if (X.empty()) return;
    dm.Conexao.Execute("UPDATE CADCLI SET " + coluna + " = :D", {{"D", data::ToDate(fb::Value(X))}});
}

}  // namespace

void Mensais::TIRA_TRAVADIARIO(std::string& X) { Tira(dm_, "TRAVADIARIO", X); }
void Mensais::POE_TRAVADIARIO(const std::string& X) { Poe(dm_, "TRAVADIARIO", X); }
void Mensais::TIRA_TRAVA(std::string& X) { Tira(dm_, "TRAVA", X); }
void Mensais::POE_TRAVA(const std::string& X) { Poe(dm_, "TRAVA", X); }

void Mensais::ALTERA_DIARIO(const std::function<void()>& alteracao) {
    Gravacao g(dm_);
    std::string salva;
    TIRA_TRAVADIARIO(salva);
    try {
        alteracao();
    } catch (...) {
        POE_TRAVADIARIO(salva);
        throw;  // the transaction rolls back as the failure leaves: the lock was never lifted for anyone else
    }
    POE_TRAVADIARIO(salva);
    if (!g.Conclui()) throw data::DataSetError("A alteração do DIÁRIO-AUDESP não foi gravada.");
}

void Mensais::TRAVA_DIARIO() {
    int m = Mes();
    if (m < 1 || m > 13) return;  // the final closing leaves the lock
    RecarregaCliente();
    if (dm_.QrCliente.IsEmpty()) return;
    int ano = AnoExercicio();
    fb::Date nova = FIM_DO_MES_DE_REFERENCIA(m, ano);
    std::string texto = data::ToText(nova);
    data::Field& atual = dm_.QrCliente["TRAVADIARIO"];
    if (atual.IsNull()) {
        POE_TRAVADIARIO(texto);
        return;
    }
    // Whole dates: a lock of an earlier exercise is moved too (comparing only the months would keep a lock of
    // last December until this December's run).
    if (nova < atual.AsDate()) return;
    POE_TRAVADIARIO(texto);
    dm_.UI().Box("SEGURANÇA AUDESP",
                 "Trava de segurança contra alterações no DIÁRIO-AUDESP foi alterada até \"" + texto + "\"!",
                 ui::Icon::Warning);
}
