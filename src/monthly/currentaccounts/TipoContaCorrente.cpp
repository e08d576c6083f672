/*
 * Reads row columns as text, whole numbers and amounts, and builds from those readings the
 * comparison messages that kinds share. The readings all go through the virtual Valor, so a row
 * class only has to supply that one method. COMPARACAO_PADRAO stores closures in a kind's
 * description, and the message texts are built only when those are called with a row.
 */
#include "monthly/currentaccounts/TipoContaCorrente.h"

#include <stdexcept>

#include "model/monthly/Comuns.h"
#include "monthly/TabelasContaCorrente.h"
#include "platform/data/Values.h"

std::string LinhaCC::Texto(std::string_view nome) const {
    // Only spaces at the end go: " 01  " gives " 01", so leading blanks still count when texts are
    // compared.
    std::string t = data::ToText(Valor(nome));
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

bool LinhaCC::Vazio(std::string_view nome) const {
    // Tabs count as blank here but not in Texto: a lone tab is Vazio although its Texto is not "".
    return Texto(nome).find_first_not_of(" \t") == std::string::npos;
}

int64_t LinhaCC::Inteiro(std::string_view nome) const { return data::ToInteger(Valor(nome)); }

std::string LinhaCC::Quantia(std::string_view nome) const {
    return FORMATA_VALOR_XML(data::ToDecimal(Valor(nome), 2));
}

// Both constants keep the default seleciona, so a NULL in either column is enough to list the
// entry.
const CampoObrigatorio CAMPO_BALCO{"CONDIA_TCE.BALCO", "BALCO",
                                   "**Campo Código do Plano de Contas (BALCO) não pode ser vazio"};
const CampoObrigatorio CAMPO_UG{"CONDIA_TCE.UG", "UG", "**Campo Unidade Gestora (UG) não pode ser vazio"};

std::string_view TABELA_CONTA_CORRENTE(int numero) {
    for (const TabelaContaCorrente& t : TABELAS_CONTA_CORRENTE)
        if (t.tipo == numero) return t.tabela;
    // An unknown number throws instead of giving an empty name, which would otherwise end up as a
    // kind's table.
    throw std::out_of_range("tipo de conta corrente inexistente: " + std::to_string(numero));
}

void TipoContaCorrente::Nomeia(int n, std::string log, std::string tag1, std::string tag2, std::string erro) {
    numero = n;
    // tabela is a view that owns no text, so the table of kinds must outlive the description.
    tabela = TABELA_CONTA_CORRENTE(n);
    nomeLog = std::move(log);
    tagLinha1 = std::move(tag1);
    tagLinha2 = std::move(tag2);
    erroGravacao = std::move(erro);
}

std::string DIFERENCA_PADRAO(const std::string& rotulo, const std::string& chave, const LinhaCC& nova,
                             const std::string& anterior) {
    // anterior goes in as given, already formatted; only the new balance passes through Quantia.
    return rotulo + ": SALDO DO XML ANTERIOR (" + anterior + ") DIFERENTE DO SALDO DO DIÁRIO (" +
           nova.Quantia("SALDOINICIAL") + ") " + "PARA O " + chave + ", " +
           "CONTA CONTABIL: " + nova.Texto("CONTACONTABIL") +
           ", ENTIDADE ZUNT: " + nova.Texto("ENTIDADE_ZUNT") + "!";
}

std::string NAO_ENCONTRADO_PADRAO(const std::string& rotulo, const std::string& chave, const LinhaCC& nova) {
    return rotulo + ": " + chave + ", " + "CONTA CONTABIL: " + nova.Texto("CONTACONTABIL") +
           ", ENTIDADE ZUNT: " + nova.Texto("ENTIDADE_ZUNT") + " " + "COM SALDO DE " +
           nova.Quantia("SALDOINICIAL") + " E NÃO ENCONTRANDO NO XML ANTERIOR!";
}

void COMPARACAO_PADRAO(TipoContaCorrente& t, const std::string& rotulo,
                       std::function<std::string(const LinhaCC& nova)> chave) {
    // rotulo and chave are captured by copy and t is not captured, so the description can be
    // copied or moved afterwards. An empty chave would throw only when a message is built.
    t.diferenca = [rotulo, chave](const LinhaCC& nova, const std::string& anterior, const std::string&) {
        return DIFERENCA_PADRAO(rotulo, chave(nova), nova, anterior);
    };
    t.naoEncontrado = [rotulo, chave](const LinhaCC& nova, const std::string&) {
        return NAO_ENCONTRADO_PADRAO(rotulo, chave(nova), nova);
    };
}
