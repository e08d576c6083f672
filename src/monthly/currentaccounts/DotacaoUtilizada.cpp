// Kind 27, used appropriations: one current account per budget key (organ, budget unit and executing unit,
// função, subfunção, programa, ação, the expense category placed through the expense chart, source of funds
// and application code, always) and account. Its row loop asks about a pending cancel, and only current
// accounts with an opening balance are compared with the earlier months.
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

const std::string kPrefixo = "(27)DOTAÇÃOUTILIZADA - ERRO: ";

// The key of the messages from the organ on.
std::string Dotacao(const LinhaCC& nova) {
    return "ORGAO: " + nova.Texto("ORGAO") + ", UO: " + nova.Texto("UO") + ", UE: " + nova.Texto("UE") +
           ", FUNÇÃO: " + nova.Texto("FUNCAO") + ", SUBFUNÇÃO: " + nova.Texto("SUBFUNCAO") +
           ", PROGRAMA: " + nova.Texto("PROGRAMA") + ", AÇÃO: " + nova.Texto("ACAO") +
           ", CLASSIFICAÇÃO: " + nova.Texto("CLASSIFICACAO") +
           ", FONTE DE RECURSO: " + nova.Texto("FONTERECURSOS") +
           ", CODIGO APLICAÇÃO: " + nova.Texto("CODIGOAPLICACAO") + ", " + CONTA_ENTIDADE(nova);
}

