// Kind 31, pension transfers: one current account per entity, function, subfunction, programme, action,
// source of funds, application code and account.
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

// The two labels serve different messages: this one opens the lines about a journal row's own
// values, while kRotulo opens the comparison with the earlier XML. The lambdas below read both
// without a capture because they have static storage.
const std::string kPrefixo = "(31)TRANSFERENCIAPREVIDENCIARIA - ERRO: ";
const std::string kRotulo = "TRANSFERENCIAPREVIDENCIARIA(31)";

// Names the account in both comparison messages, so diferenca and naoEncontrado describe it in the
// same words. It reads stored columns such as ACAO and FONTERECURSOS, not the journal aliases that
// linhaDetalhe uses, so it needs the new row and not a journal group.
std::string Transferencia(const LinhaCC& nova) {
    return "TRANSF. PREVIDÊNCIARIA >= FUNÇÃO: " + nova.Texto("FUNCAO") +
           ", SUBFUNÇÃO: " + nova.Texto("SUBFUNCAO") + ", " + "PROGRAMA: " + nova.Texto("PROGRAMA") +
           ", AÇÃO: " + nova.Texto("ACAO") + ", " + "CÓDIGO DE APLICAÇÃO: " + nova.Texto("CODIGOAPLICACAO") +
           ",FONTE DE RECURSO: " + nova.Texto("FONTERECURSOS");
}

TipoContaCorrente Descreve() {
    TipoContaCorrente t;
    t.Nomeia(31, "(31)TransferenciaPrevidenciaria", "ERRO TAG: (31)TRANSFERENCIAPREVIDENCIARIA",
             "ERRO TAG: (31)TRANSFERENCIAPREVIDENCIARIA ",
             "TRANSFERENCIAPREVIDENCIARIA(31): ERRO AO GRAVAR A TABELA DE TRANSF. PREVIDÊNCIARIA "
             "(ADP_CCR_TRANSFPREVIDENC)!");
    t.cancelamento = CancelamentoCC::Pergunta;

    // The application code is grouped as the journal holds it: no default for a NULL.
    t.chave = [](const ContextoContasCorrentes&) {
        // Each pair is a journal column and the alias under which the grouped row is read later:
        // CDPROJATIV is read as PROJATIV in linhaDetalhe. Changing an alias means changing ordem
        // and linhaDetalhe with it.
        std::vector<ColunaChave> c = {{"CONDIA_TCE.CDFUNCAO", "FUNCAO"},
                                      {"CONDIA_TCE.CDSUBFUNCAO", "SUBFUNCAO"},
                                      {"CONDIA_TCE.CDPROGRAMA", "PROGRAMA"},
                                      {"CONDIA_TCE.CDPROJATIV", "PROJATIV"}};
        for (const ColunaChave& v : CHAVE_VINCULO()) c.push_back(v);
        c.push_back({"CONDIA_TCE.FONGRUPO", "FONGRUPO"});
        c.push_back({"CONDIA_TCE.BALCO", "BALCO"});
        return c;
    };
    t.ordem = {"UG",       "FUNCAO",    "SUBFUNCAO", "PROGRAMA", "PROJATIV",
               "VINGRUPO", "VINCODIGO", "FONGRUPO",  "BALCO"};

    t.obrigatorios = [](const ContextoContasCorrentes&) {
        std::vector<CampoObrigatorio> c = {CAMPO_FONGRUPO};
        for (const CampoObrigatorio& v : CAMPOS_VINCULO(true)) c.push_back(v);
        c.insert(
            c.end(),
            {{"CONDIA_TCE.CDFUNCAO", "CDFUNCAO", "**Campo Função (CDFUNCAO) não pode ser vazio"},
             {"CONDIA_TCE.CDSUBFUNCAO", "CDSUBFUNCAO", "**Campo SubFunção (CDSUBFUNCAO) não pode ser vazio"},
             {"CONDIA_TCE.CDPROGRAMA", "CDPROGRAMA", "**Campo Programa (CDPROGRAMA) não pode ser vazio"},
             {"CONDIA_TCE.CDPROJATIV", "CDPROJATIV", "**Campo Programa (CDPROJATIV) não pode ser vazio"},
             CAMPO_BALCO,
             CAMPO_UG});
        return c;
    };
    t.linhaDetalhe = [](const LinhaCC& g) {
        return "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; FUNÇÃO: " + g.Texto("FUNCAO") +
               "; SUBFUNÇÃO: " + g.Texto("SUBFUNCAO") + "; PROGRAMA: " + g.Texto("PROGRAMA") +
               "; PROJATIV: " + g.Texto("PROJATIV") + "; FONTE: " + g.Texto("FONGRUPO") +
               "; VINCULO: " + g.Texto("VINGRUPO") + "." + g.Texto("VINCODIGO");
    };

    // proprias returns bare values, so they have to come in this order: FUNCIONAL_CC first, then
    // the source of funds, then the application code. A column added here needs its value at the
    // same place there.
    t.colunas = {"FUNCAO", "SUBFUNCAO", "PROGRAMA", "ACAO", "FONTERECURSOS", "CODIGOAPLICACAO"};
    t.proprias = [](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        std::vector<fb::Value> v;
        FUNCIONAL_CC(v, ctx, g, relata,
                     [](const std::string& coluna) { return CAMPO_VAZIO(kPrefixo, coluna); });
        RegraFonte fonte;
        fonte.forma = FormaFonte::Inteira;
        fonte.linhaVazio = CAMPO_VAZIO(kPrefixo, "FONGRUPO");
        fonte.prefixo = kPrefixo;
        v.push_back(FONTE_RECURSOS_CC(ctx, g, relata, fonte));
        RegraCodigoAplicacao codigo;
        codigo.prefixo = kPrefixo;
        // The application code has two journal columns behind it, so its blank message names both
        // instead of using CAMPO_VAZIO, which takes one column name.
        codigo.linhaVazio =
            kPrefixo + "CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO";
        v.push_back(CODIGO_APLICACAO_CC(ctx, g, relata, codigo));
        return v;
    };

    // The comparison's first line reads "PARA A", not "PARA O".
    t.diferenca = [](const LinhaCC& nova, const std::string& anterior, const std::string&) {
        return kRotulo + ": SALDO DO XML ANTERIOR (" + anterior + ") DIFERENTE DO SALDO DO DIÁRIO (" +
               nova.Quantia("SALDOINICIAL") + ") " + "PARA A " + Transferencia(nova) + ", " +
               "CONTA CONTABIL: " + nova.Texto("CONTACONTABIL") +
               ", ENTIDADE ZUNT: " + nova.Texto("ENTIDADE_ZUNT") + "!";
    };
    t.naoEncontrado = [](const LinhaCC& nova, const std::string&) {
        return NAO_ENCONTRADO_PADRAO(kRotulo, Transferencia(nova), nova);
    };

    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_TransferenciaPrevidenciaria_t r(no);
        r.Entidade(l.Inteiro("ENTIDADE_AUDESP"));
        REGISTRA_FUNCIONAL(r, l);
        r.FonteRecursos(l.Texto("FONTERECURSOS"));
        // A blank application code is possible here, since the key keeps a NULL as it is; the
        // setter is then not called, so no empty code is handed to the record.
        if (!l.Vazio("CODIGOAPLICACAO")) r.CodigoAplicacao(l.Texto("CODIGOAPLICACAO"));
    };
    return t;
}

}  // namespace

const TipoContaCorrente& TRANSFERENCIA_PREVIDENCIARIA() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls skip Descreve. The language makes this construction happen once even
    // with several threads.
    static const TipoContaCorrente t = Descreve();
    return t;
}
