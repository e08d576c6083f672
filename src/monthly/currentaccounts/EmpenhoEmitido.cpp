// Kind 28, issued commitments: one current account per budget entity, commitment and account (no date).
#include "monthly/currentaccounts/Empenhos.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

// Fills in this kind's number, labels and message key, has DESCREVE_EMPENHO build the description
// from them, then sets the cancel mode on the result.
TipoContaCorrente Descreve() {
    DescricaoEmpenho d;
    d.numero = 28;
    d.nomeLog = "(28)EmpenhoEmitido";
    d.rotuloBlocos = "(28)EMPENHOEMITIDO";
    d.rotuloLinhas = "(28)EMPENHOEMITIDO";
    d.rotuloNumero = "(28)EMPENHOEMITIDO ";
    d.rotuloCompara = "EMPENHOEMITIDO(28)";
    d.erroGravacao =
        "EMPENHOEMITIDO(28): ERRO AO GRAVAR A TABELA DE EMPENHO EMITIDO (ADP_CCR_EMPENHOEMITIDO)!";
    // Number 12 of 2024 gives "NUMERO: 12/2024"; the account is left out, so two accounts of one
    // commitment share this text.
    d.chave = [](const LinhaCC& n) {
        return "EMPENHO >= NUMERO: " + n.Texto("NUMEROEMPENHO") + "/" + n.Texto("ANOEMPENHO") +
               ", ORGÃO: " + n.Texto("ORGAO") + ", UO: " + n.Texto("UO") + ", UE: " + n.Texto("UE");
    };
    TipoContaCorrente t = DESCREVE_EMPENHO(d);
    t.cancelamento = CancelamentoCC::Pergunta;
    return t;
}

}  // namespace

const TipoContaCorrente& EMPENHO_EMITIDO() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const TipoContaCorrente t = Descreve();
    return t;
}
