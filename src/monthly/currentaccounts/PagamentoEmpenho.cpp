// Kind 16, payments of a commitment: one current account per budget entity, commitment, payment date and
// account.
#include "monthly/currentaccounts/Empenhos.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

TipoContaCorrente Descreve() {
    DescricaoEmpenho d;
    d.numero = 16;
    d.nomeLog = "(16)PagamentoEmpenho";
    d.rotuloBlocos = "(16)PAGAMENTOEMPENHO";
    d.rotuloLinhas = "(16)PAGAMENTOEMPENHO";
    d.rotuloCompara = "PAGAMENTOEMPENHO(16)";
    d.erroGravacao =
        "PAGAMENTOEMPENHO(16): ERRO AO GRAVAR A TABELA DE PAGAMENTO DE EMPENHO (ADP_CCR_PAGEMPENHO)!";
    // The key message below reads the payment date back by this same name, so the two have to
    // change together.
    d.colunaData = "DATAPAGAMENTO";
    d.linhaData = "**Campo Data de Pagamento (DATA_XML) não pode ser vazio";
    d.ordem = {"ANO_DOC", "NDOC"};
    d.chave = [](const LinhaCC& n) {
        return "EMPENHO >= NUMERO: " + n.Texto("NUMEROEMPENHO") + "/" + n.Texto("ANOEMPENHO") +
               ", ORGÃO: " + n.Texto("ORGAO") + ", " + "UO: " + n.Texto("UO") + ", UE: " + n.Texto("UE") +
               ", DATA DE PAGAMENTO: " + DATA_EMPENHO(n, "DATAPAGAMENTO");
    };
    // The date arrives here as finished text; the typed wrapper is made over the node only for
    // this one call and keeps nothing.
    d.data = [](const TXMLNode& no, const std::string& data) {
        mensal::TXMLCC_PagamentoEmpenho_t(no).DataPagamento(data);
    };
    TipoContaCorrente t = DESCREVE_EMPENHO(d);
    return t;
}

}  // namespace

const TipoContaCorrente& PAGAMENTO_EMPENHO() {
    // Built on the first call and kept until the program ends, so callers may hold the reference;
    // nothing that varies between runs belongs in it.
    static const TipoContaCorrente t = Descreve();
    return t;
}
