// Kind 12, monthly disbursement schedule: one current account per entity, account, expense group (GRUPO_DES),
// source of funds, schedule month (the journal's MES) and, with the client's option VINC_CRODES_AUDESP,
// application code.
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

const std::string kPrefixo = "(12)CRONOGRAMADESEMBOLSOMENSAL - ERRO: ";

bool Opcao(const ContextoContasCorrentes& ctx) {
    return OPCAO_VINCULO(ctx, OpcaoVinculo::VINC_CRODES_AUDESP);
}

// An integer column of a stored row as the messages show it ("" when empty).
std::string Numero(const LinhaCC& l, const char* coluna) {
    return l.Vazio(coluna) ? std::string() : std::to_string(l.Inteiro(coluna));
}

TipoContaCorrente Descreve() {
    TipoContaCorrente t;
    t.Nomeia(12, "(12)CronogramaDesembolsoMensal", "ERRO TAG: (12)CRONOGAMADESEMBOLSOMENSAL",
             "ERRO TAG: (12)CRONOGAMADESEMBOLSOMENSAL ",
             "CRONOGRAMADESEMBOLSOMENSAL(12): ERRO AO GRAVAR A TABELA DE CRONOGRAMA DE DESEMBOLSO MENSAL "
             "(ADP_CCR_CRODES)!");

    t.chave = [](const ContextoContasCorrentes& ctx) {
        std::vector<ColunaChave> c;
        if (Opcao(ctx)) c = CHAVE_VINCULO_OPCAO();
        c.push_back({"CONDIA_TCE.FONGRUPO", "FONGRUPO"});
        c.push_back({"CONDIA_TCE.GRUPO_DES", "GRUPO_DES"});
        c.push_back({"CONDIA_TCE.MES", "MES"});
        c.push_back({"CONDIA_TCE.BALCO", "BALCO"});
        return c;
    };
    // The account first, then the key as it comes (the entity last, for a file that comes out the same).
    t.ordemNaRodada = [](const ContextoContasCorrentes& ctx) {
        std::vector<std::string> o{"BALCO"};
        if (Opcao(ctx)) o.insert(o.end(), {"VINGRUPO", "VINCODIGO"});
        o.insert(o.end(), {"FONGRUPO", "GRUPO_DES", "MES", "UG"});
        return o;
    };

    t.obrigatorios = [](const ContextoContasCorrentes& ctx) {
        std::vector<CampoObrigatorio> c{CAMPO_FONGRUPO};
        if (Opcao(ctx))
            for (const CampoObrigatorio& v : CAMPOS_VINCULO(false)) c.push_back(v);
        c.push_back(
            {"CONDIA_TCE.GRUPO_DES", "GRUPO_DES", "**Campo Grupo da Despesa (GRUPO_DES) não pode ser vazio"});
        c.push_back({"CONDIA_TCE.MES", "MES", "**Campo Mês de Referência (MES) não pode ser vazio"});
        c.push_back(CAMPO_BALCO);
        c.push_back(CAMPO_UG);
        return c;
    };
    t.linhaDetalheNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& g) {
        std::string s = "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; FONTE: " + g.Texto("FONGRUPO");
        if (Opcao(ctx)) s += "; VINCULO: " + g.Texto("VINGRUPO") + "." + g.Texto("VINCODIGO");
        return s + "; GRUPO DES.: " + g.Texto("GRUPO_DES") + "; MÊS: " + g.Texto("MES");
    };

    t.colunas = {"GRUPODESPESA", "FONTERECURSOS", "CODIGOAPLICACAO", "MESCRODES"};
    t.proprias = [](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        std::vector<fb::Value> v(4);
        // The expense group and the month are whole numbers; one that is not is a finding of its row and
        // stays empty.
        v[0] = CODIGO_INTEIRO_CC(ctx, g, relata, "GRUPO_DES", CAMPO_VAZIO(kPrefixo, "GRUPO_DES"), kPrefixo);
        v[1] = FONTE_RECURSOS_CC(ctx, g, relata,
                                 {FormaFonte::ZerosEsquerda, CAMPO_VAZIO(kPrefixo, "FONGRUPO"), kPrefixo});
        if (Opcao(ctx)) v[2] = CODIGO_APLICACAO_CC(ctx, g, relata, {kPrefixo, true, ""});
        // The month in two digits, as the rows loaded from other entities' files keep it.
        v[3] = INTEIRO_DOIS_DIGITOS_CC(ctx, g, relata, "MES", CAMPO_VAZIO(kPrefixo, "MES"), kPrefixo);
        return v;
    };

    t.diferencaNaRodada = [](const ContextoContasCorrentes& ctx, const LinhaCC& nova,
                             const std::string& anterior, const std::string&) {
        std::string s = INICIO_DIFERENCA("CRONOGRAMADESEMBOLSOMENSAL(12)", nova, anterior) +
                        "PARA O CRONOGRAMA >= GRUPO DESPESA: " + Numero(nova, "GRUPODESPESA") +
                        ", FONTE DE RECURSO: " + nova.Texto("FONTERECURSOS") + ", ";
        if (Opcao(ctx)) s += "CODIGO DE APLICAÇÃO: " + nova.Texto("CODIGOAPLICACAO") + ", ";
        return s + "MÊS DE REF.: " + Numero(nova, "MESCRODES") + ", " + CONTA_ENTIDADE(nova) + "!";
    };
    t.naoEncontrado = [](const LinhaCC& nova, const std::string&) {
        return "CRONOGRAMADESEMBOLSOMENSAL(12): CRONOGRAMA >=" + nova.Texto("CONTACONTABIL") +
               " GRUPO DESPESA: " + Numero(nova, "GRUPODESPESA") +
               ", FONTE DE RECURSO: " + nova.Texto("FONTERECURSOS") +
               ", MÊS DE REF.: " + Numero(nova, "MESCRODES") + FIM_NAO_ENCONTRADO(nova);
    };

    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_CronogramaDesembolsoMensal_t r(no);
        r.Entidade(l.Inteiro("ENTIDADE_AUDESP"));
        r.GrupoDespesa(l.Inteiro("GRUPODESPESA"));
        r.FonteRecursos(l.Texto("FONTERECURSOS"));
        if (!l.Vazio("CODIGOAPLICACAO")) r.CodigoAplicacao(l.Texto("CODIGOAPLICACAO"));
        r.Mes(l.Inteiro("MESCRODES"));
    };
    return t;
}

}  // namespace

const TipoContaCorrente& CRONOGRAMA_DESEMBOLSO_MENSAL() {
    static const TipoContaCorrente t = Descreve();
    return t;
}
