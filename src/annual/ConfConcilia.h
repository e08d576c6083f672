// The choice of the bank accounts that go into the next reconciliation file, without its widgets: the
// entity's accounts with their state (DESCON.XML_CONCILIA: empty not selected, 'S' selected for the next
// file, 'G' already delivered in a file), one account's toggle, and the four commands of the list.
#pragma once

#include <map>
#include <string>

#include "platform/data/DataSet.h"

class TDM;

class ConfConcilia {
  public:
    explicit ConfConcilia(TDM& dm);
    ~ConfConcilia();

    // Local code of the entity (set by the opener before FormShow).
    std::string ent;
    // The entity condition of every statement: the entity's accounts, or with grouping by AUDESP code those
    // of every entity of its code. Its value is bound (filtra_ugParametros).
    std::string filtra_ug;
    std::map<std::string, fb::Value> filtra_ugParametros;

    // The accounts listed: the entity's bank accounts (none of the chart's 3111 accounts) that moved in the
    // journal or have an opening balance, by bank and account.
    data::DataSet cdsDescon;

    // Builds the entity condition and lists the accounts.
    void FormShow();
    // The state of the current account: 'S' becomes empty, anything else but 'G' becomes 'S'; a delivered
    // account does not change. Written at once; an error goes on to the caller.
    void ALTERNA_CONTA();
    // "1 - Selecionar todas": every account of the entity not yet delivered becomes 'S'.
    bool SELECIONA_TODAS();
    // "2 - Desmarcar todas": every account of the entity not yet delivered becomes empty.
    bool DESMARCA_TODAS();
    // "3 - Desbloquear Conta para Geração do XML": the current account becomes empty again (asks first).
    bool DESBLOQUEIA_CONTA();
    // "4 - Desbloquear Todas para Geração do XML": every bank account of the entity becomes empty (asks
    // first).
    bool DESBLOQUEIA_TODAS();
    // Goes to an account of the list; "Conta não localizada!!!" when it is not there.
    bool LOCALIZA(const std::string& conta);

  private:
    // One update of DESCON (alias A) with the entity condition, in its own transaction; the list is read
    // again. False (and the message) when it fails.
    bool Atualiza(const std::string& sql, std::map<std::string, fb::Value> p, const char* erro,
                  bool primeira);
    bool Confirma(const char* pergunta);

    TDM& dm_;
};
