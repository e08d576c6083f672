// Kinds 5 and 6, revenue to collect and the budget revenue forecast. Kind 5 is one current account per
// entity, account, revenue classification (the journal's revenue code placed through the revenue chart),
// source of funds and, with the client's option VINC_AUDESP, application code; kind 6 is the same current
// account, its option VINC_PREVRECORC_AUDESP, per month of the forecast (the journal's MES). The two differ
// in that month, their option and their texts.
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

// What tells kind 6 from kind 5.
struct Variante {
    bool previsao;              // kind 6: the month of the forecast
    OpcaoVinculo opcao;         // the client's option that puts the application code in the key
    std::string prefixo;        // of the row findings: "(5)RECEITAARRECADAR - ERRO: "
    std::string fichaInvalida;  // the finding of a revenue code the chart cannot place, up to the code
};

// The key of the messages (without the month); the application code only while the option puts it in the key.
std::string Receita(const LinhaCC& nova, bool opcao) {
    std::string s = "CLASSIFICAÇÃO: " + nova.Texto("CLASSIFICACAO") +
                    ", FONTE DE RECURSO: " + nova.Texto("FONTERECURSOS") + ", ";
    if (opcao) s += "CODIGO DE APLICAÇÃO: " + nova.Texto("CODIGOAPLICACAO") + ", ";
    return s + CONTA_ENTIDADE(nova);
}

// The common description; each kind then sets its names, its messages of the comparison and its record.
TipoContaCorrente DescreveReceita(const Variante& k) {
    TipoContaCorrente t;
    const bool previsao = k.previsao;
    const OpcaoVinculo opcao = k.opcao;
    t.chave = [=](const ContextoContasCorrentes& ctx) {
        std::vector<ColunaChave> c{{"CONDIA_TCE.BALCO", "BALCO"}, {"CONDIA_TCE.FONGRUPO", "FONGRUPO"}};
        if (OPCAO_VINCULO(ctx, opcao))
            for (const ColunaChave& v : CHAVE_VINCULO_OPCAO()) c.push_back(v);
        if (previsao) c.push_back({"CONDIA_TCE.MES", "MES"});
        c.push_back({"SUBSTRING(CONDIA_TCE.CODRE FROM 1 FOR 10)", "CODRE"});
        return c;
    };
    t.ordemNaRodada = [=](const ContextoContasCorrentes& ctx) {
        std::vector<std::string> o{"BALCO", "UG", "FONGRUPO"};
        if (previsao) o.push_back("MES");
        if (OPCAO_VINCULO(ctx, opcao)) o.insert(o.end(), {"VINGRUPO", "VINCODIGO"});
        o.push_back("CODRE");
        return o;
    };

    t.obrigatorios = [=](const ContextoContasCorrentes& ctx) {
        std::vector<CampoObrigatorio> c{
            {"CONDIA_TCE.CODRE", "CODRE", "**Campo Código da Receita (CODRE) não pode ser vazio"},
            CAMPO_FONGRUPO};
        if (OPCAO_VINCULO(ctx, opcao))
            for (const CampoObrigatorio& v : CAMPOS_VINCULO(false)) c.push_back(v);
        if (previsao)
            c.push_back(
                {"CONDIA_TCE.MES", "MES", "**Campo Mês da Previsão de Receita (MES) não pode ser vazio"});
        c.push_back(CAMPO_BALCO);
        c.push_back(CAMPO_UG);
        return c;
    };
    t.linhaDetalheNaRodada = [=](const ContextoContasCorrentes& ctx, const LinhaCC& g) {
        std::string s = "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; FONTE: " + g.Texto("FONGRUPO");
        if (OPCAO_VINCULO(ctx, opcao)) s += "; VINCULO: " + g.Texto("VINGRUPO") + "." + g.Texto("VINCODIGO");
        if (previsao) s += "; MÊS: " + g.Texto("MES");
        return s + "; RECEITA: " + g.Texto("CODRE");
    };

    t.colunas = {"CLASSIFICACAO", "FONTERECURSOS", "CODIGOAPLICACAO"};
    if (previsao) t.colunas.push_back("MESPREV");
    t.proprias = [k](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        std::vector<fb::Value> v(k.previsao ? 4 : 3);
        std::string c = g.Texto("CODRE");
        if (!ctx.DEVOLVE_CODRE(c) && relata) {
            ctx.log.Erro(k.prefixo + k.fichaInvalida + c + " INVÁLIDO PARA AUDESP");
            ctx.ERRO_CC = true;
        }
        v[0] = c;
        v[1] = FONTE_RECURSOS_CC(
            ctx, g, relata,
            {FormaFonte::ZerosEsquerda, k.prefixo + "CAMPO \"FONGRUPO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO",
             k.prefixo});
        if (OPCAO_VINCULO(ctx, k.opcao)) v[2] = CODIGO_APLICACAO_CC(ctx, g, relata, {k.prefixo, true, ""});
        if (k.previsao) {
            // The month in two digits, as the rows loaded from other entities' files keep it; one that is not
            // a whole number is a finding of its row and stays empty.
            v[3] = INTEIRO_DOIS_DIGITOS_CC(ctx, g, relata, "MES",
                                           k.prefixo + "CAMPO \"MES\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO",
                                           k.prefixo);
        }
        return v;
    };
    return t;
}

