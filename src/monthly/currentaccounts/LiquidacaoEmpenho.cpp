// Kind 29, liquidated commitments: one current account per budget entity, commitment, liquidation date and
// account.
#include "monthly/currentaccounts/Empenhos.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

// Fills the commitment description first, since DESCREVE_EMPENHO derives the kind from it.
TipoContaCorrente Descreve() {
    DescricaoEmpenho d;
    d.numero = 29;
    d.nomeLog = "(29)LiquidacaoEmpenho";
    d.rotuloBlocos = "(29)LIQUIDACAOEMPENHO";
    d.rotuloLinhas = "(29)LIQUIDAÇÃOEMPENHO";
    d.rotuloCompara = "LIQUIDACAOEMPENHO(29)";
    d.erroGravacao =
        "LIQUIDACAOEMPENHO(29): ERRO AO GRAVAR A TABELA DE LIQUIDAÇÃO DE EMPENHO "
        "(ADP_CCR_LIQUIDACAOEMPENHO)!";
    // `chave` below reads the date of the new row under this same name, so the two must change
    // together.
    d.colunaData = "DATALIQUIDACAO";
    d.linhaData = "**Campo Data de Liquidação (DATA_XML) não pode ser vazio";
    d.ordem = {};
    // Number 123 of 2024 opens the text as "EMPENHO >= NUMERO: 123/2024".
    d.chave = [](const LinhaCC& n) {
        return "EMPENHO >= NUMERO: " + n.Texto("NUMEROEMPENHO") + "/" + n.Texto("ANOEMPENHO") +
               ", ORGÃO: " + n.Texto("ORGAO") + ", UO: " + n.Texto("UO") + ", UE: " + n.Texto("UE") +
               ", DATA LIQUIDAÇÃO: " + DATA_EMPENHO(n, "DATALIQUIDACAO");
    };
    d.data = [](const TXMLNode& no, const std::string& data) {
        mensal::TXMLCC_LiquidacaoEmpenho_t(no).DataLiquidacao(data);
    };
    TipoContaCorrente t = DESCREVE_EMPENHO(d);
    // Set on the returned kind, as the description is already consumed; it replaces whatever value
    // the call left there.
    t.cancelamento = CancelamentoCC::Pergunta;
    return t;
}

}  // namespace

const TipoContaCorrente& LIQUIDACAO_EMPENHO() {
    // Built once, on the first call; later calls return the same object, valid until the program
    // ends.
    static const TipoContaCorrente t = Descreve();
    return t;
}
