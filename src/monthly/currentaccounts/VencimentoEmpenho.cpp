// Kind 14, commitments falling due: one current account per budget entity, commitment, due date and account.
// Its rows come by commitment year, then number; a due date without commitment number is not sent (the user
// is warned at once); only rows that open with a balance are compared with the earlier months, in messages of
// its own that give the amounts as stored.
#include "monthly/currentaccounts/Empenhos.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

const char* kRotulo = "VENCIMENTOEMPENHO (14)";

// An amount as its stored text: "100", "100.5", "0" (without the zeros the 0.00 form adds).
std::string Guardado(std::string s) {
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

DescricaoEmpenho Dados() {
    DescricaoEmpenho d;
    d.numero = 14;
    d.nomeLog = "(14)VencimentoEmpenho";
    d.rotuloBlocos = "(14)VENCIMENTOEMPENHO";
    d.rotuloLinhas = "(14)VENCIMENTOEMPENHO";
    d.rotuloCompara = kRotulo;
    d.erroGravacao =
        "VENCIMENTOEMPENHO (14): ERRO AO GRAVAR A TABELA DE VENCIMENTO DE EMPENHO "
        "(ADP_CCR_VENCIMENTOEMPENHO)!";
    d.colunaData = "DATAVENCIMENTO";
    d.linhaData = "**Campo Data de Vencimento (DATA_XML) não pode ser vazio";
    d.ordem = {"ANO_DOC", "NDOC"};
    d.data = [](const TXMLNode& no, const std::string& data) {
        mensal::TXMLCC_VencimentoEmpenho_t(no).DataVencimento(data);
    };
    return d;
}

TipoContaCorrente Descreve() {
    static const DescricaoEmpenho d = Dados();
    TipoContaCorrente t = DESCREVE_EMPENHO(d);
    t.comparaSoComSaldo = true;
    t.diferenca = [](const LinhaCC& nova, const std::string& anterior, const std::string&) {
        return std::string(kRotulo) + ": SALDO DO XML ANTERIOR (" + Guardado(anterior) +
               ") DIFERENTE DO SALDO DO DIÁRIO (" + Guardado(nova.Texto("SALDOINICIAL")) +
               ") >= EMPENHO N.º " + nova.Texto("NUMEROEMPENHO") + "/" + nova.Texto("ANOEMPENHO") +
               " VENCIMENTO " + DATA_EMPENHO(nova, "DATAVENCIMENTO") + "!";
    };
    t.naoEncontrado = [](const LinhaCC& nova, const std::string&) {
        return std::string(kRotulo) + ": VENCIMENTO DO EMPENHO N.º " + nova.Texto("NUMEROEMPENHO") + "/" +
               nova.Texto("ANOEMPENHO") + " ORGÃO:" + nova.Texto("ORGAO") + " UO:" + nova.Texto("UO") +
               " UE:" + nova.Texto("UE") + " VENCIMENTO " + DATA_EMPENHO(nova, "DATAVENCIMENTO") +
               " COM SALDO: " + Guardado(nova.Texto("SALDOINICIAL")) + " E NÃO ENCONTRANDO NO XML ANTERIOR!";
    };
    // Payables registered by hand in the journal's opening have no commitment: they are not sent, each is a
    // finding with its amounts, and the user is told at once.
    t.omite = SEM_EMPENHO;
    t.omitido = [](const LinhaCC& grupo, const LinhaCC& linha) { return EMPENHO_OMITIDO(d, grupo, linha); };
    t.avisoOmitido =
        "Existem lançamentos de restos a pagar inscritos manualmente na abertura do diário, isso não é "
        "permitido! Verifique!";
    return t;
}

}  // namespace

const TipoContaCorrente& VENCIMENTO_EMPENHO() {
    static const TipoContaCorrente t = Descreve();
    return t;
}
