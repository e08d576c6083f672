// Kind 7, appropriations: one current account per budget key the journal stores on its entries (organ, budget
// unit and executing unit, função, subfunção, programa, ação, expense classification, source of funds and,
// with the client's option VINC_AUDESP, application code) and account. With CONVERSAO_DIARIO the whole
// classification counts (its split included); without it only its first nine characters, the split "00".
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

const std::string kPrefixo = "(7)DOTAÇÃOORÇAMENTÁRIA - ERRO: ";

bool Opcao(const ContextoContasCorrentes& ctx) { return OPCAO_VINCULO(ctx, OpcaoVinculo::VINC_AUDESP); }

// The key of the messages from the organ on. Without the option the lines name neither the classification
// nor the application code.
std::string Dotacao(const LinhaCC& nova, bool opcao) {
    std::string s = "ORGÃO: " + nova.Texto("ORGAO") + ", UO: " + nova.Texto("UO") +
                    ", UE: " + nova.Texto("UE") + ", FUNÇÃO: " + nova.Texto("FUNCAO") +
                    ", SUBFUNÇÃO: " + nova.Texto("SUBFUNCAO") + ", PROGRAMA: " + nova.Texto("PROGRAMA") +
                    ", AÇÃO: " + nova.Texto("ACAO");
    if (opcao)
        return s + ", CLASSIFICAÇÃO: " + nova.Texto("CLASSIFICACAO") +
               ", FONTE DE RECURSO: " + nova.Texto("FONTERECURSOS") +
               ", CODIGO DE APLICAÇÃO: " + nova.Texto("CODIGOAPLICACAO") + ", " + CONTA_ENTIDADE(nova);
    return s + ", FONTE DE RECURSO: " + nova.Texto("FONTERECURSOS") + ", " + CONTA_ENTIDADE(nova);
}

TipoContaCorrente Descreve() {
    TipoContaCorrente t;
    t.numero = 7;
    t.tabela = TABELA_CONTA_CORRENTE(7);
    t.nomeLog = "(7)DotaçãoOrçamentária";
    t.tagLinha1 = "ERRO TAG: (7)DOTACAOORCAMENTÁRIA";
    t.tagLinha2 = "ERRO TAG: (7)DOTACAOORCAMENTÁRIA ";
    t.erroGravacao =
        "DOTACAOORCAMENTARIA(7): ERRO AO GRAVAR A TABELA DE DOTAÇÃO ORÇAMENTÁRIA (ADP_CCR_DOTACAOORC)!";

    t.juncoes = JUNCOES_ENTIDADE_ORCAMENTARIA;
    t.juntaEmpresa = true;
    t.chave = [](const ContextoContasCorrentes& ctx) {
        std::vector<ColunaChave> c = CHAVE_ENTIDADE_ORCAMENTARIA();
        for (const ColunaChave& f : CHAVE_FUNCIONAL()) c.push_back(f);
        c.push_back(CHAVE_CATEC(ctx));
        c.push_back({"CONDIA_TCE.FONGRUPO", "FONGRUPO"});
        if (Opcao(ctx))
            for (const ColunaChave& v : CHAVE_VINCULO_OPCAO()) c.push_back(v);
        c.push_back({"CONDIA_TCE.BALCO", "BALCO"});
        return c;
    };
    // The grouping's own order, so that the file comes out the same each run.
    t.ordemNaRodada = [](const ContextoContasCorrentes& ctx) {
        std::vector<std::string> o{"UG",        "ORGAO",    "UO",       "UE",    "FUNCAO",
                                   "SUBFUNCAO", "PROGRAMA", "PROJATIV", "CATEC", "FONGRUPO"};
        if (Opcao(ctx)) o.insert(o.end(), {"VINGRUPO", "VINCODIGO"});
        o.push_back("BALCO");
        return o;
    };

    t.obrigatorios = [](const ContextoContasCorrentes& ctx) {
        std::vector<CampoObrigatorio> c{CAMPO_FONGRUPO};
        if (Opcao(ctx))
            for (const CampoObrigatorio& v : CAMPOS_VINCULO(false)) c.push_back(v);
        for (const CampoObrigatorio& e : CAMPOS_ENTIDADE_ORCAMENTARIA()) c.push_back(e);
        for (const CampoObrigatorio& f : CAMPOS_FUNCIONAL()) c.push_back(f);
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
        if (Opcao(ctx)) s += "; VINCULO: " + g.Texto("VINGRUPO") + "." + g.Texto("VINCODIGO");
        return s;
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
        const std::string vazio = " DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!";
        std::vector<fb::Value> v = ENTIDADE_ORCAMENTARIA_CC(ctx, g, relata, kPrefixo);
        FUNCIONAL_CC(v, ctx, g, relata, [&](const std::string& coluna) {
            const std::string nome = coluna == "FUNCAO"      ? "FUNÇÃO"
                                     : coluna == "SUBFUNCAO" ? "SUBFUNÇÃO"
                                                             : coluna;
            return kPrefixo + "CAMPO \"" + nome + "\"" + vazio;
        });
        std::string c = CLASSIFICACAO_DESPESA(g.Texto("CATEC"), CONVERSAO_DIARIO(ctx));
        if (c.empty() && relata) {
            ctx.log.Erro(kPrefixo + "CAMPO \"CATEC\"" + vazio);
            ctx.ERRO_CC = true;
        }
        v.push_back(c.empty() ? fb::Value{} : fb::Value{c});
        v.push_back(FONTE_RECURSOS_CC(
            ctx, g, relata, {FormaFonte::ZerosEsquerda, kPrefixo + "CAMPO \"FONGRUPO\"" + vazio, kPrefixo}));
        v.push_back(Opcao(ctx) ? CODIGO_APLICACAO_CC(ctx, g, relata, {kPrefixo, true, ""}) : fb::Value{});
        return v;
    };

    t.diferencaNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& nova,
                             const std::string& anterior, const std::string&) {
        return INICIO_DIFERENCA("DOTACAOORCAMENTARIA(7)", nova, anterior) +
               "PARA A DOTAÇÃO >= " + Dotacao(nova, Opcao(ctx)) + "!";
    };
    t.naoEncontradoNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& nova,
                                 const std::string&) {
        return "DOTACAOORCAMENTARIA(7): DOTAÇÃO >= " + Dotacao(nova, Opcao(ctx)) + FIM_NAO_ENCONTRADO(nova);
    };

    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_DotacaoOrcamentaria_t r(no);
        REGISTRA_ENTIDADE_ORCAMENTARIA(r.EntidadeOrcamentaria(), l);
        REGISTRA_FUNCIONAL(r, l);
        r.ClassificacaoEconomicaDespesa(l.Texto("CLASSIFICACAO"));
        r.FonteRecursos(l.Texto("FONTERECURSOS"));
        if (!l.Vazio("CODIGOAPLICACAO")) r.CodigoAplicacao(l.Texto("CODIGOAPLICACAO"));
    };
    return t;
}

}  // namespace

const TipoContaCorrente& DOTACAO_ORCAMENTARIA() {
    static const TipoContaCorrente t = Descreve();
    return t;
}
