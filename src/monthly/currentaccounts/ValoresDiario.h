// The key values of a journal group as the working table of a kind stores them, each with the finding of a
// value the journal left blank. Kinds 19 to 25 and 30 to 34 read their keys this way.
#pragma once

#include <string>

#include "monthly/currentaccounts/TipoContaCorrente.h"

// One journal group read by a kind: a blank value (NULL, or only blanks) is stored NULL and, while the group
// is reported (`relata`, the groups of the period), its line goes to the log and the kind has findings.
class ValoresDiario {
  public:
    // prefixo: the kind's front label of its row messages ("(22)CONCESSÃOCONVENIOS - ERRO: "), for the
    // messages this class writes itself (a code that is not a whole number, a date that is not a date).
    ValoresDiario(ContextoContasCorrentes& ctx, const LinhaCC& grupo, bool relata, std::string prefixo)
        : ctx_(ctx), g_(grupo), relata_(relata), prefixo_(std::move(prefixo)) {}

    // The text as the journal holds it (blanks at the end removed).
    fb::Value Texto(const std::string& nome, const std::string& vazio) const;
    // A whole number (a code of the journal read as an integer).
    fb::Value Inteiro(const std::string& nome, const std::string& vazio) const;
    // A whole number written with at least two digits: "1" gives "01", "123" stays "123".
    fb::Value DoisDigitos(const std::string& nome, const std::string& vazio) const;
    // A date.
    fb::Value Data(const std::string& nome, const std::string& vazio) const;

    // The standard line of a blank journal value: prefixo + CAMPO "nome" DO DIÁRIO RAZÃO NÃO PODE SER
    // VAZIO!!!
    std::string Vazio(const std::string& nome) const;
    // A finding of the group: logged while it is reported.
    void Achado(const std::string& linha) const;
    bool Relata() const { return relata_; }
    ContextoContasCorrentes& Contexto() const { return ctx_; }
    const LinhaCC& Grupo() const { return g_; }

  private:
    bool Preenchido(const std::string& nome, const std::string& vazio) const;

    ContextoContasCorrentes& ctx_;
    const LinhaCC& g_;
    bool relata_;
    std::string prefixo_;
};

// A date of a working table ("YYYY-MM-DD") as the messages and the records carry it; "" for NULL.
std::string DATA_CONTA_CORRENTE(const LinhaCC& linha, const std::string& nome);
