// Kind 9, the issue of commitments: one current account per budget entity, budget classification (function,
// subfunction, program, action, expense classification, source of funds, application code), commitment
// (number, year, type), creditor, expense regime, bidding, issue date and account.
//
// A row is with bidding when its modality (LICIT) is given and is none of "5", "6" and "9": it keeps the
// modality and the bidding number; any other row keeps its modality (or "5") as an expense without bidding,
// and its bidding number is no part of its current account. The expense classification comes from the
// journal's economic category through the chart's expense accounts. After its rows are stored, the period's
// committed expense of the commitments module is compared with the journal's.
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"
#include "platform/data/Values.h"

namespace {

const std::string kPrefixo = "(9)EMISSÃOEMPENHO - ERRO: ";
const std::string kRotulo = "EMISSAOEMPENHO(9)";

std::string Apara(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

bool ComLicitacao(const std::string& licit) {
    return !licit.empty() && licit != "5" && licit != "6" && licit != "9";
}

// The expense classification of the category: "3" and its digits converted through the chart's expense
// accounts; refused, the nine characters as they were.
fb::Value Classificacao(ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
    std::string x = "3";
    for (char c : g.Texto("CATEC"))
        if (c != '.') x += c;
    const std::string original = x;
    // The conversion marks the log's row on a refusal; a group that only holds balances before the period
    // reports nothing.
    int imagem = ctx.log.i() >= 0 ? ctx.log.Linhas()[static_cast<size_t>(ctx.log.i())].imagem : -1;
    bool ok = ctx.DEVOLVE_CATEC(x);
    if (!ok && !relata && imagem >= 0) ctx.log.Imagem(imagem);
    if (!ok && relata) {
        ctx.log.Erro(kPrefixo + "MÓDULO CONTAS-EMPENHO->(" + g.Texto("NDOC") + ") CATEGORIA->" +
                     original.substr(1, 8) + " INVÁLIDA PARA AUDESP OU NECESSÁRIO O DESDOBRO!)");
        ctx.ERRO_CC = true;
    }
    return ok ? x : original;
}

// The current account in the messages of the comparison (the bidding columns are part of the match, not of
// the text).
std::string Chave(const LinhaCC& n) {
    return "EMPENHO >= ORGÃO: " + n.Texto("ORGAO") + ", UO: " + n.Texto("UO") + ", UE: " + n.Texto("UE") +
           ", FUNÇÃO: " + n.Texto("FUNCAO") + ", SUBFUNÇÃO: " + n.Texto("SUBFUNCAO") +
           ", PROGRAMA: " + n.Texto("PROGRAMA") + ", AÇÃO: " + n.Texto("ACAO") +
           ", CLASSIFICAÇÃO: " + n.Texto("CLASSIFICACAO") +
           ", FONTE DE RECURSO: " + n.Texto("FONTERECURSOS") + ", " +
           "CODIGO APLICACAÇÃO: " + n.Texto("CODIGOAPLICACAO") + ", EMPENHO: " + n.Texto("NUMEROEMPENHO") +
           ", " + "ANO EMPENHO: " + n.Texto("ANOEMPENHO") + ", TIPO CREDOR: " + n.Texto("TIPOCREDOR") +
           ", NUMERO CREDOR: " + n.Texto("NUMEROCREDOR") + ", " + "TIPO EMPENHO: " + n.Texto("TIPOEMPENHO") +
           ", " + "DATA EMPENHO: " + DATA_XML_CC(n.Valor("DATAEMISSAO"));
}

TipoContaCorrente Descreve() {
    TipoContaCorrente t;
    t.Nomeia(9, "(9)EmissãoEmpenho", "ERRO TAG: (9)EMISSAOEMPENHO", "ERRO TAG: (9)EMISSAOEMPENHO ",
             "EMISSAOEMPENHO(9): ERRO AO GRAVAR A TABELA DE EMISSÃO DE EMPENHO (ADP_CCR_EMISSAOEMPENHO)!");
    // The question comes first: a cancel leaves no trace of the kind.
    t.pergunta = PerguntaCC::AntesDaVerificacao;

    t.juntaEmpresa = true;
    t.juncoes = JUNCOES_ENTIDADE_ORCAMENTARIA;
    t.chave = [](const ContextoContasCorrentes&) {
        std::vector<ColunaChave> c = CHAVE_ENTIDADE_ORCAMENTARIA();
        std::vector<ColunaChave> resto = {
            {"CONDIA_TCE.CDFUNCAO", "FUNCAO"},     {"CONDIA_TCE.CDSUBFUNCAO", "SUBFUNCAO"},
            {"CONDIA_TCE.CDPROGRAMA", "PROGRAMA"}, {"CONDIA_TCE.CDPROJATIV", "PROJATIV"},
            {"CONDIA_TCE.CDCATEC", "CATEC"},       {"CONDIA_TCE.FONGRUPO", "FONGRUPO"}};
        c.insert(c.end(), resto.begin(), resto.end());
        for (const ColunaChave& v : CHAVE_VINCULO()) c.push_back(v);
        resto = {{"CONDIA_TCE.NDOC", "NDOC"},
                 {"CONDIA_TCE.ANO_DOC", "ANO_DOC"},
                 {"CONDIA_TCE.TPEM_NDOC", "TPEM_NDOC"},
                 {"CONDIA_TCE.FORN_TIPO", "FORN_TIPO"},
                 {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT"},
                 {"CONDIA_TCE.REGIMEDESPESA", "REGIMEDESPESA"},
                 {"CONDIA_TCE.LICIT", "LICIT"},
                 {"CONDIA_TCE.NUMLIC", "NUMLIC"},
                 {"CONDIA_TCE.DATA_XML", "DATA_XML"},
                 {"CONDIA_TCE.BALCO", "BALCO"}};
        c.insert(c.end(), resto.begin(), resto.end());
        return c;
    };
    // By commitment number, then the rest of the key, so that every run gives the rows in the same order.
    t.ordem = {"NDOC",          "UG",        "ANO_DOC",    "TPEM_NDOC", "LICIT", "NUMLIC",
               "REGIMEDESPESA", "FORN_TIPO", "FORN_IDENT", "ORGAO",     "UO",    "UE",
               "FUNCAO",        "SUBFUNCAO", "PROGRAMA",   "PROJATIV",  "CATEC", "FONGRUPO",
               "VINGRUPO",      "VINCODIGO", "DATA_XML",   "BALCO"};

    t.obrigatorios = [](const ContextoContasCorrentes&) {
        std::vector<CampoObrigatorio> c = {CAMPO_FONGRUPO};
        for (const CampoObrigatorio& v : CAMPOS_VINCULO(true)) c.push_back(v);
        for (const CampoObrigatorio& e : CAMPOS_ENTIDADE_ORCAMENTARIA()) c.push_back(e);
        std::vector<CampoObrigatorio> resto = {
            {"CONDIA_TCE.CDFUNCAO", "CDFUNCAO", "**Campo Função (CDFUNCAO) não pode ser vazio"},
            {"CONDIA_TCE.CDSUBFUNCAO", "CDSUBFUNCAO", "**Campo SubFunção (CDSUBFUNCAO) não pode ser vazio"},
            {"CONDIA_TCE.CDPROGRAMA", "CDPROGRAMA", "**Campo Programa (CDPROGRAMA) não pode ser vazio"},
            {"CONDIA_TCE.CDPROJATIV", "CDPROJATIV", "**Campo Programa (CDPROJATIV) não pode ser vazio"},
            {"CONDIA_TCE.CDCATEC", "CDCATEC", "**Campo Categoria Econômica (CDCATEC) não pode ser vazio"},
            {"CONDIA_TCE.DATA_XML", "DATA_XML", "**Campo Data de Emissão (DATA_XML) não pode ser vazio"},
            {"CONDIA_TCE.NDOC", "NDOC", "**Campo Número do Empenho (NDOC) não pode ser vazio"},
            {"CONDIA_TCE.ANO_DOC", "ANO_DOC", "**Campo Ano do Empenho (ANO_DOC) não pode ser vazio"},
            {"CONDIA_TCE.LICIT", "LICIT", "**Campo Código da Licitação (LICIT) não pode ser vazio"},
            // The bidding number: an entry without one is listed unless its modality is "5", "6" or "9",
            // a blank modality included; its line only when the modality names a bidding (a blank one has
            // its own line).
            {"CASE WHEN TRIM(CONDIA_TCE.LICIT) NOT IN ('', '5', '6', '9') THEN CONDIA_TCE.NUMLIC ELSE '-' "
             "END",
             "NUMLIC_LICITACAO", "**Campo Número da Licitação (NUMLIC) não pode ser vazio", true,
             "TRIM(CONDIA_TCE.LICIT) NOT IN ('5', '6', '9') AND CONDIA_TCE.NUMLIC IS NULL"},
            CAMPO_FORN_TIPO,
            CAMPO_FORN_IDENT,
            {"CONDIA_TCE.REGIMEDESPESA", "REGIMEDESPESA",
             "**Campo Regime da Despesa (REGIMEDESPESA) não pode ser vazio"},
            {"CONDIA_TCE.TPEM_NDOC", "TPEM_NDOC",
             "**Campo Código do Tipo do Empenho (TPEM_NDOC) não pode ser vazio"},
            CAMPO_BALCO,
            CAMPO_UG};
        c.insert(c.end(), resto.begin(), resto.end());
        return c;
    };
    t.linhaDetalhe = [](const LinhaCC& g) {
        return "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; EMPENHO: " + g.Texto("NDOC") +
               "; ANO: " + g.Texto("ANO_DOC") + "; TIPO EMP.: " + g.Texto("TPEM_NDOC") +
               "; LICIT: " + g.Texto("LICIT") + "; NUMLIC: " + g.Texto("NUMLIC") +
               "; REGIME: " + g.Texto("REGIMEDESPESA") + "; TIPO FORNEC: " + g.Texto("FORN_TIPO") +
               "; FORNECEDOR: " + g.Texto("FORN_IDENT") + "; ORGÃO: " + g.Texto("ORGAO") +
               "; UO: " + g.Texto("UO") + "; UE: " + g.Texto("UE") + "; FUNÇÃO: " + g.Texto("FUNCAO") +
               "; SUBFUNÇÃO: " + g.Texto("SUBFUNCAO") + "; PROGRAMA: " + g.Texto("PROGRAMA") +
               "; PROJATIV: " + g.Texto("PROJATIV") + "; CATEC: " + g.Texto("CATEC") +
               "; FONTE: " + g.Texto("FONGRUPO") + "; VINCULO: " + g.Texto("VINGRUPO") + "." +
               g.Texto("VINCODIGO") + "; DATA: " + g.Texto("DATA_XML");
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
                 "NUMEROEMPENHO",
                 "ANOEMPENHO",
                 "TIPOEMPENHO",
                 "TIPOCREDOR",
                 "NUMEROCREDOR",
                 "REGIMEDESPESA",
                 "DESPESACOMLICITACAO",
                 "NUMEROLICITACAO",
                 "DESPESASEMLICITACAO",
                 "DATAEMISSAO"};
    t.proprias = [](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        std::vector<fb::Value> v = ENTIDADE_ORCAMENTARIA_CC(ctx, g, relata, kPrefixo);
        FUNCIONAL_CC(v, ctx, g, relata, [](const std::string& coluna) {
            return CAMPO_VAZIO(kPrefixo, coluna == "FUNCAO" ? "FUNÇÃO" : coluna);
        });
        v.push_back(Classificacao(ctx, g, relata));
        RegraFonte fonte;
        fonte.forma = FormaFonte::ZerosEsquerda;
        fonte.linhaVazio = CAMPO_VAZIO(kPrefixo, "FONGRUPO");
        fonte.prefixo = kPrefixo;
        v.push_back(FONTE_RECURSOS_CC(ctx, g, relata, fonte));
        RegraCodigoAplicacao aplicacao;
        aplicacao.prefixo = kPrefixo;
        aplicacao.linhaVazio =
            kPrefixo + "CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO";
        v.push_back(CODIGO_APLICACAO_CC(ctx, g, relata, aplicacao));
        v.push_back(TEXTO_CC(ctx, g, relata, "NDOC", CAMPO_VAZIO(kPrefixo, "NDOC")));
        v.push_back(TEXTO_CC(ctx, g, relata, "ANO_DOC", CAMPO_VAZIO(kPrefixo, "ANO_DOC")));
        v.push_back(INTEIRO_DOIS_DIGITOS_CC(ctx, g, relata, "TPEM_NDOC", CAMPO_VAZIO(kPrefixo, "TPEM_NDOC"),
                                            kPrefixo));
        v.push_back(INTEIRO_DOIS_DIGITOS_CC(ctx, g, relata, "FORN_TIPO", CAMPO_VAZIO(kPrefixo, "FORN_TIPO"),
                                            kPrefixo));
        v.push_back(TEXTO_CC(ctx, g, relata, "FORN_IDENT", CAMPO_VAZIO(kPrefixo, "FORN_IDENT")));
        v.push_back(TEXTO_CC(ctx, g, relata, "REGIMEDESPESA", CAMPO_VAZIO(kPrefixo, "REGIMEDESPESA")));
        // Bidding: the modality and number of a bidding (a missing number is "0/0000", a finding), or the
        // modality of an expense without bidding ("5" when none is given, no finding).
        const std::string licit = Apara(g.Texto("LICIT"));
        if (ComLicitacao(licit)) {
            v.push_back(licit);
            std::string numero = Apara(g.Texto("NUMLIC"));
            if (numero.empty()) {
                if (relata) {
                    ctx.log.Erro(CAMPO_VAZIO(kPrefixo, "NUMLIC"));
                    ctx.ERRO_CC = true;
                }
                numero = "0/0000";
            }
            v.push_back(numero);
            v.push_back(fb::Value{});
        } else {
            v.push_back(fb::Value{});
            v.push_back(fb::Value{});
            v.push_back(licit.empty() ? std::string("5") : licit);
        }
        v.push_back(DATA_CC(ctx, g, relata, "DATA_XML", CAMPO_VAZIO(kPrefixo, "DATA_XML")));
        return v;
    };

    t.diferenca = [](const LinhaCC& nova, const std::string& anterior, const std::string&) {
        return DIFERENCA_PADRAO(kRotulo, Chave(nova), nova, anterior);
    };
    t.naoEncontrado = [](const LinhaCC& nova, const std::string&) {
        return NAO_ENCONTRADO_PADRAO(kRotulo, Chave(nova), nova);
    };
    t.aposGravar = [](ContextoContasCorrentes& ctx) {
        if (!ctx.CONFERE_DESPESAS_DIARIO()) ctx.ERRO_CC = true;
    };

    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_EmissaoEmpenho_t r(no);
        REGISTRA_ENTIDADE_ORCAMENTARIA(r.EntidadeOrcamentaria(), l);
        REGISTRA_FUNCIONAL(r, l);
        r.ClassificacaoDespesa(l.Texto("CLASSIFICACAO"));
        r.FonteRecursos(l.Texto("FONTERECURSOS"));
        if (!l.Vazio("CODIGOAPLICACAO")) r.CodigoAplicacao(l.Texto("CODIGOAPLICACAO"));
        r.NumeroEmpenho().Numero(l.Texto("NUMEROEMPENHO"));
        r.NumeroEmpenho().Ano(l.Texto("ANOEMPENHO"));
        r.TipoEmpenho(l.Texto("TIPOEMPENHO"));
        r.Credor().Identifica(l.Texto("TIPOCREDOR"), l.Texto("NUMEROCREDOR"));
        r.RegimeDespesa(l.Texto("REGIMEDESPESA"));
        // A loaded row may hold both: both are written.
        if (!l.Nulo("DESPESASEMLICITACAO")) r.DespesaSemLicitacao(l.Texto("DESPESASEMLICITACAO"));
        if (!l.Nulo("DESPESACOMLICITACAO")) {
            r.DespesaComLicitacao().CodigoComLicitacao(l.Texto("DESPESACOMLICITACAO"));
            r.DespesaComLicitacao().NumeroLicitacao(l.Texto("NUMEROLICITACAO"));
        }
        r.DataEmissao(DATA_XML_CC(l.Valor("DATAEMISSAO")));
    };
    return t;
}

}  // namespace

const TipoContaCorrente& EMISSAO_EMPENHO() {
    static const TipoContaCorrente t = Descreve();
    return t;
}
