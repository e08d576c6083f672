// Kind 25, contracts: one current account per entity, contract (number and year), creditor (type and number
// of the document) and account. Built like the agreement kinds, without a date; its records report a stored
// row without contract number, the other entities' loaded rows included.
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

const std::string kPrefixo = "(25)CONTRATOS - ERRO: ";

// Names the contract the same way in both comparison messages, for example "CONTRATO >= NUMERO:
// 12/2011, TIPO CREDOR: ...". It reads the columns of t.colunas, not the journal's names such as
// NUMCONTRATO.
std::string Contrato(const LinhaCC& nova) {
    return "CONTRATO >= NUMERO: " + nova.Texto("NUMEROCONTRATO") + "/" + nova.Texto("ANOCONTRATO") +
           ", TIPO CREDOR: " + nova.Texto("TIPOCREDOR") + ", " +
           "NUMERO CREDOR: " + nova.Texto("NUMEROCREDOR");
}

// Describes the kind as data and small functions. Functions taking a group (g) use the journal's
// column names; those taking a record (nova, l) use the names in t.colunas. Mixing the two sets
// would ask a row for columns it does not have.
TipoContaCorrente Descreve() {
    TipoContaCorrente t;
    t.Nomeia(25, "(25)Contratos", "ERRO TAG: (25)CONTRATOS", "ERRO TAG: (25)CONTRATOS ",
             "CONTRATO(25): ERRO AO GRAVAR A TABELA DE CONTRATOS (ADP_CCR_CONTRATOS)!");

    t.chave = [](const ContextoContasCorrentes&) {
        return std::vector<ColunaChave>{{"CONDIA_TCE.NUMCONTRATO", "NUMCONTRATO"},
                                        {"CONDIA_TCE.ANO_CONTRATO", "ANO_CONTRATO"},
                                        {"CONDIA_TCE.FORN_TIPO", "FORN_TIPO"},
                                        {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT"},
                                        {"CONDIA_TCE.BALCO", "BALCO"}};
    };
    // UG leads the order although t.chave does not list it, so the groups of one entity stay
    // together.
    t.ordem = {"UG", "NUMCONTRATO", "ANO_CONTRATO", "FORN_TIPO", "FORN_IDENT", "BALCO"};

    t.obrigatorios = [](const ContextoContasCorrentes&) {
        return std::vector<CampoObrigatorio>{{"CONDIA_TCE.NUMCONTRATO", "NUMCONTRATO",
                                              "**Campo Número do Contrato (NUMCONTRATO) não pode ser vazio"},
                                             {"CONDIA_TCE.ANO_CONTRATO", "ANO_CONTRATO",
                                              "**Campo Ano do Contrato (ANO_CONTRATO) não pode ser vazio"},
                                             CAMPO_FORN_TIPO,
                                             CAMPO_FORN_IDENT,
                                             CAMPO_BALCO,
                                             CAMPO_UG};
    };
    t.linhaDetalhe = [](const LinhaCC& g) {
        return "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; CONTRATO: " + g.Texto("NUMCONTRATO") +
               "; ANO: " + g.Texto("ANO_CONTRATO") + "; TIPO FORNEC.: " + g.Texto("FORN_TIPO") +
               "; FORNEC.: " + g.Texto("FORN_IDENT");
    };

    // The order here is the order of the values that t.proprias returns; a column added or moved
    // must be added or moved in both.
    t.colunas = {"NUMEROCONTRATO", "ANOCONTRATO", "TIPOCREDOR", "NUMEROCREDOR"};
    t.proprias = [](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        auto texto = [&](const char* coluna) {
            return TEXTO_CC(ctx, g, relata, coluna, CAMPO_VAZIO(kPrefixo, coluna));
        };
        // Slots follow t.colunas: 0 number, 1 year, 2 creditor type, 3 creditor number. Since each
        // value has a fixed slot, the reading order below affects the order of the findings but
        // not where a value is stored.
        std::vector<fb::Value> v(4);
        // The creditor's number is read (and reported) before its type.
        v[3] = texto("FORN_IDENT");
        v[2] = TIPO_CREDOR_CC(ctx, g, relata, kPrefixo);
        v[0] = texto("NUMCONTRATO");
        v[1] = texto("ANO_CONTRATO");
        return v;
    };

    // The two messages carry different labels, "CONTRATOS(25)" here and "CONTRATO(25)" for a
    // record not found, so each function is set by hand.
    t.diferenca = [](const LinhaCC& nova, const std::string& anterior, const std::string&) {
        return DIFERENCA_PADRAO("CONTRATOS(25)", Contrato(nova), nova, anterior);
    };
    t.naoEncontrado = [](const LinhaCC& nova, const std::string&) {
        return NAO_ENCONTRADO_PADRAO("CONTRATO(25)", Contrato(nova), nova);
    };

    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_Contratos_t r(no);
        r.Entidade(l.Inteiro("ENTIDADE_AUDESP"));
        r.Credor().Identifica(l.Texto("TIPOCREDOR"), l.Texto("NUMEROCREDOR"));
        r.NumeroContrato().Numero(l.Texto("NUMEROCONTRATO"));
        r.NumeroContrato().Ano(l.Texto("ANOCONTRATO"));
    };
    // The record is written all the same, with an empty number: the court's validation names it.
    t.confereRegistro = [](ContextoContasCorrentes& ctx, const LinhaCC& l) {
        // Reads the stored row, so a number left empty there is found whatever the journal holds
        // now. ERRO_CC marks the whole kind as having findings, not just this record.
        if (!l.Vazio("NUMEROCONTRATO")) return;
        ctx.log.Erro("ERRO: NÚMERO DO CONTRATO NÃO ENCONTRADO NA TABELA DE CONTRATOS DAS ENTIDADES!!!");
        ctx.log.Erro("");
        ctx.ERRO_CC = true;
    };
    return t;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const TipoContaCorrente& CONTRATOS() {
    static const TipoContaCorrente t = Descreve();
    return t;
}