// The children both records share, in their order.
template <typename Registro>
void RegistraReceita(Registro& r, const LinhaCC& l) {
    r.Entidade(l.Inteiro("ENTIDADE_AUDESP"));
    r.ClassificacaoEconomicaReceita(l.Texto("CLASSIFICACAO"));
    r.FonteRecursos(l.Texto("FONTERECURSOS"));
    if (!l.Vazio("CODIGOAPLICACAO")) r.CodigoAplicacao(l.Texto("CODIGOAPLICACAO"));
}

bool OpcaoArrecadar(const ContextoContasCorrentes& ctx) {
    return OPCAO_VINCULO(ctx, OpcaoVinculo::VINC_AUDESP);
}

TipoContaCorrente DescreveReceitaArrecadar() {
    TipoContaCorrente t =
        DescreveReceita({false, OpcaoVinculo::VINC_AUDESP,
                         "(5)RECEITAARRECADAR - ERRO: ", "FICHA DA RECEITA - CODIGO DE RECEITA "});
    t.Nomeia(5, "(5)ReceitaArrecadar", "ERRO TAG: (5)RECEITAARRECADAR ", "ERRO TAG: (5)RECEITAARRECADAR ",
             "RECEITAARRECADAR(5): ERRO AO GRAVAR A TABELA DE RECEITA ARRECADAR (ADP_CCR_ARRECRECEITA)!");
    t.diferencaNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& nova,
                             const std::string& anterior, const std::string&) {
        return INICIO_DIFERENCA("RECEITAARRECADAR(5)", nova, anterior) +
               "PARA A RECEITA >= " + Receita(nova, OpcaoArrecadar(ctx)) + "!";
    };
    t.naoEncontradoNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& nova,
                                 const std::string&) {
        return "RECEITAARRECADAR(5): RECEITA >=  " + Receita(nova, OpcaoArrecadar(ctx)) +
               FIM_NAO_ENCONTRADO(nova);
    };
    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_ReceitaArrecadar_t r(no);
        RegistraReceita(r, l);
    };
    return t;
}

bool OpcaoPrevisao(const ContextoContasCorrentes& ctx) {
    return OPCAO_VINCULO(ctx, OpcaoVinculo::VINC_PREVRECORC_AUDESP);
}

TipoContaCorrente DescrevePrevisaoReceitaOrcamentaria() {
    TipoContaCorrente t =
        DescreveReceita({true, OpcaoVinculo::VINC_PREVRECORC_AUDESP,
                         "(6)PREVISAORECEITAORCAMENTARIA - ERRO: ", "FICHA DA RECEITA- CODIGO DE RECEITA "});
    t.Nomeia(6, "(6)PrevisãoReceitaOrçamentária", "ERRO TAG: (6)PREVISAORECEITAORCAMENTARIA ",
             "ERRO TAG: (6)PREVISAORECEITAORCAMENTARIA ",
             "PREVISÃORECEITAORÇAMENTÁRIA(6): ERRO AO GRAVAR A TABELA DE PREVISÃO DE RECEITA ORÇAMENTARIA "
             "(ADP_CCR_PREVRECORC)!");
    t.diferencaNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& nova,
                             const std::string& anterior, const std::string&) {
        return INICIO_DIFERENCA("PREVISÃORECEITAORÇAMENTÁRIA(6)", nova, anterior) +
               "PARA A RECEITA >= " + Receita(nova, OpcaoPrevisao(ctx)) + "!";
    };
    t.naoEncontradoNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& nova,
                                 const std::string&) {
        return "PREVISÃORECEITAORÇAMENTÁRIA(6): RECEITA >= " + Receita(nova, OpcaoPrevisao(ctx)) +
               FIM_NAO_ENCONTRADO(nova);
    };
    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_PrevisaoReceitaOrcamentaria_t r(no);
        RegistraReceita(r, l);
        r.Mes(l.Inteiro("MESPREV"));
    };
    return t;
}

}  // namespace

const TipoContaCorrente& RECEITA_ARRECADAR() {
    static const TipoContaCorrente t = DescreveReceitaArrecadar();
    return t;
}

const TipoContaCorrente& PREVISAO_RECEITA_ORCAMENTARIA() {
    static const TipoContaCorrente t = DescrevePrevisaoReceitaOrcamentaria();
    return t;
}