TipoContaCorrente Descreve() {
    TipoContaCorrente t;
    t.Nomeia(
        27, "(27)DotacaoUtilizada", "ERRO TAG: (27)DOTACAOUTILIZADA", "ERRO TAG: (27)DOTACAOUTILIZADA ",
        "DOTACAOUTILIZADA(27): ERRO AO GRAVAR A TABELA DE DOTAÇÃO UTILIZADA (ADP_CCR_DOTACAOUTILIZADA)!");
    t.cancelamento = CancelamentoCC::Pergunta;
    t.comparaSoComSaldo = true;

    t.juncoes = JUNCOES_ENTIDADE_ORCAMENTARIA;
    t.juntaEmpresa = true;
    t.chave = [](const ContextoContasCorrentes&) {
        std::vector<ColunaChave> c = CHAVE_ENTIDADE_ORCAMENTARIA();
        for (const ColunaChave& f : CHAVE_FUNCIONAL()) c.push_back(f);
        c.push_back({"CONDIA_TCE.CDCATEC", "CATEC"});
        for (const ColunaChave& v : CHAVE_VINCULO()) c.push_back(v);
        c.push_back({"CONDIA_TCE.FONGRUPO", "FONGRUPO"});
        c.push_back({"CONDIA_TCE.BALCO", "BALCO"});
        return c;
    };
    // The grouping's own order, so that the file comes out the same each run.
    t.ordem = {"UG",       "ORGAO", "UO",       "UE",        "FUNCAO",   "SUBFUNCAO", "PROGRAMA",
               "PROJATIV", "CATEC", "VINGRUPO", "VINCODIGO", "FONGRUPO", "BALCO"};

    t.obrigatorios = [](const ContextoContasCorrentes&) {
        std::vector<CampoObrigatorio> c{CAMPO_FONGRUPO};
        for (const CampoObrigatorio& v : CAMPOS_VINCULO(true)) c.push_back(v);
        for (const CampoObrigatorio& e : CAMPOS_ENTIDADE_ORCAMENTARIA()) c.push_back(e);
        for (const CampoObrigatorio& f : CAMPOS_FUNCIONAL()) c.push_back(f);
        c.push_back(CAMPO_BALCO);
        c.push_back(CAMPO_UG);
        return c;
    };
    t.linhaDetalhe = [](const LinhaCC& g) {
        return "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; ORGÃO: " + g.Texto("ORGAO") +
               "; UO: " + g.Texto("UO") + "; UE: " + g.Texto("UE") + "; FUNÇÃO: " + g.Texto("FUNCAO") +
               "; SUBFUNÇÃO: " + g.Texto("SUBFUNCAO") + "; PROGRAMA: " + g.Texto("PROGRAMA") +
               "; PROJATIV: " + g.Texto("PROJATIV") + "; CATEC: " + g.Texto("CATEC") +
               "; FONTE: " + g.Texto("FONGRUPO") + "; VINCULO: " + g.Texto("VINGRUPO") + "." +
               g.Texto("VINCODIGO");
    };

    t.colunas = {"ORGAO",
                 "UO",
                 "UE",
                 "FUNCAO",
                 "SUBFUNCAO",
                 "PROGRAMA",
                 "ACAO",
                 "CLASSIFICACAO",
                 "FONTERECURSOS",
                 "CODIGOAPLICACAO"};
    t.proprias = [](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        const std::string vazio = " DO DIÁRIO RAZÃO NÃO PODE SER VAZIO";
        std::vector<fb::Value> v = ENTIDADE_ORCAMENTARIA_CC(ctx, g, relata, kPrefixo);
        FUNCIONAL_CC(v, ctx, g, relata,
                     [&](const std::string& coluna) { return CAMPO_VAZIO(kPrefixo, coluna); });
        // The expense account of the category ("3" and its digits) gives the category; a refused one is kept
        // as that account; without a category the column stays empty.
        std::string digitos;
        for (char c : g.Texto("CATEC"))
            if (c != '.') digitos += c;
        if (digitos.find_first_not_of(" \t") == std::string::npos) {
            if (relata) {
                ctx.log.Erro(kPrefixo + "MÓDULO CONTAS->CATEGORIA NÃO PODE SER VAZIO");
                ctx.ERRO_CC = true;
            }
            v.push_back(fb::Value{});
        } else {
            std::string x = "3" + digitos;
            if (!ctx.DEVOLVE_CATEC(x) && relata) {
                ctx.log.Erro(kPrefixo + "MÓDULO CONTAS->(" + g.Texto("CATEC") + ") CATEGORIA->" +
                             x.substr(1, 8) + " INVÁLIDA PARA AUDESP OU NECESSÁRIO O DESDOBRO!)");
                ctx.ERRO_CC = true;
            }
            v.push_back(x);
        }
        v.push_back(FONTE_RECURSOS_CC(ctx, g, relata,
                                      {FormaFonte::Inteira, CAMPO_VAZIO(kPrefixo, "FONGRUPO"), kPrefixo}));
        v.push_back(CODIGO_APLICACAO_CC(
            ctx, g, relata, {kPrefixo, false, kPrefixo + "CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\"" + vazio}));
        // January's reminder: the opening entries must carry the code (not a finding of the kind).
        if (relata && fb::IsNull(v.back()) && ctx.mes == 1)
            ctx.log.Erro(
                "DOTACAOUTILIZADA(27): CÓDIGO DE APLICAÇÃO NÃO PODE SER VAZIO!!!\rEFETUE NOVAMENTE O "
                "LANÇAMENTO DE ABERTURA!!!");
        return v;
    };

    t.diferenca = [](const LinhaCC& nova, const std::string& anterior, const std::string&) {
        return INICIO_DIFERENCA("DOTACAOUTILIZADA(27)", nova, anterior) +
               "PARA A DOTAÇÃO >= " + Dotacao(nova) + "!";
    };
    t.naoEncontrado = [](const LinhaCC& nova, const std::string&) {
        return "DOTACAOUTILIZADA(27): DOTAÇÃO >= " + Dotacao(nova) + FIM_NAO_ENCONTRADO(nova);
    };

    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_DotacaoUtilizada_t r(no);
        REGISTRA_ENTIDADE_ORCAMENTARIA(r.EntidadeOrcamentaria(), l);
        REGISTRA_FUNCIONAL(r, l);
        r.ClassificacaoDespesa(l.Texto("CLASSIFICACAO"));
        r.FonteRecursos(l.Texto("FONTERECURSOS"));
        if (!l.Vazio("CODIGOAPLICACAO")) r.CodigoAplicacao(l.Texto("CODIGOAPLICACAO"));
    };
    return t;
}

}  // namespace

const TipoContaCorrente& DOTACAO_UTILIZADA() {
    static const TipoContaCorrente t = Descreve();
    return t;
}
