// Kind 26, pre-commitments: one current account per administrative process (PROCESSO), issue date (DATA_XML),
// budget key (organ, budget unit and executing unit, função, subfunção, programa, ação, the expense category
// placed through the expense chart, source of funds and application code) and account. No switch changes its
// key, and its current accounts whose four amounts are zero are kept and written.
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

const std::string kPrefixo = "(26)PREEMPENHO - ERRO: ";

// The key of the messages from the executing unit on (the organ is not part of it).
std::string DaUE(const LinhaCC& nova) {
    return ", UE: " + nova.Texto("UE") + ", FUNÇÃO: " + nova.Texto("FUNCAO") +
           ", SUBFUNÇÃO: " + nova.Texto("SUBFUNCAO") + ", PROGRAMA: " + nova.Texto("PROGRAMA") +
           ", AÇÃO: " + nova.Texto("ACAO") + ", CLASSIFICAÇÃO: " + nova.Texto("CLASSIFICACAO") +
           ", FONTE: " + nova.Texto("FONTERECURSOS") +
           ", CÓDIGO APLICAÇÃO: " + nova.Texto("CODIGOAPLICACAO") +
           ", PROCESSO: " + nova.Texto("NUMPROCORGAO") +
           ", DATA DE EMISSÃO: " + DATA_XML_CC(nova.Valor("DATAEMISSAO")) + ", " + CONTA_ENTIDADE(nova);
}

