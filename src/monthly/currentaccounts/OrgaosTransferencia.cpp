// Kinds 30 and 32, the bodies that receive and grant transfers: one current account per entity, body (its
// code as the journal holds it, ORGAORECEBEDOR or ORGAOCONCESSOR) and account. One design, two sets of texts.
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

struct Orgao {
    int numero;
    const char* coluna;  // the journal's column of the body
    const char* nomeLog;
    const char* tag;
    const char* linhaVazio;  // step-1 line of a blank body
    const char* detalhe;     // the zero-account line's text before the body
    const char* prefixo;     // row message of a blank body, before "CAMPO"
    const char* rotulo;      // "ORGAORECEBEDOR(30)"
    const char* chave;       // the comparison's text before the body
    const char* erroGravacao;
    void (*registro)(const TXMLNode&, const LinhaCC&);
};

template <class R>
void Registro(const TXMLNode& no, const LinhaCC& l) {
    R r(no);
    r.Entidade(l.Inteiro("ENTIDADE_AUDESP"));
    r.Orgao(l.Inteiro("ORGAO"));
}

const Orgao kOrgaos[] = {
    {30, "ORGAORECEBEDOR", "(30)OrgaoRecebedor", "ERRO TAG: (30)ORGAORECEBEDOR",
     "**Campo Orgão Recebedor (ORGAORECEBEDOR) não pode ser vazio", "; ORGÃO RECEBEDOR: ",
     "(30)ORGÃRECEBEDOR - ERRO: ", "ORGAORECEBEDOR(30)", "ORGÃO RECEBEDOR >= ORGÃO AUDESP: ",
     "ORGAORECEBEDOR(30): ERRO AO GRAVAR A TABELA DE ORGÃO RECEBEDOR (ADP_CCR_ORGAORECEBEDOR)!",
     &Registro<mensal::TXMLCC_OrgaoRecebedor_t>},
    {32, "ORGAOCONCESSOR", "(32)OrgaoConcessor", "ERRO TAG: (32)ORGAOCONCESSOR",
     "**Campo Orgão Concessor (ORGAOCONCESSOR) não pode ser vazio",
     "; ORGÃO CONCESSOR: ", "(32)ORGÃOCONCESSOR - ERRO: ", "ORGAOCONCESSOR(32)", "ORGÃO CONCESSOR >= ORGÃO: ",
     "ORGAOCONCESSOR(32): ERRO AO GRAVAR A TABELA DE ORGÃO CONCESSOR (ADP_CCR_ORGAOCONCESSOR)!",
     &Registro<mensal::TXMLCC_OrgaoConcessor_t>},
};

TipoContaCorrente Descreve(const Orgao& k) {
    TipoContaCorrente t;
    t.Nomeia(k.numero, k.nomeLog, k.tag, std::string(k.tag) + " ", k.erroGravacao);
    t.cancelamento = CancelamentoCC::Pergunta;

    const std::string coluna = k.coluna;
    t.chave = [coluna](const ContextoContasCorrentes&) {
        return std::vector<ColunaChave>{{"CONDIA_TCE." + coluna, coluna}, {"CONDIA_TCE.BALCO", "BALCO"}};
    };
    t.ordem = {"UG", coluna, "BALCO"};
    const std::string linhaVazio = k.linhaVazio;
    t.obrigatorios = [coluna, linhaVazio](const ContextoContasCorrentes&) {
        return std::vector<CampoObrigatorio>{
            {"CONDIA_TCE." + coluna, coluna, linhaVazio}, CAMPO_BALCO, CAMPO_UG};
    };
    const std::string detalhe = k.detalhe;
    t.linhaDetalhe = [coluna, detalhe](const LinhaCC& g) {
        return "; CONTA CONTÁBIL: " + g.Texto("BALCO") + detalhe + g.Texto(coluna);
    };

    t.colunas = {"ORGAO"};
    const std::string prefixo = k.prefixo;
    t.proprias = [coluna, prefixo](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        return std::vector<fb::Value>{
            CODIGO_INTEIRO_CC(ctx, g, relata, coluna, CAMPO_VAZIO(prefixo, coluna), prefixo)};
    };

    const std::string rotulo = k.rotulo, chave = k.chave;
    COMPARACAO_PADRAO(t, rotulo, [chave](const LinhaCC& nova) { return chave + nova.Texto("ORGAO"); });
    t.registro = k.registro;
    return t;
}

}  // namespace

const TipoContaCorrente& ORGAO_RECEBEDOR() {
    static const TipoContaCorrente t = Descreve(kOrgaos[0]);
    return t;
}
const TipoContaCorrente& ORGAO_CONCESSOR() {
    static const TipoContaCorrente t = Descreve(kOrgaos[1]);
    return t;
}
