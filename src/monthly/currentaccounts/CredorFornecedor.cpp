// Kind 3, creditors and suppliers: one current account per entity, account, type (FORN_TIPO) and number
// (FORN_IDENT) of the creditor's document.
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

const std::string kPrefixo = "(3)CREDORFORNECEDOR - ERRO: ";

std::string Credor(const LinhaCC& nova) {
    return "CREDOR/FORNECEDOR >= NUMERO: " + nova.Texto("NUMERO") + ", TIPO: " + nova.Texto("TIPO");
}

TipoContaCorrente Descreve() {
    TipoContaCorrente t;
    t.Nomeia(3, "(3)Credor/Fornecedor", "ERRO TAG: (3)CREDORFORNECEDOR ", "ERRO TAG: (3)CREDORFORNECEDOR ",
             "CREDOR/FORNECEDOR(3): ERRO AO GRAVAR A TABELA DE CREDOR/FORNECEDOR (ADP_CCR_FORNECEDOR)!");

    t.chave = [](const ContextoContasCorrentes&) {
        return std::vector<ColunaChave>{{"CONDIA_TCE.BALCO", "BALCO"},
                                        {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT"},
                                        {"CONDIA_TCE.FORN_TIPO", "FORN_TIPO"}};
    };
    // The grouping's own order: the same creditor's rows come in the same order in every run.
    t.ordem = {"UG", "BALCO", "FORN_IDENT", "FORN_TIPO"};

    t.obrigatorios = [](const ContextoContasCorrentes&) {
        return std::vector<CampoObrigatorio>{
            CAMPO_FORN_TIPO,
            {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT",
             "**Campo Documento do Fornecedor (FORN_IDENT) não pode ser vazio"},
            CAMPO_BALCO,
            CAMPO_UG};
    };
    t.linhaDetalhe = [](const LinhaCC& g) {
        return "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; DOCUMENTO: " + g.Texto("FORN_IDENT") +
               "; TIPO DOCUMENTO: " + g.Texto("FORN_TIPO");
    };

    t.colunas = {"TIPO", "NUMERO"};
    t.proprias = [](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        std::vector<fb::Value> v(2);
        // The type with at least two digits; one that is not a whole number is a finding and stays empty, as
        // in the other kinds that carry a creditor, instead of ending the whole step.
        v[0] =
            INTEIRO_DOIS_DIGITOS_CC(ctx, g, relata, "FORN_TIPO",
                                    kPrefixo + "CAMPO \"FORN_TIPO\" DO DIÁRIO NÃO PODE SER VAZIO", kPrefixo);
        if (!g.Vazio("FORN_IDENT")) {
            v[1] = g.Texto("FORN_IDENT");
        } else if (relata) {
            ctx.log.Erro(kPrefixo + "CAMPO \"FORN_IDENT\" DO DIÁRIO NÃO PODE SER VAZIO");
        }
        return v;
    };

    t.diferenca = [](const LinhaCC& nova, const std::string& anterior, const std::string&) {
        return DIFERENCA_PADRAO("CREDOR/FORNECEDOR(3)", Credor(nova), nova, anterior);
    };
    t.naoEncontrado = [](const LinhaCC& nova, const std::string&) {
        return NAO_ENCONTRADO_PADRAO("CREDOR/FORNECEDOR(3)", Credor(nova), nova);
    };

    // The stored type decides the identification, for the rows loaded from other entities' files too.
    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_CredorFornecedor_t r(no);
        r.Entidade(l.Inteiro("ENTIDADE_AUDESP"));
        r.Credor().Identifica(l.Texto("TIPO"), l.Texto("NUMERO"));
    };
    return t;
}

}  // namespace

const TipoContaCorrente& CREDOR_FORNECEDOR() {
    static const TipoContaCorrente t = Descreve();
    return t;
}
