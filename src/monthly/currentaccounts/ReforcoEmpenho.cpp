// Kind 10, reinforcements of a commitment: one current account per budget entity, commitment, date of the
// reinforcement and account.
#include "monthly/currentaccounts/Empenhos.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

TipoContaCorrente Descreve() {
    DescricaoEmpenho d;
    d.numero = 10;
    d.nomeLog = "(10)ReforçoEmpenho";
    d.rotuloBlocos = "(10)REFORCOEMPENHO";
    d.rotuloLinhas = "(10)REFORÇOEMPENHO";
    d.rotuloCompara = "REFORCOEMPENHO(10)";
    d.erroGravacao =
        "REFORÇOEMPENHO(10): ERRO AO GRAVAR A TABELA DE REFORÇO DE EMPENHO (ADP_CCR_REFORCOEMPENHO)!";
    d.colunaData = "DATAEMISSAOREFORCO";
    d.linhaData = "**Campo Data de Emissão (DATA_XML) não pode ser vazio";
    d.ordem = {"NDOC"};
    d.chave = [](const LinhaCC& n) {
        return "REFORÇO >= ORGÃO: " + n.Texto("ORGAO") + ", UO: " + n.Texto("UO") + ", " +
               "UE: " + n.Texto("UE") + ", EMPENHO: " + n.Texto("NUMEROEMPENHO") + ", " +
               "ANO EMPENHO: " + n.Texto("ANOEMPENHO") + ", DATA: " + DATA_EMPENHO(n, "DATAEMISSAOREFORCO");
    };
    d.data = [](const TXMLNode& no, const std::string& data) {
        mensal::TXMLCC_ReforcoEmpenho_t(no).DataEmissaoReforco(data);
    };
    TipoContaCorrente t = DESCREVE_EMPENHO(d);
    // The question comes after the check of zero accounts; its findings and those of the incomplete entries
    // stay the kind's findings whatever the answer.
    t.pergunta = PerguntaCC::AposDetalhamento;
    return t;
}

}  // namespace

const TipoContaCorrente& REFORCO_EMPENHO() {
    static const TipoContaCorrente t = Descreve();
    return t;
}
