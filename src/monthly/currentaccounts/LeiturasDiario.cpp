/*
 * Both readings of a journal code go through INTEIRO_DOIS_DIGITOS_CC, which gets `relata` and the
 * texts of the findings; one turns the result into a number, the other returns it as it comes.
 * COMPARACAO_PADRAO instead equips a kind with its two comparison messages, built only when
 * called.
 */
#include "monthly/currentaccounts/LeiturasDiario.h"

#include "platform/data/Values.h"

std::string CAMPO_VAZIO(const std::string& prefixo, const std::string& coluna) {
    return prefixo + "CAMPO \"" + coluna + "\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!";
}

fb::Value CODIGO_INTEIRO_CC(ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata,
                            const std::string& coluna, const std::string& linhaVazio,
                            const std::string& prefixo) {
    // A code typed with letters would otherwise stop the whole step: a finding of its row, the column left
    // empty as for a blank one.
    fb::Value n = INTEIRO_DOIS_DIGITOS_CC(ctx, g, relata, coluna, linhaVazio, prefixo);
    // NULL is passed on before the conversion, so an empty column stays empty; a journal "1"
    // arrives as "01" and leaves as 1.
    return fb::IsNull(n) ? n : fb::Value{data::ToInteger(n)};
}

fb::Value TIPO_CREDOR_CC(ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata,
                         const std::string& prefixo) {
    return INTEIRO_DOIS_DIGITOS_CC(ctx, g, relata, "FORN_TIPO", CAMPO_VAZIO(prefixo, "FORN_TIPO"), prefixo);
}

void COMPARACAO_PADRAO(TipoContaCorrente& t, const std::string& rotulo,
                       std::function<std::string(const LinhaCC& nova)> chave) {
    // Captured by copy: the kind keeps the lambda after this call's parameters are gone.
    t.diferenca = [rotulo, chave](const LinhaCC& nova, const std::string& anterior, const std::string&) {
        return DIFERENCA_PADRAO(rotulo, chave(nova), nova, anterior);
    };
    t.naoEncontrado = [rotulo, chave](const LinhaCC& nova, const std::string&) {
        return NAO_ENCONTRADO_PADRAO(rotulo, chave(nova), nova);
    };
}
