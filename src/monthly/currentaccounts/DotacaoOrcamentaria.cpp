// Kinds 7 and 8, appropriations and their changes. Kind 7 is one current account per budget key the journal
// stores on its entries (organ, budget unit and executing unit, função, subfunção, programa, ação, expense
// classification, source of funds and, with the client's option VINC_AUDESP, application code) and account;
// kind 8 is the same current account per publication date of the act that changed it (the journal's
// DATA_XML). With CONVERSAO_DIARIO the whole classification counts (its split included); without it only its
// first nine characters, the split "00". The two differ in that date and in their texts.
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

bool Opcao(const ContextoContasCorrentes& ctx) { return OPCAO_VINCULO(ctx, OpcaoVinculo::VINC_AUDESP); }

// What kind 8 adds to kind 7's description, or nothing for kind 7 itself.
struct Variante {
    bool alteracao;
    std::string prefixo;  // of the row findings: "(7)DOTAÇÃOORÇAMENTÁRIA - ERRO: "
    // The name of an empty functional column in its finding: kind 7 writes "FUNÇÃO" and "SUBFUNÇÃO".
    bool nomesAcentuados;
};

// The common description; each kind then sets its names and its messages of the comparison.
TipoContaCorrente DescreveDotacao(const Variante& k) {
    TipoContaCorrente t;
    t.juncoes = JUNCOES_ENTIDADE_ORCAMENTARIA;
    t.juntaEmpresa = true;
    const bool alteracao = k.alteracao;
    t.chave = [alteracao](const ContextoContasCorrentes& ctx) {
        std::vector<ColunaChave> c = CHAVE_ENTIDADE_ORCAMENTARIA();
        for (const ColunaChave& f : CHAVE_FUNCIONAL()) c.push_back(f);
        c.push_back(CHAVE_CATEC(ctx));
        c.push_back({"CONDIA_TCE.FONGRUPO", "FONGRUPO"});
        if (Opcao(ctx))
            for (const ColunaChave& v : CHAVE_VINCULO_OPCAO()) c.push_back(v);
        if (alteracao) c.push_back({"CONDIA_TCE.DATA_XML", "DATA_XML"});
        c.push_back({"CONDIA_TCE.BALCO", "BALCO"});
        return c;
    };
    // The grouping's own order, so that the file comes out the same each run.
    t.ordemNaRodada = [alteracao](const ContextoContasCorrentes& ctx) {
        std::vector<std::string> o{"UG",        "ORGAO",    "UO",       "UE",    "FUNCAO",
                                   "SUBFUNCAO", "PROGRAMA", "PROJATIV", "CATEC", "FONGRUPO"};
        if (Opcao(ctx)) o.insert(o.end(), {"VINGRUPO", "VINCODIGO"});
        if (alteracao) o.push_back("DATA_XML");
        o.push_back("BALCO");
        return o;
    };

    t.obrigatorios = [alteracao](const ContextoContasCorrentes& ctx) {
        std::vector<CampoObrigatorio> c{CAMPO_FONGRUPO};
        if (Opcao(ctx))
            for (const CampoObrigatorio& v : CAMPOS_VINCULO(false)) c.push_back(v);
        for (const CampoObrigatorio& e : CAMPOS_ENTIDADE_ORCAMENTARIA()) c.push_back(e);
        for (const CampoObrigatorio& f : CAMPOS_FUNCIONAL()) c.push_back(f);
        if (alteracao)
            c.push_back({"CONDIA_TCE.DATA_XML", "DATA_XML",
                         "**Campo Data da Alteração (DATA_XML) não pode ser vazio"});
        c.push_back(CAMPO_BALCO);
        c.push_back(CAMPO_UG);
        return c;
    };
    t.linhaDetalheNaRodada = [alteracao](const ContextoContasCorrentes& ctx, const LinhaCC& g) {
        std::string s = "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; ORGAO: " + g.Texto("ORGAO") +
                        "; UO: " + g.Texto("UO") + "; UE: " + g.Texto("UE") +
                        "; FUNÇÃO: " + g.Texto("FUNCAO") + "; SUBFUNÇÃO: " + g.Texto("SUBFUNCAO") +
                        "; PROGRAMA: " + g.Texto("PROGRAMA") + "; PROJATIV: " + g.Texto("PROJATIV") +
                        "; CATEC: " + g.Texto("CATEC") + "; FONTE: " + g.Texto("FONGRUPO");
        if (Opcao(ctx)) s += "; VINCULO: " + g.Texto("VINGRUPO") + "." + g.Texto("VINCODIGO");
        return alteracao ? s + "; DATA: " + g.Texto("DATA_XML") : s;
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
    if (alteracao) t.colunas.push_back("DATAPUBLICACAOATO");
    t.proprias = [k](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        std::vector<fb::Value> v = ENTIDADE_ORCAMENTARIA_CC(ctx, g, relata, k.prefixo);
        FUNCIONAL_CC(v, ctx, g, relata, [&](const std::string& coluna) {
            const std::string nome = !k.nomesAcentuados      ? coluna
                                     : coluna == "FUNCAO"    ? "FUNÇÃO"
                                     : coluna == "SUBFUNCAO" ? "SUBFUNÇÃO"
                                                             : coluna;
            return CAMPO_VAZIO(k.prefixo, nome);
        });
        std::string c = CLASSIFICACAO_DESPESA(g.Texto("CATEC"), CONVERSAO_DIARIO(ctx));
        if (c.empty() && relata) {
            ctx.log.Erro(CAMPO_VAZIO(k.prefixo, "CATEC"));
            ctx.ERRO_CC = true;
        }
        v.push_back(c.empty() ? fb::Value{} : fb::Value{c});
        v.push_back(FONTE_RECURSOS_CC(
            ctx, g, relata, {FormaFonte::ZerosEsquerda, CAMPO_VAZIO(k.prefixo, "FONGRUPO"), k.prefixo}));
        v.push_back(Opcao(ctx) ? CODIGO_APLICACAO_CC(ctx, g, relata, {k.prefixo, true, ""}) : fb::Value{});
        if (k.alteracao) v.push_back(DATA_CC(ctx, g, relata, "DATA_XML", CAMPO_VAZIO(k.prefixo, "DATA_XML")));
        return v;
    };
    return t;
}

// The children both records share, in their order, up to the application code.
template <typename Registro>
void RegistraDotacao(Registro& r, const LinhaCC& l) {
    REGISTRA_ENTIDADE_ORCAMENTARIA(r.EntidadeOrcamentaria(), l);
    REGISTRA_FUNCIONAL(r, l);
    r.ClassificacaoEconomicaDespesa(l.Texto("CLASSIFICACAO"));
    r.FonteRecursos(l.Texto("FONTERECURSOS"));
    if (!l.Vazio("CODIGOAPLICACAO")) r.CodigoAplicacao(l.Texto("CODIGOAPLICACAO"));
}

// Kind 7. The key of its messages from the organ on; without the option the lines name neither the
// classification nor the application code.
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

TipoContaCorrente DescreveDotacaoOrcamentaria() {
    TipoContaCorrente t = DescreveDotacao({false, "(7)DOTAÇÃOORÇAMENTÁRIA - ERRO: ", true});
    t.Nomeia(7, "(7)DotaçãoOrçamentária", "ERRO TAG: (7)DOTACAOORCAMENTÁRIA",
             "ERRO TAG: (7)DOTACAOORCAMENTÁRIA ",
             "DOTACAOORCAMENTARIA(7): ERRO AO GRAVAR A TABELA DE DOTAÇÃO ORÇAMENTÁRIA (ADP_CCR_DOTACAOORC)!");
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
        RegistraDotacao(r, l);
    };
    return t;
}

