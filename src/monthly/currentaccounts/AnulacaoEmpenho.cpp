// Kind 11, annulments of a commitment: one current account per budget entity, commitment, date of the
// annulment and account.
#include "monthly/currentaccounts/Empenhos.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

// Only what sets annulments apart is filled in here; DESCREVE_EMPENHO turns it into the full
// descriptor with the rules common to the commitment kinds.
TipoContaCorrente Descreve() {
    DescricaoEmpenho d;
    d.numero = 11;
    d.nomeLog = "(11)AnulaçãoEmpenho";
    d.rotuloBlocos = "(11)ANULACAOEMPENHO";
    d.rotuloLinhas = "(11)ANULAÇÃOEMPENHO";
    d.rotuloCompara = "ANULACAOEMPENHO(11)";
    d.erroGravacao =
        "ANULACAOEMPENHO(11): ERRO AO GRAVAR A TABELA DE ANULAÇÃO DE EMPENHO (ADP_CCR_ANULACAOEMPENHO)!";
    // The chave text below reads its date under this same column name, so the two must change
    // together.
    d.colunaData = "DATAEMISSAOANULACAO";
    d.linhaData = "**Campo Data de Emissão (DATA_XML) não pode ser vazio";
    d.ordem = {"NDOC"};
    d.chave = [](const LinhaCC& n) {
        return "ANULAÇÃO >= ORGÃO: " + n.Texto("ORGAO") + ", UO: " + n.Texto("UO") + ", " +
               "UE: " + n.Texto("UE") + ", EMPENHO: " + n.Texto("NUMEROEMPENHO") + ", " +
               "ANO EMPENHO: " + n.Texto("ANOEMPENHO") + ", DATA: " + DATA_EMPENHO(n, "DATAEMISSAOANULACAO");
    };
    // The date arrives as finished text. The temporary wrapper writes it through to the node, so
    // nothing needs to be kept or returned.
    d.data = [](const TXMLNode& no, const std::string& data) {
        mensal::TXMLCC_AnulacaoEmpenho_t(no).DataEmissaoAnulacao(data);
    };
    TipoContaCorrente t = DESCREVE_EMPENHO(d);
    return t;
}

}  // namespace

// Built once, on first use; later calls return the same object.
const TipoContaCorrente& ANULACAO_EMPENHO() {
    static const TipoContaCorrente t = Descreve();
    return t;
}
