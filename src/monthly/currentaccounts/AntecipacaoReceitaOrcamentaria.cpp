// Kind 35, revenue-anticipation loans: one current account per entity, account, lender (the journal's
// creditor type and document), loan contract (number and year), source of funds, application code and date
// (DATA_XML). It has no zero-account check, and its row loop asks about a pending cancel.
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

const std::string kPrefixo = "(35)ANTECRECEITAOR - ERRO: ";

// Shared by diferenca and naoEncontrado, so both messages identify an account by the same text. It
// reads the stored column names (NUMEROCONTRATO, FONTERECURSOS), not the journal's (NUMCONTRATO,
// FONGRUPO), so it fits only rows laid out as t.colunas.
std::string Antecipacao(const LinhaCC& nova) {
    return "ANTECIPAÇÃO RECEITA >= CONTRATO: " + nova.Texto("NUMEROCONTRATO") + "/" +
           nova.Texto("ANOCONTRATO") + ", FONTE DE RECURSO: " + nova.Texto("FONTERECURSOS") +
           ", CÓDIGO DE APLICAÇÃO: " + nova.Texto("CODIGOAPLICACAO") +
           ", DATA: " + DATA_XML_CC(nova.Valor("DATA")) + ", TIPO CREDOR: " + nova.Texto("TIPOCREDOR") +
           ", NUMERO CREDOR: " + nova.Texto("NUMEROCREDOR") + ", " + CONTA_ENTIDADE(nova);
}

