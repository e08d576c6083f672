// Kind 8, appropriation changes: kind 7's current account (the budget key and account, with the same switches
// VINC_AUDESP and CONVERSAO_DIARIO) per publication date of the act that changed it (the journal's DATA_XML).
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

// At namespace scope, so the lambdas below can use it without capturing it.
const std::string kPrefixo = "(8)ALTERAÇÃODOTAÇÃOORÇAMENTÁRIA - ERRO: ";

// The one question that key, order, mandatory fields, detail line, values and messages all ask.
// They have to agree: VINGRUPO and VINCODIGO are in the grouped row only when the key added them.
bool Opcao(const ContextoContasCorrentes& ctx) { return OPCAO_VINCULO(ctx, OpcaoVinculo::VINC_AUDESP); }

// The key of the messages from the organ to the source of funds.
std::string Dotacao(const LinhaCC& nova) {
    // Reads the working table's names, so the journal's PROJATIV and CATEC appear here as ACAO and
    // CLASSIFICACAO.
    return "ORGÃO: " + nova.Texto("ORGAO") + ", UO: " + nova.Texto("UO") + ", UE: " + nova.Texto("UE") +
           ", FUNÇÃO: " + nova.Texto("FUNCAO") + ", SUBFUNÇÃO: " + nova.Texto("SUBFUNCAO") +
           ", PROGRAMA: " + nova.Texto("PROGRAMA") + ", AÇÃO: " + nova.Texto("ACAO") +
           ", CLASSIFICAÇÃO: " + nova.Texto("CLASSIFICACAO") +
           ", FONTE DE RECURSO: " + nova.Texto("FONTERECURSOS");
}

// Kept apart from Dotacao, as is the application code below, because the two messages put them in
// different orders.
std::string Publicacao(const LinhaCC& nova) {
    return "DATA PUBL.: " + DATA_XML_CC(nova.Valor("DATAPUBLICACAOATO"));
}

std::string Aplicacao(const LinhaCC& nova) { return "CODIGO APLICAÇÃO: " + nova.Texto("CODIGOAPLICACAO"); }

