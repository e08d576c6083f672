// The Contas Correntes file of the reference month: the detail of the accounts that carry current accounts,
// in 34 kinds. The driver prepares the period and the conditions every kind reads, corrects the journal where
// the kinds depend on it, refuses a month whose routine entries are not posted up to its end, creates the
// document, runs the kinds in kind order (each rebuilds its working table and appends its records; a kind
// this program does not generate yet is a finding) and writes the file.
#pragma once

#include <string>

#include "monthly/Construtores.h"

class Mensais;

class ContasCorrentes : public GeradorContasCorrentes {
  public:
    // True when the file was written. A cancel, a stop with a message and an error it reported all answer
    // false; findings of the kinds do not stop the file.
    bool contasCorrentes(Mensais& m) override;

    // The structure message of a "field not found" error of the database layer ("<dataset>: Field 'X' not
    // found"), and its line in the findings.
    static void VER_ERRO(Mensais& m, const std::string& E);
};
