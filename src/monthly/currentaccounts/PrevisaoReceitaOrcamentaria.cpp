// Kind 6, budget revenue forecast: kind 5's current account (entity, account, revenue classification, source
// of funds and, with the client's option VINC_PREVRECORC_AUDESP, application code) per month of the forecast
// (the journal's MES).
#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/LeiturasDiario.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

const std::string kPrefixo = "(6)PREVISAORECEITAORCAMENTARIA - ERRO: ";

// Asked anew with the context of each run, because the description below is built once and must
// not freeze the option in it.
bool Opcao(const ContextoContasCorrentes& ctx) {
    return OPCAO_VINCULO(ctx, OpcaoVinculo::VINC_PREVRECORC_AUDESP);
}

// The key of the messages (without the month); the application code only while the option puts it in the
// key.
std::string Receita(const LinhaCC& nova, bool opcao) {
    std::string s = "CLASSIFICAÇÃO: " + nova.Texto("CLASSIFICACAO") +
                    ", FONTE DE RECURSO: " + nova.Texto("FONTERECURSOS") + ", ";
    if (opcao) s += "CODIGO DE APLICAÇÃO: " + nova.Texto("CODIGOAPLICACAO") + ", ";
    return s + CONTA_ENTIDADE(nova);
}

TipoContaCorrente Descreve() {
    TipoContaCorrente t;
    t.numero = 6;
    t.tabela = TABELA_CONTA_CORRENTE(6);
    t.nomeLog = "(6)PrevisãoReceitaOrçamentária";
    t.tagLinha1 = t.tagLinha2 = "ERRO TAG: (6)PREVISAORECEITAORCAMENTARIA ";
    t.erroGravacao =
        "PREVISÃORECEITAORÇAMENTÁRIA(6): ERRO AO GRAVAR A TABELA DE PREVISÃO DE RECEITA ORÇAMENTARIA "
        "(ADP_CCR_PREVRECORC)!";

    // Only the first ten characters of the revenue code take part, so codes that differ from the
    // eleventh on fall into one current account. With the option on, the application code's group
    // and desdobro join the key as well.
    t.chave = [](const ContextoContasCorrentes& ctx) {
        std::vector<ColunaChave> c{{"CONDIA_TCE.BALCO", "BALCO"}, {"CONDIA_TCE.FONGRUPO", "FONGRUPO"}};
        if (Opcao(ctx))
            for (const ColunaChave& v : CHAVE_VINCULO_OPCAO()) c.push_back(v);
        c.push_back({"CONDIA_TCE.MES", "MES"});
        c.push_back({"SUBSTRING(CONDIA_TCE.CODRE FROM 1 FOR 10)", "CODRE"});
        return c;
    };
    // Both lists carry UG, which the key above does not add itself. The option has to be the one
    // the key uses: VINGRUPO and VINCODIGO are columns of the grouping only while it is on.
    t.ordemNaRodada = [](const ContextoContasCorrentes& ctx) {
        return Opcao(ctx) ? std::vector<std::string>{"BALCO",    "UG",        "FONGRUPO", "MES",
                                                     "VINGRUPO", "VINCODIGO", "CODRE"}
                          : std::vector<std::string>{"BALCO", "UG", "FONGRUPO", "MES", "CODRE"};
    };

    t.obrigatorios = [](const ContextoContasCorrentes& ctx) {
        std::vector<CampoObrigatorio> c{
            {"CONDIA_TCE.CODRE", "CODRE", "**Campo Código da Receita (CODRE) não pode ser vazio"},
            CAMPO_FONGRUPO};
        // A blank application code counts as missing only while it is part of the key; without the
        // option these two fields are not looked at.
        if (Opcao(ctx))
            for (const CampoObrigatorio& v : CAMPOS_VINCULO(false)) c.push_back(v);
        c.push_back({"CONDIA_TCE.MES", "MES", "**Campo Mês da Previsão de Receita (MES) não pode ser vazio"});
        c.push_back(CAMPO_BALCO);
        c.push_back(CAMPO_UG);
        return c;
    };
    t.linhaDetalheNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& g) {
        std::string s = "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; FONTE: " + g.Texto("FONGRUPO");
        if (Opcao(ctx)) s += "; VINCULO: " + g.Texto("VINGRUPO") + "." + g.Texto("VINCODIGO");
        return s + "; MÊS: " + g.Texto("MES") + "; RECEITA: " + g.Texto("CODRE");
    };

    t.colunas = {"CLASSIFICACAO", "FONTERECURSOS", "CODIGOAPLICACAO", "MESPREV"};
    t.proprias = [](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        // One slot for each name in t.colunas, in the same order. A slot that nothing fills stays
        // empty, as v[2] does while the option is off.
        std::vector<fb::Value> v(4);
        std::string c = g.Texto("CODRE");
        // The call stands to the left of the test of relata, so it runs on silent passes too and
        // only the finding is held back. The code is stored below even when it was refused.
        if (!ctx.DEVOLVE_CODRE(c) && relata) {
            ctx.log.Erro(kPrefixo + "FICHA DA RECEITA- CODIGO DE RECEITA " + c + " INVÁLIDO PARA AUDESP");
            ctx.ERRO_CC = true;
        }
        v[0] = c;
        // This form pads the source with zeros on the left and fails only on a blank one, so a
        // single message is enough.
        v[1] =
            FONTE_RECURSOS_CC(ctx, g, relata,
                              {FormaFonte::ZerosEsquerda,
                               kPrefixo + "CAMPO \"FONGRUPO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO", kPrefixo});
        // The key turns a null group and a null desdobro into '000' each; joined they make 000000,
        // which the true here exempts, and the column stays empty without a finding. The empty
        // last text means that a blank pair has no message of its own and goes on to the checks of
        // the code.
        if (Opcao(ctx)) v[2] = CODIGO_APLICACAO_CC(ctx, g, relata, {kPrefixo, true, ""});
        // The month in two digits, as the rows loaded from other entities' files keep it; one that is not a
        // whole number is a finding of its row and stays empty.
        v[3] = CODIGO_INTEIRO_CC(ctx, g, relata, "MES",
                                 kPrefixo + "CAMPO \"MES\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO", kPrefixo);
        // Month 3 becomes "03". The test for null has to come first, since std::get throws when
        // the value holds no integer.
        if (!fb::IsNull(v[3])) v[3] = ZEROS_ESQUERDA(2, std::to_string(std::get<int64_t>(v[3])));
        return v;
    };

    t.diferencaNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& nova,
                             const std::string& anterior, const std::string&) {
        return INICIO_DIFERENCA("PREVISÃORECEITAORÇAMENTÁRIA(6)", nova, anterior) +
               "PARA A RECEITA >= " + Receita(nova, Opcao(ctx)) + "!";
    };
    t.naoEncontradoNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& nova,
                                 const std::string&) {
        return "PREVISÃORECEITAORÇAMENTÁRIA(6): RECEITA >= " + Receita(nova, Opcao(ctx)) +
               FIM_NAO_ENCONTRADO(nova);
    };

    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_PrevisaoReceitaOrcamentaria_t r(no);
        r.Entidade(l.Inteiro("ENTIDADE_AUDESP"));
        r.ClassificacaoEconomicaReceita(l.Texto("CLASSIFICACAO"));
        r.FonteRecursos(l.Texto("FONTERECURSOS"));
        // The column is empty for an exempt code or with the option off; the element is then left
        // out instead of being written blank.
        if (!l.Vazio("CODIGOAPLICACAO")) r.CodigoAplicacao(l.Texto("CODIGOAPLICACAO"));
        // MESPREV is kept as two-digit text but handed to the record as a whole number, "03" as 3.
        r.Mes(l.Inteiro("MESPREV"));
    };
    return t;
}

}  // namespace

const TipoContaCorrente& PREVISAO_RECEITA_ORCAMENTARIA() {
    static const TipoContaCorrente t = Descreve();
    return t;
}
