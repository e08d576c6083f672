// Kind 18, daily revenue collection: one current account per entity, account, revenue classification (the
// journal's revenue code placed through the revenue chart), source of funds, application code and day of the
// collection (the journal's DATA_XML). After its rows are stored, the period's revenue of the modules is
// checked against the journal's.
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

const std::string kPrefixo = "(18)ARRECADAÇÃODIARIA - ERRO: ";

// Both log messages of the kind end up here, so a difference and a missing account are described
// in the same terms. The row must carry the stored names, such as CLASSIFICACAO and MESDIA, not
// CODRE and DATA_XML.
std::string Arrecadacao(const LinhaCC& nova) {
    return "CLASSIFICAÇÃO: " + nova.Texto("CLASSIFICACAO") +
           ", FONTE DE RECURSO: " + nova.Texto("FONTERECURSOS") +
           ", CÓDIGO DE APLICAÇÃO: " + nova.Texto("CODIGOAPLICACAO") +
           ", MÊS/DIA: " + DATA_XML_CC(nova.Valor("MESDIA")) + ", " + CONTA_ENTIDADE(nova);
}

// Joins the steps of the kind: chave groups the journal, proprias converts a grouped row into the
// values of t.colunas, registro writes a stored row to the XML, and aposGravar adds a check that
// looks at the period as a whole instead of at one row.
TipoContaCorrente Descreve() {
    TipoContaCorrente t;
    t.Nomeia(
        18, "(18)ArrecadacaoDiaria", "ERRO TAG: (18)ARRECADACAODIARIA", "ERRO TAG: (18)ARRECADACAODIARIA ",
        "ARRECADACAODIARIA(18): ERRO AO GRAVAR A TABELA DE ARRECADAÇÃO DIÁRIA (ADP_CCR_ARRECADACAODIARIA)!");

    t.chave = [](const ContextoContasCorrentes&) {
        std::vector<ColunaChave> c = CHAVE_VINCULO();
        c.push_back({"CONDIA_TCE.FONGRUPO", "FONGRUPO"});
        c.push_back({"CONDIA_TCE.CODRE", "CODRE"});
        c.push_back({"CONDIA_TCE.DATA_XML", "DATA_XML"});
        c.push_back({"CONDIA_TCE.BALCO", "BALCO"});
        return c;
    };
    // Names the same columns as the key by their bare aliases; a column added to the key should be
    // added here to keep the output order fully determined.
    t.ordem = {"UG", "VINGRUPO", "VINCODIGO", "FONGRUPO", "CODRE", "DATA_XML", "BALCO"};

    t.obrigatorios = [](const ContextoContasCorrentes&) {
        std::vector<CampoObrigatorio> c{CAMPO_FONGRUPO};
        for (const CampoObrigatorio& v : CAMPOS_VINCULO(true)) c.push_back(v);
        c.push_back({"CONDIA_TCE.CODRE", "CODRE", "**Campo Código da Receita (CODRE) não pode ser vazio"});
        c.push_back(
            {"CONDIA_TCE.DATA_XML", "DATA_XML", "**Campo Data da Arrecadação (DATA_XML) não pode ser vazio"});
        c.push_back(CAMPO_BALCO);
        c.push_back(CAMPO_UG);
        return c;
    };
    // Describes a grouped journal row, hence the journal's names. The two vínculo parts are joined
    // by a point: VINGRUPO 110 and VINCODIGO 000 read as 110.000.
    t.linhaDetalhe = [](const LinhaCC& g) {
        return "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; RECEITA: " + g.Texto("CODRE") +
               "; FONTE: " + g.Texto("FONGRUPO") + "; VINCULO: " + g.Texto("VINGRUPO") + "." +
               g.Texto("VINCODIGO") + "; DATA: " + g.Texto("DATA_XML");
    };

    // proprias fills its four values in exactly this order, from v[0] for CLASSIFICACAO to v[3]
    // for MESDIA.
    t.colunas = {"CLASSIFICACAO", "FONTERECURSOS", "CODIGOAPLICACAO", "MESDIA"};
    t.proprias = [](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        const std::string vazio = " DO DIÁRIO RAZÃO NÃO PODE SER VAZIO";
        std::vector<fb::Value> v(4);
        // A copy, so the grouped row keeps the journal's code whatever happens to c.
        std::string c = g.Texto("CODRE");
        // The lookup stands before relata on purpose: with the operands swapped, short-circuiting
        // would skip it whenever relata is false, and v[0] would take a code that never went
        // through it.
        if (!ctx.DEVOLVE_CODRE(c) && relata) {
            ctx.log.Erro(kPrefixo + "MÓDULO CONTAS -  CODIGO DE RECEITA " + c + " INVÁLIDO PARA AUDESP");
            ctx.ERRO_CC = true;
        }
        // Stored even when the lookup failed; in that case ERRO_CC, set only if relata is true, is
        // what marks the problem.
        v[0] = c;
        v[1] = FONTE_RECURSOS_CC(ctx, g, relata,
                                 {FormaFonte::Inteira, kPrefixo + "CAMPO \"FONGRUPO\"" + vazio, kPrefixo});
        v[2] = CODIGO_APLICACAO_CC(
            ctx, g, relata, {kPrefixo, false, kPrefixo + "CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\"" + vazio});
        v[3] = DATA_CC(ctx, g, relata, "DATA_XML", kPrefixo + "CAMPO \"DATA_XML\"" + vazio);
        return v;
    };

    t.diferenca = [](const LinhaCC& nova, const std::string& anterior, const std::string&) {
        return INICIO_DIFERENCA("ARRECADACAODIARIA(18)", nova, anterior) +
               "PARA A RECEITA >= " + Arrecadacao(nova) + "!";
    };
    t.naoEncontrado = [](const LinhaCC& nova, const std::string&) {
        return "ARRECADACAODIARIA(18): " + Arrecadacao(nova) + FIM_NAO_ENCONTRADO(nova);
    };

    // The modules' revenue of the period against the journal's, whether or not the kind had rows.
    t.aposGravar = [](ContextoContasCorrentes& ctx) {
        // A failed check only raises the error flag; it does not stop the generation from here.
        if (!ctx.CONFERE_RECEITAS_DIARIO()) ctx.ERRO_CC = true;
    };

    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_ArrecadacaoDiaria_t r(no);
        r.Entidade(l.Inteiro("ENTIDADE_AUDESP"));
        r.ClassificacaoEconomicaReceita(l.Texto("CLASSIFICACAO"));
        r.FonteRecursos(l.Texto("FONTERECURSOS"));
        // Without an application code the element is omitted, not written empty.
        if (!l.Vazio("CODIGOAPLICACAO")) r.CodigoAplicacao(l.Texto("CODIGOAPLICACAO"));
        // MesDia receives the text DATA_XML_CC makes of the stored date, the same text the
        // messages show.
        r.MesDia(DATA_XML_CC(l.Valor("MESDIA")));
    };
    return t;
}

}  // namespace

// One shared descriptor, created on the first call; its lambdas hold no state, and what varies
// between runs comes in through the context.
const TipoContaCorrente& ARRECADACAO_DIARIA() {
    static const TipoContaCorrente t = Descreve();
    return t;
}