// Kind 8. The key of its messages from the organ to the source of funds; the code and the date follow.
std::string Alterada(const LinhaCC& nova) {
    return "ORGÃO: " + nova.Texto("ORGAO") + ", UO: " + nova.Texto("UO") + ", UE: " + nova.Texto("UE") +
           ", FUNÇÃO: " + nova.Texto("FUNCAO") + ", SUBFUNÇÃO: " + nova.Texto("SUBFUNCAO") +
           ", PROGRAMA: " + nova.Texto("PROGRAMA") + ", AÇÃO: " + nova.Texto("ACAO") +
           ", CLASSIFICAÇÃO: " + nova.Texto("CLASSIFICACAO") +
           ", FONTE DE RECURSO: " + nova.Texto("FONTERECURSOS");
}

std::string Publicacao(const LinhaCC& nova) {
    return "DATA PUBL.: " + DATA_XML_CC(nova.Valor("DATAPUBLICACAOATO"));
}

std::string Aplicacao(const LinhaCC& nova) { return "CODIGO APLICAÇÃO: " + nova.Texto("CODIGOAPLICACAO"); }

TipoContaCorrente DescreveAlteracaoDotacaoOrcamentaria() {
    TipoContaCorrente t = DescreveDotacao({true, "(8)ALTERAÇÃODOTAÇÃOORÇAMENTÁRIA - ERRO: ", false});
    t.Nomeia(8, "(8)AlteraçãoDotaçãoOrçamentária", "ERRO TAG: (8)ALTERACAODOTACAOORCAMENTARIA",
             "ERRO TAG: (8)ALTERACAODOTACAOORCAMENTARIA ",
             "ALTERACAODOTACAOORCAMENTARIA(8): ERRO AO GRAVAR A TABELA DE ALTERAÇÃO DE DOTAÇÃO "
             "(ADP_CCR_ALTERACAODOTACAO)!");
    // With the option the difference names the code before the date, the not-found line after it.
    t.diferencaNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& nova,
                             const std::string& anterior, const std::string&) {
        return INICIO_DIFERENCA("ALTERACAODOTACAOORCAMENTARIA(8)", nova, anterior) +
               "PARA A DOTAÇÃO >= " + Alterada(nova) + ", " + (Opcao(ctx) ? Aplicacao(nova) + ", " : "") +
               Publicacao(nova) + ", " + CONTA_ENTIDADE(nova) + "!";
    };
    t.naoEncontradoNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& nova,
                                 const std::string&) {
        return "ALTERACAODOTACAOORCAMENTARIA(8): DOTAÇÃO >= " + Alterada(nova) + ", " + Publicacao(nova) +
               ", " + (Opcao(ctx) ? Aplicacao(nova) + ", " : "") + CONTA_ENTIDADE(nova) +
               FIM_NAO_ENCONTRADO(nova);
    };
    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_AlteracaoDotacaoOrcamentaria_t r(no);
        RegistraDotacao(r, l);
        r.DataPublicacaoAto(DATA_XML_CC(l.Valor("DATAPUBLICACAOATO")));
    };
    return t;
}

}  // namespace

const TipoContaCorrente& DOTACAO_ORCAMENTARIA() {
    static const TipoContaCorrente t = DescreveDotacaoOrcamentaria();
    return t;
}

const TipoContaCorrente& ALTERACAO_DOTACAO_ORCAMENTARIA() {
    static const TipoContaCorrente t = DescreveAlteracaoDotacaoOrcamentaria();
    return t;
}
