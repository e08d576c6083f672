// Kind 17, cancellations of a payable: one current account per budget entity, commitment, cancellation
// date and account.
#include "monthly/currentaccounts/Empenhos.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

// Describes the cancellation in the terms DESCREVE_EMPENHO expects; grouping, storing and
// comparing are not set up here.
TipoContaCorrente Descreve() {
    DescricaoEmpenho d;
    d.numero = 17;
    d.nomeLog = "(17)CancelamentoRP";
    d.rotuloBlocos = "(17)CANCELAMENTORP";
    d.rotuloLinhas = "(17)CANCELAMENTORP";
    d.rotuloCompara = "CANCELAMENTORP(17)";
    d.erroGravacao =
        "CANCELAMENTORP(17): ERRO AO GRAVAR A TABELA DE CANCELAMENTO DE RESTOS À PAGAR (ADP_CCR_CANCELRP)!";
    // Must match the name passed to DATA_EMPENHO in chave below, which looks the date up in the
    // row.
    d.colunaData = "DATACANCELAMENTO";
    d.linhaData = "**Campo Data de Cancelamento (DATA_XML) não pode ser vazio";
    // The commitment's year comes before its number, so number 5 of 2022 sorts ahead of number 3
    // of 2023.
    d.ordem = {"ANO_DOC", "NDOC"};
    // Number and year are joined by a slash, as in 15/2023.
    d.chave = [](const LinhaCC& n) {
        return "EMPENHO >= NUMERO: " + n.Texto("NUMEROEMPENHO") + "/" + n.Texto("ANOEMPENHO") +
               ", ORGÃO: " + n.Texto("ORGAO") + ", " + "UO: " + n.Texto("UO") + ", UE: " + n.Texto("UE") +
               ", DATA DE CANCELAMENTO: " + DATA_EMPENHO(n, "DATACANCELAMENTO");
    };
    d.data = [](const TXMLNode& no, const std::string& data) {
        mensal::TXMLCC_CancelamentoRP_t(no).DataCancelamento(data);
    };
    TipoContaCorrente t = DESCREVE_EMPENHO(d);
    return t;
}

}  // namespace

// Created on the first call and shared by all later ones.
const TipoContaCorrente& CANCELAMENTO_RP() {
    static const TipoContaCorrente t = Descreve();
    return t;
}
