/*
 * Turns the values of one journal group into what a kind's table stores, with NULL for a value
 * that is blank or cannot be read. The typed readers share one path: Preenchido stops a blank
 * value and reports it through Achado, and a filled one is then converted. A failed conversion
 * becomes one more finding and not an exception. DATA_CONTA_CORRENTE works the other way and gives
 * a stored date as text.
 */
#include "monthly/currentaccounts/ValoresDiario.h"

#include "common/LogGeracao.h"
#include "platform/data/Values.h"

namespace {

std::string Apara(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

}  // namespace

void ValoresDiario::Achado(const std::string& linha) const {
    // Outside the reported groups the value still becomes NULL, but neither the log nor ERRO_CC
    // changes.
    if (!relata_) return;
    ctx_.log.Erro(linha);
    ctx_.ERRO_CC = true;
}

std::string ValoresDiario::Vazio(const std::string& nome) const {
    return prefixo_ + "CAMPO \"" + nome + "\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!";
}

bool ValoresDiario::Preenchido(const std::string& nome, const std::string& vazio) const {
    if (!g_.Vazio(nome)) return true;
    Achado(vazio);
    return false;
}

fb::Value ValoresDiario::Texto(const std::string& nome, const std::string& vazio) const {
    if (!Preenchido(nome, vazio)) return {};
    return g_.Texto(nome);
}

fb::Value ValoresDiario::Inteiro(const std::string& nome, const std::string& vazio) const {
    if (!Preenchido(nome, vazio)) return {};
    const fb::Value& v = g_.Valor(nome);
    if (std::holds_alternative<int64_t>(v)) return v;
    // A code typed with letters would otherwise stop the whole step: it is a finding of its row, and the
    // column stays empty as for a blank value.
    std::string texto = Apara(g_.Texto(nome));
    // Eighteen digits fit in an int64_t, whose largest value has nineteen, so the length test
    // keeps an overflow from reaching ToInteger.
    if (!E_NUMERICO(texto) || texto.size() > 18) {
        Achado(prefixo_ + "CAMPO \"" + nome + "\" DO DIÁRIO RAZÃO NÃO É UM NÚMERO INTEIRO: " + texto);
        return {};
    }
    return data::ToInteger(fb::Value(texto));
}

fb::Value ValoresDiario::DoisDigitos(const std::string& nome, const std::string& vazio) const {
    fb::Value v = Inteiro(nome, vazio);
    // Inteiro has already handled the blank or unreadable code, so NULL passes on without a second
    // finding.
    if (fb::IsNull(v)) return v;
    return ZEROS_ESQUERDA(2, std::to_string(data::ToInteger(v)));
}

fb::Value ValoresDiario::Data(const std::string& nome, const std::string& vazio) const {
    if (!Preenchido(nome, vazio)) return {};
    const fb::Value& v = g_.Valor(nome);
    if (std::holds_alternative<fb::Date>(v)) return v;
    // A timestamp keeps only its day; the time is dropped.
    if (std::holds_alternative<fb::Timestamp>(v)) return std::get<fb::Timestamp>(v).date;
    try {
        return data::ToDate(v);
    } catch (const std::exception&) {
        Achado(prefixo_ + "CAMPO \"" + nome + "\" DO DIÁRIO RAZÃO NÃO É UMA DATA VÁLIDA: " + g_.Texto(nome));
        return {};
    }
}

std::string DATA_CONTA_CORRENTE(const LinhaCC& linha, const std::string& nome) {
    const fb::Value& v = linha.Valor(nome);
    if (fb::IsNull(v)) return "";
    if (std::holds_alternative<std::string>(v)) {
        // A table that keeps the date as text keeps it in the file's form already.
        std::string t = Apara(std::get<std::string>(v));
        if (t.empty()) return "";
        try {
            return TEXTO_DATA_SQL(data::ToDate(fb::Value(t)));
        } catch (const std::exception&) {
            // Text that is not a date comes back trimmed but otherwise unchanged, so the message
            // still shows what the table holds.
            return t;
        }
    }
    return TEXTO_DATA_SQL(data::ToDate(v));
}
