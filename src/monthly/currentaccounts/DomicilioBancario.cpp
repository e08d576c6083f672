// Kind 2, bank accounts: one current account per entity, account, bank, agency (with its check digit) and
// account number (with its check digit).
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/Mensais.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

// Describes how journal rows become bank-account current accounts, as a set of callbacks built
// once and shared. Grouped rows carry the journal's column names; proprias turns them into the
// stored columns, and the comparison messages and the XML record work from those. Bank, agency and
// account are reported when missing or invalid, whereas the two check digits may be blank all the
// way through to the record.
const std::string kPrefixo = "(2)DOMICILIOBANCARIO - ERRO: ";

// Takes a stored row, hence CODIGOBANCO and not BANCO. The check digits are left out of the text,
// so two accounts that differ in a digit alone read the same here.
std::string Domicilio(const LinhaCC& nova) {
    return "DOMICILIO BANCÁRIO >= BANCO: " + nova.Texto("CODIGOBANCO") +
           ", AGENCIA: " + nova.Texto("CODIGOAGENCIA") + ", " +
           "CONTA CORRENTE: " + nova.Texto("CONTACORRENTE");
}

// A column that stays empty (NULL) when the journal's is blank.
fb::Value SeHouver(const LinhaCC& g, const char* coluna) {
    // Returning NULL and not an empty text is what lets proprias detect a missing field with
    // fb::IsNull.
    if (g.Vazio(coluna)) return fb::Value();
    return g.Texto(coluna);
}

TipoContaCorrente Descreve() {
    TipoContaCorrente t;
    t.Nomeia(2, "(2)DomicilioBancario", "ERRO TAG: (2)DOMICILIOBANCARIO ", "ERRO TAG: (2)DOMICILIOBANCARIO ",
             "DOMICILIOBANCARIO(2): ERRO AO GRAVAR A TABELA DE DOMICILIO BANCÁRIO (ADP_CCR_BANCARIO)!");

    // The check digits are part of the key: agency 1234 with digit 5 and agency 1234 with a blank
    // digit form two groups, hence two current accounts.
    t.chave = [](const ContextoContasCorrentes&) {
        return std::vector<ColunaChave>{{"CONDIA_TCE.BANCO", "BANCO"},
                                        {"CONDIA_TCE.AGENCIA", "AGENCIA"},
                                        {"CONDIA_TCE.DVAGENCIA", "DVAGENCIA"},
                                        {"CONDIA_TCE.CONTA_XML", "CONTA_XML"},
                                        {"CONDIA_TCE.DVCONTA_XML", "DVCONTA_XML"},
                                        {"CONDIA_TCE.BALCO", "BALCO"}};
    };
    // The grouping's own order: the same account's rows come in the same order in every run.
    t.ordem = {"UG", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "BALCO"};

    // DVAGENCIA and DVCONTA_XML are not required here, in line with proprias, which stores them as
    // NULL without a message.
    t.obrigatorios = [](const ContextoContasCorrentes&) {
        return std::vector<CampoObrigatorio>{
            {"CONDIA_TCE.BANCO", "BANCO", "**Campo Código do Banco (BANCO) não pode ser vazio"},
            {"CONDIA_TCE.AGENCIA", "AGENCIA", "**Campo Código da Agência (AGENCIA) não pode ser vazio"},
            {"CONDIA_TCE.CONTA_XML", "CONTA_XML", "**Campo Conta Corrente (CONTA_XML) não pode ser vazio"},
            CAMPO_BALCO,
            CAMPO_UG};
    };
    t.linhaDetalhe = [](const LinhaCC& g) {
        return "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; BANCO: " + g.Texto("BANCO") +
               "; AGENCIA: " + g.Texto("AGENCIA") + "; DIG. AGENCIA: " + g.Texto("DVAGENCIA") +
               "; CONTA: " + g.Texto("CONTA_XML") + "; DIG. CONTA: " + g.Texto("DVCONTA_XML");
    };

    // The order is that of the indexes in proprias, v[0] for CODIGOBANCO up to v[4] for
    // DVCONTACORRENTE; a column added here needs its value at the same position there.
    t.colunas = {"CODIGOBANCO", "CODIGOAGENCIA", "DVAGENCIA", "CONTACORRENTE", "DVCONTACORRENTE"};
    // A field that fails stays NULL and the others are still filled, so one pass can report bank,
    // agency and account together. With relata false the same values come back and nothing is
    // logged.
    t.proprias = [](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        std::vector<fb::Value> v(5);
        std::string banco = g.Texto("BANCO");
        // The bank is the one field put through a validity check; the others are tested for blank
        // alone. The message quotes the account number so that the row can be found in the
        // journal.
        if (Mensais::VALIDA_BANCO(banco)) {
            v[0] = banco;
        } else if (relata) {
            ctx.log.Erro(kPrefixo + "MÓDULO CONTAS - CONTA CORRENTE - " + g.Texto("CONTA_XML") +
                         " BANCO INVÁLIDO->" + g.Texto("BANCO"));
        }
        v[1] = SeHouver(g, "AGENCIA");
        if (fb::IsNull(v[1]) && relata)
            ctx.log.Erro(kPrefixo + "CAMPO \"AGENCIA\" DO DIÁRIO NÃO PODE SER VAZIO");
        v[2] = SeHouver(g, "DVAGENCIA");
        v[3] = SeHouver(g, "CONTA_XML");
        if (fb::IsNull(v[3]) && relata)
            ctx.log.Erro(kPrefixo + "CAMPO \"CONTA_XML\" DO DIÁRIO NÃO PODE SER VAZIO");
        v[4] = SeHouver(g, "DVCONTA_XML");
        return v;
    };

    // The third argument, the entity text, goes unused: the shared helper builds the message from
    // the row itself.
    t.diferenca = [](const LinhaCC& nova, const std::string& anterior, const std::string&) {
        return DIFERENCA_PADRAO("DOMICILIOBANCARIO(2)", Domicilio(nova), nova, anterior);
    };
    t.naoEncontrado = [](const LinhaCC& nova, const std::string&) {
        return NAO_ENCONTRADO_PADRAO("DOMICILIOBANCARIO(2)", Domicilio(nova), nova);
    };

    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_DomicilioBancario_t r(no);
        r.Entidade(l.Inteiro("ENTIDADE_AUDESP"));
        r.Banco(l.Texto("CODIGOBANCO"));
        r.Agencia(l.Texto("CODIGOAGENCIA"));
        // The digits are optional in the record too: a NULL one adds no element, while bank,
        // agency and account are set without a test.
        if (!l.Vazio("DVAGENCIA")) r.DVAgencia(l.Texto("DVAGENCIA"));
        r.ContaCorrente(l.Texto("CONTACORRENTE"));
        if (!l.Vazio("DVCONTACORRENTE")) r.DVContaCorrente(l.Texto("DVCONTACORRENTE"));
    };
    return t;
}

}  // namespace

const TipoContaCorrente& DOMICILIO_BANCARIO() {
    // The first call runs Descreve; later calls return the same object, which lives until the
    // program ends.
    static const TipoContaCorrente t = Descreve();
    return t;
}