// The descriptor is built once, but VINC_AUDESP and CONVERSAO_DIARIO are read from the context of
// each run. That is why the members ending in NaRodada are used: a switch read here would stay
// frozen at its first value.
TipoContaCorrente Descreve() {
    TipoContaCorrente t;
    t.numero = 8;
    t.tabela = TABELA_CONTA_CORRENTE(8);
    t.nomeLog = "(8)AlteraçãoDotaçãoOrçamentária";
    t.tagLinha1 = "ERRO TAG: (8)ALTERACAODOTACAOORCAMENTARIA";
    t.tagLinha2 = "ERRO TAG: (8)ALTERACAODOTACAOORCAMENTARIA ";
    t.erroGravacao =
        "ALTERACAODOTACAOORCAMENTARIA(8): ERRO AO GRAVAR A TABELA DE ALTERAÇÃO DE DOTAÇÃO "
        "(ADP_CCR_ALTERACAODOTACAO)!";

    t.juncoes = JUNCOES_ENTIDADE_ORCAMENTARIA;
    t.juntaEmpresa = true;
    // DATA_XML in the key splits one appropriation by act: changes published on 5 and 20 March
    // give two current accounts, and two changes of 5 March give one.
    t.chave = [](const ContextoContasCorrentes& ctx) {
        std::vector<ColunaChave> c = CHAVE_ENTIDADE_ORCAMENTARIA();
        for (const ColunaChave& f : CHAVE_FUNCIONAL()) c.push_back(f);
        c.push_back(CHAVE_CATEC(ctx));
        c.push_back({"CONDIA_TCE.FONGRUPO", "FONGRUPO"});
        if (Opcao(ctx))
            for (const ColunaChave& v : CHAVE_VINCULO_OPCAO()) c.push_back(v);
        c.push_back({"CONDIA_TCE.DATA_XML", "DATA_XML"});
        c.push_back({"CONDIA_TCE.BALCO", "BALCO"});
        return c;
    };
    // The grouping's own order, so that the file comes out the same each run.
    t.ordemNaRodada = [](const ContextoContasCorrentes& ctx) {
        std::vector<std::string> o{"UG",        "ORGAO",    "UO",       "UE",    "FUNCAO",
                                   "SUBFUNCAO", "PROGRAMA", "PROJATIV", "CATEC", "FONGRUPO"};
        // Placed between source of funds and date, as in the key. Without the option these columns
        // are not grouped and must not be named in the order.
        if (Opcao(ctx)) o.insert(o.end(), {"VINGRUPO", "VINCODIGO"});
        o.push_back("DATA_XML");
        o.push_back("BALCO");
        return o;
    };

    // The code's fields are demanded only with the option, so a run without it does not complain
    // about entries that lack them.
    t.obrigatorios = [](const ContextoContasCorrentes& ctx) {
        std::vector<CampoObrigatorio> c{CAMPO_FONGRUPO};
        if (Opcao(ctx))
            for (const CampoObrigatorio& v : CAMPOS_VINCULO(false)) c.push_back(v);
        for (const CampoObrigatorio& e : CAMPOS_ENTIDADE_ORCAMENTARIA()) c.push_back(e);
        for (const CampoObrigatorio& f : CAMPOS_FUNCIONAL()) c.push_back(f);
        c.push_back(
            {"CONDIA_TCE.DATA_XML", "DATA_XML", "**Campo Data da Alteração (DATA_XML) não pode ser vazio"});
        c.push_back(CAMPO_BALCO);
        c.push_back(CAMPO_UG);
        return c;
    };
    t.linhaDetalheNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& g) {
        std::string s = "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; ORGAO: " + g.Texto("ORGAO") +
                        "; UO: " + g.Texto("UO") + "; UE: " + g.Texto("UE") +
                        "; FUNÇÃO: " + g.Texto("FUNCAO") + "; SUBFUNÇÃO: " + g.Texto("SUBFUNCAO") +
                        "; PROGRAMA: " + g.Texto("PROGRAMA") + "; PROJATIV: " + g.Texto("PROJATIV") +
                        "; CATEC: " + g.Texto("CATEC") + "; FONTE: " + g.Texto("FONGRUPO");
        // Group 110 and code 000 read "; VINCULO: 110.000".
        if (Opcao(ctx)) s += "; VINCULO: " + g.Texto("VINGRUPO") + "." + g.Texto("VINCODIGO");
        return s + "; DATA: " + g.Texto("DATA_XML");
    };

    // Eleven columns whatever the options are, so proprias must deliver a value for each of them,
    // in this order.
    t.colunas = {"ORGAO",
                 "UO",
                 "UE",
                 "FUNCAO",
                 "SUBFUNCAO",
                 "PROGRAMA",
                 "ACAO",
                 "CLASSIFICACAO",
                 "FONTERECURSOS",
                 "CODIGOAPLICACAO",
                 "DATAPUBLICACAOATO"};
    t.proprias = [](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        const std::string vazio = " DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!";
        std::vector<fb::Value> v = ENTIDADE_ORCAMENTARIA_CC(ctx, g, relata, kPrefixo);
        // Appends to `v`, so it has to run right after the budget entity and before the
        // classification. The lambda builds the empty-field message for the column it is given.
        FUNCIONAL_CC(v, ctx, g, relata, [&](const std::string& coluna) {
            return kPrefixo + "CAMPO \"" + coluna + "\"" + vazio;
        });
        std::string c = CLASSIFICACAO_DESPESA(g.Texto("CATEC"), CONVERSAO_DIARIO(ctx));
        // An empty classification is stored as NULL in either case; `relata` decides only whether
        // it is logged and marks the run through ERRO_CC.
        if (c.empty() && relata) {
            ctx.log.Erro(kPrefixo + "CAMPO \"CATEC\"" + vazio);
            ctx.ERRO_CC = true;
        }
        v.push_back(c.empty() ? fb::Value{} : fb::Value{c});
        v.push_back(FONTE_RECURSOS_CC(
            ctx, g, relata, {FormaFonte::ZerosEsquerda, kPrefixo + "CAMPO \"FONGRUPO\"" + vazio, kPrefixo}));
        // Without the option a NULL holds the place. Leaving the value out would move the date
        // into CODIGOAPLICACAO.
        v.push_back(Opcao(ctx) ? CODIGO_APLICACAO_CC(ctx, g, relata, {kPrefixo, true, ""}) : fb::Value{});
        v.push_back(DATA_CC(ctx, g, relata, "DATA_XML", kPrefixo + "CAMPO \"DATA_XML\"" + vazio));
        return v;
    };

    // With the option the difference names the code before the date, the not-found line after it.
    t.diferencaNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& nova,
                             const std::string& anterior, const std::string&) {
        // Without the option the date follows the source of funds directly; the code brings its
        // own separator, so no double comma appears.
        return INICIO_DIFERENCA("ALTERACAODOTACAOORCAMENTARIA(8)", nova, anterior) +
               "PARA A DOTAÇÃO >= " + Dotacao(nova) + ", " + (Opcao(ctx) ? Aplicacao(nova) + ", " : "") +
               Publicacao(nova) + ", " + CONTA_ENTIDADE(nova) + "!";
    };
    t.naoEncontradoNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& nova,
                                 const std::string&) {
        return "ALTERACAODOTACAOORCAMENTARIA(8): DOTAÇÃO >= " + Dotacao(nova) + ", " + Publicacao(nova) +
               ", " + (Opcao(ctx) ? Aplicacao(nova) + ", " : "") + CONTA_ENTIDADE(nova) +
               FIM_NAO_ENCONTRADO(nova);
    };

    // Reads the working table only and needs no context: whether the option was on shows in the
    // stored row.
    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_AlteracaoDotacaoOrcamentaria_t r(no);
        REGISTRA_ENTIDADE_ORCAMENTARIA(r.EntidadeOrcamentaria(), l);
        REGISTRA_FUNCIONAL(r, l);
        r.ClassificacaoEconomicaDespesa(l.Texto("CLASSIFICACAO"));
        r.FonteRecursos(l.Texto("FONTERECURSOS"));
        // NULL when the run had no option; the element is then left out of the file instead of
        // being written empty.
        if (!l.Vazio("CODIGOAPLICACAO")) r.CodigoAplicacao(l.Texto("CODIGOAPLICACAO"));
        r.DataPublicacaoAto(DATA_XML_CC(l.Valor("DATAPUBLICACAOATO")));
    };
    return t;
}

}  // namespace

const TipoContaCorrente& ALTERACAO_DOTACAO_ORCAMENTARIA() {
    // Built at the first call and reused afterwards, so the returned reference stays valid until
    // the program ends.
    static const TipoContaCorrente t = Descreve();
    return t;
}
