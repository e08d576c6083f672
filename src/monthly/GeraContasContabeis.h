// The Contas Contábeis file of a monthly package: the month's trial balance (CONPLA_TCE_MES), one
// `MovimentoMensal` per account and entity under the root `BalanceteContabilGeral`.
//
// Before writing it checks the closing entries of months 13 and 14, makes sure the trial balance holds the
// month (computing it when it is missing or when the user asks), checks in the joint package that the other
// entities' trial balances were loaded, and checks that the balances add up to zero. The file is written
// whole or not at all: whatever stops the builder after the checks leaves the earlier file as it was.
#pragma once

#include <string>

#include "monthly/Construtores.h"
#include "platform/fb/Value.h"

class GeraContasContabeis : public GeradorContasContabeis {
  public:
    // True when the file was written. False after a stop (each one leaves a finding in the log or was
    // answered by the user), with no file written.
    bool ContasContabeis(Mensais& m) override;

    // The nature of a signed balance (positive = debit): "C" below zero, "D" above; a zero balance takes the
    // chart's nature of the account, or without one the side of the account's class: "D" for an account
    // beginning with an odd digit (1, 3, 5, 7, 9: assets, expenses, debit controls), "C" for an even one
    // (2, 4, 6, 8, 0), and "D" for anything else (the file needs a side; a zero balance has none).
    static std::string NATUREZA_SALDO(const std::string& natureza, const std::string& conta,
                                      const fb::Decimal& valor);
    // The amount without its sign.
    static fb::Decimal VALOR_ABSOLUTO_CONTABIL(const fb::Decimal& valor);
    // The file's name: package + "_" + year + "_" + mm + "_" + month text + "_CONTA-CONTABIL_A.XML".
    static std::string NOME_ARQUIVO(const std::string& pacote, const std::string& ano, int mes,
                                    const std::string& textoMes);
};