// Builds the descriptor from captureless lambdas, which stay valid after this function returns.
// Two row layouts meet here: proprias reads a grouped journal row under the key's names and turns
// it into values for t.colunas, while the messages and registro read rows under those stored
// names. Renaming a column means changing every lambda on its side.
TipoContaCorrente Descreve() {
    TipoContaCorrente t;
    t.Nomeia(35, "(35)AntecipaçãoReceitaOrçamentária", "ERRO TAG: (35)ANTECIPACAORECEITAORCAMENTARIA",
             "ERRO TAG: (35)ANTECIPACAORECEITAORCAMENTARIA",
             "ANTECIPACAORECEITAORCAMENTARIA(35): ERRO AO GRAVAR A TABELA DE ANTECIPAÇÃO DE RECEITA "
             "(ADP_CCR_ANTECRECEITA)!");
    // Goes with linhaDetalhe below, which returns an empty text for each row.
    t.semDetalhe = true;
    t.cancelamento = CancelamentoCC::Pergunta;

    t.chave = [](const ContextoContasCorrentes&) {
        std::vector<ColunaChave> c = CHAVE_VINCULO();
        // Each name gives a pair of qualified column and bare alias: NUMCONTRATO becomes
        // CONDIA_TCE.NUMCONTRATO with alias NUMCONTRATO. The bare names are the ones proprias asks
        // the grouped row for, and t.ordem repeats them, so a column added here belongs there too.
        for (const char* n :
             {"FONGRUPO", "NUMCONTRATO", "ANO_CONTRATO", "FORN_IDENT", "FORN_TIPO", "DATA_XML", "BALCO"})
            c.push_back({"CONDIA_TCE." + std::string(n), n});
        return c;
    };
    // The grouping's own order, so that the file comes out the same each run.
    t.ordem = {"UG",           "VINGRUPO",   "VINCODIGO", "FONGRUPO", "NUMCONTRATO",
               "ANO_CONTRATO", "FORN_IDENT", "FORN_TIPO", "DATA_XML", "BALCO"};

    t.obrigatorios = [](const ContextoContasCorrentes&) {
        std::vector<CampoObrigatorio> c{{"CONDIA_TCE.NUMCONTRATO", "NUMCONTRATO",
                                         "**Campo Número do Contrato (NUMCONTRATO) não pode ser vazio"},
                                        {"CONDIA_TCE.ANO_CONTRATO", "ANO_CONTRATO",
                                         "**Campo Ano do contrato (ANO_CONTRATO) não pode ser vazio"}};
        // The shared vínculo fields come after the two contract fields, so the list keeps an order
        // of its own, different from the key's.
        for (const CampoObrigatorio& v : CAMPOS_VINCULO(true)) c.push_back(v);
        c.push_back(CAMPO_FONGRUPO);
        c.push_back(CAMPO_FORN_TIPO);
        c.push_back(CAMPO_FORN_IDENT);
        c.push_back(
            {"CONDIA_TCE.DATA_XML", "DATA_XML", "**Campo Data da Antecipação (DATA_XML) não pode ser vazio"});
        c.push_back(CAMPO_BALCO);
        c.push_back(CAMPO_UG);
        return c;
    };
    t.linhaDetalhe = [](const LinhaCC&) { return std::string(); };  // no zero-account check

    // The position is the link to proprias: v[0] is NUMEROCREDOR, v[1] TIPOCREDOR, and so on to
    // v[6], DATA. Reordering one list without the other would store values under the wrong column.
    t.colunas = {"NUMEROCREDOR",   "TIPOCREDOR",  "FONTERECURSOS", "CODIGOAPLICACAO",
                 "NUMEROCONTRATO", "ANOCONTRATO", "DATA"};
    // relata decides whether a problem is reported. When it is false, an empty FORN_IDENT leaves
    // v[0] at its default value, with no log line and ERRO_CC untouched.
    t.proprias = [](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        std::vector<fb::Value> v(7);
        // The lender's document as the journal holds it.
        if (!g.Vazio("FORN_IDENT")) {
            v[0] = g.Valor("FORN_IDENT");
        } else if (relata) {
            ctx.log.Erro(CAMPO_VAZIO(kPrefixo, "FORN_IDENT"));
            ctx.ERRO_CC = true;
        }
        v[1] = TIPO_CREDOR_CC(ctx, g, relata, kPrefixo);
        // The source goes through the two-digit integer helper here, whereas the daily revenue
        // kind uses FONTE_RECURSOS_CC with the whole form.
        v[2] =
            INTEIRO_DOIS_DIGITOS_CC(ctx, g, relata, "FONGRUPO", CAMPO_VAZIO(kPrefixo, "FONGRUPO"), kPrefixo);
        v[3] = CODIGO_APLICACAO_CC(
            ctx, g, relata,
            {kPrefixo, false,
             "(35)ANTECRECEITAORC - ERRO: CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO DIÁRIO "
             "RAZÃO NÃO PODE SER VAZIO"});
        v[4] = TEXTO_CC(ctx, g, relata, "NUMCONTRATO", CAMPO_VAZIO(kPrefixo, "NUMCONTRATO"));
        v[5] = TEXTO_CC(ctx, g, relata, "ANO_CONTRATO", CAMPO_VAZIO(kPrefixo, "ANO_CONTRATO"));
        v[6] = DATA_CC(ctx, g, relata, "DATA_XML", CAMPO_VAZIO(kPrefixo, "DATA_XML"));
        return v;
    };

    // The last parameter belongs to the common signature and is not used: the text needs only the
    // new row and the previous value.
    t.diferenca = [](const LinhaCC& nova, const std::string& anterior, const std::string&) {
        return INICIO_DIFERENCA("ANTECIPACAORECEITAORCAMENTARIA(35)", nova, anterior) + "PARA A " +
               Antecipacao(nova) + "!";
    };
    t.naoEncontrado = [](const LinhaCC& nova, const std::string&) {
        return "ANTECIPACAORECEITAORCAMENTARIA(35): " + Antecipacao(nova) + FIM_NAO_ENCONTRADO(nova);
    };

    // The stored type chooses the lender's identification, for the rows loaded from other entities too.
    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_AntecipacaoReceitaOrcamentaria_t r(no);
        r.Entidade(l.Inteiro("ENTIDADE_AUDESP"));
        r.Credor().Identifica(l.Texto("TIPOCREDOR"), l.Texto("NUMEROCREDOR"));
        r.FonteRecursos(l.Texto("FONTERECURSOS"));
        // The application code is the one optional element: an empty value leaves it out of the
        // record instead of writing it blank.
        if (!l.Vazio("CODIGOAPLICACAO")) r.CodigoAplicacao(l.Texto("CODIGOAPLICACAO"));
        r.NumeroContrato().Numero(l.Texto("NUMEROCONTRATO"));
        r.NumeroContrato().Ano(l.Texto("ANOCONTRATO"));
        // The date passes through the same DATA_XML_CC as in the messages, so log and file show it
        // alike.
        r.Data(DATA_XML_CC(l.Valor("DATA")));
    };
    return t;
}

}  // namespace

// The descriptor is built on the first call and kept until the program ends, so callers may hold
// the reference. C++ guarantees that this initialisation runs once, even with concurrent first
// calls.
const TipoContaCorrente& ANTECIPACAO_RECEITA_ORCAMENTARIA() {
    static const TipoContaCorrente t = Descreve();
    return t;
}
