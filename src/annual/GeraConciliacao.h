// The bank reconciliation file of the entity ("CONCILIAÇÃO BANCÁRIA"): for the bank accounts the user
// selected, the reconciliation at 31 December that the accounting database computes (its procedure
// CONCILIA), kept in the working tables ADP_CONCILIA and ADP_CONCILIAMOV, written to the file, checked
// account by account, and the accounts that balance marked as delivered (DESCON.XML_CONCILIA = 'G').
//
// All of it is one piece of work: the working tables are rebuilt and the accounts marked in the run's
// transaction, which commits only once the file is written. A cancel, a failure or a file that cannot be
// written leaves the database and the earlier file as they were.
#pragma once

#include <string>

#include "annual/Anuais.h"

class GeraConciliacao {
  public:
    explicit GeraConciliacao(Anuais& a);

    FimGerador GERA_CONCILIACAO();

    // "AUDESP_CONCILIACAO_" (with "COMP_" once an account of the entity was delivered) + year + "_ENT_" +
    // local entity code + ".XML".
    static std::string NOME_ARQUIVO(bool complemento, const std::string& ano, const std::string& entidade);

  private:
    Anuais& a_;
};
