// Kind 5, revenue to collect: one current account per entity, account, revenue classification (the journal's
// revenue code placed through the revenue chart), source of funds and, with the client's option VINC_AUDESP,
// application code.
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

const std::string kPrefixo = "(5)RECEITAARRECADAR - ERRO: ";

bool Opcao(const ContextoContasCorrentes& ctx) { return OPCAO_VINCULO(ctx, OpcaoVinculo::VINC_AUDESP); }

// The key of the messages; the application code only while the option puts it in the key.
std::string Receita(const LinhaCC& nova, bool opcao) {
    std::string s = "CLASSIFICAÇÃO: " + nova.Texto("CLASSIFICACAO") +
                    ", FONTE DE RECURSO: " + nova.Texto("FONTERECURSOS") + ", ";
    if (opcao) s += "CODIGO DE APLICAÇÃO: " + nova.Texto("CODIGOAPLICACAO") + ", ";
    return s + CONTA_ENTIDADE(nova);
}

TipoContaCorrente Descreve() {
    TipoContaCorrente t;
    t.numero = 5;
    t.tabela = TABELA_CONTA_CORRENTE(5);
    t.nomeLog = "(5)ReceitaArrecadar";
    t.tagLinha1 = t.tagLinha2 = "ERRO TAG: (5)RECEITAARRECADAR ";
    t.erroGravacao =
        "RECEITAARRECADAR(5): ERRO AO GRAVAR A TABELA DE RECEITA ARRECADAR (ADP_CCR_ARRECRECEITA)!";

    t.chave = [](const ContextoContasCorrentes& ctx) {
        std::vector<ColunaChave> c{{"CONDIA_TCE.BALCO", "BALCO"}, {"CONDIA_TCE.FONGRUPO", "FONGRUPO"}};
        if (Opcao(ctx))
            for (const ColunaChave& v : CHAVE_VINCULO_OPCAO()) c.push_back(v);
        c.push_back({"SUBSTRING(CONDIA_TCE.CODRE FROM 1 FOR 10)", "CODRE"});
        return c;
    };
    t.ordemNaRodada = [](const ContextoContasCorrentes& ctx) {
        return Opcao(ctx)
                   ? std::vector<std::string>{"BALCO", "UG", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CODRE"}
                   : std::vector<std::string>{"BALCO", "UG", "FONGRUPO", "CODRE"};
    };

    t.obrigatorios = [](const ContextoContasCorrentes& ctx) {
        std::vector<CampoObrigatorio> c{
            {"CONDIA_TCE.CODRE", "CODRE", "**Campo Código da Receita (CODRE) não pode ser vazio"},
            CAMPO_FONGRUPO};
        if (Opcao(ctx))
            for (const CampoObrigatorio& v : CAMPOS_VINCULO(false)) c.push_back(v);
        c.push_back(CAMPO_BALCO);
        c.push_back(CAMPO_UG);
        return c;
    };
    t.linhaDetalheNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& g) {
        std::string s = "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; FONTE: " + g.Texto("FONGRUPO");
        if (Opcao(ctx)) s += "; VINCULO: " + g.Texto("VINGRUPO") + "." + g.Texto("VINCODIGO");
        return s + "; RECEITA: " + g.Texto("CODRE");
    };

    t.colunas = {"CLASSIFICACAO", "FONTERECURSOS", "CODIGOAPLICACAO"};
    t.proprias = [](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        std::vector<fb::Value> v(3);
        std::string c = g.Texto("CODRE");
        if (!ctx.DEVOLVE_CODRE(c) && relata) {
            ctx.log.Erro(kPrefixo + "FICHA DA RECEITA - CODIGO DE RECEITA " + c + " INVÁLIDO PARA AUDESP");
            ctx.ERRO_CC = true;
        }
        v[0] = c;
        v[1] =
            FONTE_RECURSOS_CC(ctx, g, relata,
                              {FormaFonte::ZerosEsquerda,
                               kPrefixo + "CAMPO \"FONGRUPO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO", kPrefixo});
        if (Opcao(ctx)) v[2] = CODIGO_APLICACAO_CC(ctx, g, relata, {kPrefixo, true, ""});
        return v;
    };

    t.diferencaNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& nova,
                             const std::string& anterior, const std::string&) {
        return INICIO_DIFERENCA("RECEITAARRECADAR(5)", nova, anterior) +
               "PARA A RECEITA >= " + Receita(nova, Opcao(ctx)) + "!";
    };
    t.naoEncontradoNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& nova,
                                 const std::string&) {
        return "RECEITAARRECADAR(5): RECEITA >=  " + Receita(nova, Opcao(ctx)) + FIM_NAO_ENCONTRADO(nova);
    };

    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_ReceitaArrecadar_t r(no);
        r.Entidade(l.Inteiro("ENTIDADE_AUDESP"));
        r.ClassificacaoEconomicaReceita(l.Texto("CLASSIFICACAO"));
        r.FonteRecursos(l.Texto("FONTERECURSOS"));
        if (!l.Vazio("CODIGOAPLICACAO")) r.CodigoAplicacao(l.Texto("CODIGOAPLICACAO"));
    };
    return t;
}

}  // namespace

const TipoContaCorrente& RECEITA_ARRECADAR() {
    static const TipoContaCorrente t = Descreve();
    return t;
}
