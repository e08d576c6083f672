#include "monthly/currentaccounts/LeiturasDiario.h"

#include "common/LogGeracao.h"

std::string CAMPO_VAZIO(const std::string& prefixo, const std::string& coluna) {
    return prefixo + "CAMPO \"" + coluna + "\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!";
}

fb::Value CODIGO_INTEIRO_CC(ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata,
                            const std::string& coluna, const std::string& linhaVazio,
                            const std::string& prefixo) {
    if (!g.Vazio(coluna) && !INTEIRO_DOIS_DIGITOS(g.Texto(coluna))) {
        // A code typed with letters would otherwise stop the whole step: a finding of its row, the column
        // left empty as for a blank one.
        if (relata) {
            std::string t = g.Texto(coluna);
            t.erase(0, t.find_first_not_of(" \t"));
            ctx.log.Erro(prefixo + "CAMPO \"" + coluna + "\" DO DIÁRIO RAZÃO (" + t +
                         ") NÃO É UM NÚMERO INTEIRO");
            ctx.ERRO_CC = true;
        }
        return fb::Value{};
    }
    return INTEIRO_CC(ctx, g, relata, coluna, linhaVazio);
}

fb::Value TIPO_CREDOR_CC(ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata,
                         const std::string& prefixo) {
    RegraFonte r;
    r.forma = FormaFonte::Inteira;
    r.coluna = "FORN_TIPO";
    r.linhaVazio = CAMPO_VAZIO(prefixo, "FORN_TIPO");
    r.prefixo = prefixo;
    return FONTE_RECURSOS_CC(ctx, g, relata, r);
}

void COMPARACAO_PADRAO(TipoContaCorrente& t, const std::string& rotulo,
                       std::function<std::string(const LinhaCC& nova)> chave) {
    t.diferenca = [rotulo, chave](const LinhaCC& nova, const std::string& anterior, const std::string&) {
        return DIFERENCA_PADRAO(rotulo, chave(nova), nova, anterior);
    };
    t.naoEncontrado = [rotulo, chave](const LinhaCC& nova, const std::string&) {
        return NAO_ENCONTRADO_PADRAO(rotulo, chave(nova), nova);
    };
}