TipoContaCorrente Descreve() {
    TipoContaCorrente t;
    t.Nomeia(26, "(26)PreEmpenho", "ERRO TAG: (26)PREEMPENHO", "ERRO TAG: (26)PREEMPENHO ",
             "PREEMPENHO(26): ERRO AO GRAVAR A TABELA DE PRÉ-EMPENHO (ADP_CCR_PREEMPENHO)!");
    t.mantemZerados = true;
    // The organ is not part of the key the earlier months are searched by.
    t.foraDaComparacao = {"ORGAO"};

    t.juncoes = JUNCOES_ENTIDADE_ORCAMENTARIA;
    t.juntaEmpresa = true;
    t.chave = [](const ContextoContasCorrentes&) {
        std::vector<ColunaChave> c{{"CONDIA_TCE.PROCESSO", "PROCESSO"}, {"CONDIA_TCE.DATA_XML", "DATA_XML"}};
        for (const ColunaChave& e : CHAVE_ENTIDADE_ORCAMENTARIA()) c.push_back(e);
        for (const ColunaChave& f : CHAVE_FUNCIONAL()) c.push_back(f);
        c.push_back({"CONDIA_TCE.CDCATEC", "CATEC"});
        for (const ColunaChave& v : CHAVE_VINCULO()) c.push_back(v);
        c.push_back({"CONDIA_TCE.FONGRUPO", "FONGRUPO"});
        c.push_back({"CONDIA_TCE.BALCO", "BALCO"});
        return c;
    };
    // The grouping's own order, so that the file comes out the same each run.
    t.ordem = {"UG",       "PROCESSO", "DATA_XML", "ORGAO",    "UO",        "UE",       "FUNCAO", "SUBFUNCAO",
               "PROGRAMA", "PROJATIV", "CATEC",    "VINGRUPO", "VINCODIGO", "FONGRUPO", "BALCO"};

    t.obrigatorios = [](const ContextoContasCorrentes&) {
        std::vector<CampoObrigatorio> c{CAMPO_FONGRUPO};
        for (const CampoObrigatorio& v : CAMPOS_VINCULO(true)) c.push_back(v);
        for (const CampoObrigatorio& e : CAMPOS_ENTIDADE_ORCAMENTARIA()) c.push_back(e);
        for (const CampoObrigatorio& f : CAMPOS_FUNCIONAL()) c.push_back(f);
        c.push_back(
            {"CONDIA_TCE.DATA_XML", "DATA_XML", "**Campo Data de Emissão (DATA_XML) não pode ser vazio"});
        c.push_back({"CONDIA_TCE.PROCESSO", "PROCESSO", "**Campo Processo (PROCESSO) não pode ser vazio"});
        c.push_back(CAMPO_BALCO);
        c.push_back(CAMPO_UG);
        return c;
    };
    t.linhaDetalhe = [](const LinhaCC& g) {
        return "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; PROCESSO: " + g.Texto("PROCESSO") +
               "; ORGÃO: " + g.Texto("ORGAO") + "; UO: " + g.Texto("UO") + "; UE: " + g.Texto("UE") +
               "; FUNÇÃO: " + g.Texto("FUNCAO") + "; SUBFUNÇÃO: " + g.Texto("SUBFUNCAO") +
               "; PROGRAMA: " + g.Texto("PROGRAMA") + "; PROJATIV: " + g.Texto("PROJATIV") +
               "; CATEC: " + g.Texto("CATEC") + "; FONTE: " + g.Texto("FONGRUPO") +
               "; VINCULO: " + g.Texto("VINGRUPO") + "." + g.Texto("VINCODIGO") +
               "; DATA: " + g.Texto("DATA_XML");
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
                 "CODIGOAPLICACAO",
                 "NUMPROCORGAO",
                 "DATAEMISSAO"};
    t.proprias = [](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        const std::string vazio = " DO DIÁRIO RAZÃO NÃO PODE SER VAZIO";
        std::vector<fb::Value> v = ENTIDADE_ORCAMENTARIA_CC(ctx, g, relata, kPrefixo);
        FUNCIONAL_CC(v, ctx, g, relata,
                     [&](const std::string& coluna) { return CAMPO_VAZIO(kPrefixo, coluna); });
        // The expense account of the category ("3" and its digits) gives the category; a refused one is kept
        // as that account.
        std::string x = "3";
        for (char c : g.Texto("CATEC"))
            if (c != '.') x += c;
        if (!ctx.DEVOLVE_CATEC(x) && relata) {
            ctx.log.Erro(kPrefixo + "MÓDULO CONTAS-EMPENHO->(" + g.Texto("PROCESSO") + ") CATEGORIA->" +
                         x.substr(1, 8) + " INVÁLIDA PARA AUDESP OU NECESSÁRIO O DESDOBRO!)");
            ctx.ERRO_CC = true;
        }
        v.push_back(x);
        v.push_back(FONTE_RECURSOS_CC(ctx, g, relata,
                                      {FormaFonte::Inteira, CAMPO_VAZIO(kPrefixo, "FONGRUPO"), kPrefixo}));
        v.push_back(CODIGO_APLICACAO_CC(
            ctx, g, relata, {kPrefixo, false, kPrefixo + "CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\"" + vazio}));
        v.push_back(TEXTO_CC(ctx, g, relata, "PROCESSO", CAMPO_VAZIO(kPrefixo, "PROCESSO")));
        v.push_back(DATA_CC(ctx, g, relata, "DATA_XML", CAMPO_VAZIO(kPrefixo, "DATA_XML")));
        return v;
    };

    t.diferenca = [](const LinhaCC& nova, const std::string& anterior, const std::string&) {
        return INICIO_DIFERENCA("PREEMPENHO(26)", nova, anterior) +
               "PARA O PREEMPENHO >= UO: " + nova.Texto("UO") + DaUE(nova) + "!";
    };
    t.naoEncontrado = [](const LinhaCC& nova, const std::string&) {
        return "PREEMPENHO(26): PREEMPENHO >= UO: " + nova.Texto("UO") + DaUE(nova) +
               FIM_NAO_ENCONTRADO(nova);
    };

    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_PreEmpenho_t r(no);
        REGISTRA_ENTIDADE_ORCAMENTARIA(r.EntidadeOrcamentaria(), l);
        REGISTRA_FUNCIONAL(r, l);
        r.ClassificacaoEconomicaDespesa(l.Texto("CLASSIFICACAO"));
        r.FonteRecursos(l.Texto("FONTERECURSOS"));
        if (!l.Vazio("CODIGOAPLICACAO")) r.CodigoAplicacao(l.Texto("CODIGOAPLICACAO"));
        r.NumeroProcessoNoOrgao(l.Texto("NUMPROCORGAO"));
        r.DataEmissao(DATA_XML_CC(l.Valor("DATAEMISSAO")));
    };
    return t;
}

}  // namespace

const TipoContaCorrente& PRE_EMPENHO() {
    static const TipoContaCorrente t = Descreve();
    return t;
}
