// Kind 1, available funds: one current account per entity, account, source of resources (FONGRUPO) and
// application code (VINGRUPO with VINCODIGO).
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/Mensais.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"
#include "platform/data/Values.h"

namespace {

// Builds the one description of this kind of current account that the accessor at the end hands
// out. The description is plain data plus callbacks: the key and its order, the required fields,
// the stored columns, the messages and the XML record. Journal rows come into proprias under their
// journal names, leave it as the values of colunas, and are read back under those stored names by
// the messages and by registro. Findings go to the log and to ERRO_CC in the context passed in, so
// the description itself keeps no state of a run.
const std::string kPrefixo = "(1)DISPONIBILIDADEFINANCEIRA - ERRO: ";

// Trims spaces and tabs at both ends; a text of nothing else comes back empty, which lets proprias
// treat blank and missing alike.
std::string Apara(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The key of the messages: entity column, account, source and application code.
std::string Agrupamento(const LinhaCC& nova, const std::string& ug) {
    // Reads the stored columns, not the journal's, so the code shown is the one proprias built,
    // already joined.
    return "(UG: " + ug + ", CONTA: " + nova.Texto("CONTACONTABIL") +
           ", FONTE: " + nova.Texto("FONTERECURSOS") + ", VINCULO: " + nova.Texto("CODIGOAPLICACAO") + ")";
}

TipoContaCorrente Descreve() {
    TipoContaCorrente t;
    t.Nomeia(1, "(1)DisponibilidadeFinanceira", "ERRO TAG: (1)DISPONIBILIDADEFINANCEIRA ",
             "ERRO TAG: (1)DISPONIBILIDADEFINANCEIRA ",
             "DISPONIBILIDADE(1): ERRO AO GRAVAR A TABELA DE DISPONIBILIDADE (ADP_CCR_DISPONIBILIDADE)!");
    t.rotulosCurtos = true;

    // UG is absent from this list although ordem sorts by it, so the entity does not come from
    // here.
    t.chave = [](const ContextoContasCorrentes&) {
        return std::vector<ColunaChave>{{"CONDIA_TCE.FONGRUPO", "FONGRUPO"},
                                        {"CONDIA_TCE.VINGRUPO", "VINGRUPO"},
                                        {"CONDIA_TCE.VINCODIGO", "VINCODIGO"},
                                        {"CONDIA_TCE.BALCO", "BALCO"}};
    };
    t.ordem = {"BALCO", "UG", "FONGRUPO", "VINGRUPO", "VINCODIGO"};

    t.obrigatorios = [](const ContextoContasCorrentes&) {
        return std::vector<CampoObrigatorio>{
            {"CONDIA_TCE.VINGRUPO", "VINGRUPO",
             "**Campo Grupo do Código de Aplicação (VINGRUPO) não pode ser vazio"},
            {"CONDIA_TCE.VINCODIGO", "VINCODIGO",
             "**Campo Desdobro do Código de Aplicação (VINCODIGO) não pode ser vazio"},
            {"CONDIA_TCE.FONGRUPO", "FONGRUPO", "**Campo Fonte de Recurso (FONGRUPO) não pode ser vazio"},
            CAMPO_BALCO,
            CAMPO_UG};
    };
    t.ordemVerificacao =
        "CONDIA_TCE.SEQUENCIA, CONDIA_TCE.EVENTO, CONDIA_TCE.GRUPO, CONDIA_TCE.IE, CONDIA_TCE.DISCRI";
    t.linhaDetalhe = [](const LinhaCC& g) {
        return "; CONTA CONTABIL: " + g.Texto("BALCO") + "; FONTE: " + g.Texto("FONGRUPO") +
               "; VINCULO: " + g.Texto("VINGRUPO") + "." + g.Texto("VINCODIGO");
    };

    // Positions matter: v[0] in proprias belongs to the first name and v[1] to the second, so
    // change both together.
    t.colunas = {"FONTERECURSOS", "CODIGOAPLICACAO"};
    t.proprias = [](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        std::vector<fb::Value> v(2);
        std::string fonte = Apara(g.Texto("FONGRUPO"));
        if (!fonte.empty()) {
            // Goes through a number so that the width is uniform: " 1 " is trimmed to "1", read as
            // 1 and padded to "01".
            v[0] = ZEROS_ESQUERDA(2, std::to_string(data::ToInteger(fb::Value(fonte))));
        } else if (relata) {
            ctx.log.Erro(kPrefixo + "CAMPO \"FONGRUPO\" DO DIÁRIO NÃO PODE SER VAZIO");
        }
        std::string grupo = Apara(g.Texto("VINGRUPO")), desdobro = Apara(g.Texto("VINCODIGO"));
        // The two halves are tested joined, so the blank message needs both empty; with one
        // filled, the checks below run on what there is.
        if (!(grupo + desdobro).empty()) {
            // relata governs the checks and messages alone; the values returned are the same
            // without it. Both checks run even if the first fails, so one row can report two
            // findings.
            if (relata) {
                if (!ctx.m.VERIFICA_CODIGO_APLICACAO(grupo, kPrefixo)) ctx.ERRO_CC = true;
                if (!ctx.m.VERIFICA_DESDOBRO_CODIGO_APLICACAO(grupo, desdobro, kPrefixo)) ctx.ERRO_CC = true;
            }
            // Group "001" gives "11000" whatever its split, while "110" with "01" gives "11001".
            v[1] = grupo == "001" ? std::string("11000") : grupo + desdobro;
        } else if (relata) {
            ctx.log.Erro(kPrefixo +
                         "CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO");
            ctx.ERRO_CC = true;
        }
        return v;
    };
    // Checks the group without its split and, unlike proprias, has no relata to silence it.
    t.verificaGrupo = [](ContextoContasCorrentes& ctx, const LinhaCC& g) {
        if (!ctx.m.VERIFICA_CODIGO_APLICACAO(Apara(g.Texto("VINGRUPO")),
                                             "ERRO: MÓDULO CONTAS - CÓDIGO DE APLICAÇÃO INVÁLIDO"))
            ctx.ERRO_CC = true;
    };

    t.diferenca = [](const LinhaCC& nova, const std::string& anterior, const std::string& ug) {
        return "DISPONIBILIDADE(1): SALDO DO XML ANTERIOR (" + anterior + ") DIFERENTE DO SALDO DO DIÁRIO (" +
               nova.Quantia("SALDOINICIAL") + ") " + Agrupamento(nova, ug) + "!";
    };
    t.naoEncontrado = [](const LinhaCC& nova, const std::string& ug) {
        return "DISPONIBILIDADE(1): AGRUPAMENTO " + Agrupamento(nova, ug) +
               " COM SALDO: " + nova.Quantia("SALDOINICIAL") + " E NÃO ENCONTRANDO NO XML ANTERIOR!";
    };

    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_DisponibilidadeFinanceira_t r(no);
        r.Entidade(l.Inteiro("ENTIDADE_AUDESP"));
        r.FonteRecursos(l.Texto("FONTERECURSOS"));
        // A NULL code leaves the element out of the record instead of writing it empty.
        if (!l.Vazio("CODIGOAPLICACAO")) r.CodigoAplicacao(l.Texto("CODIGOAPLICACAO"));
    };
    return t;
}

}  // namespace

const TipoContaCorrente& DISPONIBILIDADE_FINANCEIRA() {
    // Built on the first call and shared by later ones, so callers can keep the reference.
    static const TipoContaCorrente t = Descreve();
    return t;
}
